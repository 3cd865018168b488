/*
 * Maintains the items of a retry profile, one per call status, in <%DOM>.PerfilRenitenciaItem. The
 * select joins the profile, the status and its configuration, the scheduling priority and the
 * campaign's tabulation. It adds computed columns that hide the delays and the attempt limit when
 * the status configuration disallows them. CarregarStatus fills the status fields of a new item,
 * CarregarPropriedades maps a selected row, and Salvar and Excluir write by item id.
 */
#include "data/dialer/DaoPerfilRenitenciaItem.h"

#include "data/DaoApoio.h"

namespace {

// Builds the column ren_AgendarN_Calc for delay N (1 to 3): the delay rendered by
// <%COMUM>.AgendaToStr when the status allows scheduling, NULL otherwise. It ends in a comma so
// the calls chain before the next column.
QString AgendaCalc(int n)
{
    return QStringLiteral("case when CSL.sta_Permite_Agendamento = 'S' then <%COMUM>.AgendaToStr(I.ren_Agendar%1) "
                          "else null end ren_Agendar%1_Calc, ")
        .arg(n);
}

} // namespace

TDaoPerfilRenitenciaItem::TDaoPerfilRenitenciaItem(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // ConfStatusLigacao is left-joined, so a status without configuration still lists, with NULL
    // flags and NULL computed columns. The configured priority is aliased
    // sta_id_PrioridadeAgendamento because I.* already holds id_PrioridadeAgendamento. When
    // attempts are allowed, the tabulation comes from R_TabulacaoMaxTentativas or falls back to id
    // 10; otherwise it is NULL.
    QuerySelect = QStringLiteral("select I.*, ") + AgendaCalc(1) + AgendaCalc(2) + AgendaCalc(3)
        + QStringLiteral(
            "case when CSL.sta_Permite_Tentativas = 'S' then I.ren_QtdeMax else null end ren_QtdeMax_Calc, "
            "P.ren_Desc, SL.sta_Desc, PA.pri_Desc, CSL.sta_Permite_Tentativas, CSL.sta_Permite_Agendamento, "
            "CSL.id_PrioridadeAgendamento as sta_id_PrioridadeAgendamento, TAB.tab_Desc, "
            "concat(TAB.tab_Sigla, ' - ', TAB.tab_Desc) TAB_DESC_GERAL "
            "From <%DOM>.PerfilRenitenciaItem I "
            "Inner join <%DOM>.PerfilRenitencia P on P.id_PerfilRenitencia = I.id_PerfilRenitencia "
            "Inner Join <%COMUM>.StatusLigacao SL On SL.id_StatusLigacao = I.id_StatusLigacao "
            "Left join <%DOM>.ConfStatusLigacao CSL On CSL.id_StatusLigacao = SL.id_StatusLigacao "
            "Left Join <%COMUM>.PrioridadeAgendamento PA On PA.id_PrioridadeAgendamento = I.id_PrioridadeAgendamento "
            "Left Join <%CAMP>.R_TabulacaoMaxTentativas TM On TM.id_StatusLigacao = I.id_StatusLigacao "
            "Left Join <%CAMP>.Tabulacao TAB On TAB.id_Tabulacao = CASE WHEN CSL.sta_Permite_Tentativas = \"S\" "
            "THEN CASE WHEN TM.id_Tabulacao Is Not Null THEN TM.id_Tabulacao ELSE 10 END ELSE NULL END "
            "Where 1 = 1");
}

int TDaoPerfilRenitenciaItem::Selecionar(qint64 idPerfilRenitencia, qint64 idPerfilRenitenciaItem)
{
    QStringList condicoes;
    if (idPerfilRenitencia > 0)
        condicoes << QStringLiteral("I.id_PerfilRenitencia = ") + QString::number(idPerfilRenitencia);
    if (idPerfilRenitenciaItem > 0)
        condicoes << QStringLiteral("I.id_PerfilRenitenciaItem = ") + QString::number(idPerfilRenitenciaItem);
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("I.id_StatusLigacao")));
}

bool TDaoPerfilRenitenciaItem::CarregarStatus(int idStatusLigacao)
{
    const auto dao = DaoApoio::Consultar(
        getDataModuleConexao(),
        QStringLiteral("select SL.sta_Desc, CSL.sta_Permite_Tentativas, CSL.sta_Permite_Agendamento, "
                       "CSL.id_PrioridadeAgendamento from <%COMUM>.StatusLigacao SL "
                       "left join <%DOM>.ConfStatusLigacao CSL on CSL.id_StatusLigacao = SL.id_StatusLigacao "
                       "where SL.id_StatusLigacao = ")
            + QString::number(idStatusLigacao));
    // An unknown status returns false and leaves every field untouched.
    if (dao->isEOF())
        return false;
    auto texto = [&dao](const char *campo) { return dao->FieldByName(QLatin1String(campo)).asString(); };
    id_StatusLigacao = idStatusLigacao;
    sta_Desc = texto("sta_Desc");
    sta_Permite_Tentativas = StrToBoolean(texto("sta_Permite_Tentativas"));
    sta_Permite_Agendamento = StrToBoolean(texto("sta_Permite_Agendamento"));
    // Read from the unaliased column, since this query has no I.* to clash with.
    sta_id_PrioridadeAgendamento = IDToRegPrioridadeAgendamento(texto("id_PrioridadeAgendamento"));
    return true;
}

