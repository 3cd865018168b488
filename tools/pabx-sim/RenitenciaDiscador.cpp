/*
 * Decides what happens to an outbound call that ended unanswered, all inside one database
 * transaction. NaoAtendida closes the call row and reads the lead's schedule kind and lot skill
 * through LerLead. It then finds the retry profile and that profile's item for the call result.
 * From there it either closes the phone once Consecutivas reaches the item's maximum, finalises
 * the lead with the tabulation from TabulacaoMaxTentativas when no free phone remains, or
 * schedules the lead after the delay Atraso picks. The helpers only query the campaign schema.
 */
#include "RenitenciaDiscador.h"

#include "data/DaoApoio.h"
#include "data/dialer/DaoPerfilRenitenciaItem.h"
#include "data/dialer/DaoRenitencia.h"
#include "data/leads/DaoRTelefonePlanilha.h"
#include "data/tabulation/DaoAgendaDiscador.h"
#include "data/tabulation/DaoHistoricoTab.h"

#include <QList>

namespace {

// The lead's schedule kind (its current history row; new without one) and
// the skill of its lot.
struct TDadosLead
{
    TRegTipoAgenda TipoAgenda = TRegTipoAgenda::taNovo;
    qint64 idSkill = 0;
};

TDadosLead LerLead(TDataModuleConexao &conexao, qint64 idPlanilha)
{
    // The LEFT JOIN keeps leads that have no history row; for them id_TipoAgenda comes back null.
    const auto dao = DaoApoio::Consultar(
        &conexao, QStringLiteral("SELECT HT.id_TipoAgenda, L.id_Skill FROM <%CAMP>.Planilha P "
                                 "JOIN <%CAMP>.Lote L ON L.id_Lote = P.id_Lote "
                                 "LEFT JOIN <%CAMP>.HistoricoTab HT ON HT.id_HistoricoTab = P.id_HistoricoTab "
                                 "WHERE P.id_Planilha = ")
                      + QString::number(idPlanilha));
    TDadosLead dados;
    // An unknown planilha gives taNovo and skill 0, so NaoAtendida then looks only for the
    // campaign default profile.
    if (dao->isEOF())
        return dados;
    const TRegTipoAgenda tipo = IDToRegTipoAgenda(dao->FieldByName(QStringLiteral("id_TipoAgenda")).asString());
    // When the id maps to taNenhum, the default taNovo stays. A new-dialled lead is looked up as
    // new.
    if (tipo != TRegTipoAgenda::taNenhum)
        dados.TipoAgenda = tipo == TRegTipoAgenda::taNovoDiscado ? TRegTipoAgenda::taNovo : tipo;
    dados.idSkill = dao->FieldByName(QStringLiteral("id_Skill")).asInteger();
    return dados;
}

// How many of the phone's latest calls, in a row, ended with the result.
int Consecutivas(TDataModuleConexao &conexao, qint64 idTelefonePlanilha, int idStatusLigacao)
{
    // Only calls with an end time count. They are ordered newest first by send time, with the call
    // id breaking ties.
    const auto dao = DaoApoio::Consultar(
        &conexao, QStringLiteral("SELECT id_StatusLigacao FROM <%CAMP>.Ligacao WHERE id_TelefonePlanilha = %1 "
                                 "AND lig_DataFimLigacao IS NOT NULL ORDER BY lig_DataEnvio DESC, id_Ligacao DESC")
                      .arg(idTelefonePlanilha));
    int n = 0;
    // Counting stops at the first different result. For result A, the history A, A, B, A (newest
    // first) gives 2.
    for (dao->First(); !dao->isEOF(); dao->Next()) {
        if (dao->FieldByName(QStringLiteral("id_StatusLigacao")).asInteger() != idStatusLigacao)
            break;
        ++n;
    }
    return n;
}

// The delay of the n-th repetition (from 1): the item's delays in turn, the
// third only after a second, starting again after the last.
TAgendaDiaHoraMin Atraso(const TDaoPerfilRenitenciaItem &item, int n)
{
    // ren_Agendar1 is always used. The second delay is used only when it is not null, and the
    // third only when the second is also present.
    QList<TAgendaDiaHoraMin> atrasos{item.ren_Agendar1};
    if (!item.ren_Agendar2.Nulo) {
        atrasos << item.ren_Agendar2;
        if (!item.ren_Agendar3.Nulo)
            atrasos << item.ren_Agendar3;
    }
    // An n below 1 counts as 1, and the index wraps. With three delays, n=4 gives (4-1)%3 = 0,
    // which is the first delay again.
    return atrasos.at((qMax(n, 1) - 1) % atrasos.size());
}

int TabulacaoMaxTentativas(TDataModuleConexao &conexao, int idStatusLigacao)
{
    const auto dao = DaoApoio::Consultar(
        &conexao, QStringLiteral("SELECT id_Tabulacao FROM <%CAMP>.R_TabulacaoMaxTentativas WHERE id_StatusLigacao = ")
                      + QString::number(idStatusLigacao));
    // If the campaign has no mapping for this result, the generic excess-of-attempts tabulation is
    // used.
    if (dao->isEOF())
        return DaoApoio::IdDe(TRegTabulacaoEspec::tabExcessoTentativas);
    return int(dao->FieldByName(QStringLiteral("id_Tabulacao")).asInteger());
}

} // namespace

