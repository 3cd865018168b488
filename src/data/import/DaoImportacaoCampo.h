#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%COMUM>.ImportacaoCampo: the catalogue of import fields shared by
// every campaign (read only here), each naming its target table and column of
// the lead records, its value kind, maximum size and whether its value is a
// synonym of a lookup table. The campaign's own names of a field (display
// name and web-service name) live in <%CAMP>.ImportacaoCampoNome and are the
// only thing written here.
class TDaoImportacaoCampo : public TDAO
{
public:
    explicit TDaoImportacaoCampo(TDataModuleConexao *conexao = nullptr);

    // One field (idImportacaoCampo > 0) and/or the fields of one activity
    // (atNenhum: any), by description, with the campaign's names.
    int Selecionar(qint64 idImportacaoCampo, TRegAtivo pAtivo);

    // The campaign's display name / web-service name of the field; the one
    // row of the field is created on first use and updated afterwards.
    void setDescCampo(qint64 idImportacaoCampo, const QString &DescCampo);
    void setCampoAPI(qint64 idImportacaoCampo, const QString &CampoAPI);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    int id_ImportacaoCampo = 0;
    QString imp_Desc;
    QString imp_Tabela; // with its schema tag: "<%CAMP>.CRMPLANILHA", ...
    QString imp_Coluna;
    TRegTipoCampo id_TipoCampo = TRegTipoCampo::tcNenhum;
    bool imp_Direta = false;
    double imp_TamanhoMax = 0;
    bool imp_UsaSinonimo = false;
    int id_Tabela_Sinonimo = 0;
    TRegAtivo id_Ativo = TRegAtivo::atNenhum;
    QString nm_DescCampo;
    QString nm_CampoAPI;
    QString tpc_Desc;
    QString Tab_Nome_Sinonimo;

private:
    void GravarNome(qint64 idImportacaoCampo, const QString &coluna, const QString &valor);
};
