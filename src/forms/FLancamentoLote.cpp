/*
 * Builds the lot edit form on TFLancamentoCadastro: the lot's dates, description, skill and
 * priority, and a read-only grid of the files imported into it. Each opening resets Cadastro,
 * loads the lot if it exists, shows it and reloads the file grid. Ler returns a copy of Cadastro
 * updated from the widgets; validation and confirmation both use it, so the Cadastro member keeps
 * the values as loaded. The details button or a double click opens the current file in a protected
 * call and reloads the grid when that dialog is accepted.
 */
#include "forms/FLancamentoLote.h"

#include "app/AcaoProtegida.h"
#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"
#include "forms/FDetalheImportacao.h"
#include "forms/GradeFuncoes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace {

// The mask demands digits for day, month, year, hour and minute, and shows blanks as underscores,
// so the text is always in dd/MM/yyyy hh:mm shape.
QLineEdit *CriarEditData(QWidget *pai)
{
    auto *edit = new QLineEdit(pai);
    edit->setInputMask(QStringLiteral("99/99/9999 99:99;_"));
    edit->setMaximumWidth(140);
    return edit;
}

} // namespace

TFLancamentoLote::TFLancamentoLote(QWidget *owner) : TFLancamentoCadastro(owner, QStringLiteral("Lote"))
{
    edtDataCriacao = new QLineEdit(pnlDados);
    edtDataCriacao->setReadOnly(true);
    edtDataCriacao->setMaximumWidth(140);
    chkConsultaListaRestritiva = new QCheckBox(QStringLiteral("Consultar Lista Restritiva"), pnlDados);
    edtDescricao = new QLineEdit(pnlDados);
    edtDescricao->setMaxLength(100);
    TCampoTela::setMaiusculas(edtDescricao);
    cmbSkill = new QComboBox(pnlDados);
    lkpSkill = new TComboLookupDAO(cmbSkill, &Skills, QStringLiteral("skl_Desc"), QStringLiteral("id_Skill"));
    edtInicio = CriarEditData(pnlDados);
    edtFim = CriarEditData(pnlDados);
    spnPrioridade = new QSpinBox(pnlDados);
    spnPrioridade->setRange(0, 9999);
    spnPrioridade->setMaximumWidth(90);

    grdArquivos = new QTableView(pnlDados);
    grdArquivos->setObjectName(QStringLiteral("grdArquivos"));
    // The first column, id_StatusImportacao, has a blank header; MontarColunaStatusImportacao
    // below sets how that status column is shown.
    MontarGradeCadastro(grdArquivos, &Arquivos,
                        {{QStringLiteral("id_StatusImportacao"), QStringLiteral(" ")},
                         {QStringLiteral("arq_Nome"), QStringLiteral("Arquivo")},
                         {QStringLiteral("arq_DataImportacao"), QStringLiteral("Data Importação")},
                         {QStringLiteral("sta_Desc"), QStringLiteral("Status")},
                         {QStringLiteral("arq_QtdeTotal"), QStringLiteral("Qtde Registros")},
                         {QStringLiteral("arq_QtdeValidos"), QStringLiteral("Qtde Válidos")}});
    // The grid is read-only; files are only inspected through DetalhesArquivo.
    grdArquivos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MontarColunaStatusImportacao(grdArquivos, &Arquivos);
    btnDetalhesArquivo = new QPushButton(QStringLiteral("Detalhes do Arquivo"), pnlDados);
    btnDetalhesArquivo->setAutoDefault(false);

    auto *vigencia = new QHBoxLayout;
    vigencia->addWidget(edtInicio);
    vigencia->addWidget(new QLabel(QStringLiteral("Data Fim"), pnlDados));
    vigencia->addWidget(edtFim);
    vigencia->addStretch();
    auto *arquivos = new QHBoxLayout;
    arquivos->addWidget(LegendaStatusImportacao(pnlDados));
    arquivos->addStretch();
    arquivos->addWidget(btnDetalhesArquivo);
    Campos->addRow(QStringLiteral("Data Criação"), edtDataCriacao);
    Campos->addRow(QString(), chkConsultaListaRestritiva);
    Campos->addRow(QStringLiteral("Descrição"), edtDescricao);
    Campos->addRow(QStringLiteral("Skill"), cmbSkill);
    // The "Data Inicio" row holds the start edit, a "Data Fim" label and the end edit side by
    // side.
    Campos->addRow(QStringLiteral("Data Inicio"), vigencia);
    Campos->addRow(QStringLiteral("Prioridade"), spnPrioridade);
    Campos->addRow(grdArquivos);
    Campos->addRow(arquivos);
    setMinimumWidth(640);

    // The button and a double click on the grid both open the details of the current file.
    connect(btnDetalhesArquivo, &QPushButton::clicked, this, &TFLancamentoLote::DetalhesArquivo);
    connect(grdArquivos, &QTableView::doubleClicked, this, &TFLancamentoLote::DetalhesArquivo);
}

