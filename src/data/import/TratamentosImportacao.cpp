#include "data/import/TratamentosImportacao.h"

#include "data/DaoApoio.h"
#include "data/DataModuleConexao.h"
#include "data/ErroBanco.h"

namespace {

const QString Metodo = QStringLiteral("TTratamentosImportacao.Executar");

QString N(qint64 valor)
{
    return QString::number(valor);
}

// The current history row of a lead is open (category kind below 10).
const char *const JuncaoAberto = " INNER JOIN <%CAMP>.HistoricoTab HTA ON HTA.id_HistoricoTab = PA.id_HistoricoTab "
                                 " INNER JOIN <%CAMP>.Tabulacao TABA ON TABA.id_Tabulacao = HTA.id_Tabulacao "
                                 " INNER JOIN <%CAMP>.Categoria CATA ON CATA.id_Categoria = TABA.id_Categoria ";

// A history row an operator finalised within the last `dias` days.
QString CondicaoDescanso(int dias)
{
    return QStringLiteral(" HTD.his_DataEvento >= DATE_ADD(CURDATE(), INTERVAL ") + N(-qint64(dias))
        + QStringLiteral(" DAY) And HTD.id_OrigemTabulacao = ") + N(DaoApoio::IdDe(TRegOrigemTabulacao::otabUsuarioOperador))
        + QStringLiteral(" And CATD.id_TipoCategoria >= 10 ");
}

const char *const JuncaoDescanso = " INNER JOIN <%CAMP>.Tabulacao TABD ON TABD.id_Tabulacao = HTD.id_Tabulacao "
                                   " INNER JOIN <%CAMP>.Categoria CATD ON CATD.id_Categoria = TABD.id_Categoria ";

// The lot of another lead is active, producing and within its validity.
const char *const LoteVigente =
    " And L.id_Ativo = 1 And L.lot_Producao = 'S' And SYSDATE() Between L.lot_Inicio And L.lot_Fim ";

// The lead is still in its first, untabulated row.
QString LeadNaoTabulado()
{
    return QStringLiteral(" HT.id_Tabulacao = ") + N(DaoApoio::IdDe(TRegTabulacaoEspec::tabNaoTabulado))
        + QStringLiteral(" And HT.his_TabInicial = 'S' ");
}

QString FinalizarPorCPF(qint64 idArquivo, TRegTabulacaoEspec tabulacao, const QString &existe)
{
    return QStringLiteral("UPDATE <%CAMP>.HistoricoTab HT "
                          "INNER JOIN <%CAMP>.Planilha P ON P.id_Planilha = HT.id_Planilha "
                          "INNER JOIN <%CAMP>.CRMPlanilha CP ON CP.id_Planilha = HT.id_Planilha "
                          "SET HT.id_Tabulacao = ")
        + N(DaoApoio::IdDe(tabulacao)) + QStringLiteral(", HT.id_TipoAgenda = ")
        + N(DaoApoio::IdDe(TRegTipoAgenda::taFinalizado)) + QStringLiteral(" WHERE P.id_Arquivo = ") + N(idArquivo)
        + QStringLiteral(" And") + LeadNaoTabulado() + QStringLiteral(" And CP.crm_CpfCnpj IS NOT NULL And EXISTS (")
        + existe + QLatin1Char(')');
}

QString AfastarTelefones(qint64 idArquivo, TRegStatusTelefone status, const QString &existe)
{
    return QStringLiteral("UPDATE <%CAMP>.R_TelefonePlanilha TP "
                          "INNER JOIN <%CAMP>.Planilha P ON P.id_Planilha = TP.id_Planilha "
                          "SET TP.id_StatusTelefone = ")
        + N(DaoApoio::IdDe(status)) + QStringLiteral(" WHERE P.id_Arquivo = ") + N(idArquivo)
        + QStringLiteral(" And TP.id_StatusTelefone = ") + N(DaoApoio::IdDe(TRegStatusTelefone::stLivre))
        + QStringLiteral(" And EXISTS (") + existe + QLatin1Char(')');
}

} // namespace

QString TTratamentosImportacao::FiltroSkill(const QString &idSkill)
{
    bool ok = false;
    const qint64 id = idSkill.trimmed().toLongLong(&ok);
    return ok && id > 0 ? QStringLiteral(" And L.id_Skill = ") + N(id) + QLatin1Char(' ') : QString();
}

