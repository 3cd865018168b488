/*
 * Edits how a retry profile treats one call result: whether the rule is active, the maximum
 * consecutive repeats before the phone is closed, up to three reschedule delays with a call
 * priority, and cycling. Cadastro holds the values and their rules, Item is the stored row, and
 * Prioridades feeds the priority combo. Preparar_Novo or Preparar_Alterar fills Cadastro from
 * Item, and Exibir then pushes Cadastro into the controls. The second and third delay checkboxes
 * write straight back to Cadastro and redraw. On confirmation, LerCampos pulls the controls into
 * Cadastro, its required-field check and confirmation questions run, and Aplicar copies it into
 * Item for saving.
 */
#include "forms/FLancamentoPerfilRenitenciaItem.h"

#include "forms/CampoTela.h"
#include "forms/ComboLookup.h"
#include "foundation/Funcoes.h"
#include "foundation/Prompter.h"
#include "frames/AgendaDiaHoraMin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <stdexcept>

const QString TFLancamentoPerfilRenitenciaItem::MsgIdNaoLocalizado =
    QStringLiteral("Não foi possível localizar o ID correspondente do registro. Feche a janela e tente novamente.");
const QString TFLancamentoPerfilRenitenciaItem::TituloIdNaoLocalizado = QStringLiteral("Abrir Lançamento");
// Appended to a panel's caption by ExibirPainel when the call result does not allow that panel's
// feature.
const QString TFLancamentoPerfilRenitenciaItem::SufixoDesativado =
    QStringLiteral(" (Desativado para este Resultado da Ligação)");

namespace {
const QString CaptionTentativas = QStringLiteral("Max. Tentativas do Telefone");
const QString CaptionAgendamento = QStringLiteral("Agendamento do Lead");
const QString TextoPersistir = QStringLiteral("Se persistir no mesmo resultado da ligação, reagendar no seguite horário:");

// Builds the italic, word-wrapped explanatory notes placed under the field groups.
QLabel *Nota(const QString &texto, QWidget *pai)
{
    auto *nota = new QLabel(texto, pai);
    nota->setWordWrap(true);
    QFont fonte = nota->font();
    fonte.setItalic(true);
    nota->setFont(fonte);
    return nota;
}
} // namespace

TFLancamentoPerfilRenitenciaItem::TFLancamentoPerfilRenitenciaItem(QWidget *owner) : TFLancamento(owner)
{
    setWindowTitle(QStringLiteral("Configurar Renitência para o Resultado da Ligação"));
    edtStatus = new QLineEdit(pnlDados);
    edtStatus->setReadOnly(true);
    cmbAtivo = new QComboBox(pnlDados);
    RegCarregarComboBox<TRegAtivo>(cmbAtivo);

    pnlTentativas = new QGroupBox(CaptionTentativas, pnlDados);
    pnlTentativasCorpo = new QWidget(pnlTentativas);
    edtQtdeMax = new QSpinBox(pnlTentativasCorpo);
    // The spin box accepts 0 to 999 repeats.
    edtQtdeMax->setRange(0, 999);
    auto *tentativas = new QFormLayout(pnlTentativasCorpo);
    tentativas->addRow(QStringLiteral("Qtde Max."), edtQtdeMax);
    tentativas->addRow(Nota(QStringLiteral("Encerra o telefone quando repetir de forma seguida o mesmo Resultado da "
                                           "Ligação definido em \"Qtde Max\"."),
                            pnlTentativasCorpo));
    (new QVBoxLayout(pnlTentativas))->addWidget(pnlTentativasCorpo);

    pnlAgendamento = new QGroupBox(CaptionAgendamento, pnlDados);
    pnlAgendamentoCorpo = new QWidget(pnlAgendamento);
    cmbPrioridade = new QComboBox(pnlAgendamentoCorpo);
    LookupPrioridade = new TComboLookupDAO(cmbPrioridade, &Prioridades, QStringLiteral("pri_Desc"),
                                           QStringLiteral("id_PrioridadeAgendamento"));
    edtAgendar1 = new TFAgendaDiaHoraMin(pnlAgendamentoCorpo);
    // The second and third checkboxes share the same text; each one gates the delay editor placed
    // below it.
    chkAgendar2 = new QCheckBox(TextoPersistir, pnlAgendamentoCorpo);
    edtAgendar2 = new TFAgendaDiaHoraMin(pnlAgendamentoCorpo);
    chkAgendar3 = new QCheckBox(TextoPersistir, pnlAgendamentoCorpo);
    edtAgendar3 = new TFAgendaDiaHoraMin(pnlAgendamentoCorpo);
    chkCiclar = new QCheckBox(QStringLiteral("Ciclar o telefone ao final das tentativas"), pnlAgendamentoCorpo);
    auto *agendamento = new QFormLayout(pnlAgendamentoCorpo);
    agendamento->addRow(QStringLiteral("Prioridade na Ligação do Agendamento"), cmbPrioridade);
    agendamento->addRow(QStringLiteral("Agendar Lead"), edtAgendar1);
    agendamento->addRow(chkAgendar2);
    agendamento->addRow(QString(), edtAgendar2);
    agendamento->addRow(chkAgendar3);
    agendamento->addRow(QString(), edtAgendar3);
    agendamento->addRow(Nota(QStringLiteral("Caso persista no mesmo resultado da ligação, o reagendamento será reiniciado"),
                             pnlAgendamentoCorpo));
    agendamento->addRow(chkCiclar);
    (new QVBoxLayout(pnlAgendamento))->addWidget(pnlAgendamentoCorpo);

    auto *linhaStatus = new QHBoxLayout;
    linhaStatus->addWidget(edtStatus, 1);
    linhaStatus->addWidget(cmbAtivo);
    auto *layout = new QVBoxLayout(pnlDados);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Quando o Resultado da Ligação"), linhaStatus);
    layout->addLayout(form);
    layout->addWidget(pnlTentativas);
    layout->addWidget(pnlAgendamento);
    setMinimumWidth(560);

    // Each toggle updates Cadastro first and only then redraws from it. Whatever Cadastro decides
    // about the other delay, such as whether the third may be used, shows at once.
    connect(chkAgendar2, &QCheckBox::toggled, this, [this](bool v) {
        Cadastro.setUsarAgendar2(v);
        ExibirAgendas();
    });
    connect(chkAgendar3, &QCheckBox::toggled, this, [this](bool v) {
        Cadastro.setUsarAgendar3(v);
        ExibirAgendas();
    });
}

