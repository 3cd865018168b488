/*
 * Reads and changes the phones of a lead. The constructor builds one select over the lead-phone
 * rows joined to their number, area code, status, lead and lot, with four per-kind attendance
 * counts. The Selecionar overloads only add conditions and an order to it through MontarSelecao
 * and run it with ExecutarQuery, and CarregarPropriedades copies the current row into the public
 * fields. Writes go through TComandoDML or raw SQL on the same connection. The one-argument
 * ReabrirTelefones calls the three-flag overload up to three times, and each call ends by counting
 * free phones with getQtdeTelefones.
 */
#include "data/leads/DaoRTelefonePlanilha.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"
#include "data/SqlTexto.h"

namespace {

// Groups rows by lead and keeps each lead's phones in their sequence order.
const QString OrdemTelefones = QStringLiteral("TP.id_Planilha, TP.ptel_Sequencia");

// Builds one select-list column: the sum of Qtde over this phone row's counters of one attendance
// kind, or 0 when there are none. For example, qtdePorTipo(1, "QTDE_CONTATODECISOR") ends in "= 1)
// QTDE_CONTATODECISOR,". The trailing comma lets the next column follow directly.
QString qtdePorTipo(int tipo, const char *coluna)
{
    return QStringLiteral("  (Select IFNULL(Sum(Q.Qtde), 0) From <%CAMP>.Qtde_TipoStatusAtendimento Q"
                          " Where Q.id_TelefonePlanilha = TP.id_TelefonePlanilha And Q.id_TipoStatusAtendimento = %1) %2,")
        .arg(tipo)
        .arg(QLatin1String(coluna));
}

} // namespace

TDaoRTelefonePlanilha::TDaoRTelefonePlanilha(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // Formats the number as "(area) prefix-suffix"; it is reused in both description columns.
    const QString fone = QStringLiteral("CONCAT('(', DDD.ddd_Numero, ') ', T.tel_Prefixo, '-', T.tel_Sufixo)");
    // The inner joins drop any phone row whose number, area code, status, lead or lot row is
    // missing. The left join keeps phones without an attendance status, whose
    // id_TipoStatusAtendimento then comes back null. Status 1 shows the bare number, and any other
    // status appends " - " and its text.
    QuerySelect = QStringLiteral(" SELECT TP.*, ST.stt_Desc, ST.stt_Importacao, T.id_DDD, T.tel_Telefone, T.tel_Prefixo,"
                                 "  T.tel_Sufixo, T.tel_Movel, T.tel_Comercial, DDD.ddd_Numero,")
        + QStringLiteral("  ") + fone + QStringLiteral(" DDD_TELEFONE_DESC,")
        + QStringLiteral("  CASE WHEN TP.id_StatusTelefone = 1 THEN ") + fone + QStringLiteral(" ELSE CONCAT(") + fone
        + QStringLiteral(", ' - ', ST.stt_Desc) END DDD_TELEFONE_STATUS_DESC,")
        + qtdePorTipo(1, "QTDE_CONTATODECISOR") + qtdePorTipo(2, "QTDE_DECISORAUSENTE")
        + qtdePorTipo(3, "QTDE_FALHAATENDIMENTO") + qtdePorTipo(4, "QTDE_ERROCADASTRO")
        + QStringLiteral("  SA.id_TipoStatusAtendimento, L.lot_ConsultaListaRestritiva"
                         " FROM <%CAMP>.R_TelefonePlanilha TP"
                         " INNER JOIN <%DOM>.Telefone T ON T.id_Telefone = TP.id_Telefone"
                         " INNER JOIN <%COMUM>.DDD DDD ON DDD.id_DDD = T.id_DDD"
                         " INNER JOIN <%COMUM>.StatusTelefone ST ON ST.id_StatusTelefone = TP.id_StatusTelefone"
                         " INNER JOIN <%CAMP>.Planilha P ON P.id_Planilha = TP.id_Planilha"
                         " INNER JOIN <%CAMP>.Lote L ON L.id_Lote = P.id_Lote"
                         " LEFT JOIN <%CAMP>.StatusAtendimento SA ON SA.id_StatusAtendimento = TP.id_StatusAtendimento"
                         " WHERE 1 = 1 ");
}

int TDaoRTelefonePlanilha::Selecionar(const QString &idTelefonePlanilha, const QString &idPlanilha,
                                      const QString &idTelefone, bool ExcluirFinImportacao)
{
    return ExecutarQuery(SqlSelecionar(idTelefonePlanilha, idPlanilha, idTelefone, ExcluirFinImportacao));
}

