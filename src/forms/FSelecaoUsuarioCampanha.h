#pragma once

#include "forms/FSelecao.h"

// The users that may be linked to a campaign: active, not system accounts,
// not linked to it yet, with their number of campaigns; the check box keeps
// only those without any campaign.
class TFSelecaoUsuarioCampanha : public TFSelecao
{
    Q_OBJECT

public:
    explicit TFSelecaoUsuarioCampanha(qint64 idCampanha, QWidget *owner = nullptr);

    QCheckBox *chkSemCampanha;

private:
    qint64 FidCampanha;
};
