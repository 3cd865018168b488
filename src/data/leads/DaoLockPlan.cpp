/*
 * Reads, takes and releases lead locks and counts the leads the dialer holds. SqlSelecionar builds
 * a newest-first query over the lock rows. Classificar reads only the first row of such a result,
 * and both getStatusUsuario and BloquearPlanilhaPA depend on that order. BloquearPlanilhaPA first
 * locks the lead's Planilha row inside a transaction, then reads the lead's locks and either
 * refuses or inserts/updates the lock row. The Liberar methods delete rows by lead, user or dialer
 * scope. The summary queries group dialer-held leads by lot or by individual-schedule owner.
 */
#include "data/leads/DaoLockPlan.h"

#include "data/DaoApoio.h"
#include "data/Enumeracoes.h"
#include "data/FiltroSql.h"

namespace {
// The key breaks ties between rows with the same LCK_DATA, so the first row, the one Classificar
// reads, is fixed.
const QString OrdemLocks = QStringLiteral("L.LCK_DATA DESC, L.ID_LOCKPLAN DESC");
}

TDaoLockPlan::TDaoLockPlan(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The LEFT JOIN keeps lock rows whose user has no USUARIO row; usu_Nome then comes from a NULL
    // column.
    QuerySelect = QStringLiteral(" SELECT L.*, U.USU_NOME  FROM <%CAMP>.LOCKPLAN L "
                                 " LEFT JOIN <%DOM>.USUARIO U ON U.ID_USUARIO = L.ID_USUARIO  WHERE 1 = 1 ");
}

int TDaoLockPlan::Selecionar(const QString &idLockPlan, const QString &idPlanilha, const QString &idDID,
                             const QString &idGrupoUsuario, const QString &idUsuario, TQueryBoolean Discador)
{
    return ExecutarQuery(SqlSelecionar(idLockPlan, idPlanilha, idDID, idGrupoUsuario, idUsuario, Discador));
}

QString TDaoLockPlan::SqlSelecionar(const QString &idLockPlan, const QString &idPlanilha, const QString &idDID,
                                    const QString &idGrupoUsuario, const QString &idUsuario, TQueryBoolean Discador) const
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("L.ID_LOCKPLAN"), idLockPlan);
    FiltroSql::AdicionarId(c, QStringLiteral("L.ID_PLANILHA"), idPlanilha);
    FiltroSql::AdicionarId(c, QStringLiteral("L.ID_DID"), idDID);
    FiltroSql::AdicionarId(c, QStringLiteral("L.ID_GRUPOUSUARIO"), idGrupoUsuario);
    FiltroSql::AdicionarId(c, QStringLiteral("L.ID_USUARIO"), idUsuario);
    // boNenhum leaves the dialer flag unfiltered; any other value adds an equality on
    // LCK_DISCADOR.
    if (Discador != boNenhum)
        c << QStringLiteral("L.LCK_DISCADOR = ") + TQueryBooleanHelper::ToString(Discador, true);
    // The ordering is always OrdemLocks, which is the order Classificar relies on.
    return MontarSelecao(c, OrdemLocks);
}

TStatusUsuarioLockPlan TDaoLockPlan::Classificar(TDaoLockPlan &locks, int idUsuario)
{
    // Only the first row counts, so `locks` must come from SqlSelecionar's order. A dialer lock
    // wins before the user is compared. Example: newest row has dialer 'N' and user 7, and
    // idUsuario is 7, so the result is lckBloqueadoProprioUsuario; with idUsuario 9 it is
    // lckBloqueadoOutroUsuario.
    if (locks.RecordCount() == 0)
        return TStatusUsuarioLockPlan::lckSemRegistro;
    // Moves to the first row so that lck_Discador and id_Usuario below are the newest lock's
    // values.
    locks.First();
    if (locks.lck_Discador)
        return TStatusUsuarioLockPlan::lckBloqueadoDiscador;
    return locks.id_Usuario == idUsuario ? TStatusUsuarioLockPlan::lckBloqueadoProprioUsuario
                                         : TStatusUsuarioLockPlan::lckBloqueadoOutroUsuario;
}

