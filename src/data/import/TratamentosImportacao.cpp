#include "data/import/TratamentosImportacao.h"

#include "data/DaoApoio.h"
#include "data/DataModuleConexao.h"

namespace {

const QString Metodo = QStringLiteral("TTratamentosImportacao.Executar");

QString N(qint64 valor)
{
    return QString::number(valor);
}

// " And L.id_Skill = N" for a numeric skill, "" for none.
QString FiltroSkill(const QString &idSkill)
{
    bool ok = false;
    const qint64 id = idSkill.trimmed().toLongLong(&ok);
    return ok && id > 0 ? QStringLiteral(" And L.id_Skill = ") + N(id) + QLatin1Char(' ') : QString();
}

// The lot and the current category of the lead PA.
QString JuncaoLeadAberto()
{
    return QStringLiteral(" STRAIGHT_JOIN <%CAMP>.Lote L ON L.id_Lote = PA.id_Lote "
                          "STRAIGHT_JOIN <%CAMP>.HistoricoTab HTA ON HTA.id_HistoricoTab = PA.id_HistoricoTab "
                          "STRAIGHT_JOIN <%CAMP>.Tabulacao TABA ON TABA.id_Tabulacao = HTA.id_Tabulacao "
                          "STRAIGHT_JOIN <%CAMP>.Categoria CATA ON CATA.id_Categoria = TABA.id_Categoria ");
}

// PA is open (its current row of a category of kind below 10), not
// discontinued, from another file, in an active, producing lot within its
// validity.
QString CondicaoLeadAberto(qint64 idArquivo, const QString &idSkill)
{
    return QStringLiteral(" And CATA.id_TipoCategoria < 10 And PA.id_Arquivo <> ") + N(idArquivo)
        + QStringLiteral(" And PA.id_SituacaoPlanilha <> ") + N(DaoApoio::IdDe(TRegSituacaoPlanilha::stpDescontinuado))
        + QStringLiteral(" And L.id_Ativo = 1 And L.lot_Producao = 'S' And SYSDATE() Between L.lot_Inicio And L.lot_Fim")
        + FiltroSkill(idSkill);
}

// A history row of the lead in `coluna` that an operator finalised within
// the last `dias` days, the lead not discontinued, from another file, in a
// producing lot.
QString JuncaoDescanso(const QString &coluna)
{
    return QStringLiteral(" STRAIGHT_JOIN <%CAMP>.HistoricoTab HTD ON HTD.id_Planilha = ") + coluna
        + QStringLiteral(" STRAIGHT_JOIN <%CAMP>.Tabulacao TABD ON TABD.id_Tabulacao = HTD.id_Tabulacao "
                         "STRAIGHT_JOIN <%CAMP>.Categoria CATD ON CATD.id_Categoria = TABD.id_Categoria "
                         "STRAIGHT_JOIN <%CAMP>.Planilha PD ON PD.id_Planilha = HTD.id_Planilha "
                         "STRAIGHT_JOIN <%CAMP>.Lote L ON L.id_Lote = PD.id_Lote ");
}

QString CondicaoDescanso(qint64 idArquivo, int dias, const QString &idSkill)
{
    return QStringLiteral(" And HTD.his_DataEvento >= DATE_ADD(CURDATE(), INTERVAL ") + N(-qint64(dias))
        + QStringLiteral(" DAY) And HTD.id_OrigemTabulacao = ")
        + N(DaoApoio::IdDe(TRegOrigemTabulacao::otabUsuarioOperador))
        + QStringLiteral(" And CATD.id_TipoCategoria >= 10 And PD.id_SituacaoPlanilha <> ")
        + N(DaoApoio::IdDe(TRegSituacaoPlanilha::stpDescontinuado)) + QStringLiteral(" And PD.id_Arquivo <> ")
        + N(idArquivo) + QStringLiteral(" And L.lot_Producao = 'S'") + FiltroSkill(idSkill);
}

// Sets aside the free phones of the file whose number (known before the
// import) is also the phone `alias` of another lead meeting `juncao` and
// `condicao` (the file's own row is passed over in the number's key).
// The few rows found drive the update (STRAIGHT_JOIN), each by its key. The phone rows found are gathered first (the search reads the
// table it updates), then updated by key.
QString AfastarTelefones(qint64 idArquivo, qint64 idUltimoTelefoneAnterior, TRegStatusTelefone status,
                         const QString &alias, const QString &juncao, const QString &condicao)
{
    return QStringLiteral("UPDATE (SELECT DISTINCT TPF.id_TelefonePlanilha FROM <%CAMP>.Planilha PF "
                          "FORCE INDEX (ix_Planilha_Arquivo) "
                          "STRAIGHT_JOIN <%CAMP>.R_TelefonePlanilha TPF ON TPF.id_Planilha = PF.id_Planilha "
                          "STRAIGHT_JOIN <%CAMP>.R_TelefonePlanilha ")
        + alias + QStringLiteral(" ON ") + alias + QStringLiteral(".id_Telefone = TPF.id_Telefone And ") + alias
        + QStringLiteral(".id_TelefonePlanilha <> TPF.id_TelefonePlanilha") + juncao
        + QStringLiteral("WHERE PF.id_Arquivo = ") + N(idArquivo) + QStringLiteral(" And TPF.id_StatusTelefone = ")
        + N(DaoApoio::IdDe(TRegStatusTelefone::stLivre)) + QStringLiteral(" And TPF.id_Telefone <= ")
        + N(idUltimoTelefoneAnterior) + condicao
        + QStringLiteral(") X STRAIGHT_JOIN <%CAMP>.R_TelefonePlanilha TP ON TP.id_TelefonePlanilha = "
                         "X.id_TelefonePlanilha SET TP.id_StatusTelefone = ")
        + N(DaoApoio::IdDe(status));
}

// Finalises the untabulated leads of the file whose CPF/CNPJ is also the
// document CPA of another lead meeting `juncao` and `condicao` (the lead's
// own entry is passed over in the document's key).
QString FinalizarPorCPF(qint64 idArquivo, TRegTabulacaoEspec tabulacao, const QString &juncao, const QString &condicao)
{
    return QStringLiteral("UPDATE (SELECT DISTINCT CPF.id_Planilha FROM <%CAMP>.Planilha PF "
                          "FORCE INDEX (ix_Planilha_Arquivo) "
                          "STRAIGHT_JOIN <%CAMP>.CRMPlanilha CPF ON CPF.id_Planilha = PF.id_Planilha "
                          "STRAIGHT_JOIN <%CAMP>.CRMPlanilha CPA ON CPA.crm_CpfCnpj = CPF.crm_CpfCnpj "
                          "And CPA.id_Planilha <> CPF.id_Planilha")
        + juncao + QStringLiteral("WHERE PF.id_Arquivo = ") + N(idArquivo)
        + QStringLiteral(" And CPF.crm_CpfCnpj IS NOT NULL") + condicao
        + QStringLiteral(") X STRAIGHT_JOIN <%CAMP>.HistoricoTab HT ON HT.id_Planilha = X.id_Planilha "
                         "SET HT.id_Tabulacao = ") + N(DaoApoio::IdDe(tabulacao))
        + QStringLiteral(", HT.id_TipoAgenda = ") + N(DaoApoio::IdDe(TRegTipoAgenda::taFinalizado))
        + QStringLiteral(" WHERE HT.id_Tabulacao = ") + N(DaoApoio::IdDe(TRegTabulacaoEspec::tabNaoTabulado))
        + QStringLiteral(" And HT.his_TabInicial = 'S'");
}

} // namespace

