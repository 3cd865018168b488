#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// The tabulations of the campaign (<%CAMP>.Tabulacao) with their category:
// where each one is offered (leads from import or dialer, inbound calls, leads
// from the operator's search, re-records) and the schedule kind it imposes.
// System rows are delivered with the database and never changed here.
class TDaoTabulacao : public TDAO
{
public:
    explicit TDaoTabulacao(TDataModuleConexao *conexao = nullptr);

    // By key and/or category and activity; by category order and description.
    int Selecionar(const QString &idTabulacao, const QString &idCategoria, TRegAtivo pAtivo);
    // Active non-system tabulations offered in the chosen contexts, of the
    // chosen schedule kinds (taNenhum: none imposed) and category kinds.
    int Selecionar(TQueryBoolean VisivelImportado, TQueryBoolean VisivelReceptivo, TQueryBoolean VisivelReceptivoPesq,
                   TQueryBoolean VisivelRegrava, const TSetRegTipoAgendas &TipoAgendas,
                   TQueryBoolean pcatFinalizadoTodos, const TSetRegTiposCategoria &TiposCategoria,
                   const QString &idCategoria);
    // Active tabulations of one category kind (tcatNenhum: any); system rows by
    // IncluirTabSistema: tabNenhum all of them, tabOutros none, any other that one.
    int Selecionar(TQueryBoolean VisivelImportado, TQueryBoolean VisivelReceptivo, TQueryBoolean VisivelReceptivoPesq,
                   TQueryBoolean VisivelRegrava, const TSetRegTipoAgendas &TipoAgendas,
                   TQueryBoolean pcatFinalizadoTodos, TRegTipoCategoria idTipoCategoria,
                   TRegTabulacaoEspec IncluirTabSistema);

    bool Salvar() override;
    // Refuses a system row; a row still in use is reported, not deleted.
    bool Excluir() override;
    void CarregarPropriedades() override;

    int id_Tabulacao = 0;
    int id_Categoria = 0;
    QString tab_Sigla;
    QString tab_Desc;
    bool tab_Visivel_Importado = false;
    bool tab_Visivel_Receptivo = false;
    bool tab_Visivel_ReceptivoPesq = false;
    bool tab_Visivel_Regrava = false;
    TRegTipoAgenda id_TipoAgenda = TRegTipoAgenda::taNenhum;
    TRegAtivo id_Ativo = TRegAtivo::atAtivo;
    bool tab_Sistema = false;
    // From the category and lookups.
    QString cat_Desc;
    TRegTipoCategoria id_TipoCategoria = TRegTipoCategoria::tcatNenhum;
    TRegTipoAuditoria id_TipoAuditoria = TRegTipoAuditoria::taudNenhum;
    TRegStatusSucesso id_StatusSucesso = TRegStatusSucesso::ssuNenhum;
    QString DESC_GERAL;
    QString TAB_DESC_GERAL;
    QString age_Desc;
    QString at_Desc;

private:
    void CondicoesComuns(QStringList &c, TQueryBoolean VisivelImportado, TQueryBoolean VisivelReceptivo,
                         TQueryBoolean VisivelReceptivoPesq, TQueryBoolean VisivelRegrava,
                         const TSetRegTipoAgendas &TipoAgendas, TQueryBoolean pcatFinalizadoTodos) const;
};
