#pragma once

#include "data/DataModuleConexao.h"
#include "foundation/Tipos.h"

#include <QString>

// The display order of the tabulation catalogues (categories, attendance
// statuses): a row moves one place up or down.
struct TOrdemCatalogo
{
    QString Tabela;     // "<%CAMP>.Categoria"
    QString ColunaId;   // "id_Categoria"
    QString ColunaOrdem;
    QString Condicao;   // the rows that swap places with the moved one, "1 = 1" for all
};

// In one transaction, the row's order changes by one and the rows that held
// the new order (among those of `Condicao`) take the row's old one. Nothing
// else is renumbered: the first row moved up takes an order one below, with
// no partner, and stays first.
void TrocarOrdemCatalogo(TDataModuleConexao *conexao, const TOrdemCatalogo &Catalogo, qint64 id,
                         TOrdemAbaixoAcima Ordem);

// The rows the installation created (`colunaSistema` = 'S') are never changed
// by the program: raises EErroBanco with `mensagem` when row `id` of `tabela`
// is one, so that a save of it never passes for done.
void RecusarRegistroSistema(TDataModuleConexao *conexao, const QString &tabela, const QString &colunaId,
                            const QString &colunaSistema, qint64 id, const QString &mensagem);