QString TTratamentosImportacao::SqlSemTelefone(qint64 idArquivo, TRegTabulacaoEspec tabulacao, bool ContarDuplicados)
{
    QString livres = N(DaoApoio::IdDe(TRegStatusTelefone::stLivre));
    if (ContarDuplicados)
        livres += QLatin1Char(',') + N(DaoApoio::IdDe(TRegStatusTelefone::stImpDuplicidadeArquivo));
    // Driven from the file's leads (STRAIGHT_JOIN), each lead's phones
    // looked up by its key: left to itself the server starts from the open
    // categories and walks every history row of the campaign.
    QString sql = QStringLiteral("UPDATE <%CAMP>.Planilha PA "
                                 "STRAIGHT_JOIN <%CAMP>.HistoricoTab HTA ON HTA.id_HistoricoTab = PA.id_HistoricoTab "
                                 "STRAIGHT_JOIN <%CAMP>.Tabulacao TABA ON TABA.id_Tabulacao = HTA.id_Tabulacao "
                                 "STRAIGHT_JOIN <%CAMP>.Categoria CATA ON CATA.id_Categoria = TABA.id_Categoria "
                                 "STRAIGHT_JOIN <%CAMP>.HistoricoTab HT ON HT.id_Planilha = PA.id_Planilha "
                                 "LEFT JOIN <%CAMP>.R_TelefonePlanilha TPL ON TPL.id_Planilha = PA.id_Planilha "
                                 "And TPL.id_StatusTelefone IN (")
        + livres + QStringLiteral(") SET HT.id_Tabulacao = ") + N(DaoApoio::IdDe(tabulacao));
    if (isTabFinalizadora(tabulacao))
        sql += QStringLiteral(", HT.id_TipoAgenda = ") + N(DaoApoio::IdDe(TRegTipoAgenda::taFinalizado));
    return sql + QStringLiteral(" WHERE PA.id_Arquivo = ") + N(idArquivo) + QStringLiteral(" And")
        + LeadNaoTabulado() + QStringLiteral(" And CATA.id_TipoCategoria < 10 And TPL.id_TelefonePlanilha IS NULL");
}

QString TTratamentosImportacao::SqlLeadAbertoTelefone(qint64 idArquivo, const QString &idSkill)
{
    return AfastarTelefones(idArquivo, TRegStatusTelefone::stImpOutroLeadAberto,
                            QStringLiteral("SELECT 1 FROM <%CAMP>.R_TelefonePlanilha TPA "
                                           "INNER JOIN <%CAMP>.Planilha PA ON PA.id_Planilha = TPA.id_Planilha "
                                           "INNER JOIN <%CAMP>.Lote L ON L.id_Lote = PA.id_Lote ")
                                + QLatin1String(JuncaoAberto)
                                + QStringLiteral("WHERE TPA.id_Telefone = TP.id_Telefone And CATA.id_TipoCategoria < 10 "
                                                 "And PA.id_Arquivo <> ")
                                + N(idArquivo) + QStringLiteral(" And PA.id_SituacaoPlanilha <> ")
                                + N(DaoApoio::IdDe(TRegSituacaoPlanilha::stpDescontinuado))
                                + QStringLiteral(" And TPA.id_StatusTelefone In (1,2,3,5)") + QLatin1String(LoteVigente)
                                + FiltroSkill(idSkill));
}

QString TTratamentosImportacao::SqlDescansoTelefone(qint64 idArquivo, int Dias, const QString &idSkill)
{
    return AfastarTelefones(idArquivo, TRegStatusTelefone::stImpRegraDescanso,
                            QStringLiteral("SELECT 1 FROM <%CAMP>.R_TelefonePlanilha TPD "
                                           "INNER JOIN <%CAMP>.HistoricoTab HTD ON HTD.id_Planilha = TPD.id_Planilha ")
                                + QLatin1String(JuncaoDescanso)
                                + QStringLiteral("INNER JOIN <%CAMP>.Planilha PD ON PD.id_Planilha = HTD.id_Planilha "
                                                 "INNER JOIN <%CAMP>.Lote L ON L.id_Lote = PD.id_Lote "
                                                 "WHERE TPD.id_Telefone = TP.id_Telefone And")
                                + CondicaoDescanso(Dias) + QStringLiteral("And TPD.id_StatusTelefone = ")
                                + N(DaoApoio::IdDe(TRegStatusTelefone::stLivre))
                                + QStringLiteral(" And PD.id_SituacaoPlanilha <> ")
                                + N(DaoApoio::IdDe(TRegSituacaoPlanilha::stpDescontinuado))
                                + QStringLiteral(" And PD.id_Arquivo <> ") + N(idArquivo)
                                + QStringLiteral(" And L.lot_Producao = 'S'") + FiltroSkill(idSkill));
}