TFLancamentoPerfilRenitenciaItem::~TFLancamentoPerfilRenitenciaItem() = default;

int TFLancamentoPerfilRenitenciaItem::AbrirLancamento()
{
    // The plain entry point always throws: opening needs either a profile and call result, or an
    // item key.
    throw std::runtime_error("AbrirLancamento: Operação não permitida.");
}

int TFLancamentoPerfilRenitenciaItem::AbrirLancamento_Novo(qint64 idPerfilRenitencia, int idStatusLigacao)
{
    return Preparar_Novo(idPerfilRenitencia, idStatusLigacao) ? exec() : QDialog::Rejected;
}

int TFLancamentoPerfilRenitenciaItem::AbrirLancamento_Alterar(qint64 idPerfilRenitenciaItem)
{
    return Preparar_Alterar(idPerfilRenitenciaItem) ? exec() : QDialog::Rejected;
}

// Shared failure path for both Preparar methods. It shows the message, sets Rejected and returns
// false, so callers can return its result directly.
bool TFLancamentoPerfilRenitenciaItem::NaoLocalizado()
{
    objPrompter().Erro(MsgIdNaoLocalizado, TituloIdNaoLocalizado);
    setResult(QDialog::Rejected);
    return false;
}

bool TFLancamentoPerfilRenitenciaItem::Preparar_Novo(qint64 idPerfilRenitencia, int idStatusLigacao)
{
    // A non-positive profile or result key, or a call result that Item cannot load, refuses the
    // open before anything is shown.
    if (idPerfilRenitencia <= 0 || idStatusLigacao <= 0 || !Item.CarregarStatus(idStatusLigacao))
        return NaoLocalizado();
    // Key 0 marks the item as new, so getIdPerfilRenitenciaItem reports 0 until it is saved.
    Item.id_PerfilRenitenciaItem = 0;
    Item.id_PerfilRenitencia = idPerfilRenitencia;
    // A new item starts Cadastro through Novo, taking the profile and loaded status from Item.
    // Preparar_Alterar instead resets Cadastro and uses Carregar.
    Cadastro.Novo(Item);
    // The priority list is reloaded on each open, before Exibir selects Cadastro's priority in it.
    Prioridades.Selecionar();
    Exibir();
    return true;
}

bool TFLancamentoPerfilRenitenciaItem::Preparar_Alterar(qint64 idPerfilRenitenciaItem)
{
    if (idPerfilRenitenciaItem <= 0 || Item.Selecionar(0, idPerfilRenitenciaItem) == 0)
        return NaoLocalizado();
    // Cadastro is replaced with a fresh value, so state from an earlier open of this dialog does
    // not carry into the loaded item.
    Cadastro = TCadastroRenitenciaItem();
    Cadastro.Carregar(Item);
    Prioridades.Selecionar();
    Exibir();
    return true;
}

