/*
 * Loads the logged-in user's campaign into a TDaoCampanha and copies its description and its
 * twelve hour columns into edit boxes. ColunasHora and the order in which novoPainelHoras adds
 * boxes to edtHoras must match index for index. Carregar copies the columns into the boxes; Gravar
 * copies the boxes back through CadastroHorario::ParaColunaCampanha, saves, then reloads.
 * setAlterando switches between read-only and editing. Each load, and leaving the screen, returns
 * it to read-only, so unsaved typing is dropped.
 */
#include "forms/FItemMenuHorarioCampanha.h"

#include "app/CadastroHorario.h"
#include "app/Login.h"
#include "forms/CampoTela.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// One label per row of each hour panel, in the order of the day pairs in ColunasHora: weekdays,
// Saturday, Sunday.
const char *const Dias[] = {"De segunda a sexta-feira das", "Sábado das", "Domingo das"};

// A panel of three lines "<day> [start] até [end]"; its six boxes are appended to Horas.
QGroupBox *novoPainelHoras(const QString &Titulo, QWidget *pai, QList<QLineEdit *> &Horas)
{
    auto *painel = new QGroupBox(Titulo, pai);
    auto *grade = new QGridLayout(painel);
    // Each row is the label in column 0, the start box in column 1, "até" in column 2 and the end
    // box in column 3. 1 + 2 * coluna gives 1 and then 3, and each row adds its start box before
    // its end box.
    for (int linha = 0; linha < 3; ++linha) {
        grade->addWidget(new QLabel(QString::fromUtf8(Dias[linha]), painel), linha, 0);
        for (int coluna = 0; coluna < 2; ++coluna) {
            auto *hora = TCampoTela::NovoCampoHora(painel);
            grade->addWidget(hora, linha, 1 + 2 * coluna);
            Horas << hora;
        }
        grade->addWidget(new QLabel(QStringLiteral("até"), painel), linha, 2);
    }
    // The empty column 4 takes the spare width, so the boxes stay packed at the left.
    grade->setColumnStretch(4, 1);
    return painel;
}
} // namespace

TFItemMenuHorarioCampanha::TFItemMenuHorarioCampanha(QWidget *owner)
    : TFItemMenu(owner, QStringLiteral("Dados da Campanha / Horário de Funcionamento"))
{
    pnlDadosCampanha = new QGroupBox(QStringLiteral("Código e Nome da Campanha"), pnlCorpo);
    edtCodigo = new QLineEdit(pnlDadosCampanha);
    edtCodigo->setReadOnly(true);
    edtCodigo->setMaximumWidth(90);
    edtDesc = new QLineEdit(pnlDadosCampanha);
    edtDesc->setMaxLength(100);
    TCampoTela::setMaiusculas(edtDesc);
    auto *dados = new QHBoxLayout(pnlDadosCampanha);
    dados->addWidget(edtCodigo);
    dados->addWidget(edtDesc, 1);
    // The login panel is built first, so its boxes take edtHoras 0–5 and the dialler's boxes take
    // 6–11, as ColunasHora expects.
    pnlHorarioLogin = novoPainelHoras(QStringLiteral("Horário Permitido para Login dos Operadores"), pnlCorpo, edtHoras);
    pnlHorarioDiscador = novoPainelHoras(QStringLiteral("Horário de Funcionamento do Discador"), pnlCorpo, edtHoras);

    btnAlterar = new QPushButton(QStringLiteral("Alterar Dados"), pnlCorpo);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), pnlCorpo);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlCorpo);
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnAlterar);
    acoes->addWidget(btnGravar);
    acoes->addWidget(btnCancelar);
    acoes->addStretch(1);
    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->addWidget(pnlDadosCampanha);
    layout->addWidget(pnlHorarioLogin);
    layout->addWidget(pnlHorarioDiscador);
    layout->addLayout(acoes);
    layout->addStretch(1);

    connect(btnAlterar, &QPushButton::clicked, this, [this] { setAlterando(true); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { Proteger([this] { Gravar(); }); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { Proteger([this] { Carregar(); }); });
    // The screen starts read-only.
    setAlterando(false);
}

QList<QString *> TFItemMenuHorarioCampanha::ColunasHora()
{
    // Pointers into Campanha's own fields, so Carregar reads the current record through them and
    // Gravar writes into it before Salvar.
    TDaoCampanha &c = Campanha;
    return {&c.camp_Hr_SegSex_Inicio,     &c.camp_Hr_SegSex_Fim,     &c.camp_Hr_Sabado_Inicio,
            &c.camp_Hr_Sabado_Fim,        &c.camp_Hr_Domingo_Inicio, &c.camp_Hr_Domingo_Fim,
            &c.camp_HrDisc_SegSex_Inicio, &c.camp_HrDisc_SegSex_Fim, &c.camp_HrDisc_Sabado_Inicio,
            &c.camp_HrDisc_Sabado_Fim,    &c.camp_HrDisc_Domingo_Inicio, &c.camp_HrDisc_Domingo_Fim};
}

void TFItemMenuHorarioCampanha::EntrarItemMenu(bool PrimeiroAcesso)
{
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    Proteger([this] { Carregar(); });
}

void TFItemMenuHorarioCampanha::SaiuItemMenu()
{
    setAlterando(false);
    Campanha.Close();
    TFItemMenu::SaiuItemMenu();
}

void TFItemMenuHorarioCampanha::Carregar()
{
    setAlterando(false);
    // Without a login the campaign id is 0. If no record comes back, the code box is left blank.
    const qint64 idCampanha = objLogin ? objLogin->getDaoUsuarioCampanha()->id_Campanha : 0;
    Campanha.Selecionar(idCampanha);
    edtCodigo->setText(Campanha.RecordCount() > 0 ? QString::number(Campanha.id_Campanha) : QString());
    edtDesc->setText(Campanha.camp_Desc);
    const QList<QString *> colunas = ColunasHora();
    for (int i = 0; i < edtHoras.size(); ++i)
        edtHoras[i]->setText(colunas[i]->left(5));
}

void TFItemMenuHorarioCampanha::Gravar()
{
    // The description is saved without leading or trailing blanks.
    Campanha.camp_Desc = edtDesc->text().trimmed();
    const QList<QString *> colunas = ColunasHora();
    for (int i = 0; i < edtHoras.size(); ++i)
        *colunas[i] = CadastroHorario::ParaColunaCampanha(edtHoras[i]->text());
    Campanha.Salvar();
    // Reloading after the save shows what was stored and returns the screen to read-only.
    Carregar();
}

void TFItemMenuHorarioCampanha::setAlterando(bool Valor)
{
    FAlterando = Valor;
    for (QWidget *w : {static_cast<QWidget *>(pnlDadosCampanha), static_cast<QWidget *>(pnlHorarioLogin),
                       static_cast<QWidget *>(pnlHorarioDiscador), static_cast<QWidget *>(btnGravar),
                       static_cast<QWidget *>(btnCancelar)})
        w->setEnabled(Valor);
    // Alterar is the reverse of the other buttons, so exactly one of "editing" and "viewing" is
    // open to the user.
    btnAlterar->setEnabled(!Valor);
}
