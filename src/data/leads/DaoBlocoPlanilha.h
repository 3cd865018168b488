#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// The data panels the campaign's worksheet shows (<%CAMP>.BlocoPlanilha),
// each with the class name of its panel (<%DOM>.Formulario). Read only.
class TDaoBlocoPlanilha : public TDAO
{
public:
    explicit TDaoBlocoPlanilha(TDataModuleConexao *conexao = nullptr);

    // Filters by the panel class and activity given; with neither, every
    // block. Ordered by blo_Ordem (then by key).
    int Selecionar(const QString &idFormulario, TRegAtivo idAtivo);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_BlocoPlanilha = 0;
    qint64 id_Formulario = 0;
    QString blo_Desc;
    int blo_Ordem = 0;
    TRegAtivo id_Ativo = TRegAtivo::atNenhum;
    QString for_ClassName;
};
