#pragma once

#include "app/DadosClientePlanilha.h"
#include "frames/BlocoPlanilha.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The standard customer panel: code (with a copy button), name, e-mail
// (painted light red while it is not a valid address), birth date with the
// age, details and the customer's URL (with a button that opens it in the
// browser). Name, e-mail and birth date are written with the lead's save.
class TFBlocoPlanilha_Padrao01 : public TFBlocoPlanilha
{
    Q_OBJECT

public:
    static const QString NomeClasse;   // "TFBlocoPlanilha_Padrao01"

    explicit TFBlocoPlanilha_Padrao01(QWidget *parent = nullptr);
    ~TFBlocoPlanilha_Padrao01() override;

    void IniciarBloco() override;
    bool ExecutaAntesGravarPlanilha(const TRecDadosTabulacao &Dados, bool FinalizandoPosChamadaExcedido) override;
    void ExecutaAposGravarPlanilha(const TRecDadosTabulacao &Dados, bool FinalizandoPosChamadaExcedido) override;

    QLineEdit *edtCodigo;
    QPushButton *btnCopiarCodigo;
    QLineEdit *edtNome;
    QLineEdit *edtEmail;
    QLineEdit *edtNascimento;
    QLabel *lblIdade;
    QPlainTextEdit *memDetalhes;
    QLineEdit *edtURL;
    QPushButton *btnAbrirURL;

private:
    TDadosClientePlanilha::TEdicao getEdicao() const;
    void AtualizarEmail();
    void AtualizarIdade();
    void AbrirURL();

    std::unique_ptr<TDadosClientePlanilha> FDados;
};
