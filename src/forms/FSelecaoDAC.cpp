/*
 * The DAC picker for a user group. It uses single selection over the rows of the group's query and
 * is made only through Create_GrupoUsuario.
 */
#include "forms/FSelecaoDAC.h"

#include "data/ConsultasSelecao.h"

TFSelecaoDAC::TFSelecaoDAC(qint64 idGrupoUsuario, QWidget *owner) : TFSelecao(owner)
{
    setWindowTitle(QStringLiteral("Selecionar DAC"));
    setFieldID(QStringLiteral("id_DID"));
    setFieldDesc(QStringLiteral("DESC_GERAL"));
    // Only the code and description columns are shown; any other column of the query stays hidden.
    getSelecao().getDao().getModel()->setColunasExibidas({QStringLiteral("id_DID"), QStringLiteral("DESC_GERAL")});
    setTituloColuna(QStringLiteral("id_DID"), QStringLiteral("Código"));
    setTituloColuna(QStringLiteral("DESC_GERAL"), QStringLiteral("DAC"));
    QuerySelect = ConsultasSelecao::DACsDoGrupo(idGrupoUsuario);
}

std::unique_ptr<TFSelecaoDAC> TFSelecaoDAC::Create_GrupoUsuario(qint64 idGrupoUsuario, QWidget *owner)
{
    return std::unique_ptr<TFSelecaoDAC>(new TFSelecaoDAC(idGrupoUsuario, owner));
}