TRenitenciaDiscador::TDesfecho TRenitenciaDiscador::NaoAtendida(const TRecNovaDiscagem &discagem, qint64 idLigacao,
                                                                int idStatusLigacao)
{
    // Every read and write below goes through FConexao inside this named transaction, and the
    // lambda's TDesfecho is what NaoAtendida returns.
    return DaoApoio::EmTransacao(&FConexao, QStringLiteral("TRenitenciaDiscador.NaoAtendida"), [&] {
        TRecFimLigacao fim;
        fim.idLigacao = idLigacao;
        fim.idStatusLigacao = idStatusLigacao;
        // The call row is closed before any check, so even a SemRenitencia outcome records the
        // result.
        TDaoLigacao(&FConexao).AtualizarFimChamada(fim);

        const TDadosLead lead = LerLead(FConexao, discagem.idPlanilha);
        TDaoRenitencia renitencia(&FConexao);
        // A lot with a skill looks first for that skill's profile. If there is no skill, or no
        // profile for it, the lookup falls back to skill 0, the campaign default.
        qint64 idPerfil = lead.idSkill > 0 ? renitencia.getIdPerfilRenitencia(lead.TipoAgenda, lead.idSkill) : -1;
        if (idPerfil <= 0)
            idPerfil = renitencia.getIdPerfilRenitencia(lead.TipoAgenda, 0);
        if (idPerfil <= 0)
            return TDesfecho::SemRenitencia;
        TDaoPerfilRenitenciaItem item(&FConexao);
        item.Selecionar(idPerfil);
        // Locate positions the item on the row for this result. A missing or inactive item means
        // there is no retry handling.
        if (!item.Locate(QStringLiteral("id_StatusLigacao"), idStatusLigacao) || item.id_Ativo != TRegAtivo::atAtivo)
            return TDesfecho::SemRenitencia;

        const int seguidas = Consecutivas(FConexao, discagem.idTelefonePlanilha, idStatusLigacao);
        // A maximum of zero means no limit. With ren_QtdeMax 3, a seguidas count of 3 closes this
        // phone.
        if (item.sta_Permite_Tentativas && item.ren_QtdeMax > 0 && seguidas >= item.ren_QtdeMax) {
            TDaoRTelefonePlanilha telefones(&FConexao);
            telefones.setStatusTelefone(discagem.idTelefonePlanilha, TRegStatusTelefone::stTentativasExcedidas);
            // If other free phones remain, the lead stays alive and only this phone ends.
            if (telefones.getQtdeTelefones(discagem.idPlanilha, TRegStatusTelefone::stLivre) > 0)
                return TDesfecho::TelefoneEncerrado;
            // discagem.idUsuario fills both user arguments. The history row gets no schedule date,
            // temperature or success status.
            TDaoHistoricoTab(&FConexao).IncluirNovaTabulacao(
                TRegOrigemTabulacao::otabDiscador, discagem.idPlanilha, discagem.idUsuario, discagem.idUsuario,
                TabulacaoMaxTentativas(FConexao, idStatusLigacao), TRegTipoAgenda::taFinalizado, QDateTime(),
                TRegTemperaturaLead::tplNenhum, TRegStatusSucesso::ssuNenhum);
            return TDesfecho::LeadFinalizado;
        }
        if (!item.sta_Permite_Agendamento)
            return TDesfecho::SemRenitencia;
        // seguidas selects the repetition, so the first such result in a row uses ren_Agendar1. A
        // count of 0 is also treated as the first.
        const TAgendaDiaHoraMin atraso = Atraso(item, seguidas);
        // If the item's delay holds no schedule value, the lead is left alone.
        if (!atraso.isExisteAgenda())
            return TDesfecho::SemRenitencia;
        TDaoAgendaDiscador agenda(&FConexao);
        // The base time comes from the database clock. For example, a delay of 0 days, 1 h and 30
        // min adds 5400 s.
        const QDateTime quando = agenda.getDataHoraBanco()
                                     .addDays(atraso.Dia)
                                     .addSecs(qint64(atraso.Hora) * 3600 + qint64(atraso.Min) * 60);
        // The schedule row records the result and the profile item that produced it.
        agenda.setDataAgendaDiscador(discagem.idPlanilha, quando, idStatusLigacao, int(item.id_PerfilRenitenciaItem));
        return TDesfecho::Reagendado;
    });
}
