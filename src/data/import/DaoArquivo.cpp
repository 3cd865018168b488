/*
 * Implements data access for imported lead files. The list select adds descriptive joins, new file
 * records are inserted, and the file bytes and XML preview are written as blobs in 1 MiB slices
 * and read back whole. Release, discontinue and delete each run inside
 * DaoApoio::EmTransacaoRepetivel. Each first locks the file row with Travar and checks its status,
 * then changes the leads and finally the file row. The helpers in the anonymous namespace turn ids
 * and enum values into SQL text and build the deletes that reach a table's rows through the file's
 * leads.
 */
#include "data/import/DaoArquivo.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"
#include "data/tabulation/DaoHistoricoTab.h"

#include <algorithm>
#include <type_traits>

namespace {

// Ids enter the SQL text only through QString::number, so each concatenated value is plain digits.
QString num(qint64 valor) { return QString::number(valor); }

// Enum overload, limited to enum types: it writes the id DaoApoio::IdDe gives for the value, so
// the statements compare against stored ids.
template <typename E>
    requires std::is_enum_v<E>
QString num(E valor)
{
    return QString::number(DaoApoio::IdDe(valor));
}

// The statement that deletes the rows of `tabela` belonging to the file's
// leads (joined, so the lead keys drive it).
QString ExcluirDosLeads(const QString &tabela, qint64 idArquivo)
{
    // For example, ("LockPlan", 7) gives "Delete X From <%CAMP>.LockPlan X Inner Join
    // <%CAMP>.Planilha P On P.id_Planilha = X.id_Planilha Where P.id_Arquivo = 7". The table needs
    // an id_Planilha column, and the Planilha rows must still exist when it runs.
    return QStringLiteral("Delete X From <%CAMP>.") + tabela
        + QStringLiteral(" X Inner Join <%CAMP>.Planilha P On P.id_Planilha = X.id_Planilha Where P.id_Arquivo = ")
        + num(idArquivo);
}

} // namespace

TDaoArquivo::TDaoArquivo(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // Every join is inner, so a file whose status, lot, skill, layout or file-type row is missing
    // is not listed. The blob columns are left out. CarregarPropriedades reads exactly these
    // columns by name.
    QuerySelect = QStringLiteral(
        "Select A.id_Arquivo, A.arq_DataImportacao, A.arq_DataLiberacao, A.arq_Nome, A.id_StatusImportacao,"
        " A.id_Layout, A.id_TipoArquivoLayout, A.id_Lote, A.arq_Complemento, A.arq_SeparadorCSV,"
        " A.arq_RegraDescansoTel, A.arq_RegraDescansoCPF, A.arq_RegraLeadAbertoTel, A.arq_RegraLeadAbertoCPF,"
        " A.arq_RegraBuscarTodosSkills, A.arq_RegraDescansoDias, A.arq_QtdeTotal, A.arq_QtdeValidos,"
        " SI.sta_Desc, L.lot_Desc, S.skl_Desc, LA.lay_Desc, TA.tpa_Desc"
        " From <%CAMP>.Arquivo A"
        " Inner Join <%COMUM>.StatusImportacao SI On SI.id_StatusImportacao = A.id_StatusImportacao"
        " Inner Join <%CAMP>.Lote L On L.id_Lote = A.id_Lote"
        " Inner Join <%CAMP>.Skill S On S.id_Skill = L.id_Skill"
        " Inner Join <%CAMP>.Layout LA On LA.id_Layout = A.id_Layout"
        " Inner Join <%COMUM>.TipoArquivoLayout TA On TA.id_TipoArquivoLayout = A.id_TipoArquivoLayout"
        " Where 1 = 1");
}

int TDaoArquivo::Selecionar(qint64 idArquivo, qint64 idLote)
{
    QStringList condicoes;
    // Each id is passed to FiltroSql::AdicionarId; the header documents 0 as not given.
    FiltroSql::AdicionarId(condicoes, QStringLiteral("A.ID_ARQUIVO"), idArquivo);
    FiltroSql::AdicionarId(condicoes, QStringLiteral("A.ID_LOTE"), idLote);
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("A.ARQ_DATAIMPORTACAO DESC ")));
}