TStatusUsuarioLockPlan TDaoLockPlan::getStatusUsuario(qint64 idPlanilha, int idUsuario, QString *nomeDetentor)
{
    TDaoLockPlan locks(getDataModuleConexao());
    // This filters only by lead and leaves the dialer flag open, so every lock row of the lead is
    // read, newest first.
    locks.Selecionar({}, QString::number(idPlanilha), {}, {}, {}, boNenhum);
    const auto status = Classificar(locks, idUsuario);
    // The name is that of the row Classificar read, so it names the current holder.
    if (nomeDetentor)
        *nomeDetentor = locks.usu_Nome;
    return status;
}

QString TDaoLockPlan::MsgLeadEmUso(qint64 idPlanilha, const QString &nomeDetentor)
{
    // Lines are split with CRLF. BloquearPlanilhaPA also returns this text when it refuses.
    return QStringLiteral("Este lead esta sendo utilizada por outro usuário.\r\n\r\nNr. Lead: ")
        + QString::number(idPlanilha) + QStringLiteral("\r\n") + QStringLiteral("Usuário: ") + nomeDetentor;
}

TRetornoMsg TDaoLockPlan::BloquearPlanilhaPA(qint64 idPlanilha, int idUsuario, int idDID, qint64 idLigacao,
                                             int idGrupoUsuario)
{
    // Connections read committed rows (no gap locks), so takers of different
    // leads never wait on (or deadlock with) each other.
    return DaoApoio::EmTransacaoRepetivel(
        getDataModuleConexao(), QStringLiteral("TDaoLockPlan.BloquearPlanilhaPA"), [&] {
        TRetornoMsg retorno;
        // The lead's row is the meeting point of every taker: holding it
        // until the end of this transaction makes read-then-write one step.
        TDaoGenerico lead(getDataModuleConexao());
        // FOR UPDATE makes a second taker of the same lead wait here until the first one's
        // transaction ends. A result of 0 rows means no such lead, and nothing is written.
        if (lead.ExecutarQuery(QStringLiteral("SELECT id_Planilha FROM <%CAMP>.Planilha WHERE id_Planilha = ")
                               + QString::number(idPlanilha) + QStringLiteral(" FOR UPDATE"))
            == 0) {
            retorno.setFalse(QStringLiteral("Não foi possível encontrar o Nr. Lead: ") + QString::number(idPlanilha));
            return retorno;
        }
        TDaoLockPlan locks(getDataModuleConexao());
        // This read runs after the row lock, so it sees a lock committed by a taker who held the
        // row before. That taker is then found as another operator and refused below.
        locks.ExecutarQuery(SqlSelecionar({}, QString::number(idPlanilha), {}, {}, {}, boNenhum));
        // Only another operator's lock refuses. No row, a dialer lock or the operator's own lock
        // all go on to be written.
        if (Classificar(locks, idUsuario) == TStatusUsuarioLockPlan::lckBloqueadoOutroUsuario) {
            retorno.setFalse(MsgLeadEmUso(idPlanilha, locks.usu_Nome));
            return retorno;
        }

        // existe picks update or insert. With rows present, ID_PLANILHA is passed as key (true) so
        // the update matches every lock row of the lead, and it is also set again as a plain
        // value.
        const bool existe = locks.RecordCount() > 0;
        TComandoDML dml(existe ? dmlUpdate : dmlInsert, QStringLiteral("<%CAMP>.LOCKPLAN"));
        dml.AddCampo(QStringLiteral("ID_PLANILHA"), idPlanilha, existe);
        if (existe)
            dml.AddCampo(QStringLiteral("ID_PLANILHA"), idPlanilha);
        // Passed as an expression (last argument), so the database's clock stamps the lock.
        dml.AddCampo(QStringLiteral("LCK_DATA"), "SYSDATE()", false, true);
        // The row is written as a manual, non-dialer lock, so a later Classificar reads it as this
        // operator's lock.
        dml.AddCampo(QStringLiteral("ID_TIPODISCAGEM"), DaoApoio::IdDe(TRegTipoDiscagem::tdManual));
        dml.AddCampo(QStringLiteral("LCK_DISCADOR"), false);
        dml.AddCampo(QStringLiteral("ID_USUARIO"), idUsuario);
        dml.AddCampo(QStringLiteral("ID_DID"), idDID);
        DaoApoio::AddIdOpcional(dml, QStringLiteral("ID_LIGACAO"), idLigacao);
        dml.AddCampo(QStringLiteral("ID_GRUPOUSUARIO"), idGrupoUsuario);
        // For an insert, chave starts at 0 and ExecutarComandoDML fills it. For an update, it is
        // the newest row's key, which is then reported in id_LockPlan.
        qint64 chave = existe ? locks.id_LockPlan : 0;
        ExecutarComandoDML(dml, chave);
        id_LockPlan = chave;
        retorno.setTrue();
        return retorno;
    });
}

