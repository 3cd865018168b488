/*
 * Maps report filter rows to fields and back. fil_ComboSQL is kept as Windows-1252 bytes, and
 * getComboSQL and setComboSQL convert it from and to QString. Selecionar builds its conditions
 * with FiltroSql and MontarSelecao. Salvar inserts at the end of a report's filter order or
 * updates by key. setOrdem moves one filter a step by swapping order values with its neighbour
 * inside one transaction.
 */
#include "data/reports/DaoFiltroRelatorio.h"

#include "data/DaoApoio.h"
#include "data/FiltroSql.h"
#include "foundation/CodePage.h"

TDaoFiltroRelatorio::TDaoFiltroRelatorio(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // Both joins are inner, so a filter whose activity or format code has no matching row is never
    // read.
    QuerySelect = QStringLiteral(
        "Select F.*, FF.fmt_Desc, A.at_Desc From <%DOM>.FiltroRelatorio F"
        " Inner Join <%COMUM>.Ativo A On A.id_Ativo = F.id_Ativo"
        " Inner Join <%COMUM>.FormatoFiltro FF On FF.id_FormatoFiltro = F.id_FormatoFiltro Where 1 = 1");
}

int TDaoFiltroRelatorio::Selecionar(const QString &idFiltroRelatorio, const QString &idRelatorio, TRegAtivo pAtivo)
{
    QStringList condicoes;
    FiltroSql::AdicionarId(condicoes, QStringLiteral("F.id_FiltroRelatorio"), idFiltroRelatorio);
    FiltroSql::AdicionarId(condicoes, QStringLiteral("F.id_Relatorio"), idRelatorio);
    // The activity condition is added only next to an id condition, so with both ids empty the
    // activity is not filtered either.
    if (pAtivo != TRegAtivo::atNenhum && !condicoes.isEmpty())
        condicoes << QStringLiteral("F.id_Ativo = ") + RegAtivoToID(pAtivo);
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("F.id_Relatorio, F.fil_Ordem")));
}

void TDaoFiltroRelatorio::CarregarPropriedades()
{
    auto texto = [this](const char *campo) { return FieldByName(QLatin1String(campo)).asString(); };
    id_FiltroRelatorio = FieldByName(QStringLiteral("id_FiltroRelatorio")).asInteger();
    id_Relatorio = FieldByName(QStringLiteral("id_Relatorio")).asInteger();
    fil_Desc = texto("fil_Desc");
    id_FormatoFiltro = IDToRegFormatoFiltro(texto("id_FormatoFiltro"));
    fil_Campo = texto("fil_Campo");
    fil_Operador = StrToOperadorDao(texto("fil_Operador"));
    fil_Tag = texto("fil_Tag");
    fil_Tag2 = texto("fil_Tag2");
    // The column is read as raw bytes; no text conversion happens until getComboSQL.
    fil_ComboSQL = FieldByName(QStringLiteral("fil_ComboSQL")).asVariant().toByteArray();
    fil_Obrigatorio = StrToBoolean(texto("fil_Obrigatorio"));
    fil_Ordem = int(FieldByName(QStringLiteral("fil_Ordem")).asInteger());
    id_Ativo = IDToRegAtivo(texto("id_Ativo"));
    fmt_Desc = texto("fmt_Desc");
    at_Desc = texto("at_Desc");
}

QString TDaoFiltroRelatorio::getComboSQL() const { return CodePage::deWindows1252(fil_ComboSQL); }
void TDaoFiltroRelatorio::setComboSQL(const QString &sql) { fil_ComboSQL = CodePage::paraWindows1252(sql); }

