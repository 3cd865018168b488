/*
 * Edits a category through TCadastroCategoria, which holds the form's values and decides which
 * fields are enabled, while TDaoCategoria reads and saves the row. LerCampos copies the screen
 * into Cadastro and Exibir copies Cadastro back to the screen. FExibindo keeps Exibir's own combo
 * changes from re-entering the kind handler. Opening resets both objects, then Abrir loads the row
 * into Cadastro when a key is given. Validation takes the first failing field's name from
 * Cadastro.Validar, and confirming applies Cadastro onto the row before saving.
 */
#include "forms/FLancamentoCadastroCategoria.h"

#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TFLancamentoCadastroCategoria::TFLancamentoCadastroCategoria(QWidget *owner)
    : TFLancamentoCadastro(owner, QStringLiteral("Cadastro de Categoria"))
{
    // The inherited activity combo is hidden and never read by this dialog.
    cmbAtivo->hide();
    edtDescricao = new QLineEdit(pnlDados);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    TCampoTela::setMaiusculas(edtDescricao);
    cmbTipoCategoria = new QComboBox(pnlDados);
    cmbTipoCategoria->setObjectName(QStringLiteral("cmbTipoCategoria"));
    RegCarregarComboBox<TRegTipoCategoria>(cmbTipoCategoria);
    chkContatado = new QCheckBox(QStringLiteral("Contatado"), pnlDados);
    chkContatado->setObjectName(QStringLiteral("chkContatado"));
    lblTipoAuditoria = new QLabel(QStringLiteral("Tipo Auditoria"), pnlDados);
    cmbTipoAuditoria = new QComboBox(pnlDados);
    cmbTipoAuditoria->setObjectName(QStringLiteral("cmbTipoAuditoria"));
    RegCarregarComboBox<TRegTipoAuditoria>(cmbTipoAuditoria);
    lblStatusSucesso = new QLabel(QStringLiteral("Status Sucesso"), pnlDados);
    cmbStatusSucesso = new QComboBox(pnlDados);
    cmbStatusSucesso->setObjectName(QStringLiteral("cmbStatusSucesso"));
    RegCarregarComboBox<TRegStatusSucesso>(cmbStatusSucesso);
    Campos->addRow(QStringLiteral("Descrição"), edtDescricao);
    Campos->addRow(QStringLiteral("Tipo da Categoria"), cmbTipoCategoria);
    Campos->addRow(QString(), chkContatado);
    Campos->addRow(lblTipoAuditoria, cmbTipoAuditoria);
    Campos->addRow(lblStatusSucesso, cmbStatusSucesso);

    // The other fields are read into Cadastro before setTipo, so typed values survive the
    // redisplay, which may change what is enabled.
    connect(cmbTipoCategoria, &QComboBox::currentIndexChanged, this, [this] {
        if (FExibindo)
            return;
        LerCampos();
        Cadastro.setTipo(ComboBoxToReg<TRegTipoCategoria>(cmbTipoCategoria));
        Exibir();
    });
}

int TFLancamentoCadastroCategoria::AbrirLancamento(qint64 idCategoria)
{
    // Resets the model and the row id so that a dialog reused for a new category keeps nothing
    // from the previous one.
    Cadastro = TCadastroCategoria();
    Categoria.id_Categoria = 0;
    Exibir();
    return Abrir(idCategoria, [this](qint64 id) { return Carregar(id); });
}

bool TFLancamentoCadastroCategoria::Carregar(qint64 idCategoria)
{
    // Selecionar takes the id as text; 0 rows means not found, and Abrir then tells the user.
    if (Categoria.Selecionar(QString::number(idCategoria)) == 0)
        return false;
    Cadastro.Carregar(Categoria);
    Exibir();
    return true;
}

void TFLancamentoCadastroCategoria::LerCampos()
{
    Cadastro.Descricao = edtDescricao->text();
    Cadastro.setContatado(chkContatado->isChecked());
    Cadastro.Auditoria = ComboBoxToReg<TRegTipoAuditoria>(cmbTipoAuditoria);
    Cadastro.StatusSucesso = ComboBoxToReg<TRegStatusSucesso>(cmbStatusSucesso);
}

void TFLancamentoCadastroCategoria::Exibir()
{
    // The flag is held during every programmatic change, so the currentIndexChanged handler
    // returns at once instead of re-reading a half-updated screen.
    FExibindo = true;
    edtDescricao->setText(Cadastro.Descricao);
    RegSelecionarComboBox(cmbTipoCategoria, Cadastro.getTipo());
    cmbTipoCategoria->setEnabled(Cadastro.isTipoHabilitado());
    chkContatado->setChecked(Cadastro.isContatado());
    chkContatado->setEnabled(Cadastro.isContatadoHabilitado());
    RegSelecionarComboBox(cmbTipoAuditoria, Cadastro.Auditoria);
    RegSelecionarComboBox(cmbStatusSucesso, Cadastro.StatusSucesso);
    // The four audit widgets are enabled together from one model flag; LerCampos still reads their
    // values while they are disabled.
    for (QWidget *w : std::initializer_list<QWidget *>{lblTipoAuditoria, cmbTipoAuditoria, lblStatusSucesso,
                                                       cmbStatusSucesso})
        w->setEnabled(Cadastro.isAuditoriaHabilitada());
    FExibindo = false;
}

bool TFLancamentoCadastroCategoria::ValidarPreenchimentoCampos()
{
    LerCampos();
    // The screen is read first so Validar sees what was typed. Validar returns the caption of the
    // first failing field, or empty when all pass, and ExibirObrigatorio maps that caption to its
    // control.
    return ExibirObrigatorio(Cadastro.Validar(), {{QStringLiteral("Descrição"), edtDescricao},
                                                  {QStringLiteral("Tipo Auditoria"), cmbTipoAuditoria},
                                                  {QStringLiteral("Status Sucesso"), cmbStatusSucesso}});
}

bool TFLancamentoCadastroCategoria::doConfirmar()
{
    // The screen is read again rather than relying on the validation's read. Cadastro is then
    // copied onto the row, and the save's result decides whether the dialog closes.
    LerCampos();
    Cadastro.Aplicar(Categoria);
    return Categoria.Salvar();
}
