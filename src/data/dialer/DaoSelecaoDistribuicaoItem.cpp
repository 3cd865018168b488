/*
 * Loads one distribution dimension's items, joined with the group's stored choice, and keeps an
 * editable copy of that choice in the result set. Selecionar must run first, because it stores the
 * group, the dimension and the field names that the getters and
 * AplicarAlteracoesSelecionadoVirtual read. The pending choice is changed row by row with
 * setSelecionadoVirtual. It is then either written and copied into sel_Selecionado, or reset from
 * it. Both walks put the cursor back on the row it started on.
 */
#include "data/dialer/DaoSelecaoDistribuicaoItem.h"

#include "data/DaoApoio.h"
#include "foundation/Log.h"

// Count columns in the order the query adds them. Only CALC_RECEITA is typed as a decimal; the
// others are integers.
const QStringList TDaoSelecaoDistribuicaoItem::ColunasQtde{
    QStringLiteral("CALC_DISPONIVEIS"), QStringLiteral("CALC_TOTAL"),      QStringLiteral("CALC_TRABALHADOS"),
    QStringLiteral("CALC_CONTATADOS"),  QStringLiteral("CALC_FINALIZADOS"), QStringLiteral("CALC_RECUSA"),
    QStringLiteral("CALC_SUCESSO"),     QStringLiteral("CALC_RECEITA")};

namespace {
const QString Selecionado = QStringLiteral("sel_Selecionado");
const QString SelecionadoVirtual = QStringLiteral("sel_SelecionadoVirtual");
} // namespace

TDaoSelecaoDistribuicaoItem::TDaoSelecaoDistribuicaoItem(TDataModuleConexao *conexao) : TDAO(conexao) {}

int TDaoSelecaoDistribuicaoItem::Selecionar(const QString &sql, const QString &TabelaAlias, qint64 idGrupo,
                                            qint64 idDistrib, const QString &pFieldCondicaoFixa,
                                            const QString &pFieldDesc, const QString &pFieldChaveID)
{
    // Any empty name or non-positive id returns -1 before the fields are assigned, so the names
    // from a previous selection stay in place.
    if (sql.trimmed().isEmpty() || TabelaAlias.trimmed().isEmpty() || pFieldChaveID.trimmed().isEmpty()
        || pFieldDesc.trimmed().isEmpty() || idDistrib <= 0 || idGrupo <= 0)
        return -1;
    idGrupoUsuario = idGrupo;
    idDistribuicao = idDistrib;
    FieldChaveID = pFieldChaveID;
    FieldDesc = pFieldDesc;
    FieldCondicaoFixa = pFieldCondicaoFixa;

    QString colunas;
    // Each count column starts as a typed NULL. For example, CALC_TOTAL becomes ", Cast(NULL as
    // SIGNED) CALC_TOTAL" and CALC_RECEITA becomes ", Cast(NULL as DECIMAL(16, 2)) CALC_RECEITA".
    for (const QString &c : ColunasQtde)
        colunas += QStringLiteral(", Cast(NULL as %1) %2").arg(c == QLatin1String("CALC_RECEITA")
                                                                   ? QStringLiteral("DECIMAL(16, 2)")
                                                                   : QStringLiteral("SIGNED"),
                                                               c);
    // Then one text column per count follows, for example ", '...' CALC_TOTAL_TRY".
    for (const QString &c : ColunasQtde)
        colunas += QStringLiteral(", '...' %1_TRY").arg(c);
    // The dimension's query is wrapped under the alias and left-joined to this group's stored
    // choices, so items never saved still appear, with NULL choice columns. sel_Selecionado is
    // selected twice, and the second copy becomes the pending choice. Ordem, the column used for
    // sorting below, comes from incRowNum.
    const QString texto =
        QStringLiteral("Select @ordem := <%COMUM>.incRowNum(1) As Ordem, %1.*, S.id_SelecaoDistribuicao, S.id_Distribuicao, "
                       "S.sel_ChaveID, S.sel_Selecionado, S.sel_Selecionado sel_SelecionadoVirtual%2 "
                       "From ( %3 ) %1 Left Join <%CAMP>.SelecaoDistribuicao S on S.sel_ChaveID = %1.%4 "
                       "And S.id_Distribuicao = %5 And S.id_GrupoUsuario = %6")
            .arg(TabelaAlias, colunas, sql, FieldChaveID, QString::number(idDistribuicao),
                 QString::number(idGrupoUsuario))
            .replace(QStringLiteral("<ID_GRUPOUSUARIO>"), QString::number(idGrupoUsuario));
    const int qtde = ExecutarQuery(texto);
    // The order the dimension's query gave its items.
    getDataSet()->setOrdenacao(getDataSet()->IndiceCampo(QStringLiteral("Ordem")), false);
    First();
    return qtde;
}