int TDaoArquivo::SelecionarPorDias(int UltimosDias, int idSkill)
{
    QStringList condicoes;
    // Only a positive UltimosDias adds a date condition. For example, 7 gives DATE_ADD(CURDATE(),
    // INTERVAL -7 DAY), which keeps files imported from midnight seven days ago onward.
    if (UltimosDias > 0)
        condicoes << QStringLiteral("A.arq_DataImportacao >= DATE_ADD(CURDATE(), INTERVAL ") + num(-UltimosDias)
                + QStringLiteral(" DAY) ");
    // The skill filter goes through the lot (L.id_Skill), since the file row holds only the lot.
    FiltroSql::AdicionarId(condicoes, QStringLiteral("L.id_Skill"), idSkill);
    return ExecutarQuery(
        MontarSelecao(condicoes, QStringLiteral("A.ARQ_DATAIMPORTACAO DESC "), TSemFiltro::Todos));
}

qint64 TDaoArquivo::CriarNovoArquivo(const QString &NomeArquivo, int idLayout,
                                     TRegTipoArquivoLayout idTipoArquivoLayout, qint64 idLote, bool Complemento,
                                     QChar SeparadorCSV, bool RegraDescansoTel, bool RegraDescansoCPF,
                                     bool RegraLeadAbertoTel, bool RegraLeadAbertoCPF, bool RegraTodosSkills,
                                     int RegraDescansoDias, qint64 TotalRegistros)
{
    // Paths of either kind of system lose their folder.
    const QString nome = NomeArquivo.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    auto cmd = getNovoComandoDML(dmlInsert, QStringLiteral("<%CAMP>.ARQUIVO"));
    cmd->AddCampo(QStringLiteral("arq_DataImportacao"), "sysdate()", false, true);
    cmd->AddCampo(QStringLiteral("arq_Nome"), nome);
    // A new file starts not released, which is the status from which LiberarArquivo activates
    // leads that are still in import.
    cmd->AddCampo(QStringLiteral("id_StatusImportacao"), qint64(DaoApoio::IdDe(TRegStatusImportacao::siNaoLiberado)));
    cmd->AddCampo(QStringLiteral("id_Layout"), idLayout);
    cmd->AddCampo(QStringLiteral("id_TipoArquivoLayout"), qint64(DaoApoio::IdDe(idTipoArquivoLayout)));
    cmd->AddCampo(QStringLiteral("id_Lote"), idLote);
    cmd->AddCampo(QStringLiteral("arq_Complemento"), Complemento);
    // A null QChar becomes an empty QString, which the header documents as stored as NULL.
    cmd->AddCampo(QStringLiteral("arq_SeparadorCSV"), SeparadorCSV.isNull() ? QString() : QString(SeparadorCSV));
    cmd->AddCampo(QStringLiteral("arq_RegraDescansoTel"), RegraDescansoTel);
    cmd->AddCampo(QStringLiteral("arq_RegraDescansoCPF"), RegraDescansoCPF);
    cmd->AddCampo(QStringLiteral("arq_RegraLeadAbertoTel"), RegraLeadAbertoTel);
    cmd->AddCampo(QStringLiteral("arq_RegraLeadAbertoCPF"), RegraLeadAbertoCPF);
    cmd->AddCampo(QStringLiteral("arq_RegraBuscarTodosSkills"), RegraTodosSkills);
    cmd->AddCampo(QStringLiteral("arq_RegraDescansoDias"), RegraDescansoDias);
    cmd->AddCampo(QStringLiteral("arq_QtdeTotal"), TotalRegistros);
    // -1 marks the valid count as not yet taken; AtualizarQtdeValidos replaces it.
    cmd->AddCampo(QStringLiteral("arq_QtdeValidos"), -1);
    qint64 idArquivo = 0;
    // idArquivo receives the inserted row's key through the output argument.
    ExecutarComandoDML(*cmd, idArquivo);
    return idArquivo;
}