QString TDaoRTelefonePlanilha::SqlSelecionar(const QString &idTelefonePlanilha, const QString &idPlanilha,
                                             const QString &idTelefone, bool ExcluirFinImportacao) const
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("TP.id_TelefonePlanilha"), idTelefonePlanilha);
    FiltroSql::AdicionarId(c, QStringLiteral("TP.id_Planilha"), idPlanilha);
    FiltroSql::AdicionarId(c, QStringLiteral("TP.id_Telefone"), idTelefone);
    // The import exclusion is added only alongside at least one id condition, so with no ids the
    // empty list reaches MontarSelecao unchanged.
    if (!c.isEmpty() && ExcluirFinImportacao)
        c << QStringLiteral("ST.stt_Importacao = 'N'");
    return MontarSelecao(c, OrdemTelefones);
}

int TDaoRTelefonePlanilha::Selecionar(const QString &idPlanilha, int idDDD, const QString &Telefone)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("TP.id_Planilha"), idPlanilha);
    // Without a lead condition, the area code and number are not applied and the select runs on
    // the empty list with no order.
    if (c.isEmpty())
        return ExecutarQuery(MontarSelecao(c));
    // The phone is matched by area code id and the full number text, quoted for SQL.
    c << QStringLiteral("T.id_DDD = ") + QString::number(idDDD) << QStringLiteral("T.tel_Telefone = ") + QuotedStr(Telefone);
    return ExecutarQuery(MontarSelecao(c, OrdemTelefones));
}

void TDaoRTelefonePlanilha::NovoTelefone(qint64 idPlanilha, int idDDD, const QString &Telefone)
{
    {
        // A separate DAO on the same connection does the duplicate check, so this object's current
        // row is left alone. The inner scope ends that query before the insert.
        TDaoRTelefonePlanilha existente(getDataModuleConexao());
        // A duplicate raises EErroBanco before anything is written.
        if (existente.Selecionar(QString::number(idPlanilha), idDDD, Telefone) > 0)
            throw EErroBanco(QStringLiteral("Novo Telefone: telefone já cadastrado para este Lead."));
    }
    TComandoDML insert(dmlInsert, QStringLiteral("<%CAMP>.R_TELEFONEPLANILHA"));
    insert.AddCampo(QStringLiteral("id_Planilha"), idPlanilha);
    // The value is SQL text that the database evaluates, so the number row is found or created by
    // novoTelefone inside the insert itself.
    insert.AddCampo(QStringLiteral("id_Telefone"),
                    QStringLiteral("Select <%DOM>.novoTelefone(") + QString::number(idDDD) + QStringLiteral(", ")
                        + QuotedStr(Telefone) + QStringLiteral(", NULL) id_Telefone"),
                    false, true);
    insert.AddCampo(QStringLiteral("id_StatusTelefone"), DaoApoio::IdDe(TRegStatusTelefone::stLivre));
    insert.AddCampo(QStringLiteral("ptel_Novo"), true);
    insert.AddCampo(QStringLiteral("ptel_Prioridade"), false);
    insert.AddCampo(QStringLiteral("id_StatusAtendimento"), DaoApoio::IdDe(TRegStatusAtendimentoEspec::statNaoInformado));
    ExecutarComandoDML(insert);
}

void TDaoRTelefonePlanilha::MarcarPrioridade(qint64 idTelefonePlanilha, bool Prioridade)
{
    TComandoDML update(dmlUpdate, QStringLiteral("<%CAMP>.R_TELEFONEPLANILHA"));
    update.AddCampo(QStringLiteral("ptel_Prioridade"), Prioridade);
    // The id entry flagged true restricts the update to this one row.
    update.AddCampo(QStringLiteral("id_TelefonePlanilha"), idTelefonePlanilha, true);
    ExecutarComandoDML(update);
}

bool TDaoRTelefonePlanilha::setStatusTelefone(qint64 idTelefonePlanilha, TRegStatusTelefone idStatusTelefone)
{
    const int livre = DaoApoio::IdDe(TRegStatusTelefone::stLivre);
    TComandoDML update(dmlUpdate, QStringLiteral("<%CAMP>.R_TELEFONEPLANILHA"));
    update.AddCampo(QStringLiteral("id_StatusTelefone"), DaoApoio::IdDe(idStatusTelefone));
    update.AddCampo(QStringLiteral("id_TelefonePlanilha"), idTelefonePlanilha, true);
    // For a non-free status, the extra condition requires the row to be free now. Setting a
    // non-free status on an already non-free phone therefore changes nothing and returns false.
    // Setting free has no such condition.
    if (idStatusTelefone != TRegStatusTelefone::stLivre) {
        update.AddCampo(QStringLiteral("ptel_Prioridade"), false);
        update.AddCampo(QStringLiteral("id_StatusTelefone"), livre, true);
    }
    return ExecutarComandoDML(update) > 0;
}

