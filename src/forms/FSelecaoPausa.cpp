/*
 * The pause picker for a campaign. It uses single selection with code, description and pause-type
 * columns, and is made only through Create_PausaCampanha.
 */
#include "forms/FSelecaoPausa.h"

#include "data/ConsultasSelecao.h"

TFSelecaoPausa::TFSelecaoPausa(qint64 idCampanha, QWidget *owner) : TFSelecao(owner)
{
    setWindowTitle(QStringLiteral("Selecione a Pausa"));
    setFieldID(QStringLiteral("id_Pausa"));
    setFieldDesc(QStringLiteral("psa_Desc"));
    setTituloColuna(QStringLiteral("id_Pausa"), QStringLiteral("Código"));
    setTituloColuna(QStringLiteral("psa_Desc"), QStringLiteral("Pausa"));
    // tpp_Desc is given a title but is neither the key nor the description; it is extra context
    // shown in the list.
    setTituloColuna(QStringLiteral("tpp_Desc"), QStringLiteral("Tipo"));
    QuerySelect = ConsultasSelecao::PausasForaDaCampanha(idCampanha);
}

std::unique_ptr<TFSelecaoPausa> TFSelecaoPausa::Create_PausaCampanha(qint64 idCampanha, QWidget *owner)
{
    return std::unique_ptr<TFSelecaoPausa>(new TFSelecaoPausa(idCampanha, owner));
}
