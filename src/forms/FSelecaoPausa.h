#pragma once

#include "forms/FSelecao.h"

#include <memory>

// An active pause not yet linked to a campaign.
class TFSelecaoPausa : public TFSelecao
{
    Q_OBJECT

public:
    static std::unique_ptr<TFSelecaoPausa> Create_PausaCampanha(qint64 idCampanha, QWidget *owner = nullptr);

private:
    TFSelecaoPausa(qint64 idCampanha, QWidget *owner);
};