int TFLancamentoLote::AbrirLancamento(qint64 idLote)
{
    // Skills are reselected and Cadastro reset on each opening, so nothing from an earlier lot
    // carries over.
    Skills.Selecionar(0);
    Cadastro = TCadastroLote();
    // A non-positive id, or one that selects no row, falls to the new-lot branch with a zero key
    // and a blank code.
    if (idLote > 0 && Lote.Selecionar(idLote) > 0) {
        Cadastro.Carregar(Lote);
        edtCodigo->setText(QString::number(Lote.id_Lote));
    } else {
        Lote.id_Lote = 0;
        edtCodigo->clear();
    }
    Exibir(Cadastro);
    // The file grid is loaded after the fields, and it depends on Lote.id_Lote set just above.
    CarregarArquivos();
    return exec();
}

void TFLancamentoLote::Exibir(const TCadastroLote &c)
{
    setAtivo(c.Ativo);
    edtDataCriacao->setText(c.DataCriacao.toString(TCadastroLote::FormatoData));
    chkConsultaListaRestritiva->setChecked(c.ConsultaListaRestritiva);
    edtDescricao->setText(c.Descricao);
    lkpSkill->setKeyValueDBLookupComboBox(c.idSkill > 0 ? QString::number(c.idSkill) : QString());
    edtInicio->setText(c.Inicio);
    edtFim->setText(c.Fim);
    spnPrioridade->setValue(c.Prioridade);
}

TCadastroLote TFLancamentoLote::Ler()
{
    // Ler starts from a copy of Cadastro, so values without an edit, such as DataCriacao, are
    // kept; the member itself is not changed.
    TCadastroLote c = Cadastro;
    c.Ativo = getAtivo();
    c.ConsultaListaRestritiva = chkConsultaListaRestritiva->isChecked();
    c.Descricao = edtDescricao->text();
    c.idSkill = lkpSkill->getIdValueDBLookupComboBox().toInt();
    c.Inicio = edtInicio->text();
    c.Fim = edtFim->text();
    c.Prioridade = spnPrioridade->value();
    return c;
}

void TFLancamentoLote::CarregarArquivos()
{
    // A new lot has no files, so the dataset is closed; the details button is enabled only when
    // rows exist.
    if (Lote.id_Lote > 0)
        Arquivos.Selecionar(0, Lote.id_Lote);
    else
        Arquivos.Close();
    btnDetalhesArquivo->setEnabled(Arquivos.RecordCount() > 0);
}

void TFLancamentoLote::DetalhesArquivo()
{
    // With no file row there is nothing to show, so the call returns without opening a dialog.
    if (Arquivos.RecordCount() == 0)
        return;
    ExecutarProtegido(windowTitle(), [this] {
        TFDetalheImportacao detalhe(this);
        // The grid is reloaded only when the details dialog is accepted.
        if (detalhe.AbrirLancamento(Arquivos.id_Arquivo) == QDialog::Accepted)
            CarregarArquivos();
    });
}

bool TFLancamentoLote::ValidarPreenchimentoCampos()
{
    // ExibirObrigatorio gets Validar's result and label-to-widget pairs, so the message can name
    // the field and focus its widget.
    return ExibirObrigatorio(Ler().Validar(), {{QStringLiteral("Ativo/Inativo"), cmbAtivo},
                                               {QStringLiteral("Descrição"), edtDescricao},
                                               {QStringLiteral("Skill"), cmbSkill},
                                               {QStringLiteral("Data Inicio"), edtInicio},
                                               {QStringLiteral("Data Fim"), edtFim}});
}

bool TFLancamentoLote::doConfirmar()
{
    // The values are read from the screen again and applied straight onto the Lote DAO; the
    // Cadastro member is left as loaded.
    Ler().Aplicar(Lote);
    return Lote.Salvar();
}