bool TDaoFiltroRelatorio::Salvar()
{
    const bool novo = id_FiltroRelatorio <= 0;
    auto cmd = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, QStringLiteral("<%DOM>.FILTRORELATORIO"));
    if (novo) {
        cmd->AddCampo(QStringLiteral("id_Relatorio"), id_Relatorio);
        // The order is computed on the server: the report's highest fil_Ordem plus 1, or 0 through
        // IFNULL when the report has no filters yet. It is set only on insert; updates leave the
        // order to setOrdem.
        cmd->AddCampo(QStringLiteral("fil_Ordem"),
                      QStringLiteral("(Select IFNULL(VALOR, 0) From (Select Max(fil_Ordem)+1 VALOR From "
                                     "<%DOM>.FiltroRelatorio Where id_Relatorio = %1) X)")
                          .arg(id_Relatorio),
                      false, true);
    }
    cmd->AddCampo(QStringLiteral("fil_Desc"), fil_Desc);
    cmd->AddCampo(QStringLiteral("id_FormatoFiltro"), qint64(DaoApoio::IdDe(id_FormatoFiltro)));
    cmd->AddCampo(QStringLiteral("fil_Campo"), fil_Campo);
    cmd->AddCampo(QStringLiteral("fil_Operador"), TEnumOperadorDaoHelper::ToStr(fil_Operador));
    cmd->AddCampo(QStringLiteral("fil_Tag"), fil_Tag);
    cmd->AddCampo(QStringLiteral("fil_Tag2"), fil_Tag2);
    cmd->AddCampo(QStringLiteral("fil_ComboSQL"), fil_ComboSQL);
    cmd->AddCampo(QStringLiteral("fil_Obrigatorio"), fil_Obrigatorio);
    cmd->AddCampo(QStringLiteral("id_Ativo"), qint64(DaoApoio::IdDe(id_Ativo)));
    // On an update the id is the key. On an insert it is reset to 0 so ExecutarComandoDML can
    // store the new id in it.
    if (!novo)
        cmd->AddCampo(QStringLiteral("id_FiltroRelatorio"), id_FiltroRelatorio, true);
    else
        id_FiltroRelatorio = 0;
    ExecutarComandoDML(*cmd, id_FiltroRelatorio);
    return true;
}

bool TDaoFiltroRelatorio::Excluir()
{
    // With no key, nothing is sent to the database and false is returned.
    if (id_FiltroRelatorio <= 0)
        return false;
    auto cmd = getNovoComandoDML(dmlDelete, QStringLiteral("<%DOM>.FILTRORELATORIO"));
    cmd->AddCampo(QStringLiteral("id_FiltroRelatorio"), id_FiltroRelatorio, true);
    ExecutarComandoDML(*cmd);
    return true;
}

void TDaoFiltroRelatorio::setOrdem(qint64 idFiltroRelatorio, qint64 idRelatorio, TOrdemAbaixoAcima Ordem)
{
    // Example moving up: a filter at order 3 first becomes 2. The second update then finds the
    // other filter of the report now at 2 and moves it to 3, so the two swap. When no other filter
    // holds the new order, only the moved filter changes; for example, order 0 moved up becomes
    // -1.
    const QString passo = Ordem == ordAcima ? QStringLiteral("- 1") : QStringLiteral("+ 1");
    const QString volta = Ordem == ordAcima ? QStringLiteral("+ 1") : QStringLiteral("- 1");
    // Both updates run together inside DaoApoio::EmTransacao.
    DaoApoio::EmTransacao(getDataModuleConexao(), QStringLiteral("TDaoFiltroRelatorio.setOrdem"), [&] {
        ExecutarComandoDML(QStringLiteral("Update <%DOM>.FiltroRelatorio SET fil_Ordem = fil_Ordem %1"
                                          " Where id_FiltroRelatorio = %2 And id_Relatorio = %3")
                               .arg(passo)
                               .arg(idFiltroRelatorio)
                               .arg(idRelatorio));
        // The derived table X holds the moved filter's order, already updated. This lets MySQL
        // read the table it is updating, which a direct subquery on the target table would not
        // allow.
        ExecutarComandoDML(QStringLiteral("Update <%DOM>.FiltroRelatorio SET fil_Ordem = fil_Ordem %1"
                                          " Where id_FiltroRelatorio <> %2 And id_Relatorio = %3 And fil_Ordem IN"
                                          " (Select ORDEM From (Select Fx.fil_Ordem ORDEM From <%DOM>.FiltroRelatorio Fx"
                                          " Where Fx.id_FiltroRelatorio = %2) X) ")
                               .arg(volta)
                               .arg(idFiltroRelatorio)
                               .arg(idRelatorio));
    });
}
