/*
 * Adds to the base dialog the registry layout, plus the opening and required-field helpers its
 * descendants share. Abrir shows a blank form for a key of 0 or less. Otherwise it loads the key
 * through the descendant's callback and shows the dialog only when the row was found. Both
 * validation helpers report a field through TFuncoes::ExibirMsgCampoObrigatorio and focus its
 * control.
 */
#include "forms/FLancamentoCadastro.h"

#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

TFLancamentoCadastro::TFLancamentoCadastro(QWidget *owner, const QString &Caption) : TFLancamento(owner)
{
    setWindowTitle(Caption);
    edtCodigo = new QLineEdit(pnlDados);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtCodigo->setMaximumWidth(90);
    cmbAtivo = new QComboBox(pnlDados);
    cmbAtivo->setObjectName(QStringLiteral("cmbAtivo"));
    RegCarregarComboBox<TRegAtivo>(cmbAtivo);
    auto *linhaCodigo = new QHBoxLayout;
    linhaCodigo->addWidget(edtCodigo);
    linhaCodigo->addStretch();
    linhaCodigo->addWidget(cmbAtivo);
    Campos = new QFormLayout(pnlDados);
    Campos->addRow(QStringLiteral("Código"), linhaCodigo);
    setMinimumWidth(420);
}

int TFLancamentoCadastro::Abrir(qint64 Chave, const std::function<bool(qint64 Chave)> &Carregar)
{
    // A key of 0 or below means a new record: the code box is emptied and the activity set to
    // active before exec.
    if (Chave <= 0) {
        edtCodigo->clear();
        setAtivo(TRegAtivo::atAtivo);
        return exec();
    }
    const bool carregado = Carregar(Chave);
    // The code box shows the key only when a row was found.
    if (carregado)
        edtCodigo->setText(QString::number(Chave));
    return ExibirSeCarregado(carregado);
}

TRegAtivo TFLancamentoCadastro::getAtivo() const
{
    return ComboBoxToReg<TRegAtivo>(cmbAtivo);
}

void TFLancamentoCadastro::setAtivo(TRegAtivo Ativo)
{
    cmbAtivo->setCurrentIndex(ComboIDObjectToIndex(cmbAtivo, RegAtivoToID(Ativo)));
}

bool TFLancamentoCadastro::ValidarObrigatorios(std::initializer_list<TCampoObrigatorio> Campos)
{
    for (const TCampoObrigatorio &campo : Campos)
        if (!campo.Preenchido)
            return TFuncoes::ExibirMsgCampoObrigatorio(campo.Nome, TCampoTela::Foco(campo.Controle));
    return true;
}

bool TFLancamentoCadastro::ExibirObrigatorio(const QString &Campo,
                                             std::initializer_list<std::pair<QString, QWidget *>> Controles)
{
    if (Campo.isEmpty())
        return true;
    QWidget *controle = nullptr;
    // The loop has no break, so when a name is listed twice the last control is used. A name that
    // is not listed leaves controle null, and the message still appears.
    for (const auto &[nome, widget] : Controles)
        if (nome == Campo)
            controle = widget;
    return TFuncoes::ExibirMsgCampoObrigatorio(Campo, TCampoTela::Foco(controle));
}
