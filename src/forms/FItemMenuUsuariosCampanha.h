#pragma once

#include "data/users/DaoRUsuarioCampanha.h"
#include "forms/FItemMenu.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
struct TFiltroDataSet;

// "Lista de Usuários Habilitados da Campanha": the users linked to the
// logged-in campaign, operators or administration users, filtered in memory
// by a part of the name; link a user, change his profile, unlink him.
class TFItemMenuUsuariosCampanha : public TFItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenuUsuariosCampanha(QWidget *owner = nullptr);

    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    TDaoRUsuarioCampanha &getDaoRUsuarioCampanha() { return oDaoRUsuarioCampanha; }
    // The in-memory filter of the kind chosen and the name typed: typed text
    // is a value to look for, never part of an expression.
    static TFiltroDataSet MontarFiltro(bool Operadores, const QString &Nome);

    QRadioButton *rdbListarOperadores;
    QRadioButton *rdbListarAdministrativos;
    QLineEdit *edtUsuario;
    QTableView *grdListaUsuarios;
    QPushButton *btnVincular;
    QPushButton *btnAlterarPerfil;
    QPushButton *btnDesvincular;

private:
    qint64 getIdCampanha() const;
    void Carregar(qint64 idUsuario = 0);
    void Filtrar();
    void Vincular();
    void AlterarPerfil();
    void Desvincular();

    TDaoRUsuarioCampanha oDaoRUsuarioCampanha;
    qint64 idUsuarioAoSair = 0;
};
