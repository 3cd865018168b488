/*
 * Builds the layout-column edit dialog on TFLancamento and keeps a TCadastroLayoutColuna in step
 * with its widgets. When the user picks an import field, EscolherCampo reads the screen into
 * Cadastro, records the field's id, type and descriptions, and redraws. The Exibindo flag stops
 * that redraw's own combo changes from starting another pick. The ignore-column check box enables
 * the fixed-value edit through Cadastro's rule. Saving hands both the column DAO and the field DAO
 * to Cadastro.Gravar.
 */
#include "forms/FLancamentoLayoutColuna.h"

#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"
#include "foundation/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>

TFLancamentoLayoutColuna::TFLancamentoLayoutColuna(QWidget *owner) : TFLancamento(owner)
{
    setWindowTitle(TCadastroLayoutColuna::Titulo);
    edtDescricao = new QLineEdit(pnlDados);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    TCampoTela::setMaiusculas(edtDescricao);
    edtColuna = new QSpinBox(pnlDados);
    edtColuna->setObjectName(QStringLiteral("edtColuna"));
    // Column numbers are limited to 0 to 9999 by the spin box.
    edtColuna->setRange(0, 9999);
    cmbCampoImportacao = new QComboBox(pnlDados);
    cmbCampoImportacao->setObjectName(QStringLiteral("cmbCampoImportacao"));
    CampoLookup = new TComboLookupDAO(cmbCampoImportacao, &Campos, QStringLiteral("imp_Desc"),
                                      QStringLiteral("id_ImportacaoCampo"));
    edtTipoCampo = new QLineEdit(pnlDados);
    edtTipoCampo->setObjectName(QStringLiteral("edtTipoCampo"));
    edtTipoCampo->setReadOnly(true);
    cmbFormato = new QComboBox(pnlDados);
    cmbFormato->setObjectName(QStringLiteral("cmbFormato"));
    // The only format offered is FormatoData; ExibirCampo selects it by text, or leaves no
    // selection when Cadastro.Formato is empty.
    cmbFormato->addItem(TCadastroLayoutColuna::FormatoData);
    chkIgnorarColuna = new QCheckBox(QStringLiteral("Ignorar Coluna / Valor Fixo"), pnlDados);
    chkIgnorarColuna->setObjectName(QStringLiteral("chkIgnorarColuna"));
    edtValorFixo = new QLineEdit(pnlDados);
    edtValorFixo->setObjectName(QStringLiteral("edtValorFixo"));
    auto *valorFixo = new QHBoxLayout;
    valorFixo->addWidget(chkIgnorarColuna);
    valorFixo->addWidget(edtValorFixo, 1);

    auto *campos = new QFormLayout(pnlDados);
    campos->addRow(QStringLiteral("Descrição da Coluna"), edtDescricao);
    campos->addRow(QStringLiteral("Coluna"), edtColuna);
    campos->addRow(QStringLiteral("Campo Importação"), cmbCampoImportacao);
    campos->addRow(QStringLiteral("Tipo Campo"), edtTipoCampo);
    campos->addRow(QStringLiteral("Formato"), cmbFormato);
    campos->addRow(valorFixo);
    setMinimumWidth(460);

    // Exibir changes the combo index through the lookup, which emits currentIndexChanged; the
    // Exibindo guard keeps that from being taken as a user pick.
    connect(cmbCampoImportacao, &QComboBox::currentIndexChanged, this, [this] {
        if (!Exibindo)
            EscolherCampo();
    });
    // The toggle updates Cadastro at once, so the fixed-value edit is enabled by Cadastro's rule
    // without waiting for LerCampos.
    connect(chkIgnorarColuna, &QCheckBox::toggled, this, [this](bool marcado) {
        Cadastro.setIgnorarColuna(marcado);
        edtValorFixo->setEnabled(Cadastro.isValorFixoHabilitado());
    });

    // Fills the field lookup with the import fields once, in the constructor.
    Campos.Selecionar(0, TRegAtivo::atAtivo);
}

int TFLancamentoLayoutColuna::AbrirLancamento(qint64 idLayoutColuna, qint64 idLayout)
{
    // An existing column opens only if it loads; ExibirSeCarregado gets the load result.
    if (idLayoutColuna > 0)
        return ExibirSeCarregado(Carregar(idLayoutColuna));
    // A new column gets its layout and a proposed number from Coluna.getNextColunaNumero, and the
    // DAO key is zeroed before the dialog is shown.
    Cadastro.Novo(idLayout, Coluna.getNextColunaNumero(idLayout));
    Coluna.id_LayoutColuna = 0;
    Exibir();
    return exec();
}

