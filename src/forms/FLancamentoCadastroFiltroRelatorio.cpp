/*
 * Edits one filter of a report: its format, description, tag or tags, optional table column and
 * operator, and an optional SQL for a combo box. Carregar fills the widgets from the DAO, or only
 * sets defaults for a new filter. ValidarPreenchimentoCampos checks the required fields, then the
 * combo SQL. doConfirmar copies the widgets back into the DAO, saves and closes the dialog.
 * AtualizarTag2 keeps the second tag usable only while it can apply.
 */
#include "forms/FLancamentoCadastroFiltroRelatorio.h"

#include "app/CadastroRelatorio.h"
#include "data/reports/DaoFiltroRelatorio.h"
#include "forms/ComboLookup.h"
#include "foundation/Prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

TFLancamentoCadastroFiltroRelatorio::TFLancamentoCadastroFiltroRelatorio(QWidget *owner)
    : TFLancamentoCadastro(owner, QStringLiteral("Cadastro de Filtro")), Dao(std::make_unique<TDaoFiltroRelatorio>())
{
    chkObrigatorio = new QCheckBox(QStringLiteral("Obrigatório"), pnlDados);
    cmbFormato = new QComboBox(pnlDados);
    RegCarregarComboBox<TRegFormatoFiltro>(cmbFormato, {TRegFormatoFiltro::ffTexto, TRegFormatoFiltro::ffInteiro,
                                                        TRegFormatoFiltro::ffNumerico, TRegFormatoFiltro::ffDataHora,
                                                        TRegFormatoFiltro::ffData});
    edtDescricao = new QLineEdit(pnlDados);
    edtTag = new QLineEdit(pnlDados);
    edtTag2 = new QLineEdit(pnlDados);
    edtCampo = new QLineEdit(pnlDados);
    cmbOperador = new QComboBox(pnlDados);
    // The operator combo lists every value from opNulo to opBetween and stores each as int item
    // data, which is how Carregar, validation and doConfirmar look it up.
    for (int op = opNulo; op <= opBetween; ++op)
        cmbOperador->addItem(TEnumOperadorDaoHelper::ToStr(TEnumOperadorDao(op)), op);
    memComboSQL = new QPlainTextEdit(pnlDados);
    auto *btnValidar = new QPushButton(QStringLiteral("Validar SQL"), pnlDados);
    Campos->addRow(chkObrigatorio);
    Campos->addRow(QStringLiteral("Formato Filtro"), cmbFormato);
    Campos->addRow(QStringLiteral("Descrição"), edtDescricao);
    Campos->addRow(QStringLiteral("TAG"), edtTag);
    Campos->addRow(QStringLiteral("TAG 2 (Between)"), edtTag2);
    Campos->addRow(QStringLiteral("Tabela.Campo (opcional)"), edtCampo);
    Campos->addRow(QStringLiteral("Operador (opcional)"), cmbOperador);
    Campos->addRow(QStringLiteral("SQL Para ComboBox (opcional)"), memComboSQL);
    Campos->addRow(btnValidar);
    connect(edtCampo, &QLineEdit::textChanged, this, &TFLancamentoCadastroFiltroRelatorio::AtualizarTag2);
    connect(cmbOperador, &QComboBox::currentIndexChanged, this, &TFLancamentoCadastroFiltroRelatorio::AtualizarTag2);
    connect(btnValidar, &QPushButton::clicked, this, &TFLancamentoCadastroFiltroRelatorio::ValidarSql);
    // Sets the second tag's state for the initial empty field and operator.
    AtualizarTag2();
}

TFLancamentoCadastroFiltroRelatorio::~TFLancamentoCadastroFiltroRelatorio() = default;

// TAG 2 is enabled only when no Tabela.Campo is given and the operator is Between. For example, an
// empty field with Between enables it, while "cli.data" with Between disables it.
void TFLancamentoCadastroFiltroRelatorio::AtualizarTag2()
{
    edtTag2->setEnabled(edtCampo->text().trimmed().isEmpty()
                        && TEnumOperadorDao(cmbOperador->currentData().toInt()) == opBetween);
}

