#pragma once

#include "forms/FSelecao.h"

#include <memory>

// One user of a campaign: a supervisor, or an operator.
class TFSelecaoUsuarioGenerico : public TFSelecao
{
    Q_OBJECT

public:
    // Users whose profile in the campaign gives the supervisor password.
    static std::unique_ptr<TFSelecaoUsuarioGenerico> Create_SelecaoSupervisor(qint64 idCampanha,
                                                                              QWidget *owner = nullptr);
    // Users with an operator profile in the campaign that are not virtual.
    static std::unique_ptr<TFSelecaoUsuarioGenerico> Create_SelecaoOperadorCampanha(qint64 idCampanha,
                                                                                    QWidget *owner = nullptr);

private:
    TFSelecaoUsuarioGenerico(const QString &Caption, const QString &TituloNome, const QString &Sql, QWidget *owner);
};
