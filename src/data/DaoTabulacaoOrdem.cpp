#include "data/DaoTabulacaoOrdem.h"

#include "data/DaoApoio.h"

void TrocarOrdemCatalogo(TDataModuleConexao *conexao, const TOrdemCatalogo &Catalogo, qint64 id,
                         TOrdemAbaixoAcima Ordem)
{
    DaoApoio::EmTransacao(conexao, QStringLiteral("TrocarOrdemCatalogo"), [&] {
        const auto linhas = DaoApoio::Consultar(
            conexao, QStringLiteral("Select ") + Catalogo.ColunaId + QStringLiteral(" ID From ") + Catalogo.Tabela
                         + QStringLiteral(" Where ") + Catalogo.Condicao + QStringLiteral(" Order By ")
                         + Catalogo.ColunaOrdem + QStringLiteral(", ") + Catalogo.ColunaDesc + QStringLiteral(", ")
                         + Catalogo.ColunaId + QStringLiteral(" FOR UPDATE"));
        QList<qint64> ids;
        for (linhas->First(); !linhas->isEOF(); linhas->Next())
            ids << linhas->FieldByName(QStringLiteral("ID")).asInteger();
        const qsizetype i = ids.indexOf(id);
        const qsizetype j = Ordem == ordAcima ? i - 1 : i + 1;
        if (i < 0 || j < 0 || j >= ids.size())
            return;
        ids.swapItemsAt(i, j);
        for (qsizetype k = 0; k < ids.size(); ++k) {
            TComandoDML cmd(dmlUpdate, Catalogo.Tabela);
            cmd.AddCampo(Catalogo.ColunaOrdem, int(k + 1));
            cmd.AddCampo(Catalogo.ColunaId, ids[k], true);
            conexao->ExecutarComando(cmd, QStringLiteral("TrocarOrdemCatalogo"));
        }
    });
}