QString TTratamentosImportacao::SqlLeadAbertoCPF(qint64 idArquivo, const QString &idSkill)
{
    return FinalizarPorCPF(idArquivo, TRegTabulacaoEspec::tabOutroLeadAbertoCPF,
                           QStringLiteral("SELECT 1 FROM <%CAMP>.CRMPlanilha CPA "
                                          "INNER JOIN <%CAMP>.Planilha PA ON PA.id_Planilha = CPA.id_Planilha "
                                          "INNER JOIN <%CAMP>.Lote L ON L.id_Lote = PA.id_Lote ")
                               + QLatin1String(JuncaoAberto)
                               + QStringLiteral("WHERE CPA.crm_CpfCnpj = CP.crm_CpfCnpj And CATA.id_TipoCategoria < 10 "
                                                "And PA.id_Arquivo <> ")
                               + N(idArquivo) + QStringLiteral(" And PA.id_SituacaoPlanilha <> ")
                               + N(DaoApoio::IdDe(TRegSituacaoPlanilha::stpDescontinuado)) + QLatin1String(LoteVigente)
                               + FiltroSkill(idSkill));
}

QString TTratamentosImportacao::SqlDescansoCPF(qint64 idArquivo, int Dias, const QString &idSkill)
{
    return FinalizarPorCPF(idArquivo, TRegTabulacaoEspec::tabRegraDescansoCPF,
                           QStringLiteral("SELECT 1 FROM <%CAMP>.CRMPlanilha CPD "
                                          "INNER JOIN <%CAMP>.HistoricoTab HTD ON HTD.id_Planilha = CPD.id_Planilha ")
                               + QLatin1String(JuncaoDescanso)
                               + QStringLiteral("INNER JOIN <%CAMP>.Planilha PD ON PD.id_Planilha = HTD.id_Planilha "
                                                "INNER JOIN <%CAMP>.Lote L ON L.id_Lote = PD.id_Lote "
                                                "WHERE CPD.crm_CpfCnpj = CP.crm_CpfCnpj And")
                               + CondicaoDescanso(Dias) + QStringLiteral("And PD.id_SituacaoPlanilha <> ")
                               + N(DaoApoio::IdDe(TRegSituacaoPlanilha::stpDescontinuado))
                               + QStringLiteral(" And PD.id_Arquivo <> ") + N(idArquivo)
                               + QStringLiteral(" And L.lot_Producao = 'S'") + FiltroSkill(idSkill));
}

void TTratamentosImportacao::Executar(TDataModuleConexao *conexao, qint64 idArquivo,
                                      const TRecParamTratamentoImp &param, const TPasso &passo)
{
    auto rodar = [&](const char *nome, const QStringList &sqls) {
        passo(QLatin1Char('"') + QString::fromUtf8(nome) + QLatin1Char('"'));
        for (const QString &sql : sqls)
            conexao->ExecutarSQL(sql, Metodo);
    };
    rodar("Sem Telefone para Discar", {SqlSemTelefone(idArquivo, TRegTabulacaoEspec::tabSemTelefoneDiscar, true)});
    rodar("Duplicidade de Telefone no Arquivo",
          {SqlSemTelefone(idArquivo, TRegTabulacaoEspec::tabDuplicidadeArquivo)});
    if (param.LeadAbertoTelefone)
        rodar("Buscando Outros Leads em Aberto - Telefone",
              {SqlLeadAbertoTelefone(idArquivo, param.idSkill),
               SqlSemTelefone(idArquivo, TRegTabulacaoEspec::tabOutroLeadAbertoTelefone)});
    if (param.DescansoTelefone)
        rodar("Regra de Descanso - Telefone",
              {SqlDescansoTelefone(idArquivo, param.DiasDescanso, param.idSkill),
               SqlSemTelefone(idArquivo, TRegTabulacaoEspec::tabRegraDesncasoTelefone)});
    if (param.LeadAbertoCPF)
        rodar("Buscando Outros Leads em Aberto - CPF", {SqlLeadAbertoCPF(idArquivo, param.idSkill)});
    if (param.DescansoCPF)
        rodar("Regra de Descanso - CPF", {SqlDescansoCPF(idArquivo, param.DiasDescanso, param.idSkill)});
}
