#pragma once

#include "forms/FSelecao.h"

#include <QList>

#include <memory>

// Campaigns to choose: one of those not in a list, or several of those where
// a version is not active yet.
class TFSelecaoCampanha : public TFSelecao
{
    Q_OBJECT

public:
    // Single choice among the campaigns whose id is not in the list.
    static std::unique_ptr<TFSelecaoCampanha> Create_CampanhaUsuario(const QList<qint64> &idsCampanhaFora,
                                                                     QWidget *owner = nullptr);
    // Multiple choice among the campaigns without the version active for operators.
    static std::unique_ptr<TFSelecaoCampanha> Create_CampanhaVersao(qint64 idVersaoSistema, QWidget *owner = nullptr);

private:
    TFSelecaoCampanha(const QString &Sql, bool MultiSelecao, QWidget *owner);
};
