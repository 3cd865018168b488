/*
 * Decides the values of the history row that a worksheet save writes. Escolher takes one of three
 * paths: the operator's panel choice through DoOperador when the rules passed, an empty result
 * when they failed and time remains, or an automatic row through Automatica when the post-call
 * time ran out. Both filled paths set Gravar, so the caller writes a row only when Gravar is true.
 * Automatica refuses a lead already tabulated as success by throwing ETabulacao before building
 * anything.
 */
#include "app/TabulacaoValores.h"

#include "app/ValidacaoTabulacao.h"

namespace {

// Tabulation ids that Automatica writes itself: one when no configuration exists, the other when
// the lead has no free phone.
constexpr int kTabTempoPosChamadaExcedido = 2;
constexpr int kTabSemTelefoneDiscar = 18;

} // namespace

TValoresTabulacao TTabulacaoValores::Escolher(bool RegrasOk, bool TempoPosChamadaExcedido,
                                              const TEscolhaTabulacao &Escolha, const TEstadoLeadTabulacao &Lead,
                                              const TConfPosChamadaExcedido &Conf,
                                              const QDateTime &DataAutoAgendar, const QDateTime &Agora)
{
    // Passing rules win even when the post-call time also ran out.
    if (RegrasOk)
        return DoOperador(Escolha, Lead);
    // A default TValoresTabulacao has Gravar false, so nothing is written.
    if (!TempoPosChamadaExcedido)
        return {};
    return Automatica(Escolha, Lead, Conf, DataAutoAgendar, Agora);
}

TValoresTabulacao TTabulacaoValores::DoOperador(const TEscolhaTabulacao &Escolha, const TEstadoLeadTabulacao &Lead)
{
    TValoresTabulacao v;
    v.Gravar = true;
    v.idTabulacao = Escolha.idTabulacao;
    v.TipoCategoria = Escolha.TipoCategoria;
    // A finishing category always becomes taFinalizado with a null date, whatever schedule the
    // panel still held.
    if (isCatFinalizadora(Escolha.TipoCategoria)) {
        v.TipoAgenda = TRegTipoAgenda::taFinalizado;
    } else {
        v.TipoAgenda = Escolha.TipoAgenda;
        v.DataAgendamento = Escolha.DataAgendamento;
    }
    v.Temperatura = Escolha.Temperatura;
    // A success status already on the lead is kept over the chosen category's. Otherwise it stays
    // ssuNenhum unless the chosen category is itself a success.
    if (Lead.TipoCategoria == TRegTipoCategoria::tcatFinalizadoSucesso)
        v.StatusSucesso = Lead.StatusSucesso;
    else if (Escolha.TipoCategoria == TRegTipoCategoria::tcatFinalizadoSucesso)
        v.StatusSucesso = Escolha.StatusSucessoCategoria;
    return v;
}

TValoresTabulacao TTabulacaoValores::Automatica(const TEscolhaTabulacao &Escolha, const TEstadoLeadTabulacao &Lead,
                                                const TConfPosChamadaExcedido &Conf,
                                                const QDateTime &DataAutoAgendar, const QDateTime &Agora)
{
    if (Lead.TipoCategoria == TRegTipoCategoria::tcatFinalizadoSucesso)
        throw ETabulacao(QStringLiteral("Tempo Pós-Chamada Excedido: Lead tabulado como sucesso requer auditoria."));

    TValoresTabulacao v;
    v.Gravar = true;
    v.Automatica = true;
    if (isCatFinalizadora(Lead.TipoCategoria)) {
        // A finished lead stays as it is: its present row is repeated.
        v.idTabulacao = Lead.idTabulacao;
        v.TipoCategoria = Lead.TipoCategoria;
        v.TipoAgenda = Lead.TipoAgenda;
        v.Temperatura = Lead.Temperatura;
        v.StatusSucesso = Lead.StatusSucesso;
        return v;
    }
    v.Temperatura = Escolha.Temperatura;
    // With no free phone the lead finishes with kTabSemTelefoneDiscar, and Conf is not consulted.
    if (!Lead.ExisteTelefoneLivre) {
        v.idTabulacao = kTabSemTelefoneDiscar;
        v.TipoCategoria = TRegTipoCategoria::tcatFinalizadoOutros;
        v.TipoAgenda = TRegTipoAgenda::taFinalizado;
        return v;
    }
    if (Conf.Existe) {
        v.idTabulacao = Conf.idTabulacao;
        v.TipoCategoria = Conf.TipoCategoria;
        // DataAutoAgendar may be null; the check below replaces a null date.
        if (Conf.AutoAgendar.isExisteAgenda())
            v.DataAgendamento = DataAutoAgendar;
    } else {
        v.idTabulacao = kTabTempoPosChamadaExcedido;
        v.TipoCategoria = TRegTipoCategoria::tcatAgendamento;
    }
    // Any category other than tcatAgendamento finishes the lead and drops a date set from Conf.
    if (v.TipoCategoria != TRegTipoCategoria::tcatAgendamento) {
        // A finished lead has no next call.
        v.TipoAgenda = TRegTipoAgenda::taFinalizado;
        v.DataAgendamento = {};
        return v;
    }
    // Example: when Agora is 10:00, a missing date becomes 10:00 of the next day.
    if (!v.DataAgendamento.isValid())
        v.DataAgendamento = Agora.addDays(1);
    // An individual schedule is kept; any other agenda type, taNenhum included, becomes a group
    // schedule.
    v.TipoAgenda = Lead.TipoAgenda == TRegTipoAgenda::taAgendaIndividual ? TRegTipoAgenda::taAgendaIndividual
                                                                          : TRegTipoAgenda::taAgendaGrupo;
    return v;
}
