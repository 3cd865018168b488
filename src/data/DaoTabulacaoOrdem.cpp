/*
 * Swaps one catalogue entry with its neighbour above or below and renumbers the list from 1,
 * inside a transaction that runs again after a deadlock. The TOrdemCatalogo names the table, the
 * id, order and description columns, and the row condition.
 */
#include "data/DaoTabulacaoOrdem.h"

#include "data/DaoApoio.h"

#include <QHash>

void TrocarOrdemCatalogo(TDataModuleConexao *conexao, const TOrdemCatalogo &Catalogo, qint64 id,
                         TOrdemAbaixoAcima Ordem)
{
    DaoApoio::EmTransacaoRepetivel(conexao, QStringLiteral("TrocarOrdemCatalogo"), [&] {
        // Ordered by stored order, then description, then id, so entries that tie in stored order
        // get a fixed position.
        const auto linhas = DaoApoio::Consultar(
            conexao, QStringLiteral("Select ") + Catalogo.ColunaId + QStringLiteral(" ID, ") + Catalogo.ColunaOrdem
                         + QStringLiteral(" ORDEM From ") + Catalogo.Tabela + QStringLiteral(" Where ")
                         + Catalogo.Condicao + QStringLiteral(" Order By ") + Catalogo.ColunaOrdem
                         + QStringLiteral(", ") + Catalogo.ColunaDesc + QStringLiteral(", ") + Catalogo.ColunaId);
        QList<qint64> ids;
        QHash<qint64, qint64> ordemAtual;
        for (linhas->First(); !linhas->isEOF(); linhas->Next()) {
            ids << linhas->FieldByName(QStringLiteral("ID")).asInteger();
            ordemAtual.insert(ids.last(), linhas->FieldByName(QStringLiteral("ORDEM")).asInteger());
        }
        const qsizetype i = ids.indexOf(id);
        const qsizetype j = Ordem == ordAcima ? i - 1 : i + 1;
        // An unknown id, or moving the first entry up or the last one down, changes nothing.
        if (i < 0 || j < 0 || j >= ids.size())
            return;
        ids.swapItemsAt(i, j);
        // Only rows whose new position differs from their stored order are updated. For example,
        // ids [7,3,9] with orders 1,1,2: moving 3 up gives [3,7,9], so 3 keeps 1, 7 becomes 2 and
        // 9 becomes 3.
        for (qsizetype k = 0; k < ids.size(); ++k) {
            if (ordemAtual.value(ids[k]) == k + 1)
                continue;
            TComandoDML cmd(dmlUpdate, Catalogo.Tabela);
            cmd.AddCampo(Catalogo.ColunaOrdem, int(k + 1));
            cmd.AddCampo(Catalogo.ColunaId, ids[k], true);
            conexao->ExecutarComando(cmd, QStringLiteral("TrocarOrdemCatalogo"));
        }
    });
}
