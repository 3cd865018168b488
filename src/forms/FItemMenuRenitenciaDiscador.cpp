/*
 * Builds the screen that shows and edits the three retry profiles (new, group schedule, individual
 * schedule) for the campaign default or for one skill. The radio buttons and the skill combo
 * choose the scope, and getIdSkill turns that choice into 0 for the default, the skill's id, or -1
 * when skill mode has no valid skill. Carregar fills the three TFRenitencia panels inside one
 * transaction. The Edicao flag, set through setEdicao, switches between choosing a scope and
 * editing the panels. Gravar saves the three profile ids of the scope, and RemoverSkill deletes a
 * skill's set after confirmation.
 */
#include "forms/FItemMenuRenitenciaDiscador.h"

#include "app/AcaoProtegida.h"
#include "app/CadastroRenitencia.h"
#include "data/DaoApoio.h"
#include "forms/ComboLookup.h"
#include "foundation/Prompter.h"
#include "frames/Renitencia.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFItemMenuRenitenciaDiscador::TFItemMenuRenitenciaDiscador(QWidget *owner)
    : TFItemMenu(owner, QStringLiteral("Agendamento / Finalizador Automático"))
{
    rdbPadrao = new QRadioButton(QStringLiteral("Renitência Padrão"), pnlCorpo);
    rdbSkill = new QRadioButton(QStringLiteral("Renitência Skill"), pnlCorpo);
    // The button group makes the two choices exclusive. Only rdbPadrao's toggled signal is
    // connected, because switching either button changes rdbPadrao, which gives one reload per
    // switch.
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(rdbPadrao);
    grupo->addButton(rdbSkill);
    rdbPadrao->setChecked(true);
    cmbSkill = new QComboBox(pnlCorpo);
    cmbSkill->setMinimumWidth(240);
    LookupSkill = new TComboLookupDAO(cmbSkill, &Skills, QStringLiteral("skl_Desc"), QStringLiteral("id_Skill"));
    btnRemoverSkill = new QPushButton(QStringLiteral("Remover Ren. Skill"), pnlCorpo);

    pnlNovos = new TFRenitencia(QStringLiteral("Perfil Renitência - Novos / Novos Discados"), pnlCorpo);
    pnlAgendaGrupo = new TFRenitencia(QStringLiteral("Perfil Renitência - Agenda Grupo"), pnlCorpo);
    pnlAgendaIndividual = new TFRenitencia(QStringLiteral("Perfil Renitência - Agenda Individual"), pnlCorpo);

    btnAlterar = new QPushButton(QStringLiteral("Alterar Perfis Ren."), pnlCorpo);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), pnlCorpo);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pnlCorpo);

    auto *escolha = new QHBoxLayout;
    escolha->addWidget(rdbPadrao);
    escolha->addWidget(rdbSkill);
    escolha->addWidget(cmbSkill);
    escolha->addWidget(btnRemoverSkill);
    escolha->addStretch();
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btnAlterar);
    acoes->addWidget(btnGravar);
    acoes->addWidget(btnCancelar);
    acoes->addStretch();
    auto *layout = new QVBoxLayout(pnlCorpo);
    layout->addLayout(escolha);
    layout->addWidget(pnlNovos, 1);
    layout->addWidget(pnlAgendaGrupo, 1);
    layout->addWidget(pnlAgendaIndividual, 1);
    layout->addLayout(acoes);

    connect(rdbPadrao, &QRadioButton::toggled, this, [this] { Proteger([this] { Carregar(); }); });
    // Picking a skill while in skill mode reloads directly; in default mode it switches to skill
    // mode instead.
    connect(cmbSkill, &QComboBox::activated, this, [this] {
        if (rdbSkill->isChecked())
            Proteger([this] { Carregar(); });
        else
            rdbSkill->setChecked(true); // reloads through the toggle
    });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { setEdicao(true); });
    connect(btnGravar, &QPushButton::clicked, this, [this] { Gravar(); });
    // Cancelling leaves edit mode and reloads, which drops the profiles changed in the panels.
    connect(btnCancelar, &QPushButton::clicked, this, [this] {
        setEdicao(false);
        Proteger([this] { Carregar(); });
    });
    connect(btnRemoverSkill, &QPushButton::clicked, this, [this] { RemoverSkill(); });
    setEdicao(false);
}

TFItemMenuRenitenciaDiscador::~TFItemMenuRenitenciaDiscador() = default;