bool TFLancamentoLayoutColuna::Carregar(qint64 idLayoutColuna)
{
    if (Coluna.Selecionar(idLayoutColuna, 0) == 0)
        return false;
    Cadastro.Carregar(Coluna);
    Exibir();
    return true;
}

void TFLancamentoLayoutColuna::EscolherCampo()
{
    // The screen is read first, so the user's other unsaved edits survive the Exibir at the end.
    LerCampos();
    // When the combo's choice syncs to a row of Campos, that row's id, type and descriptions are
    // copied; otherwise the field is cleared to tcNenhum with empty texts.
    if (CampoLookup->SyncDBLookupComboBox())
        Cadastro.setCampo(Campos.id_ImportacaoCampo, Campos.id_TipoCampo, Campos.tpc_Desc, Campos.nm_DescCampo);
    else
        Cadastro.setCampo(0, TRegTipoCampo::tcNenhum, QString(), QString());
    Exibir();
}

void TFLancamentoLayoutColuna::Exibir()
{
    // Exibindo stays true for the whole redraw, including ExibirCampo.
    Exibindo = true;
    edtDescricao->setText(Cadastro.Descricao);
    edtColuna->setValue(Cadastro.Numero);
    const int campo = Cadastro.getIdImportacaoCampo();
    // The key is set only when the combo disagrees with Cadastro. With field 7 and the combo
    // already on key "7", nothing is set; with no field, the key is cleared only if something is
    // selected. This avoids needless index-change signals.
    if (campo > 0 ? CampoLookup->getIdValueDBLookupComboBox() != QString::number(campo)
                  : cmbCampoImportacao->currentIndex() >= 0)
        CampoLookup->setKeyValueDBLookupComboBox(campo > 0 ? QString::number(campo) : QString());
    chkIgnorarColuna->setChecked(Cadastro.isIgnorarColuna());
    edtValorFixo->setText(Cadastro.ValorFixo);
    ExibirCampo();
    Exibindo = false;
}

void TFLancamentoLayoutColuna::ExibirCampo()
{
    edtTipoCampo->setText(Cadastro.getTipoDesc());
    cmbFormato->setEnabled(Cadastro.isFormatoHabilitado());
    // findText returns -1 for an unknown format, so an unrecognised Formato also shows as no
    // selection.
    cmbFormato->setCurrentIndex(Cadastro.Formato.isEmpty() ? -1 : cmbFormato->findText(Cadastro.Formato));
    edtValorFixo->setEnabled(Cadastro.isValorFixoHabilitado());
}

void TFLancamentoLayoutColuna::LerCampos()
{
    Cadastro.Descricao = edtDescricao->text();
    Cadastro.Numero = edtColuna->value();
    // No selection (index -1) is read back as an empty Formato, the reverse of ExibirCampo.
    Cadastro.Formato = cmbFormato->currentIndex() < 0 ? QString() : cmbFormato->currentText();
    Cadastro.setIgnorarColuna(chkIgnorarColuna->isChecked());
    Cadastro.ValorFixo = edtValorFixo->text();
}

bool TFLancamentoLayoutColuna::ValidarPreenchimentoCampos()
{
    LerCampos();
    const TCadastroLayoutColuna::TFalha falha = Cadastro.Validar();
    if (falha.isValido())
        return true;
    QWidget *controle = nullptr;
    switch (falha.Campo) {
    case TCadastroLayoutColuna::TCampo::Descricao: controle = edtDescricao; break;
    case TCadastroLayoutColuna::TCampo::Coluna: controle = edtColuna; break;
    case TCadastroLayoutColuna::TCampo::CampoImportacao: controle = cmbCampoImportacao; break;
    case TCadastroLayoutColuna::TCampo::Formato: controle = cmbFormato; break;
    case TCadastroLayoutColuna::TCampo::Nenhum: break;
    }
    return ExibirFalhaValidacao(falha.Mensagem, TCadastroLayoutColuna::Titulo, controle);
}

bool TFLancamentoLayoutColuna::doConfirmar()
{
    LerCampos();
    // Gravar receives both DAOs, the column and the field lookup data, and the dialog reports
    // success once it returns.
    Cadastro.Gravar(Coluna, Campos);
    return true;
}