void TDaoLockPlan::LiberarPlanilha(qint64 idPlanilha)
{
    // Removes every lock row of the lead, dialer and operator rows alike.
    ExecutarComandoDML(QStringLiteral("DELETE FROM <%CAMP>.LOCKPLAN WHERE ID_PLANILHA = ") + QString::number(idPlanilha));
}

void TDaoLockPlan::LiberarPlanilhaUsuario(qint64 idPlanilha, int idUsuario)
{
    // The 'N' condition keeps dialer rows even when they carry the same user id.
    ExecutarComandoDML(QStringLiteral("DELETE FROM <%CAMP>.LOCKPLAN WHERE ID_PLANILHA = ") + QString::number(idPlanilha)
                       + QStringLiteral(" AND ID_USUARIO = ") + QString::number(idUsuario)
                       + QStringLiteral(" AND LCK_DISCADOR = 'N'"));
}

void TDaoLockPlan::LiberarPlanilhasUsuario(int idUsuario)
{
    // Every lock of the user across all leads, whatever the dialer flag.
    ExecutarComandoDML(QStringLiteral("DELETE FROM <%CAMP>.LOCKPLAN WHERE ID_USUARIO = ") + QString::number(idUsuario));
}

void TDaoLockPlan::LiberarPlanilhasDiscador(int idGrupoUsuario, int idDID, bool LimparLockComLigacao)
{
    // Only rows flagged 'S' (dialer) are deleted. Each optional condition below narrows that set.
    QString sql = QStringLiteral("DELETE FROM <%CAMP>.LOCKPLAN WHERE LCK_DISCADOR = 'S'");
    // Any value up to 0, not just 0, leaves the group unfiltered; the same holds for idDID.
    if (idGrupoUsuario > 0)
        sql += QStringLiteral(" AND ID_GRUPOUSUARIO = ") + QString::number(idGrupoUsuario);
    if (idDID > 0)
        sql += QStringLiteral(" AND ID_DID = ") + QString::number(idDID);
    if (!LimparLockComLigacao)
        sql += QStringLiteral(" AND ID_LIGACAO IS NULL");
    ExecutarComandoDML(sql);
}

bool TDaoLockPlan::Excluir(qint64 idLockPlan)
{
    // Returns true whether or not a row matched the key.
    ExecutarComandoDML(QStringLiteral("DELETE FROM <%CAMP>.LOCKPLAN WHERE ID_LOCKPLAN = ") + QString::number(idLockPlan));
    return true;
}

QString TDaoLockPlan::CondicaoGrupo(const QString &coluna, int idGrupoUsuario) const
{
    // Example: ("L.id_GrupoUsuario", 5) gives " AND L.id_GrupoUsuario = 5", and 0 or less gives an
    // empty string, so no group filter is added.
    return idGrupoUsuario > 0 ? QStringLiteral(" AND ") + coluna + QStringLiteral(" = ") + QString::number(idGrupoUsuario)
                              : QString();
}

QString TDaoLockPlan::SqlPorLote(int idGrupoUsuario) const
{
    // One row per lot of dialer-held leads. Each SUM counts the leads whose current history row
    // has that kind, since MySQL turns a comparison into 1 or 0. Example: kinds 1, 1 and 4 give
    // QtdeTotal 3, QtdeNovos 2 and QtdeAGI 1. The inner joins leave out leads without a lot or a
    // current history row.
    return QStringLiteral(" SELECT P.id_Lote, CONCAT(DATE_FORMAT(LT.lot_Data, '%d/%m/%Y'), ' - ', LT.lot_Desc) LOTE_DESC_GERAL,"
                          "  COUNT(1) QtdeTotal, SUM(HT.id_TipoAgenda = 1) QtdeNovos, SUM(HT.id_TipoAgenda = 2) QtdeNVD,"
                          "  SUM(HT.id_TipoAgenda = 3) QtdeAGG, SUM(HT.id_TipoAgenda = 4) QtdeAGI"
                          " FROM <%CAMP>.LockPlan L"
                          " INNER JOIN <%CAMP>.Planilha P ON P.id_Planilha = L.id_Planilha"
                          " INNER JOIN <%CAMP>.Lote LT ON LT.id_Lote = P.id_Lote"
                          " INNER JOIN <%CAMP>.HistoricoTab HT ON HT.id_HistoricoTab = P.id_HistoricoTab"
                          " WHERE L.lck_Discador = 'S'")
        + CondicaoGrupo(QStringLiteral("L.id_GrupoUsuario"), idGrupoUsuario)
        + QStringLiteral(" GROUP BY P.id_Lote, LT.lot_Data, LT.lot_Desc ORDER BY LT.lot_Data DESC");
}