QString TTratamentosImportacao::SqlSemTelefone(qint64 idArquivo)
{
    // The phone step that took a lead's last free phone is the latest one
    // among its phones' statuses: repetition in the file, then open lead,
    // then rest; a lead without any phone row came without phones.
    const auto status = [](TRegStatusTelefone s) { return N(DaoApoio::IdDe(s)); };
    const auto tab = [](TRegTabulacaoEspec t) { return N(DaoApoio::IdDe(t)); };
    const QString passo = QStringLiteral("(SELECT MAX(CASE TPS.id_StatusTelefone WHEN ")
        + status(TRegStatusTelefone::stImpDuplicidadeArquivo) + QStringLiteral(" THEN 1 WHEN ")
        + status(TRegStatusTelefone::stImpOutroLeadAberto) + QStringLiteral(" THEN 2 WHEN ")
        + status(TRegStatusTelefone::stImpRegraDescanso)
        + QStringLiteral(" THEN 3 ELSE 0 END) FROM <%CAMP>.R_TelefonePlanilha TPS WHERE TPS.id_Planilha = PA.id_Planilha)");
    // Driven from the file's leads (STRAIGHT_JOIN), each lead's phones
    // looked up by its key. A new lead's only history row is its current
    // one, so that row is the one tabulated.
    return QStringLiteral("UPDATE <%CAMP>.Planilha PA FORCE INDEX (ix_Planilha_Arquivo) "
                          "STRAIGHT_JOIN <%CAMP>.HistoricoTab HTA ON HTA.id_HistoricoTab = PA.id_HistoricoTab "
                          "STRAIGHT_JOIN <%CAMP>.Tabulacao TABA ON TABA.id_Tabulacao = HTA.id_Tabulacao "
                          "STRAIGHT_JOIN <%CAMP>.Categoria CATA ON CATA.id_Categoria = TABA.id_Categoria "
                          "LEFT JOIN <%CAMP>.R_TelefonePlanilha TPL ON TPL.id_Planilha = PA.id_Planilha "
                          "And TPL.id_StatusTelefone = ")
        + status(TRegStatusTelefone::stLivre) + QStringLiteral(" SET HTA.id_Tabulacao = CASE ") + passo
        + QStringLiteral(" WHEN 1 THEN ") + tab(TRegTabulacaoEspec::tabDuplicidadeArquivo) + QStringLiteral(" WHEN 2 THEN ")
        + tab(TRegTabulacaoEspec::tabOutroLeadAbertoTelefone) + QStringLiteral(" WHEN 3 THEN ")
        + tab(TRegTabulacaoEspec::tabRegraDesncasoTelefone) + QStringLiteral(" ELSE ")
        + tab(TRegTabulacaoEspec::tabSemTelefoneDiscar) + QStringLiteral(" END, HTA.id_TipoAgenda = ")
        + N(DaoApoio::IdDe(TRegTipoAgenda::taFinalizado)) + QStringLiteral(" WHERE PA.id_Arquivo = ") + N(idArquivo)
        + QStringLiteral(" And HTA.id_Tabulacao = ") + tab(TRegTabulacaoEspec::tabNaoTabulado)
        + QStringLiteral(" And HTA.his_TabInicial = 'S' And CATA.id_TipoCategoria < 10 "
                         "And TPL.id_TelefonePlanilha IS NULL");
}