void TDaoArquivo::GravarBlob(qint64 idArquivo, const QString &coluna, const TProdutorPartes &partes)
{
    // The column name is concatenated into the SQL, so only the fixed column names of this file
    // are passed. The value goes as the ? parameter, fed piece by piece from partes.
    getDataModuleConexao()->ExecutarComBlobEmPartes(QStringLiteral("Update <%CAMP>.Arquivo Set ") + coluna
                                                        + QStringLiteral(" = ? Where id_Arquivo = ") + num(idArquivo),
                                                    partes, QStringLiteral("TDaoArquivo.GravarBlob"));
}

TDaoArquivo::TProdutorPartes TDaoArquivo::PartesDe(const QByteArray &valor)
{
    // Slices of the value itself, not copies.
    return [&valor, inicio = qsizetype(0)](QByteArray &parte) mutable {
        constexpr qsizetype TamanhoParte = 1024 * 1024;
        if (inicio >= valor.size())
            return false;
        const qsizetype tamanho = std::min(TamanhoParte, valor.size() - inicio);
        // fromRawData shares valor's bytes instead of copying them, so valor must stay alive and
        // unchanged while a piece is in use.
        parte = QByteArray::fromRawData(valor.constData() + inicio, tamanho);
        inicio += tamanho;
        return true;
    };
}

QByteArray TDaoArquivo::LerBlob(qint64 idArquivo, const QString &coluna)
{
    // The whole blob comes back as one value and is held in memory. Here too the column name is
    // concatenated into the text.
    return getDataModuleConexao()
        ->ConsultarValor(QStringLiteral("Select ") + coluna + QStringLiteral(" From <%CAMP>.Arquivo Where id_Arquivo = ")
                             + num(idArquivo),
                         QStringLiteral("TDaoArquivo.LerBlob"))
        .toByteArray();
}

void TDaoArquivo::UploadArquivo(qint64 idArquivo, const QByteArray &Conteudo)
{
    GravarBlob(idArquivo, QStringLiteral("arq_ArquivoFisico"), PartesDe(Conteudo));
}

void TDaoArquivo::UploadConteudoArquivoXML(qint64 idArquivo, const QByteArray &XML)
{
    // The producer is built and used up within this call, so XML outlives it as PartesDe requires.
    UploadConteudoArquivoXML(idArquivo, PartesDe(XML));
}

void TDaoArquivo::UploadConteudoArquivoXML(qint64 idArquivo, const TProdutorPartes &partes)
{
    // With a caller-made producer, the preview can be streamed without first assembling it into
    // one QByteArray.
    GravarBlob(idArquivo, QStringLiteral("arq_ConteudoArquivoXML"), partes);
}

QByteArray TDaoArquivo::getArquivoFisico(qint64 idArquivo)
{
    return LerBlob(idArquivo, QStringLiteral("arq_ArquivoFisico"));
}

QByteArray TDaoArquivo::getConteudoArquivoXML(qint64 idArquivo)
{
    return LerBlob(idArquivo, QStringLiteral("arq_ConteudoArquivoXML"));
}

