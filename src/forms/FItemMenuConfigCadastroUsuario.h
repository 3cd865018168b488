#pragma once

#include "data/users/DaoCampanha.h"
#include "data/users/DaoUsuario.h"
#include "forms/FItemMenuCadastro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TComboLookupDAO;

// "Cadastro de Usuários": the users found by the filter panel ("Buscar";
// nothing is listed before it); new, change and delete.
class TFItemMenuConfigCadastroUsuario : public TFItemMenuCadastro
{
    Q_OBJECT

public:
    explicit TFItemMenuConfigCadastroUsuario(QWidget *owner = nullptr);

    TDaoUsuario &getDaoUsuario() { return oDaoUsuario; }
    // The filter the panel stands for.
    TFiltroListaUsuario getFiltro();

    QLineEdit *edtNome;
    QLineEdit *edtCodigo;
    QLineEdit *edtLogin;
    QComboBox *cmbAtualizaVersao;
    QComboBox *cmbStatus;
    QComboBox *cmbCampanha;
    QCheckBox *chkPerfilOperador;
    QCheckBox *chkPerfilAdm;
    QPushButton *btnAtualizar;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void Selecionar();

    TDaoUsuario oDaoUsuario;
    TDaoCampanha oDaoCampanha;
    TComboLookupDAO *CampanhaLookup;
    bool CampanhasCarregadas = false;
    bool Buscou = false;
};