int TDaoRTelefonePlanilha::getQtdeTelefones(qint64 idPlanilha, TRegStatusTelefone idStatusTelefone)
{
    TDaoGenerico contagem(getDataModuleConexao());
    // Counts the lead's phone rows whose status has the given id; the query always yields one row,
    // with 0 when nothing matches.
    contagem.ExecutarQuery(QStringLiteral(" Select Count(1) QTDE From <%CAMP>.R_TelefonePlanilha  Where id_Planilha = ")
                           + QString::number(idPlanilha) + QStringLiteral(" And id_StatusTelefone = ")
                           + RegStatusTelefoneToID(idStatusTelefone));
    return int(contagem.FieldByName(QStringLiteral("QTDE")).asInteger());
}

int TDaoRTelefonePlanilha::ReabrirTelefones(qint64 idPlanilha, bool ReabrirErroCadastro, bool AbrirStatusTelefoneIMP)
{
    // Every matching phone of the lead gets status 1 and loses its priority.
    QString sql = QStringLiteral(" Update <%CAMP>.R_TelefonePlanilha R  SET R.id_StatusTelefone = 1, ptel_Prioridade = 'N'"
                                 " Where 1 = 1  And R.id_Planilha = ")
        + QString::number(idPlanilha);
    // Without the flag, statuses 10 and above are left untouched.
    if (!AbrirStatusTelefoneIMP)
        sql += QStringLiteral(" And R.id_StatusTelefone < 10 ");
    // Status 4 is reopened only when ReabrirErroCadastro is set.
    if (!ReabrirErroCadastro)
        sql += QStringLiteral(" AND R.id_StatusTelefone <> 4");
    ExecutarComandoDML(sql);
    return getQtdeTelefones(idPlanilha, TRegStatusTelefone::stLivre);
}

int TDaoRTelefonePlanilha::ReabrirTelefones(qint64 idPlanilha)
{
    // Worked example: if all phones have status 4, the first pass frees none and returns 0. The
    // second pass reopens them and returns their count, so the third pass is skipped.
    int livres = ReabrirTelefones(idPlanilha, false, false);
    if (livres == 0)
        livres = ReabrirTelefones(idPlanilha, true, false);
    if (livres == 0)
        livres = ReabrirTelefones(idPlanilha, true, true);
    return livres;
}

void TDaoRTelefonePlanilha::CarregarPropriedades()
{
    // Both helpers read the current row by column name; flags and enumerations are read as text
    // and converted.
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    auto inteiro = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asInteger(); };

    id_TelefonePlanilha = inteiro("id_TelefonePlanilha");
    id_Planilha = inteiro("id_Planilha");
    id_Telefone = inteiro("id_Telefone");
    id_StatusTelefone = IDToRegStatusTelefone(texto("id_StatusTelefone"));
    stt_Desc = texto("stt_Desc");
    ptel_Novo = StrToBoolean(texto("ptel_Novo"));
    ptel_Prioridade = StrToBoolean(texto("ptel_Prioridade"));
    ptel_Sequencia = int(inteiro("ptel_Sequencia"));
    id_StatusAtendimento = int(inteiro("id_StatusAtendimento"));
    id_TipoStatusAtendimento = IDToRegTipoStatusAtendimento(texto("id_TipoStatusAtendimento"));
    id_DDD = int(inteiro("id_DDD"));
    tel_Telefone = texto("tel_Telefone");
    tel_Movel = StrToBoolean(texto("tel_Movel"));
    DDD_TELEFONE_DESC = texto("DDD_TELEFONE_DESC");
    DDD_TELEFONE_STATUS_DESC = texto("DDD_TELEFONE_STATUS_DESC");
    QTDE_CONTATODECISOR = int(inteiro("QTDE_CONTATODECISOR"));
    QTDE_DECISORAUSENTE = int(inteiro("QTDE_DECISORAUSENTE"));
    QTDE_FALHAATENDIMENTO = int(inteiro("QTDE_FALHAATENDIMENTO"));
    QTDE_ERROCADASTRO = int(inteiro("QTDE_ERROCADASTRO"));
    lot_ConsultaListaRestritiva = StrToBoolean(texto("lot_ConsultaListaRestritiva"));
}
