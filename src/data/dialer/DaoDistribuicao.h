#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"
#include "data/dialer/MontagemSelecaoDistribuicao.h"

// Table <%DOM>.Distribuicao: the distribution dimensions of the installation
// (read only here).
class TDaoDistribuicao : public TDAO
{
public:
    explicit TDaoDistribuicao(TDataModuleConexao *conexao = nullptr);

    // By dimension (0: any), by campaign (0: any; dimensions of every
    // campaign always match) and by the campaigns' activity of the dimension
    // (atNenhum: any). Unordered.
    int Selecionar(qint64 idDistribuicao, qint64 idCampanha_Exists, TRegAtivo idAtivoRDistribuicao);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    TRecDistribuicao Dados;
    qint64 id_Campanha = 0;
};

// Table <%CAMP>.R_Distribuicao: the dimensions the campaign uses, with every
// column of each dimension (read only here).
class TDaoRDistribuicao : public TDAO
{
public:
    explicit TDaoRDistribuicao(TDataModuleConexao *conexao = nullptr);

    // Of an activity (atNenhum: all), in display order.
    int Selecionar(TRegAtivo idAtivo);
    // Every row of the last selection.
    QList<TRecDistribuicao> getDistribuicoes();

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    TRecDistribuicao Dados;
    int dis_Ordem = 0;
    TRegAtivo id_Ativo = TRegAtivo::atNenhum;
};

// Table <%COMUM>.SelecaoDistribuicaoJoin: the join catalogue (read only).
class TDaoSelecaoDistribuicaoJoin : public TDAO
{
public:
    explicit TDaoSelecaoDistribuicaoJoin(TDataModuleConexao *conexao = nullptr);

    // The whole catalogue.
    QList<TRecJoinDistribuicao> Carregar();

    void CarregarPropriedades() override {}
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }
};