void TDaoArquivo::AtualizarQtdeValidos(qint64 idArquivo)
{
    // One statement counts and stores the result. A lead counts when its current history row
    // (p.id_HistoricoTab) is the initial one ('S') and its category kind id is below that of
    // tcatFinalizadoOutros.
    ExecutarComandoDML(
        QStringLiteral("Update <%CAMP>.Arquivo Set arq_QtdeValidos = ( select Count(1) QtdeValidos"
                       " from <%CAMP>.planilha p"
                       " inner join <%CAMP>.historicotab HT on HT.id_HistoricoTab = p.id_HistoricoTab"
                       " inner join <%CAMP>.tabulacao TAB on TAB.id_Tabulacao = HT.id_Tabulacao"
                       " inner join <%CAMP>.categoria CAT on CAT.id_Categoria = TAB.id_Categoria"
                       " where p.id_Arquivo = ")
        + num(idArquivo)
        + QStringLiteral(" and HT.his_tabInicial = 'S' and CAT.id_TipoCategoria < ")
        + num(TRegTipoCategoria::tcatFinalizadoOutros) + QStringLiteral(" ) Where id_Arquivo = ") + num(idArquivo));
}

TDaoArquivo::TArquivoTravado TDaoArquivo::Travar(qint64 idArquivo)
{
    // For Update keeps the row locked until the enclosing transaction ends. A second caller
    // locking the same file waits, then reads the status the first one left. This is only
    // meaningful inside a transaction.
    const auto dao = DaoApoio::Consultar(
        getDataModuleConexao(),
        QStringLiteral("Select id_StatusImportacao, id_Lote From <%CAMP>.Arquivo Where id_Arquivo = ") + num(idArquivo)
            + QStringLiteral(" For Update"));
    // A file deleted meanwhile has no row, which is reported as MsgArquivoNaoEncontrado.
    if (dao->RecordCount() == 0)
        throw EErroBanco(MsgArquivoNaoEncontrado);
    return {IDToRegStatusImportacao(dao->FieldByName(QStringLiteral("id_StatusImportacao")).asString()),
            dao->FieldByName(QStringLiteral("id_Lote")).asInteger()};
}

void TDaoArquivo::LiberarArquivo(qint64 idArquivo, int idUsuario, bool ArquivoDescontinuado)
{
    Q_UNUSED(ArquivoDescontinuado);
    // The status check and every update run in this one transaction, so the lock from Travar
    // covers them all.
    DaoApoio::EmTransacaoRepetivel(getDataModuleConexao(), QStringLiteral("TDaoArquivo.LiberarArquivo"), [&] {
        const TRegStatusImportacao status = Travar(idArquivo).Status;
        if (status == TRegStatusImportacao::siDescontinuado) {
            // Only the leads the discontinue finished go back to their row
            // before it; leads finished otherwise stay finished.
            TDaoHistoricoTab(getDataModuleConexao())
                .ReabrirLeadsTabAnterior(QStringLiteral(" And P.id_Arquivo = ") + num(idArquivo)
                                             + QStringLiteral(" And P.id_SituacaoPlanilha = ")
                                             + num(TRegSituacaoPlanilha::stpDescontinuado),
                                         TRegTipoAgenda::taNenhum, num(TRegTabulacaoEspec::tabLeadDescontinuado),
                                         TRegTipoAgenda::taNenhum, QString(), TRegOrigemTabulacao::otabUsuarioAdm,
                                         idUsuario, true);
        } else if (status == TRegStatusImportacao::siNaoLiberado) {
            // Only leads still in import become active, stamped with the user and the time. Leads
            // whose situation has already changed keep it.
            ExecutarComandoDML(QStringLiteral("Update <%CAMP>.Planilha Set id_SituacaoPlanilha = ")
                               + num(TRegSituacaoPlanilha::stpAtivo) + QStringLiteral(", id_Usuario_SituacaoPlanilha = ")
                               + num(idUsuario) + QStringLiteral(", plan_DataSituacaoPlanilha = SysDate()")
                               + QStringLiteral(" Where id_Arquivo = ") + num(idArquivo)
                               + QStringLiteral(" And id_SituacaoPlanilha = ")
                               + num(TRegSituacaoPlanilha::stpEmImportacao));
        } else {
            // Any other status, such as already released, is refused before anything is changed.
            throw EErroBanco(MsgLiberarNaoPermitido);
        }
        // ifnull keeps the first release time when a discontinued file is released again. Both
        // branches end with the file marked released.
        ExecutarComandoDML(QStringLiteral("Update <%CAMP>.Arquivo Set arq_DataLiberacao = ifnull(arq_DataLiberacao, "
                                          "sysdate()), id_StatusImportacao = ")
                           + num(TRegStatusImportacao::siLiberado) + QStringLiteral(" Where id_Arquivo = ")
                           + num(idArquivo));
    });
}

