#pragma once

#include "forms/FSelecao.h"

#include <memory>

// A skill of the campaign: any, or one the group does not serve yet.
class TFSelecaoSkill : public TFSelecao
{
    Q_OBJECT

public:
    static std::unique_ptr<TFSelecaoSkill> Create(QWidget *owner = nullptr);
    static std::unique_ptr<TFSelecaoSkill> Create_GrupoUsuario(qint64 idGrupoUsuario, QWidget *owner = nullptr);

private:
    TFSelecaoSkill(const QString &Sql, QWidget *owner);
};