QString TDaoLockPlan::SqlPorUsuarioAGI(int idGrupoUsuario) const
{
    // Counts dialer-held leads whose current history is kind 4, grouped by the user on that
    // history row, not by the lock's user.
    return QStringLiteral(" SELECT HT.id_Usuario, U.usu_Nome, COUNT(1) QtdeAGI"
                          " FROM <%CAMP>.LockPlan L"
                          " INNER JOIN <%CAMP>.Planilha P ON P.id_Planilha = L.id_Planilha"
                          " INNER JOIN <%CAMP>.HistoricoTab HT ON HT.id_HistoricoTab = P.id_HistoricoTab"
                          " INNER JOIN <%DOM>.Usuario U ON U.id_Usuario = HT.id_Usuario"
                          " WHERE L.lck_Discador = 'S' AND HT.id_TipoAgenda = 4")
        + CondicaoGrupo(QStringLiteral("L.id_GrupoUsuario"), idGrupoUsuario)
        + QStringLiteral(" GROUP BY HT.id_Usuario, U.usu_Nome ORDER BY U.usu_Nome");
}

std::unique_ptr<TDaoGenerico> TDaoLockPlan::getDaoByLote(int idGrupoUsuario)
{
    // The caller owns the returned DAO, which already holds the rows.
    return DaoApoio::Consultar(getDataModuleConexao(), SqlPorLote(idGrupoUsuario));
}

std::unique_ptr<TDaoGenerico> TDaoLockPlan::getDaoByUsuarioAGI(int idGrupoUsuario)
{
    return DaoApoio::Consultar(getDataModuleConexao(), SqlPorUsuarioAGI(idGrupoUsuario));
}

void TDaoLockPlan::CarregarPorLote(TDaoGenerico &Destino, int idGrupoUsuario)
{
    // Destino is re-queried in place with the same SQL as getDaoByLote, so the object a screen
    // holds keeps its identity.
    Destino.ExecutarQuery(SqlPorLote(idGrupoUsuario));
}

void TDaoLockPlan::CarregarPorUsuarioAGI(TDaoGenerico &Destino, int idGrupoUsuario)
{
    Destino.ExecutarQuery(SqlPorUsuarioAGI(idGrupoUsuario));
}

void TDaoLockPlan::CarregarPropriedades()
{
    id_LockPlan = FieldByName(QStringLiteral("id_LockPlan")).asInteger();
    id_Planilha = FieldByName(QStringLiteral("id_Planilha")).asInteger();
    lck_Data = FieldByName(QStringLiteral("lck_Data")).asDateTime();
    id_Usuario = int(FieldByName(QStringLiteral("id_Usuario")).asInteger());
    // The flag is stored as text ('S'/'N' in the deletes above) and turned into a bool by
    // StrToBoolean.
    lck_Discador = StrToBoolean(FieldByName(QStringLiteral("lck_Discador")).asString());
    id_GrupoUsuario = int(FieldByName(QStringLiteral("id_GrupoUsuario")).asInteger());
    id_TipoDiscagem = int(FieldByName(QStringLiteral("id_TipoDiscagem")).asInteger());
    id_DID = int(FieldByName(QStringLiteral("id_DID")).asInteger());
    id_Ligacao = FieldByName(QStringLiteral("id_Ligacao")).asInteger();
    // Comes from the LEFT JOIN in the base query, and is the name getStatusUsuario and
    // MsgLeadEmUso pass on.
    usu_Nome = FieldByName(QStringLiteral("usu_Nome")).asString();
}
