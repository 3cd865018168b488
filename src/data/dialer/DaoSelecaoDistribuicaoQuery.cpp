/*
 * Gathers, inside one transaction, everything the statement builder needs and hands it to
 * TMontagemSelecaoDistribuicao. The public constructor runs the static Carregar first and then
 * delegates, so the base is built from finished lists. The delegating constructor also routes the
 * builder's messages to the error log.
 */
#include "data/dialer/DaoSelecaoDistribuicaoQuery.h"

#include "data/DaoApoio.h"
#include "data/PoolDatabase.h"
#include "data/dialer/DaoDistribuicao.h"
#include "data/users/DaoCampanha.h"
#include "foundation/Log.h"

// Carries the loaded data from Carregar to the delegating constructor, which moves the lists into
// the base.
struct TDaoSelecaoDistribuicaoQuery::TDados
{
    QList<TRecDistribuicao> Distribuicoes;
    QList<TRecItemDistribuicao> Itens;
    QList<TRecJoinDistribuicao> Joins;
    TJanelaDiscagem Janela;
};

TDaoSelecaoDistribuicaoQuery::TDaoSelecaoDistribuicaoQuery(TDataModuleConexao *conexao, qint64 idGrupo)
    : TDaoSelecaoDistribuicaoQuery(Carregar(conexao, idGrupo), idGrupo)
{
}

TDaoSelecaoDistribuicaoQuery::TDaoSelecaoDistribuicaoQuery(TDados dados, qint64 idGrupo)
    : TMontagemSelecaoDistribuicao(std::move(dados.Distribuicoes), std::move(dados.Itens), std::move(dados.Joins),
                                   dados.Janela),
      idGrupoUsuario(idGrupo)
{
    // Item keys that are not numeric, met while statements are built, are reported under this
    // class's name.
    setLog([](const QString &texto) { objLog.AdicionarErro(texto, QStringLiteral("TDaoSelecaoDistribuicaoQuery")); });
}

TDaoSelecaoDistribuicaoQuery::TDados TDaoSelecaoDistribuicaoQuery::Carregar(TDataModuleConexao *conexao,
                                                                            qint64 idGrupo)
{
    // The campaign DAO is created first, so its connection serves every later query in the
    // transaction, including the case where nullptr was passed.
    TDaoCampanha campanha(conexao);
    TDataModuleConexao *c = campanha.getDataModuleConexao();
    return DaoApoio::EmTransacao(c, QStringLiteral("TDaoSelecaoDistribuicaoQuery.Create"), [&] {
        TDados dados;
        // Joins and dimensions are loaded before the items, because the item query is built from
        // the dimension list.
        dados.Joins = TDaoSelecaoDistribuicaoJoin(c).Carregar();
        TDaoRDistribuicao distribuicoes(c);
        distribuicoes.Selecionar(TRegAtivo::atAtivo);
        dados.Distribuicoes = distribuicoes.getDistribuicoes();
        if (dados.Distribuicoes.isEmpty())
            throw EErroBanco(QStringLiteral("TDaoSelecaoDistribuicaoQuery.Create - Nenhuma distribuição cadastrada para o "
                                            "grupo. idGrupoUsuario = ")
                             + QString::number(idGrupo));
        // One UNION ALL query returns the items of every dimension, and each row's id_Distribuicao
        // tells which dimension it belongs to.
        auto itens = DaoApoio::Consultar(
            c, TMontagemSelecaoDistribuicao::getSQLSelecaoDistribuicao(dados.Distribuicoes, idGrupo));
        for (itens->First(); !itens->isEOF(); itens->Next()) {
            TRecItemDistribuicao item;
            item.idDistribuicao = itens->FieldByName(QStringLiteral("id_Distribuicao")).asInteger();
            item.ChaveID = itens->FieldByName(QStringLiteral("ID")).asString();
            item.CondicaoFixa = itens->FieldByName(QStringLiteral("CONDICAOFIXA")).asString();
            item.Selecionado = TDAO::StrToBoolean(itens->FieldByName(QStringLiteral("sel_Selecionado")).asString());
            dados.Itens << item;
        }
        // Only the time of day of the campaign's start and end is kept. Without a campaign row,
        // Janela keeps its default values.
        if (campanha.Selecionar(0, idGrupo) > 0) {
            dados.Janela.Inicio = campanha.getCampDiscInicio().time();
            dados.Janela.Fim = campanha.getCampDiscFim().time();
        }
        return dados;
    });
}