bool TFLancamentoCadastroFiltroRelatorio::Carregar(qint64 idRelatorio, qint64 idFiltroRelatorio)
{
    // Set even for a new filter, so that the saved filter belongs to this report.
    Dao->id_Relatorio = idRelatorio;
    // An id of zero or less is a new filter: it starts active and has nothing to load.
    if (idFiltroRelatorio <= 0) {
        setAtivo(TRegAtivo::atAtivo);
        return true;
    }
    if (Dao->Selecionar(QString::number(idFiltroRelatorio), {}, TRegAtivo::atNenhum) == 0)
        return false;
    edtCodigo->setText(QString::number(Dao->id_FiltroRelatorio));
    setAtivo(Dao->id_Ativo);
    chkObrigatorio->setChecked(Dao->fil_Obrigatorio);
    // findData returns -1 for a format not in the list, which clears the combo; validation then
    // reports Formato Filtro as missing.
    cmbFormato->setCurrentIndex(cmbFormato->findData(ToID(Dao->id_FormatoFiltro).toInt()));
    edtDescricao->setText(Dao->fil_Desc);
    edtTag->setText(Dao->fil_Tag);
    edtTag2->setText(Dao->fil_Tag2);
    edtCampo->setText(Dao->fil_Campo);
    cmbOperador->setCurrentIndex(cmbOperador->findData(int(Dao->fil_Operador)));
    memComboSQL->setPlainText(Dao->getComboSQL());
    return true;
}

int TFLancamentoCadastroFiltroRelatorio::AbrirLancamento(qint64 idRelatorio, qint64 idFiltroRelatorio)
{
    Dao->id_Relatorio = idRelatorio;
    // The loader ignores the id that Abrir hands it and uses both of this method's arguments.
    return Abrir(idFiltroRelatorio, [&](qint64) { return Carregar(idRelatorio, idFiltroRelatorio); });
}

void TFLancamentoCadastroFiltroRelatorio::ValidarSql()
{
    const TRetornoMsg r = CadastroRelatorio::VerificarComboSql(*Dao->getDataModuleConexao(), memComboSQL->toPlainText());
    // A passing check shows an information icon and a failing one a warning; either way nothing is
    // saved.
    objPrompter().Mensagem(CadastroRelatorio::MsgValidarSql(r), QStringLiteral("Validar SQL"),
                           r.Resultado ? TIconeMsg::Informacao : TIconeMsg::Aviso);
}

bool TFLancamentoCadastroFiltroRelatorio::ValidarPreenchimentoCampos()
{
    CadastroRelatorio::TCamposFiltro c;
    c.AtivoEscolhido = cmbAtivo->currentIndex() >= 0;
    c.FormatoEscolhido = cmbFormato->currentIndex() >= 0;
    c.Descricao = edtDescricao->text();
    c.Tag = edtTag->text();
    c.Tag2 = edtTag2->text();
    c.Campo = edtCampo->text();
    c.Operador = TEnumOperadorDao(cmbOperador->currentData().toInt());
    // CampoFiltroFaltando names the first missing field, if any, and the list below pairs each
    // such name with the control that should receive focus.
    const QString faltando = CadastroRelatorio::CampoFiltroFaltando(c);
    if (!ExibirObrigatorio(faltando, {{QStringLiteral("Ativo"), cmbAtivo},
                                      {QStringLiteral("Formato Filtro"), cmbFormato},
                                      {QStringLiteral("Descrição"), edtDescricao},
                                      {QStringLiteral("TAG"), edtTag},
                                      {QStringLiteral("Operador"), cmbOperador},
                                      {QStringLiteral("Tabela.Campo Ou TAG 2 (Between)"), edtTag2},
                                      {QStringLiteral("Taela.Campo"), edtCampo}}))
        return false;
    // A failing combo SQL does not block the save: the user may still confirm through the
    // question.
    const TRetornoMsg r = CadastroRelatorio::VerificarComboSql(*Dao->getDataModuleConexao(), memComboSQL->toPlainText());
    return r.Resultado || objPrompter().Pergunta(CadastroRelatorio::PerguntaFalhaSintaxe(r.Mensagem), QStringLiteral("SQL"));
}

bool TFLancamentoCadastroFiltroRelatorio::doConfirmar()
{
    Dao->id_Ativo = getAtivo();
    Dao->fil_Obrigatorio = chkObrigatorio->isChecked();
    Dao->id_FormatoFiltro = IDToRegFormatoFiltro(QString::number(cmbFormato->currentData().toInt()));
    Dao->fil_Desc = edtDescricao->text().trimmed();
    Dao->fil_Tag = edtTag->text().trimmed();
    // A disabled TAG 2 is saved empty, so a value left over from an earlier Between setting is
    // dropped once Tabela.Campo is filled or the operator changes.
    Dao->fil_Tag2 = edtTag2->isEnabled() ? edtTag2->text().trimmed() : QString();
    Dao->fil_Campo = edtCampo->text().trimmed();
    Dao->fil_Operador = TEnumOperadorDao(cmbOperador->currentData().toInt());
    Dao->setComboSQL(memComboSQL->toPlainText());
    // The result of Salvar is not checked, so the dialog is accepted and true is returned whenever
    // this line returns.
    Dao->Salvar();
    accept();
    return true;
}