void TDaoArquivo::DescontinuarArquivo(qint64 idArquivo, int idUsuario)
{
    DaoApoio::EmTransacaoRepetivel(getDataModuleConexao(), QStringLiteral("TDaoArquivo.DescontinuarArquivo"), [&] {
        // The status is checked before any lead is touched, so a file that is not released changes
        // nothing.
        if (Travar(idArquivo).Status != TRegStatusImportacao::siLiberado)
            throw EErroBanco(MsgDescontinuarNaoPermitido);
        // The extra condition limits FinalizarLeads to this file's leads. They are finished with
        // the discontinued-lead tabulation, as an admin action by idUsuario.
        TDaoHistoricoTab(getDataModuleConexao())
            .FinalizarLeads(QStringLiteral(" And P.id_Arquivo = ") + num(idArquivo), TRegTipoAgenda::taNenhum,
                            QString(), TRegOrigemTabulacao::otabUsuarioAdm, idUsuario,
                            DaoApoio::IdDe(TRegTabulacaoEspec::tabLeadDescontinuado));
        // Marking the file discontinued is what later sends LiberarArquivo into its reopening
        // branch.
        ExecutarComandoDML(QStringLiteral("Update <%CAMP>.Arquivo Set id_StatusImportacao = ")
                           + num(TRegStatusImportacao::siDescontinuado) + QStringLiteral(" Where id_Arquivo = ")
                           + num(idArquivo));
    });
}

bool TDaoArquivo::isLeadsTrabalhados(qint64 idArquivo)
{
    // Each alias before this suffix forms a correlated test, such as "LG.id_Planilha =
    // P.id_Planilha".
    const QString lead = QStringLiteral(".id_Planilha = P.id_Planilha");
    // A lead counts as worked when it has any call, any history row of operator origin, any audit
    // or any block log. History rows of other origins, such as the admin's, do not count. Limit 1
    // stops at the first worked lead found.
    const auto dao = DaoApoio::Consultar(
        getDataModuleConexao(),
        QStringLiteral("Select P.id_Planilha From <%CAMP>.Planilha P Where P.id_Arquivo = ") + num(idArquivo)
            + QStringLiteral(" And (Exists (Select 1 From <%CAMP>.Ligacao LG Where LG") + lead
            + QStringLiteral(") Or Exists (Select 1 From <%CAMP>.HistoricoTab HT Where HT") + lead
            + QStringLiteral(" And HT.id_OrigemTabulacao = ") + num(TRegOrigemTabulacao::otabUsuarioOperador)
            + QStringLiteral(") Or Exists (Select 1 From <%CAMP>.Auditoria AU Where AU") + lead
            + QStringLiteral(") Or Exists (Select 1 From <%CAMP>.Log_BloqueioPlanilha LB Where LB") + lead
            + QStringLiteral(")) Limit 1"));
    return dao->RecordCount() > 0;
}

