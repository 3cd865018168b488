/*
 * Builds the standard customer panel and ties it to TDadosClientePlanilha. IniciarBloco creates
 * and loads that object for the lead and fills the fields. The edited name, e-mail and birth date
 * go back to it for validation before the save and for writing after it. The e-mail colour and the
 * age label follow each edit, and the copy and open buttons act on the code and URL shown.
 */
#include "frames/BlocoPlanilhaPadrao01.h"

#include "data/leads/DaoCRMPlanilha.h"
#include "forms/CampoTela.h"
#include "foundation/Prompter.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

const QString TFBlocoPlanilha_Padrao01::NomeClasse = QStringLiteral("TFBlocoPlanilha_Padrao01");

TFBlocoPlanilha_Padrao01::TFBlocoPlanilha_Padrao01(QWidget *parent) : TFBlocoPlanilha(parent)
{
    auto *pnlCampos = new QWidget(this);
    auto *grade = new QGridLayout(pnlCampos);
    grade->setContentsMargins(0, 0, 0, 0);

    edtCodigo = new QLineEdit(pnlCampos);
    edtCodigo->setReadOnly(true);
    btnCopiarCodigo = new QPushButton(QStringLiteral("Copiar"), pnlCampos);
    btnCopiarCodigo->setToolTip(QStringLiteral("Copiar o código do cliente"));
    edtNome = new QLineEdit(pnlCampos);
    edtNome->setMaxLength(200);
    edtEmail = new QLineEdit(pnlCampos);
    edtEmail->setMaxLength(200);
    edtNascimento = new QLineEdit(pnlCampos);
    // Every position of dd/mm/yyyy requires a digit, and _ marks the blanks still to be filled.
    edtNascimento->setInputMask(QStringLiteral("99/99/9999;_"));
    edtNascimento->setMaximumWidth(110);
    lblIdade = new QLabel(pnlCampos);
    memDetalhes = new QPlainTextEdit(pnlCampos);
    memDetalhes->setReadOnly(true);
    memDetalhes->setMaximumHeight(70);
    edtURL = new QLineEdit(pnlCampos);
    edtURL->setReadOnly(true);
    btnAbrirURL = new QPushButton(QStringLiteral("Abrir"), pnlCampos);
    btnAbrirURL->setToolTip(QStringLiteral("Abrir a URL no navegador"));

    // Puts the label in column 0. A field with a button takes column 1 and the button column 2; a
    // field without one spans columns 1 and 2.
    auto linha = [&](int l, const QString &rotulo, QWidget *campo, QWidget *extra = nullptr) {
        grade->addWidget(new QLabel(rotulo, pnlCampos), l, 0, Qt::AlignTop);
        grade->addWidget(campo, l, 1, 1, extra ? 1 : 2);
        if (extra)
            grade->addWidget(extra, l, 2);
    };
    auto *pnlNascimento = new QWidget(pnlCampos);
    auto *nascimento = new QHBoxLayout(pnlNascimento);
    nascimento->setContentsMargins(0, 0, 0, 0);
    nascimento->addWidget(edtNascimento);
    nascimento->addWidget(lblIdade);
    nascimento->addStretch();
    linha(0, QStringLiteral("Cód. Cliente"), edtCodigo, btnCopiarCodigo);
    linha(1, QStringLiteral("Nome"), edtNome);
    linha(2, QStringLiteral("Email"), edtEmail);
    linha(3, QStringLiteral("Nascimento"), pnlNascimento);
    linha(4, QStringLiteral("Detalhes"), memDetalhes);
    linha(5, QStringLiteral("URL"), edtURL, btnAbrirURL);
    // Only the field column grows with the panel.
    grade->setColumnStretch(1, 1);
    getCorpo()->addWidget(pnlCampos);

    connect(btnCopiarCodigo, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(edtCodigo->text()); });
    connect(edtEmail, &QLineEdit::textChanged, this, &TFBlocoPlanilha_Padrao01::AtualizarEmail);
    connect(edtNascimento, &QLineEdit::textChanged, this, &TFBlocoPlanilha_Padrao01::AtualizarIdade);
    connect(btnAbrirURL, &QPushButton::clicked, this, &TFBlocoPlanilha_Padrao01::AbrirURL);
}

TFBlocoPlanilha_Padrao01::~TFBlocoPlanilha_Padrao01() = default;

void TFBlocoPlanilha_Padrao01::IniciarBloco()
{
    // Creates a new data object on each call, bound to the lead's connection and id from the
    // context set by the loader. It replaces any earlier one.
    FDados = std::make_unique<TDadosClientePlanilha>(getContexto().Conexao, getContexto().idPlanilha);
    FDados->Carregar();
    const TDaoCRMPlanilha &crm = FDados->getCRM();
    const TDadosClientePlanilha::TEdicao edicao = FDados->getEdicao();
    edtCodigo->setText(crm.crm_Codigo);
    edtNome->setText(edicao.Nome);
    edtEmail->setText(edicao.Email);
    edtNascimento->setText(edicao.Nascimento);
    memDetalhes->setPlainText(crm.crm_Detalhes);
    edtURL->setText(crm.crm_URL);
    // Called directly as well, so the colour and age are brought up to date whether or not the
    // setText calls above emitted textChanged.
    AtualizarEmail();
    AtualizarIdade();
}

TDadosClientePlanilha::TEdicao TFBlocoPlanilha_Padrao01::getEdicao() const
{
    // The brace order must follow TEdicao's members: name, e-mail, birth date.
    return {edtNome->text(), edtEmail->text(), edtNascimento->text()};
}

bool TFBlocoPlanilha_Padrao01::ExecutaAntesGravarPlanilha(const TRecDadosTabulacao &, bool FinalizandoPosChamadaExcedido)
{
    // Whether the save goes on is decided by ValidarAntesGravar, which also receives
    // TCampoTela::Foco of the name and birth-date fields.
    return TDadosClientePlanilha::ValidarAntesGravar(getEdicao(), FinalizandoPosChamadaExcedido,
                                                     TCampoTela::Foco(edtNome), TCampoTela::Foco(edtNascimento));
}

void TFBlocoPlanilha_Padrao01::ExecutaAposGravarPlanilha(const TRecDadosTabulacao &, bool)
{
    // A panel that never loaded its lead has nothing of the customer to write.
    if (FDados)
        FDados->Gravar(getEdicao());
}

void TFBlocoPlanilha_Padrao01::AtualizarEmail()
{
    // Repaints on every keystroke, since the constructor connects this to textChanged.
    TCampoTela::Pintar(edtEmail, TDadosClientePlanilha::isEmailInvalido(edtEmail->text()));
}

void TFBlocoPlanilha_Padrao01::AtualizarIdade()
{
    QDate nascimento;
    // TDadosClientePlanilha parses the date, and the label text is then worked out against today's
    // date.
    TDadosClientePlanilha::LerNascimento(edtNascimento->text(), nascimento);
    lblIdade->setText(TDadosClientePlanilha::getTextoIdade(QDate::currentDate(), nascimento));
}

void TFBlocoPlanilha_Padrao01::AbrirURL()
{
    QUrl destino;
    const TRetornoMsg ret = TDadosClientePlanilha::getURLAbrir(edtURL->text(), destino);
    // An address that getURLAbrir rejects is reported with its message under the URL caption, and
    // nothing is opened.
    if (!ret.Resultado) {
        objPrompter().Aviso(ret.Mensagem, TDadosClientePlanilha::CaptionURL);
        return;
    }
    QDesktopServices::openUrl(destino);
}