void TFLancamentoPerfilRenitenciaItem::ExibirPainel(QGroupBox *Painel, QWidget *Corpo, const QString &Caption,
                                                    bool Permitido)
{
    // For example, with Permitido false the agenda group is titled "Agendamento do Lead
    // (Desativado para este Resultado da Ligação)" and its body is hidden.
    Painel->setTitle(Permitido ? Caption : Caption + SufixoDesativado);
    Corpo->setVisible(Permitido);
}

// The further delays' boxes as the rules hold them.
void TFLancamentoPerfilRenitenciaItem::ExibirAgendas()
{
    // The blockers keep setChecked from firing the toggled handlers. Those handlers would write
    // back into Cadastro and call this method again.
    const QSignalBlocker b2(chkAgendar2), b3(chkAgendar3);
    chkAgendar2->setChecked(Cadastro.isUsarAgendar2());
    chkAgendar3->setChecked(Cadastro.isUsarAgendar3());
    // The third checkbox's availability comes from Cadastro, and each extra delay editor is
    // editable only while its checkbox's use flag is set.
    chkAgendar3->setEnabled(Cadastro.isAgendar3Habilitado());
    edtAgendar2->setEnabled(Cadastro.isUsarAgendar2());
    edtAgendar3->setEnabled(Cadastro.isUsarAgendar3());
}

// Every field as loaded.
void TFLancamentoPerfilRenitenciaItem::Exibir()
{
    edtStatus->setText(Cadastro.StatusDesc);
    // The Ativo value is mapped to its ID, then to the combo row holding that ID.
    cmbAtivo->setCurrentIndex(ComboIDObjectToIndex(cmbAtivo, RegAtivoToID(Cadastro.Ativo)));
    edtQtdeMax->setValue(Cadastro.QtdeMax);
    LookupPrioridade->setKeyValueDBLookupComboBox(RegPrioridadeAgendamentoToID(Cadastro.Prioridade));
    edtAgendar1->setAgenda(Cadastro.Agendar1);
    edtAgendar2->setAgenda(Cadastro.Agendar2);
    edtAgendar3->setAgenda(Cadastro.Agendar3);
    // Runs after the three agendas are set, so the checkboxes and enabled states follow Cadastro's
    // use flags.
    ExibirAgendas();
    chkCiclar->setChecked(Cadastro.Ciclar);
    ExibirPainel(pnlTentativas, pnlTentativasCorpo, CaptionTentativas, Cadastro.PermiteTentativas);
    ExibirPainel(pnlAgendamento, pnlAgendamentoCorpo, CaptionAgendamento, Cadastro.PermiteAgendamento);
    // Shrinks or grows the dialog, since a hidden panel body changes its height.
    adjustSize();
}

void TFLancamentoPerfilRenitenciaItem::LerCampos()
{
    Cadastro.Ativo = ComboBoxToReg<TRegAtivo>(cmbAtivo);
    Cadastro.QtdeMax = edtQtdeMax->value();
    // With no priority row selected (index -1), an empty ID is converted instead of asking the
    // lookup for a key.
    Cadastro.Prioridade = IDToRegPrioridadeAgendamento(
        cmbPrioridade->currentIndex() < 0 ? QString() : LookupPrioridade->getIdValueDBLookupComboBox());
    Cadastro.Agendar1 = edtAgendar1->getAgenda();
    Cadastro.Agendar2 = edtAgendar2->getAgenda();
    Cadastro.Agendar3 = edtAgendar3->getAgenda();
    Cadastro.Ciclar = chkCiclar->isChecked();
}

bool TFLancamentoPerfilRenitenciaItem::ValidarPreenchimentoCampos()
{
    LerCampos();
    // An empty caption means every required field is filled. A non-empty caption picks the control
    // to focus, and any caption other than the two named ones goes to the priority combo.
    const QString campo = Cadastro.CampoObrigatorio();
    if (!campo.isEmpty()) {
        QWidget *controle = campo == QLatin1String("Ativo/Inativo") ? static_cast<QWidget *>(cmbAtivo)
                            : campo == QLatin1String("Retorno da Ligação") ? static_cast<QWidget *>(edtStatus)
                                                                            : static_cast<QWidget *>(cmbPrioridade);
        return ExibirFalhaValidacao(TFuncoes::getMsgCampoObrigatorio(campo), TCadastroRenitenciaItem::TituloValidacao,
                                    controle);
    }
    // Cadastro's questions are asked in order; the first one answered no stops the save with
    // false.
    for (const QString &pergunta : Cadastro.Confirmacoes())
        if (!objPrompter().Pergunta(pergunta, TCadastroRenitenciaItem::TituloValidacao))
            return false;
    return true;
}

bool TFLancamentoPerfilRenitenciaItem::doConfirmar()
{
    // No controls are read here, so this relies on ValidarPreenchimentoCampos having run LerCampos
    // into Cadastro.
    Cadastro.Aplicar(Item);
    return Item.Salvar();
}
