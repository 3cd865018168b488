#pragma once

#include "data/DataModuleConexao.h"
#include "foundation/Tipos.h"

#include <QString>

// The display order of the tabulation catalogues (categories, attendance
// statuses): one row swaps places with its neighbour above or below.
struct TOrdemCatalogo
{
    QString Tabela;     // "<%CAMP>.Categoria"
    QString ColunaId;   // "id_Categoria"
    QString ColunaOrdem;
    QString ColunaDesc;
    QString Condicao;   // the rows that are ordered, "1 = 1" for all
};

// In one transaction, renumbers the ordered rows 1..n in their present order
// with the row and its neighbour swapped (equal orders never make the swap a
// no-op). Nothing changes for the first row moved up or the last moved down.
// Only rows whose number changes are written (and so locked): operators
// saving tabulations read these catalogues all day.
void TrocarOrdemCatalogo(TDataModuleConexao *conexao, const TOrdemCatalogo &Catalogo, qint64 id,
                         TOrdemAbaixoAcima Ordem);

// The rows the installation created (`colunaSistema` = 'S') are never changed
// by the program: raises EErroBanco with `mensagem` when row `id` of `tabela`
// is one, so that a save of it never passes for done.
void RecusarRegistroSistema(TDataModuleConexao *conexao, const QString &tabela, const QString &colunaId,
                            const QString &colunaSistema, qint64 id, const QString &mensagem);
