#pragma once

#include <QList>
#include <QString>

enum TSelecaoMenuPrincipal { menuNenhum, menuAreaTrabalho, menuConfigGeral, menuImportacao };

// One node of a console tree. Nodes refer to their parent by position in the
// tree's list; the root is at 0 and has no parent (-1).
struct TRecItemMenu
{
    int ItemMenu = 0; // position of the node in the tree
    int Pai = -1;
    QString Texto;
    QString FormClass;          // the screen's class; empty for grouping nodes and entries without a screen
    qint64 IndexFormClass = 0;  // tells apart the screens of one class (a group's id)
    qint64 idGrupoUsuario = 0;  // operational-group entries only
    QString Caption;            // the screen's title; empty: the screen's own

    bool isAbreTela() const { return !FormClass.isEmpty(); }
};

// An operational group listed in the work area.
struct TGrupoMenu
{
    qint64 idGrupoUsuario = 0;
    QString grp_Desc;
    int QtdeOper = 0;
};

// The three trees of the administration console.
class TConsoleMenu
{
public:
    TConsoleMenu() = delete;

    // The tree of a mode ("Área de Trabalho: " + campaign, ...); empty for menuNenhum.
    static QList<TRecItemMenu> MontarArvore(TSelecaoMenuPrincipal Selecao, const QString &CampanhaDesc,
                                            const QList<TGrupoMenu> &Grupos);
    // The title of the tree's page ("Área de Trabalho", ...).
    static QString getTituloSelecao(TSelecaoMenuPrincipal Selecao);
    // Every screen class the trees can open.
    static QList<QString> getClassesTelas();

    static const QString ClasseGrupoUsuario;
};
