/*
 * Two helpers shared by the tabulation catalogues: one refuses changes to installation rows, the
 * other swaps display order by one place. Both build their SQL from the given table and column
 * names and run it on the given connection.
 */
#include "data/tabulation/DaoTabulacaoOrdem.h"

#include "data/DaoApoio.h"


void RecusarRegistroSistema(TDataModuleConexao *conexao, const QString &tabela, const QString &colunaId,
                            const QString &colunaSistema, qint64 id, const QString &mensagem)
{
    const QVariant sistema = conexao->ConsultarValor(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(colunaSistema, tabela, colunaId, QString::number(id)),
        QStringLiteral("RecusarRegistroSistema"));
    // Only the text 'S' throws; any other value lets the caller go on.
    if (sistema.toString() == QLatin1String("S"))
        throw EErroBanco(mensagem);
}

void TrocarOrdemCatalogo(TDataModuleConexao *conexao, const TOrdemCatalogo &Catalogo, qint64 id,
                         TOrdemAbaixoAcima Ordem)
{
    const QString chave = QString::number(id);
    // Moving up lowers the row's order by one and raises its partner's; moving down does the
    // reverse.
    const QString linha = Ordem == ordAcima ? QStringLiteral(" - 1") : QStringLiteral(" + 1");
    const QString parceiro = Ordem == ordAcima ? QStringLiteral(" + 1") : QStringLiteral(" - 1");
    const QString atualizar = QStringLiteral(" Update ") + Catalogo.Tabela + QStringLiteral(" SET ") + Catalogo.ColunaOrdem
                              + QStringLiteral(" = ") + Catalogo.ColunaOrdem;
    DaoApoio::EmTransacaoRepetivel(conexao, QStringLiteral("TrocarOrdemCatalogo"), [&] {
        TDaoGenerico comando(conexao);
        comando.ExecutarComandoDML(atualizar + linha + QStringLiteral(" Where ") + Catalogo.ColunaId
                                   + QStringLiteral(" = ") + chave);
        // This runs second because its subquery reads the moved row's new order: a row at 5 moved
        // up first becomes 4, then the partner at 4 becomes 5. The derived table X is the usual
        // MySQL way to read the updated table in its own subquery.
        comando.ExecutarComandoDML(atualizar + parceiro + QStringLiteral(" Where ") + Catalogo.ColunaId
                                   + QStringLiteral(" <> ") + chave + QStringLiteral(" And ") + Catalogo.Condicao
                                   + QStringLiteral(" And ") + Catalogo.ColunaOrdem
                                   + QStringLiteral(" IN (Select ORDEM From (Select Rx.") + Catalogo.ColunaOrdem
                                   + QStringLiteral(" ORDEM From ") + Catalogo.Tabela + QStringLiteral(" Rx Where ")
                                   + Catalogo.ColunaId + QStringLiteral(" = ") + chave + QStringLiteral(") X) "));
    });
}
