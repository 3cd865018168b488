#pragma once

#include "data/dialer/DaoPerfilRenitencia.h"
#include "forms/FLancamentoCadastro.h"

class QLineEdit;

// "Perfil Renitência": a retry profile's description and activity.
class TFLancamentoPerfilRenitencia : public TFLancamentoCadastro
{
    Q_OBJECT

public:
    static const QString Titulo;

    explicit TFLancamentoPerfilRenitencia(QWidget *owner = nullptr);

    // idPerfilRenitencia 0: a new profile (active). A profile that is gone:
    // the message, and cancel without showing the dialog.
    int AbrirLancamento(qint64 idPerfilRenitencia);
    // Loads the dialog without showing it; false (after the message) when
    // the profile is gone.
    bool Preparar(qint64 idPerfilRenitencia);
    qint64 getIdPerfilRenitencia() const { return Perfil.id_PerfilRenitencia; }

    QLineEdit *edtDescricao;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    TDaoPerfilRenitencia Perfil;
};
