/*
 * The skill picker, with single selection. Create lists every row that ConsultasSelecao::Skills
 * returns, and Create_GrupoUsuario lists the skills outside a user group. Both share the private
 * constructor, which sets the key, description and titles.
 */
#include "forms/FSelecaoSkill.h"

#include "data/ConsultasSelecao.h"

TFSelecaoSkill::TFSelecaoSkill(const QString &Sql, QWidget *owner) : TFSelecao(owner)
{
    setWindowTitle(QStringLiteral("Selecionar Skill"));
    setFieldID(QStringLiteral("id_Skill"));
    setFieldDesc(QStringLiteral("skl_Desc"));
    setTituloColuna(QStringLiteral("id_Skill"), QStringLiteral("Cód. Skill"));
    setTituloColuna(QStringLiteral("skl_Desc"), QStringLiteral("Skill"));
    QuerySelect = Sql;
}

std::unique_ptr<TFSelecaoSkill> TFSelecaoSkill::Create(QWidget *owner)
{
    return std::unique_ptr<TFSelecaoSkill>(new TFSelecaoSkill(ConsultasSelecao::Skills(), owner));
}

std::unique_ptr<TFSelecaoSkill> TFSelecaoSkill::Create_GrupoUsuario(qint64 idGrupoUsuario, QWidget *owner)
{
    return std::unique_ptr<TFSelecaoSkill>(
        new TFSelecaoSkill(ConsultasSelecao::SkillsForaDoGrupo(idGrupoUsuario), owner));
}
