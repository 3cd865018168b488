#pragma once

#include "data/DAO.h"

// The panel classes the program can create (<%DOM>.Formulario): each row
// names one class, which a campaign's worksheet blocks point to. Read only.
class TDaoFormulario : public TDAO
{
public:
    explicit TDaoFormulario(TDataModuleConexao *conexao = nullptr);

    // By key and/or class name; with neither, every class. Ordered by key.
    int Selecionar(const QString &idFormulario, const QString &ClassName = {});

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_Formulario = 0;
    QString for_ClassName;
    QString for_Desc;
};
