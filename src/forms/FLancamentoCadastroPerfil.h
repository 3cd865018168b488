#pragma once

#include "data/users/DaoPerfil.h"
#include "forms/FLancamentoCadastro.h"

class QCheckBox;
class QRadioButton;

// "Cadastro de Perfil": an access profile, its module (operator desktop or
// administration console) and whether its holders' passwords authorise
// supervisor or auditor actions.
class TFLancamentoCadastroPerfil : public TFLancamentoCadastro
{
    Q_OBJECT

public:
    explicit TFLancamentoCadastroPerfil(QWidget *owner = nullptr);

    // idPerfil 0: a new profile.
    int AbrirLancamento(qint64 idPerfil);
    qint64 getIdPerfil() const { return Perfil.id_Perfil; }

    QLineEdit *edtDescricao;
    QRadioButton *rdbModuloOperador;
    QRadioButton *rdbModuloAdm;
    QCheckBox *chkSenhaSupervisor;
    QCheckBox *chkSenhaAuditor;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    bool Carregar(qint64 idPerfil);

    TDaoPerfil Perfil;
};
