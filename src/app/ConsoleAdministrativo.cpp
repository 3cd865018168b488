/*
 * Runs the administration console's logic with no window. The default source reads the groups and
 * the campaign description from the login object and the database. Choosing a mode rebuilds the
 * menu tree. Opening a node leaves the shown screen and then reuses or creates the entry's screen
 * in the created-screens list. After a logout the console either continues, dropping its screens
 * when the user or the campaign changed, or ends. The caption and status texts come from the login
 * and the default connection, with blank values when either is absent.
 */
#include "app/ConsoleAdministrativo.h"

#include "app/Login.h"
#include "data/PoolDatabase.h"
#include "data/users/DaoGrupoUsuario.h"
#include "foundation/Prompter.h"

#include <QCoreApplication>

#include <utility>

TFonteConsole TFonteConsole::Padrao(std::function<TConsoleItemMenu *(const TRecItemMenu &)> CriarItem)
{
    TFonteConsole fonte;
    fonte.CriarItem = std::move(CriarItem);
    fonte.CarregarGrupos = [] {
        QList<TGrupoMenu> grupos;
        // Without a login there is no campaign, so the tree gets no group nodes.
        if (!objLogin)
            return grupos;
        TDaoGrupoUsuario dao;
        // Only active groups of the login's campaign are listed, in the order the query returns
        // them.
        dao.Selecionar(0, TRegAtivo::atAtivo, objLogin->getDaoUsuarioCampanha()->id_Campanha);
        // Each row supplies the id, the description and the operator count that the tree shows
        // after the description.
        for (dao.First(); !dao.isEOF(); dao.Next())
            grupos.append({dao.id_GrupoUsuario, dao.grp_Desc, dao.QtdeOper});
        return grupos;
    };
    fonte.DescricaoCampanha = [] { return objLogin ? objLogin->getDaoUsuarioCampanha()->Camp_Desc : QString(); };
    return fonte;
}

TConsoleAdministrativo::TConsoleAdministrativo(TFonteConsole pFonte) : Fonte(std::move(pFonte)) {}

bool TConsoleAdministrativo::setSelecaoMenuPrincipal(TSelecaoMenuPrincipal Selecao)
{
    if (Selecao == FSelecaoMenuPrincipal || Selecao == menuNenhum)
        return false;
    // A tree that could not be built leaves the previous mode chosen.
    const TSelecaoMenuPrincipal anterior = std::exchange(FSelecaoMenuPrincipal, Selecao);
    try {
        MontarArvore();
    } catch (...) {
        FSelecaoMenuPrincipal = anterior;
        // The exception still reaches the caller. ListaItensMenu keeps the previous tree, because
        // it is only assigned once building has succeeded.
        throw;
    }
    return true;
}

void TConsoleAdministrativo::MontarArvore()
{
    // Groups are loaded only in workspace mode, the only tree with a group section; the other
    // modes pass an empty list.
    const bool comGrupos = FSelecaoMenuPrincipal == menuAreaTrabalho && Fonte.CarregarGrupos;
    ListaItensMenu = TConsoleMenu::MontarArvore(FSelecaoMenuPrincipal,
                                                Fonte.DescricaoCampanha ? Fonte.DescricaoCampanha() : QString(),
                                                comGrupos ? Fonte.CarregarGrupos() : QList<TGrupoMenu>());
}

const TRecItemMenu *TConsoleAdministrativo::getItemMenu(int ItemMenu) const
{
    // Negative positions or positions past the end of the tree give nullptr.
    return ItemMenu >= 0 && ItemMenu < ListaItensMenu.size() ? &ListaItensMenu[ItemMenu] : nullptr;
}