QString TTratamentosImportacao::SqlLeadAbertoTelefone(qint64 idArquivo, qint64 idUltimoTelefoneAnterior,
                                                      const QString &idSkill)
{
    return AfastarTelefones(idArquivo, idUltimoTelefoneAnterior, TRegStatusTelefone::stImpOutroLeadAberto,
                            QStringLiteral("TPA"),
                            QStringLiteral(" STRAIGHT_JOIN <%CAMP>.Planilha PA ON PA.id_Planilha = TPA.id_Planilha")
                                + JuncaoLeadAberto(),
                            QStringLiteral(" And TPA.id_StatusTelefone In (1,2,3,5)")
                                + CondicaoLeadAberto(idArquivo, idSkill));
}

QString TTratamentosImportacao::SqlDescansoTelefone(qint64 idArquivo, qint64 idUltimoTelefoneAnterior, int Dias,
                                                    const QString &idSkill)
{
    return AfastarTelefones(idArquivo, idUltimoTelefoneAnterior, TRegStatusTelefone::stImpRegraDescanso,
                            QStringLiteral("TPD"), JuncaoDescanso(QStringLiteral("TPD.id_Planilha")),
                            QStringLiteral(" And TPD.id_StatusTelefone = ")
                                + N(DaoApoio::IdDe(TRegStatusTelefone::stLivre))
                                + CondicaoDescanso(idArquivo, Dias, idSkill));
}

QString TTratamentosImportacao::SqlLeadAbertoCPF(qint64 idArquivo, const QString &idSkill)
{
    return FinalizarPorCPF(idArquivo, TRegTabulacaoEspec::tabOutroLeadAbertoCPF,
                           QStringLiteral(" STRAIGHT_JOIN <%CAMP>.Planilha PA ON PA.id_Planilha = CPA.id_Planilha")
                               + JuncaoLeadAberto(),
                           CondicaoLeadAberto(idArquivo, idSkill));
}

QString TTratamentosImportacao::SqlDescansoCPF(qint64 idArquivo, int Dias, const QString &idSkill)
{
    return FinalizarPorCPF(idArquivo, TRegTabulacaoEspec::tabRegraDescansoCPF,
                           JuncaoDescanso(QStringLiteral("CPA.id_Planilha")),
                           CondicaoDescanso(idArquivo, Dias, idSkill));
}

void TTratamentosImportacao::Executar(TDataModuleConexao *conexao, qint64 idArquivo,
                                      qint64 idUltimoTelefoneAnterior, const TRecParamTratamentoImp &param,
                                      const TPasso &passo)
{
    struct TEtapa
    {
        const char *Nome;
        QStringList Sqls;
    };
    // Rules 1 and 2 have nothing to search (the repetitions were set aside
    // as the phone rows were created); the no-phone rule closes the last
    // phone step.
    std::vector<TEtapa> etapas{{"Sem Telefone para Discar", {}}, {"Duplicidade de Telefone no Arquivo", {}}};
    if (param.LeadAbertoTelefone)
        etapas.push_back({"Buscando Outros Leads em Aberto - Telefone",
                          {SqlLeadAbertoTelefone(idArquivo, idUltimoTelefoneAnterior, param.idSkill)}});
    if (param.DescansoTelefone)
        etapas.push_back({"Regra de Descanso - Telefone",
                          {SqlDescansoTelefone(idArquivo, idUltimoTelefoneAnterior, param.DiasDescanso,
                                               param.idSkill)}});
    etapas.back().Sqls.append(SqlSemTelefone(idArquivo));
    if (param.LeadAbertoCPF)
        etapas.push_back({"Buscando Outros Leads em Aberto - CPF", {SqlLeadAbertoCPF(idArquivo, param.idSkill)}});
    if (param.DescansoCPF)
        etapas.push_back(
            {"Regra de Descanso - CPF", {SqlDescansoCPF(idArquivo, param.DiasDescanso, param.idSkill)}});

    for (const TEtapa &etapa : etapas) {
        passo(QLatin1Char('"') + QString::fromUtf8(etapa.Nome) + QLatin1Char('"'));
        for (const QString &sql : etapa.Sqls)
            conexao->ExecutarSQL(sql, Metodo);
    }
}
