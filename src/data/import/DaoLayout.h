#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%CAMP>.Layout: an import layout of the campaign. It tells how the
// columns of one kind of lead file feed the import fields (its columns are
// TDaoLayoutColuna rows), whether the file has a header line and its
// separator, and the defaults the import screen proposes for a new lot and
// for the treatments. A new object carries the defaults of a new layout.
class TDaoLayout : public TDAO
{
public:
    explicit TDaoLayout(TDataModuleConexao *conexao = nullptr);

    // One layout (idLayout > 0) and/or the layouts of one activity
    // (atNenhum: any), by description, with the default skill's description.
    int Selecionar(qint64 idLayout, TRegAtivo pAtivo);

    void CarregarPropriedades() override;
    // Inserts (id_Layout 0; the new key is kept) or updates by id_Layout
    // every column, in a transaction of its own.
    bool Salvar() override;
    // Removes the layout and its columns in one transaction; false when no
    // layout is loaded. A layout that imported files still name stays, with
    // its columns, and the refusal is raised.
    bool Excluir() override;

    qint64 id_Layout = 0;
    QString lay_Desc;
    QString lay_SeparadorCSV = QStringLiteral(";"); // ";", "," or "#9" (TAB)
    bool lay_Header = true;
    int id_Skill_NovoLote = 0; // 0: none
    int lay_DiasVigencia_NovoLote = 90;
    bool lay_RegraDescansoTel = true;
    bool lay_RegraDescansoCPF = false;
    int lay_RegraDescansoDias = 30;
    bool lay_RegraLeadAbertoTel = true;
    bool lay_RegraLeadAbertoCPF = false;
    bool lay_RegraBuscarTodosSkills = true;
    TRegAtivo id_Ativo = TRegAtivo::atAtivo;
    QString skl_Desc;
};
