/*
 * Builds the tabulation dialog and keeps its fields in step with a TCadastroTabulacao, which sits
 * between the form and the TDaoTabulacao row. A new tabulation starts from Cadastro.Novo with its
 * category, and an existing one from the selected row through Cadastro.Carregar. Both paths end in
 * Exibir, which paints the fields and enables the schedule kind and the visibility boxes as
 * Cadastro allows. Validation and confirm each call LerCampos first, so Cadastro holds what is on
 * screen before it is validated or applied to the row and saved.
 */
#include "forms/FLancamentoCadastroTabulacao.h"

#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <stdexcept>

const QString TFLancamentoCadastroTabulacao::MsgOpcaoIndisponivel =
    QStringLiteral("Cadastro de tabulação: opção não disponível.");

TFLancamentoCadastroTabulacao::TFLancamentoCadastroTabulacao(QWidget *owner)
    : TFLancamentoCadastro(owner, QStringLiteral("Cadastro de Tabulação"))
{
    lblCategoria = new QLabel(pnlDados);
    lblCategoria->setObjectName(QStringLiteral("lblCategoria"));
    edtSigla = new QLineEdit(pnlDados);
    edtSigla->setObjectName(QStringLiteral("edtSigla"));
    edtSigla->setMaxLength(TCadastroTabulacao::TamanhoSigla);
    TCampoTela::setMaiusculas(edtSigla);
    edtDescricao = new QLineEdit(pnlDados);
    edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
    TCampoTela::setMaiusculas(edtDescricao);
    lblTipoAgenda = new QLabel(QStringLiteral("Fixar AGG ou AGI"), pnlDados);
    cmbTipoAgenda = new QComboBox(pnlDados);
    cmbTipoAgenda->setObjectName(QStringLiteral("cmbTipoAgenda"));
    RegCarregarComboBox<TRegTipoAgenda>(cmbTipoAgenda,
                                        {TRegTipoAgenda::taAgendaGrupo, TRegTipoAgenda::taAgendaIndividual});
    grbVisibilidade = new QGroupBox(QStringLiteral("Visibilidade Operacional"), pnlDados);
    chkVisivelImportado = new QCheckBox(QStringLiteral("Visível Leads Importados"), grbVisibilidade);
    chkVisivelReceptivo = new QCheckBox(QStringLiteral("Visível Leads Receptivo"), grbVisibilidade);
    chkVisivelRegrava = new QCheckBox(QStringLiteral("Visível Leads Regrava"), grbVisibilidade);
    auto *visibilidade = new QVBoxLayout(grbVisibilidade);
    for (QCheckBox *c : {chkVisivelImportado, chkVisivelReceptivo, chkVisivelRegrava})
        visibilidade->addWidget(c);
    // insertRow at 0 puts the category label ahead of any row already in Campos, above every field
    // added below.
    Campos->insertRow(0, lblCategoria);
    Campos->addRow(QStringLiteral("Sigla"), edtSigla);
    Campos->addRow(QStringLiteral("Descrição"), edtDescricao);
    Campos->addRow(lblTipoAgenda, cmbTipoAgenda);
    Campos->addRow(grbVisibilidade);
}

int TFLancamentoCadastroTabulacao::AbrirLancamento(qint64)
{
    // Always throws, so this dialog can be opened only through AbrirLancamento_Novo or
    // AbrirLancamento_Alterar.
    throw std::runtime_error(MsgOpcaoIndisponivel.toStdString());
}

int TFLancamentoCadastroTabulacao::AbrirLancamento_Novo(qint64 idCategoria, bool catFinalizado, const QString &catDesc)
{
    Cadastro.Novo(idCategoria, catFinalizado, catDesc);
    // Id 0 marks that no stored row is loaded, so getIdTabulacao reports 0 for a new tabulation.
    Tabulacao.id_Tabulacao = 0;
    // This path paints the defaults of the new category and shows the dialog with exec directly,
    // without going through Abrir.
    Exibir();
    edtCodigo->clear();
    return exec();
}

int TFLancamentoCadastroTabulacao::AbrirLancamento_Alterar(qint64 idTabulacao)
{
    return Abrir(idTabulacao, [this](qint64 id) { return Carregar(id); });
}

bool TFLancamentoCadastroTabulacao::Carregar(qint64 idTabulacao)
{
    // If zero rows are found, this returns false before Cadastro or the fields are touched.
    if (Tabulacao.Selecionar(QString::number(idTabulacao), {}, TRegAtivo::atNenhum) == 0)
        return false;
    Cadastro.Carregar(Tabulacao);
    Exibir();
    return true;
}

void TFLancamentoCadastroTabulacao::LerCampos()
{
    Cadastro.Ativo = getAtivo();
    Cadastro.Sigla = edtSigla->text();
    Cadastro.Descricao = edtDescricao->text();
    Cadastro.TipoAgenda = ComboBoxToReg<TRegTipoAgenda>(cmbTipoAgenda);
    Cadastro.VisivelImportado = chkVisivelImportado->isChecked();
    Cadastro.VisivelReceptivo = chkVisivelReceptivo->isChecked();
    Cadastro.VisivelRegrava = chkVisivelRegrava->isChecked();
}

void TFLancamentoCadastroTabulacao::Exibir()
{
    lblCategoria->setText(Cadastro.getTextoCategoria());
    setAtivo(Cadastro.Ativo);
    edtSigla->setText(Cadastro.Sigla);
    edtDescricao->setText(Cadastro.Descricao);
    RegSelecionarComboBox(cmbTipoAgenda, Cadastro.TipoAgenda);
    // The label and the combo follow the same Cadastro rule, so they are enabled and disabled
    // together.
    lblTipoAgenda->setEnabled(Cadastro.isTipoAgendaHabilitado());
    cmbTipoAgenda->setEnabled(Cadastro.isTipoAgendaHabilitado());
    chkVisivelImportado->setChecked(Cadastro.VisivelImportado);
    chkVisivelReceptivo->setChecked(Cadastro.VisivelReceptivo);
    chkVisivelRegrava->setChecked(Cadastro.VisivelRegrava);
    for (QCheckBox *c : {chkVisivelImportado, chkVisivelReceptivo, chkVisivelRegrava})
        c->setEnabled(Cadastro.isVisibilidadeHabilitada());
}

bool TFLancamentoCadastroTabulacao::ValidarPreenchimentoCampos()
{
    // Reads the screen first, so Validar checks what was typed and not what was last loaded.
    LerCampos();
    return ExibirObrigatorio(Cadastro.Validar(), {{QStringLiteral("Ativo"), cmbAtivo},
                                                  {QStringLiteral("Sigla"), edtSigla},
                                                  {QStringLiteral("Descrição"), edtDescricao}});
}

bool TFLancamentoCadastroTabulacao::doConfirmar()
{
    // Reads the fields again, so confirming does not depend on validation having run just before.
    // Aplicar copies Cadastro into the row, and the result of Salvar is what this returns.
    LerCampos();
    Cadastro.Aplicar(Tabulacao);
    return Tabulacao.Salvar();
}
