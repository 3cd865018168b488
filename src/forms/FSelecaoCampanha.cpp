/*
 * Builds the campaign picker on the shared selection dialog. The private constructor fixes the
 * key, description and column titles, and each factory chooses the SELECT from ConsultasSelecao
 * and the selection mode. Callers own the dialog through the returned unique_ptr.
 */
#include "forms/FSelecaoCampanha.h"

#include "data/ConsultasSelecao.h"

TFSelecaoCampanha::TFSelecaoCampanha(const QString &Sql, bool MultiSelecao, QWidget *owner) : TFSelecao(owner)
{
    setWindowTitle(QStringLiteral("Selecione a Campanha"));
    setFieldID(QStringLiteral("id_Campanha"));
    setFieldDesc(QStringLiteral("camp_Desc"));
    setTituloColuna(QStringLiteral("id_Campanha"), QStringLiteral("Código"));
    setTituloColuna(QStringLiteral("camp_Desc"), QStringLiteral("Campanha"));
    setMultiSelecao(MultiSelecao);
    // Set last; the base dialog reads it on the first show.
    QuerySelect = Sql;
}

std::unique_ptr<TFSelecaoCampanha> TFSelecaoCampanha::Create_CampanhaUsuario(const QList<qint64> &idsCampanhaFora,
                                                                             QWidget *owner)
{
    return std::unique_ptr<TFSelecaoCampanha>(
        new TFSelecaoCampanha(ConsultasSelecao::CampanhasExceto(idsCampanhaFora), false, owner));
}

// Multiple selection, so several campaigns can be marked and confirmed at once.
std::unique_ptr<TFSelecaoCampanha> TFSelecaoCampanha::Create_CampanhaVersao(qint64 idVersaoSistema, QWidget *owner)
{
    return std::unique_ptr<TFSelecaoCampanha>(
        new TFSelecaoCampanha(ConsultasSelecao::CampanhasSemVersao(idVersaoSistema), true, owner));
}
