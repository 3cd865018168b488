#pragma once

#include "EscolhaLead.h"
#include "RenitenciaDiscador.h"
#include "telephony/InterfaceComandos.h"

#include <QList>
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
// A share of the calls (none unless set) ends unanswered instead: the call
// row is closed with one of the unanswered results, in turn, the lead
// follows the campaign's retry profile (TRenitenciaDiscador) and the agent,
// still free, waits for the next call.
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

    // The share of calls (0 to 1) that end unanswered, and the call results
    // they end with, taken in turn (by default "Ocupado" and "Não Atende").
    void setTaxaNaoAtendidas(double taxa) { FTaxaNaoAtendidas = taxa; }
    void setResultadosNaoAtendidas(QList<int> resultados) { FResultadosNaoAtendidas = std::move(resultados); }
    // The source of the draw against the share: a number in [0, 1).
    void setSorteio(std::function<double()> sorteio) { FSorteio = std::move(sorteio); }

    // Log of the calls placed and of what went wrong.
    void setLog(std::function<void(const QString &)> log) { FLog = std::move(log); }

private:
    void Agendar(const QString &userName);
    void Registrar(const QString &texto) const;
    bool SortearNaoAtendida();

    TSimuladorPabx &FSimulador;
    TDataModuleConexao &FConexao;
    TEscolhaLead FEscolha;
    TRenitenciaDiscador FRenitencia;
    double FTaxaNaoAtendidas = 0;
    QList<int> FResultadosNaoAtendidas{2, 3};
    int FProximoResultado = 0;
    int FIntervaloMs;
    std::function<double()> FSorteio;
    QSet<QString> FAgendados;
    std::function<void(const QString &)> FLog;
    std::function<void(const QString &, TStatusUsuarioOperador)> FAnterior;
};