void TDaoPerfilRenitenciaItem::CarregarPropriedades()
{
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    id_PerfilRenitenciaItem = FieldByName(QStringLiteral("id_PerfilRenitenciaItem")).asInteger();
    id_PerfilRenitencia = FieldByName(QStringLiteral("id_PerfilRenitencia")).asInteger();
    id_StatusLigacao = int(FieldByName(QStringLiteral("id_StatusLigacao")).asInteger());
    id_Ativo = IDToRegAtivo(texto("id_Ativo"));
    // The raw delays are loaded, not the _Calc columns, so stored values survive a status that
    // hides them.
    ren_Agendar1.setValoresField(texto("ren_Agendar1"));
    ren_Agendar2.setValoresField(texto("ren_Agendar2"));
    ren_Agendar3.setValoresField(texto("ren_Agendar3"));
    ren_CiclaTelefone = StrToBoolean(texto("ren_CiclaTelefone"));
    id_PrioridadeAgendamento = IDToRegPrioridadeAgendamento(texto("id_PrioridadeAgendamento"));
    bool numero = false;
    // An empty or non-numeric value falls back to QtdeMaxPadrao: "3" gives 3, while "" fails toInt
    // and gives the default. The raw column is read, so the stored limit loads even when the
    // status disallows attempts.
    const int qtde = texto("ren_QtdeMax").toInt(&numero);
    ren_QtdeMax = numero ? qtde : QtdeMaxPadrao;
    ren_Desc = texto("ren_Desc");
    sta_Desc = texto("sta_Desc");
    pri_Desc = texto("pri_Desc");
    sta_Permite_Tentativas = StrToBoolean(texto("sta_Permite_Tentativas"));
    sta_Permite_Agendamento = StrToBoolean(texto("sta_Permite_Agendamento"));
    sta_id_PrioridadeAgendamento = IDToRegPrioridadeAgendamento(texto("sta_id_PrioridadeAgendamento"));
    tab_Desc = texto("tab_Desc");
}

bool TDaoPerfilRenitenciaItem::Salvar()
{
    const bool novo = id_PerfilRenitenciaItem <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%DOM>.PERFILRENITENCIAITEM"));
    // Profile and status are written only on insert, so Salvar never moves an existing item to
    // another profile or status.
    if (novo) {
        cmd->AddCampo(QStringLiteral("id_PerfilRenitencia"), id_PerfilRenitencia);
        cmd->AddCampo(QStringLiteral("id_StatusLigacao"), id_StatusLigacao);
    }
    cmd->AddCampo(QStringLiteral("id_Ativo"), RegAtivoToID(id_Ativo).toLongLong());
    // A null delay is written as empty (NULL).
    cmd->AddCampo(QStringLiteral("ren_Agendar1"), ren_Agendar1.getValoresField());
    cmd->AddCampo(QStringLiteral("ren_Agendar2"), ren_Agendar2.getValoresField());
    cmd->AddCampo(QStringLiteral("ren_Agendar3"), ren_Agendar3.getValoresField());
    cmd->AddCampo(QStringLiteral("ren_CiclaTelefone"), ren_CiclaTelefone);
    cmd->AddCampo(QStringLiteral("id_PrioridadeAgendamento"), RegPrioridadeAgendamentoToID(id_PrioridadeAgendamento));
    cmd->AddCampo(QStringLiteral("ren_QtdeMax"), ren_QtdeMax);
    // A new item's id is zeroed before ExecutarComandoDML; an update is keyed by the item id.
    if (novo)
        id_PerfilRenitenciaItem = 0;
    else
        cmd->AddCampo(QStringLiteral("id_PerfilRenitenciaItem"), id_PerfilRenitenciaItem, true);
    ExecutarComandoDML(*cmd, id_PerfilRenitenciaItem);
    return true;
}

bool TDaoPerfilRenitenciaItem::Excluir()
{
    auto cmd = getNovoComandoDML(dmlDelete, QStringLiteral("<%DOM>.PERFILRENITENCIAITEM"));
    // Deletes by item id only; the profile row is not touched.
    cmd->AddCampo(QStringLiteral("id_PerfilRenitenciaItem"), id_PerfilRenitenciaItem, true);
    ExecutarComandoDML(*cmd);
    return true;
}