void TFItemMenuRenitenciaDiscador::EntrarItemMenu(bool PrimeiroAcesso)
{
    TFItemMenu::EntrarItemMenu(PrimeiroAcesso);
    // While editing, entering the menu item leaves the skill list and the panels untouched, so
    // unsaved choices survive.
    if (Edicao)
        return;
    Proteger([this] {
        // The chosen skill id is saved before the skill list is selected again and restored
        // afterwards, so the combo keeps the same skill across the refresh.
        const QString skill = LookupSkill->getIdValueDBLookupComboBox();
        Skills.Selecionar(0);
        LookupSkill->setKeyValueDBLookupComboBox(skill);
        Carregar();
    });
}

qint64 TFItemMenuRenitenciaDiscador::getIdSkill()
{
    // The default scope is 0. In skill mode an id that is not positive becomes -1; an empty combo,
    // for example, converts to 0 and so answers -1.
    if (rdbPadrao->isChecked())
        return 0;
    const qint64 id = LookupSkill->getIdValueDBLookupComboBox().toLongLong();
    return id > 0 ? id : -1;
}

void TFItemMenuRenitenciaDiscador::Carregar()
{
    const qint64 idSkill = getIdSkill();
    // The three profile ids are looked up inside one transaction on the retry DAO's connection.
    DaoApoio::EmTransacao(Renitencia.getDataModuleConexao(), QStringLiteral("TFItemMenuRenitenciaDiscador.Carregar"),
                          [&] {
                              const QList<QPair<TFRenitencia *, TRegTipoAgenda>> paineis{
                                  {pnlNovos, TRegTipoAgenda::taNovo},
                                  {pnlAgendaGrupo, TRegTipoAgenda::taAgendaGrupo},
                                  {pnlAgendaIndividual, TRegTipoAgenda::taAgendaIndividual}};
                              for (const auto &par : paineis)
                                  par.first->Carregar(idSkill < 0 ? -1
                                                                  : Renitencia.getIdPerfilRenitencia(par.second, idSkill));
                          });
    // The current mode is applied again, so the freshly loaded panels follow the edit state and
    // btnRemoverSkill follows the radio choice.
    setEdicao(Edicao);
}

void TFItemMenuRenitenciaDiscador::setEdicao(bool Valor)
{
    Edicao = Valor;
    for (TFRenitencia *painel : {pnlNovos, pnlAgendaGrupo, pnlAgendaIndividual})
        painel->setEdicao(Valor);
    rdbPadrao->setEnabled(!Valor);
    rdbSkill->setEnabled(!Valor);
    cmbSkill->setEnabled(!Valor);
    // Removal is offered only outside edit mode and only in skill mode.
    btnRemoverSkill->setEnabled(!Valor && rdbSkill->isChecked());
    btnAlterar->setEnabled(!Valor);
    btnGravar->setEnabled(Valor);
    btnCancelar->setEnabled(Valor);
}

void TFItemMenuRenitenciaDiscador::Gravar()
{
    const QString titulo = RenitenciaCampanha::TituloGravar;
    const qint64 idSkill = getIdSkill();
    // In skill mode with no valid skill nothing is saved and the screen stays in edit mode.
    if (idSkill < 0)
        return;
    TRetornoMsg retorno;
    const bool gravou = ExecutarProtegido(titulo, [&] {
        retorno = RenitenciaCampanha::Gravar(Renitencia, idSkill,
                                             {{TRegTipoAgenda::taNovo, pnlNovos->getIdPerfilRenitencia()},
                                              {TRegTipoAgenda::taAgendaGrupo, pnlAgendaGrupo->getIdPerfilRenitencia()},
                                              {TRegTipoAgenda::taAgendaIndividual,
                                               pnlAgendaIndividual->getIdPerfilRenitencia()}});
    });
    // If the protected call fails, or the result holds Resultado false (shown as a warning), the
    // screen stays in edit mode with the panels as they are.
    if (!gravou)
        return;
    if (!retorno.Resultado) {
        objPrompter().Aviso(retorno.Mensagem, titulo);
        return;
    }
    // Edit mode is left and the panels reloaded only after a successful save.
    setEdicao(false);
    Proteger([this] { Carregar(); });
}

void TFItemMenuRenitenciaDiscador::RemoverSkill()
{
    const qint64 idSkill = getIdSkill();
    // Nothing is removed while editing, in default mode (0) or with no valid skill (-1).
    if (Edicao || idSkill <= 0)
        return;
    const QString titulo = QStringLiteral("Remover Renitências Skill");
    if (!objPrompter().Pergunta(
            QStringLiteral("Confirma a remoção das renitências para o skill \"") + cmbSkill->currentText() + QStringLiteral("\"?"),
            titulo))
        return;
    ExecutarProtegido(titulo, [&] { Renitencia.Excluir(idSkill); });
    // The reload runs whether or not the deletion succeeded.
    Proteger([this] { Carregar(); });
}
