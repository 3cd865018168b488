#pragma once

#include "data/users/DaoHorarioOperador.h"
#include "forms/FLancamentoCadastro.h"

class QCheckBox;
class QSpinBox;

// "Cadastro de Horário": a working period, the days it may be given for and
// how early its operators may log in. The description follows the times.
class TFLancamentoCadastroHorario : public TFLancamentoCadastro
{
    Q_OBJECT

public:
    explicit TFLancamentoCadastroHorario(QWidget *owner = nullptr);

    // idHorario 0: a new period.
    int AbrirLancamento(qint64 idHorario);
    qint64 getIdHorario() const { return Horario.id_Horario; }

    QLineEdit *edtDescricao;
    QLineEdit *edtHoraInicio;
    QLineEdit *edtHoraFim;
    QCheckBox *chkSegSex;
    QCheckBox *chkSabado;
    QCheckBox *chkDomingo;
    QSpinBox *edtSegLoginAdiantado;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    bool Carregar(qint64 idHorario);
    void AtualizarDescricao();

    TDaoHorarioOperador Horario;
};
