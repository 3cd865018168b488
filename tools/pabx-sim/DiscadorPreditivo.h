#pragma once

#include "EscolhaLead.h"
#include "telephony/InterfaceComandos.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

class TDataModuleConexao;
class TSimuladorPabx;

// The simulator's predictive dialer: whenever an agent becomes free it waits
// the interval, picks a lead of the agent's group (TEscolhaLead), writes the
// call row as the outside dialer does (status "call in progress") and
// delivers the call to the agent with the row's number as idDiscagem.
// Database failures are logged and the agent simply gets no call.
class TDiscadorPreditivo : public QObject
{
    Q_OBJECT

public:
    // Takes over the simulator's OnStatusAlterado (calling the previous handler first).
    TDiscadorPreditivo(TSimuladorPabx &simulador, TDataModuleConexao &conexao, int intervaloMs,
                       QObject *parent = nullptr);
    // Gives the simulator its previous handler back.
    ~TDiscadorPreditivo() override;

    // Dials for the agent now: the call row's number, or 0 when the agent is
    // not free or there is no lead to dial.
    qint64 Discar(const QString &userName);

    // Log of the calls placed and of what went wrong.
    void setLog(std::function<void(const QString &)> log) { FLog = std::move(log); }

private:
    void Agendar(const QString &userName);
    void Registrar(const QString &texto) const;

    TSimuladorPabx &FSimulador;
    TDataModuleConexao &FConexao;
    TEscolhaLead FEscolha;
    int FIntervaloMs;
    QSet<QString> FAgendados;
    std::function<void(const QString &)> FLog;
    std::function<void(const QString &, TStatusUsuarioOperador)> FAnterior;
};
