#include "data/tabulation/DaoTabulacaoOrdem.h"

#include "data/DaoApoio.h"

#include <QHash>

void RecusarRegistroSistema(TDataModuleConexao *conexao, const QString &tabela, const QString &colunaId,
                            const QString &colunaSistema, qint64 id, const QString &mensagem)
{
    const QVariant sistema = conexao->ConsultarValor(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(colunaSistema, tabela, colunaId, QString::number(id)),
        QStringLiteral("RecusarRegistroSistema"));
    if (sistema.toString() == QLatin1String("S"))
        throw EErroBanco(mensagem);
}

void TrocarOrdemCatalogo(TDataModuleConexao *conexao, const TOrdemCatalogo &Catalogo, qint64 id,
                         TOrdemAbaixoAcima Ordem)
{
    DaoApoio::EmTransacaoRepetivel(conexao, QStringLiteral("TrocarOrdemCatalogo"), [&] {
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
        if (i < 0 || j < 0 || j >= ids.size())
            return;
        ids.swapItemsAt(i, j);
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