TConsoleItemMenu *TConsoleAdministrativo::doAbrirItemMenu(int ItemMenu, TConsoleItemMenu *ItemAtual)
{
    const TRecItemMenu *item = getItemMenu(ItemMenu);
    // A source without CriarItem also returns here, before the current screen is left, so that
    // screen stays open.
    if (!item || !item->isAbreTela() || !Fonte.CriarItem)
        return nullptr;
    // Only a screen this list owns is told it was left; an unknown pointer is ignored and its
    // access time is not touched.
    if (ItemAtual && ListaItensMenuCriado.Contem(ItemAtual))
        ItemAtual->SaiuItemMenu();
    // Reuse is by class and index, and the screen is entered with PrimeiroAcesso false. When it is
    // the current screen, it is left and then entered again.
    if (TConsoleItemMenu *criado = ListaItensMenuCriado.Localizar(item->FormClass, item->IndexFormClass)) {
        criado->EntrarItemMenu(false);
        return criado;
    }
    TConsoleItemMenu *novo = Fonte.CriarItem(*item);
    // A factory that returns nullptr adds nothing to the list, so the next open tries to create
    // the screen again.
    if (!novo)
        return nullptr;
    // The screen is added before it is entered, so the list owns it from here on;
    // EntrarItemMenu(true) marks it open and stamps its access time.
    ListaItensMenuCriado.Adicionar(item->FormClass, item->IndexFormClass, novo);
    novo->EntrarItemMenu(true);
    return novo;
}

bool TConsoleAdministrativo::DescartarOcioso()
{
    // Uses the console clock, the same one screens stamp on enter and leave, so idle time is
    // measured on a single time base.
    return ListaItensMenuCriado.DescartarOcioso(getRelogioConsole().getTickCount());
}

TConsoleAdministrativo::TResultadoLogout TConsoleAdministrativo::ConcluirLogout(bool LoginConfirmado,
                                                                                qint64 idUsuarioAntes,
                                                                                qint64 idCampanhaAntes)
{
    // A cancelled login window, or no login object, ends the console.
    if (!LoginConfirmado || !objLogin)
        return TResultadoLogout::Encerrar;
    // Operators get an error dialog and the console ends.
    if (objLogin->isUsuarioOperador()) {
        objPrompter().Erro(QStringLiteral("Usuário não possui permissão neste módulo."),
                           QStringLiteral("Permissão Negada"));
        return TResultadoLogout::Encerrar;
    }
    // The ids are compared with those taken before the logout: a different user or campaign
    // destroys every screen, while the same pair keeps them.
    if (objLogin->getDaoUsuario()->id_Usuario != idUsuarioAntes
        || objLogin->getDaoUsuarioCampanha()->id_Campanha != idCampanhaAntes)
        DestruirItensCriados();
    return TResultadoLogout::Continuar;
}

QString TConsoleAdministrativo::getCaptionJanela()
{
    const QString versao = objLogin ? objLogin->getVersao() : QString();
    const QString campanha = objLogin ? objLogin->getDaoUsuarioCampanha()->Camp_Desc : QString();
    // Without a login, the version and campaign are blank but their labels remain.
    return QCoreApplication::applicationName() + QStringLiteral(" - Versão: ") + versao
        + QStringLiteral(" - Campanha: ") + campanha;
}

QStringList TConsoleAdministrativo::getTextosStatus()
{
    QString logado;
    if (objPoolDatabase) {
        TDataModuleConexao *dm = objPoolDatabase->getDataModuleDefault();
        // The result reads like "user / camp@dom": the user name, then the lower-cased schemas
        // returned for the "<%CAMP>" and "<%DOM>" keys.
        logado = dm->getUsername() + QStringLiteral(" / ") + dm->getSchema(QStringLiteral("<%CAMP>")).toLower()
            + QLatin1Char('@') + dm->getSchema(QStringLiteral("<%DOM>")).toLower();
    }
    // The order is version, connection, campaign, user; each label stays even when its value is
    // blank.
    return {QStringLiteral("Versão: ") + (objLogin ? objLogin->getVersao() : QString()),
            QStringLiteral("Logado: ") + logado,
            QStringLiteral("Campanha: ") + (objLogin ? objLogin->getDaoUsuarioCampanha()->Camp_Desc : QString()),
            QStringLiteral("Usuário: ") + (objLogin ? objLogin->getDaoUsuario()->usu_Nome : QString())};
}
