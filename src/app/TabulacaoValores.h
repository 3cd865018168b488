#pragma once

#include "data/Enumeracoes.h"
#include "data/users/ConfPosChamadaExcedido.h"
#include "foundation/Tipos.h"

#include <QDateTime>
#include <QString>

#include <stdexcept>

// A tabulation that cannot be written; screens show its message.
class ETabulacao : public std::runtime_error
{
public:
    explicit ETabulacao(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), FMensagem(mensagem) {}
    const QString &mensagem() const { return FMensagem; }

private:
    QString FMensagem;
};

// The lead as its current history row leaves it.
struct TEstadoLeadTabulacao
{
    int idTabulacao = 0;
    TRegTipoCategoria TipoCategoria = TRegTipoCategoria::tcatNenhum;
    TRegTipoAgenda TipoAgenda = TRegTipoAgenda::taNenhum;
    TRegTemperaturaLead Temperatura = TRegTemperaturaLead::tplNenhum;
    TRegStatusSucesso StatusSucesso = TRegStatusSucesso::ssuNenhum;
    bool ExisteTelefoneLivre = true;
};

// What the operator chose on the tabulation panel.
struct TEscolhaTabulacao
{
    int idTabulacao = 0;
    TRegTipoCategoria TipoCategoria = TRegTipoCategoria::tcatNenhum;
    TRegTipoAgenda TipoAgenda = TRegTipoAgenda::taNenhum;
    QDateTime DataAgendamento;
    TRegTemperaturaLead Temperatura = TRegTemperaturaLead::tplNenhum;
    // The success status that the tabulation's category gives a success.
    TRegStatusSucesso StatusSucessoCategoria = TRegStatusSucesso::ssuNenhum;
};

// The values of the history row to write.
struct TValoresTabulacao
{
    bool Gravar = false;
    bool Automatica = false;   // chosen for the operator when the post-call time ran out
    int idTabulacao = 0;
    TRegTipoCategoria TipoCategoria = TRegTipoCategoria::tcatNenhum;
    TRegTipoAgenda TipoAgenda = TRegTipoAgenda::taNenhum;
    QDateTime DataAgendamento;   // null: no schedule
    TRegTemperaturaLead Temperatura = TRegTemperaturaLead::tplNenhum;
    TRegStatusSucesso StatusSucesso = TRegStatusSucesso::ssuNenhum;
};

// Chooses what a save of the worksheet writes: the operator's tabulation when
// the rules passed; nothing when they failed in time; an automatic tabulation
// when the post-call time ran out. DataAutoAgendar is the group's offset as
// the console's schedule calculation gives it (null when it gives none);
// Agora is the database clock.
class TTabulacaoValores
{
public:
    static TValoresTabulacao Escolher(bool RegrasOk, bool TempoPosChamadaExcedido, const TEscolhaTabulacao &Escolha,
                                      const TEstadoLeadTabulacao &Lead, const TConfPosChamadaExcedido &Conf,
                                      const QDateTime &DataAutoAgendar, const QDateTime &Agora);

private:
    static TValoresTabulacao DoOperador(const TEscolhaTabulacao &Escolha, const TEstadoLeadTabulacao &Lead);
    static TValoresTabulacao Automatica(const TEscolhaTabulacao &Escolha, const TEstadoLeadTabulacao &Lead,
                                        const TConfPosChamadaExcedido &Conf, const QDateTime &DataAutoAgendar,
                                        const QDateTime &Agora);
};
