/*
 * One user picker serves two lists. Each factory supplies the window title, the name column's
 * title and the SELECT. The shared constructor sets the key, the description and the other column
 * titles. Both lists use single selection.
 */
#include "forms/FSelecaoUsuarioGenerico.h"

#include "data/ConsultasSelecao.h"

TFSelecaoUsuarioGenerico::TFSelecaoUsuarioGenerico(const QString &Caption, const QString &TituloNome,
                                                   const QString &Sql, QWidget *owner)
    : TFSelecao(owner)
{
    setWindowTitle(Caption);
    setFieldID(QStringLiteral("id_Usuario"));
    setFieldDesc(QStringLiteral("usu_Nome"));
    setTituloColuna(QStringLiteral("id_Usuario"), QStringLiteral("Código"));
    setTituloColuna(QStringLiteral("usu_Nome"), TituloNome);
    setTituloColuna(QStringLiteral("usu_Login"), QStringLiteral("Login"));
    // The profile column is titled for both lists, beside code, name and login.
    setTituloColuna(QStringLiteral("per_Desc"), QStringLiteral("Perfil"));
    QuerySelect = Sql;
}

// The campaign's supervisors, with the name column titled "Usuário Supervisor".
std::unique_ptr<TFSelecaoUsuarioGenerico> TFSelecaoUsuarioGenerico::Create_SelecaoSupervisor(qint64 idCampanha,
                                                                                             QWidget *owner)
{
    return std::unique_ptr<TFSelecaoUsuarioGenerico>(new TFSelecaoUsuarioGenerico(
        QStringLiteral("Selecione o Usuário Supervisor"), QStringLiteral("Usuário Supervisor"),
        ConsultasSelecao::SupervisoresDaCampanha(idCampanha), owner));
}

// The campaign's operators, with the name column titled "Operador".
std::unique_ptr<TFSelecaoUsuarioGenerico>
TFSelecaoUsuarioGenerico::Create_SelecaoOperadorCampanha(qint64 idCampanha, QWidget *owner)
{
    return std::unique_ptr<TFSelecaoUsuarioGenerico>(
        new TFSelecaoUsuarioGenerico(QStringLiteral("Selecione o Operador"), QStringLiteral("Operador"),
                                     ConsultasSelecao::OperadoresDaCampanha(idCampanha), owner));
}