void TDaoArquivo::ExcluirArquivo(qint64 idArquivo, qint64 idLote)
{
    Q_UNUSED(idLote);
    DaoApoio::EmTransacaoRepetivel(getDataModuleConexao(), QStringLiteral("TDaoArquivo.ExcluirArquivo"), [&] {
        // The lot is taken from the locked row, not from the idLote argument.
        const qint64 lote = Travar(idArquivo).idLote;
        if (isLeadsTrabalhados(idArquivo))
            throw EErroBanco(MsgExcluirLeadsTrabalhados);
        // The leads' customer data, addresses and phone links go first, found through the join on
        // Planilha.
        for (const char *tabela : {"CRMPlanilha", "CRMEndereco", "R_TelefonePlanilha"})
            ExecutarComandoDML(ExcluirDosLeads(QLatin1String(tabela), idArquivo));
        // Each lead's reference to its current history row is cleared before the history rows are
        // deleted, so no lead points at a deleted row.
        ExecutarComandoDML(QStringLiteral("Update <%CAMP>.Planilha Set id_HistoricoTab = NULL Where id_Arquivo = ")
                           + num(idArquivo));
        // History, dialer schedules and locks are deleted while the Planilha rows still exist,
        // because ExcluirDosLeads reaches them through that join.
        for (const char *tabela : {"HistoricoTab", "AgendaDiscador", "LockPlan"})
            ExecutarComandoDML(ExcluirDosLeads(QLatin1String(tabela), idArquivo));
        ExecutarComandoDML(QStringLiteral("Delete From <%CAMP>.Planilha Where id_Arquivo = ") + num(idArquivo));
        ExecutarComandoDML(QStringLiteral("Delete From <%CAMP>.Arquivo Where id_Arquivo = ") + num(idArquivo));
        // The lot goes only when no lead, no file and no ConfIncluirPlan row refers to it. With
        // this file already deleted, a lot shared with other files stays.
        ExecutarComandoDML(
            QStringLiteral("Delete From <%CAMP>.Lote Where id_Lote = ") + num(lote)
            + QStringLiteral(" and not exists (select * from <%CAMP>.planilha p where p.id_Lote = ") + num(lote)
            + QStringLiteral(") and not exists (select * from <%CAMP>.arquivo a where a.id_Lote = ") + num(lote)
            + QStringLiteral(") and not exists (select * from <%CAMP>.ConfIncluirPlan c where c.id_Lote = ")
            + num(lote) + QStringLiteral(")"));
    });
}

void TDaoArquivo::CarregarPropriedades()
{
    // These helpers read the current record: texto and inteiro by column name, and flag converts
    // the text with StrToBoolean.
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    auto inteiro = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asInteger(); };
    auto flag = [&](const char *campo) { return StrToBoolean(texto(campo)); };
    id_Arquivo = inteiro("id_Arquivo");
    arq_DataImportacao = FieldByName(QStringLiteral("arq_DataImportacao")).asDateTime();
    arq_DataLiberacao = FieldByName(QStringLiteral("arq_DataLiberacao")).asDateTime();
    arq_Nome = texto("arq_Nome");
    // Status and file type arrive as text ids and are turned into enum values by the IDToReg
    // functions.
    id_StatusImportacao = IDToRegStatusImportacao(texto("id_StatusImportacao"));
    id_Layout = int(inteiro("id_Layout"));
    id_TipoArquivoLayout = IDToRegTipoArquivoLayout(texto("id_TipoArquivoLayout"));
    id_Lote = inteiro("id_Lote");
    arq_Complemento = flag("arq_Complemento");
    arq_SeparadorCSV = texto("arq_SeparadorCSV");
    arq_RegraDescansoTel = flag("arq_RegraDescansoTel");
    arq_RegraDescansoCPF = flag("arq_RegraDescansoCPF");
    arq_RegraLeadAbertoTel = flag("arq_RegraLeadAbertoTel");
    arq_RegraLeadAbertoCPF = flag("arq_RegraLeadAbertoCPF");
    arq_RegraBuscarTodosSkills = flag("arq_RegraBuscarTodosSkills");
    arq_RegraDescansoDias = int(inteiro("arq_RegraDescansoDias"));
    arq_QtdeTotal = inteiro("arq_QtdeTotal");
    arq_QtdeValidos = inteiro("arq_QtdeValidos");
    sta_Desc = texto("sta_Desc");
    lot_Desc = texto("lot_Desc");
    skl_Desc = texto("skl_Desc");
    lay_Desc = texto("lay_Desc");
    tpa_Desc = texto("tpa_Desc");
}