void TDaoSelecaoDistribuicaoItem::setSelecionadoVirtual(bool Valor)
{
    FieldByName(SelecionadoVirtual).setValor(Valor ? QStringLiteral("S") : QStringLiteral("N"));
}

bool TDaoSelecaoDistribuicaoItem::isSelecionadoVirtual() { return StrToBoolean(FieldByName(SelecionadoVirtual).asString()); }

bool TDaoSelecaoDistribuicaoItem::isSelecionado() { return StrToBoolean(FieldByName(Selecionado).asString()); }

void TDaoSelecaoDistribuicaoItem::AplicarAlteracoesSelecionadoVirtual()
{
    if (!isAberto())
        return;
    const TBookmark atual = getBookmark();
    for (First(); !isEOF(); Next()) {
        // Only rows whose pending choice differs from the stored one are written; both choices are
        // compared as "S"/"N".
        const QString virtualAtual = isSelecionadoVirtual() ? QStringLiteral("S") : QStringLiteral("N");
        if (virtualAtual == (isSelecionado() ? QStringLiteral("S") : QStringLiteral("N")))
            continue;
        bool ok = false;
        // The key is text in the result and is written only when it parses as a 64-bit integer.
        // For example, " 42 " gives 42, while "A1" is logged and skipped with its pending choice
        // left unchanged.
        const qint64 chave = getVlrChaveID().trimmed().toLongLong(&ok);
        if (!ok) {
            objLog.AdicionarErro(QStringLiteral("Item de chave não numérica não gravado: \"%1\"").arg(getVlrChaveID()),
                                 QStringLiteral("TDaoSelecaoDistribuicaoItem.AplicarAlteracoesSelecionadoVirtual"));
            continue;
        }
        TComandoDML insert(dmlInsert, QStringLiteral("<%CAMP>.SelecaoDistribuicao"));
        insert.AddCampo(QStringLiteral("id_Distribuicao"), idDistribuicao);
        insert.AddCampo(QStringLiteral("id_GrupoUsuario"), idGrupoUsuario);
        insert.AddCampo(QStringLiteral("sel_ChaveID"), chave);
        insert.AddCampo(Selecionado, virtualAtual);
        // sel_Selecionado is the column to update, so an existing row for this dimension, group
        // and key takes the new value instead of gaining a twin.
        ExecutarComandoDML(DaoApoio::InsertOuAtualizar(insert, {Selecionado}));
        // Copying the value into sel_Selecionado keeps a second apply from writing the row again,
        // and makes an undo return to the value just saved.
        FieldByName(Selecionado).setValor(virtualAtual);
    }
    // The loop leaves the cursor at the end; the bookmark returns it to the caller's row.
    GotoBookmark(atual);
}

void TDaoSelecaoDistribuicaoItem::DesfazerAlteracoesSelecionadoVirtual()
{
    if (!isAberto())
        return;
    const TBookmark atual = getBookmark();
    // Resets only the rows whose pending choice differs from the stored one, then restores the
    // current row.
    for (First(); !isEOF(); Next())
        if (isSelecionadoVirtual() != isSelecionado())
            setSelecionadoVirtual(isSelecionado());
    GotoBookmark(atual);
}

QString TDaoSelecaoDistribuicaoItem::getVlrChaveID() { return FieldByName(FieldChaveID).asString(); }

QString TDaoSelecaoDistribuicaoItem::getVlrDescricao() { return FieldByName(FieldDesc).asString(); }

QString TDaoSelecaoDistribuicaoItem::getVlrCondicaoFixa()
{
    // Without a fixed-condition field there is no column to read, so an empty string is returned
    // without calling FieldByName.
    return FieldCondicaoFixa.isEmpty() ? QString() : FieldByName(FieldCondicaoFixa).asString();
}
