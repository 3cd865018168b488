/*
 * Declares the report filter dialog with public widgets and DAO access. Confirmar chains
 * validation and saving and stops at the first failure, so together with Carregar the form can be
 * filled and confirmed without being shown.
 */
#pragma once

#include "forms/FLancamentoCadastro.h"

#include <memory>

class QCheckBox;
class QPlainTextEdit;
class TDaoFiltroRelatorio;

// "Cadastro de Filtro": one filter of a report.
class TFLancamentoCadastroFiltroRelatorio : public TFLancamentoCadastro
{
    Q_OBJECT
public:
    explicit TFLancamentoCadastroFiltroRelatorio(QWidget *owner = nullptr);
    // Declared here and defaulted in the .cpp, because unique_ptr needs the complete
    // TDaoFiltroRelatorio type where the destructor is defined.
    ~TFLancamentoCadastroFiltroRelatorio() override;

    // idFiltroRelatorio 0: a new filter of the report.
    int AbrirLancamento(qint64 idRelatorio, qint64 idFiltroRelatorio);
    // Loads without showing (tests).
    bool Carregar(qint64 idRelatorio, qint64 idFiltroRelatorio);
    void ValidarSql();
    bool Confirmar() { return ValidarPreenchimentoCampos() && doConfirmar(); }

    QCheckBox *chkObrigatorio;
    QComboBox *cmbFormato;
    QLineEdit *edtDescricao;
    QLineEdit *edtTag;
    QLineEdit *edtTag2;
    QLineEdit *edtCampo;
    QComboBox *cmbOperador;
    QPlainTextEdit *memComboSQL;
    TDaoFiltroRelatorio &getDao() { return *Dao; }

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    void AtualizarTag2();
    // Held through a pointer, so the header needs only the forward declaration of
    // TDaoFiltroRelatorio.
    std::unique_ptr<TDaoFiltroRelatorio> Dao;
};
