/*
 * Builds the filter group box of the import lists: a skill combo filled through a lookup DAO, a
 * days check box with a combo of day options, and, when asked, a pair of active/inactive radio
 * buttons. Every widget change goes through Alterado, which calls OnAlterado unless the skills are
 * being loaded. The list screen sets OnAlterado to reload its list on the current key, and loads
 * the skills on the screen's first visit, so MontarLista must run before the filter's changes have
 * any effect.
 */
#include "forms/FiltroImportacao.h"

#include "forms/ComboLookup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

TFFiltroImportacao::TFFiltroImportacao(const QString &TextoDias, const QList<int> &OpcoesDias, int DiasPadrao,
                                       bool ComAtividade, QWidget *parent)
    : QGroupBox(QStringLiteral("Filtros"), parent)
{
    cmbSkill = new QComboBox(this);
    cmbSkill->setObjectName(QStringLiteral("cmbSkill"));
    cmbSkill->setMinimumWidth(200);
    lkpSkill = new TComboLookupDAO(cmbSkill, &Skills, QStringLiteral("skl_Desc"), QStringLiteral("id_Skill"));
    connect(cmbSkill, &QComboBox::currentIndexChanged, this, [this] { Alterado(); });
    chkDias = new QCheckBox(TextoDias, this);
    chkDias->setChecked(true);
    cmbDias = new QComboBox(this);
    for (int dias : OpcoesDias)
        cmbDias->addItem(QString::number(dias) + QStringLiteral(" Dias"), dias);
    // indexOf gives -1 when DiasPadrao is not one of the options, and qMax then picks the first
    // item: options 30, 60 and 90 with a default of 45 select "30 Dias".
    cmbDias->setCurrentIndex(qMax(0, OpcoesDias.indexOf(DiasPadrao)));

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Skill"), this));
    layout->addWidget(cmbSkill);
    layout->addSpacing(20);
    layout->addWidget(chkDias);
    layout->addWidget(cmbDias);
    if (ComAtividade) {
        rdbAtivos = new QRadioButton(QStringLiteral("Exibir apenas Ativos"), this);
        rdbAtivos->setChecked(true);
        rdbInativos = new QRadioButton(QStringLiteral("Exibir apenas Inativos"), this);
        layout->addSpacing(20);
        layout->addWidget(rdbAtivos);
        layout->addWidget(rdbInativos);
        // Only rdbAtivos is connected: the two radios are auto-exclusive siblings, so any switch
        // between them toggles rdbAtivos and raises one change.
        connect(rdbAtivos, &QRadioButton::toggled, this, [this] { Alterado(); });
    }
    layout->addStretch();

    connect(chkDias, &QCheckBox::toggled, this, [this](bool marcado) {
        cmbDias->setEnabled(marcado);
        Alterado();
    });
    connect(cmbDias, &QComboBox::currentIndexChanged, this, [this] { Alterado(); });
}

void TFFiltroImportacao::CarregarSkills()
{
    // Carregando keeps the index changes caused by reloading the combo from reaching OnAlterado.
    Carregando = true;
    Skills.Selecionar(0);
    lkpSkill->setKeyValueDBLookupComboBox(QString());
    Carregando = false;
}

int TFFiltroImportacao::getIdSkill() const
{
    // With nothing selected the result is 0 rather than whatever the lookup holds.
    return cmbSkill->currentIndex() < 0 ? 0 : lkpSkill->getIdValueDBLookupComboBox().toInt();
}

bool TFFiltroImportacao::isDiasMarcado() const
{
    return chkDias->isChecked();
}

int TFFiltroImportacao::getDias() const
{
    return cmbDias->currentData().toInt();
}

bool TFFiltroImportacao::isAtivos() const
{
    // Without the activity choice rdbInativos is null, so the result is true.
    return !rdbInativos || !rdbInativos->isChecked();
}

void TFFiltroImportacao::Alterado()
{
    if (OnAlterado && !Carregando)
        OnAlterado();
}

TFItemMenuListaImportacao::TFItemMenuListaImportacao(QWidget *owner, const QString &Caption, const QString &TextoDias,
                                                     const QList<int> &OpcoesDias, int DiasPadrao, bool ComAtividade)
    : TFItemMenuCadastro(owner, Caption)
{
    Filtro = new TFFiltroImportacao(TextoDias, OpcoesDias, DiasPadrao, ComAtividade, pnlCorpo);
}

void TFItemMenuListaImportacao::MontarLista(TDefinicaoListaCadastro Definicao)
{
    Montar(std::move(Definicao), Filtro);
    // This is set only after Montar, so Lista exists when it runs. Until then, panel changes call
    // nothing. Each reload is run inside Proteger and keeps the list on its current key.
    Filtro->OnAlterado = [this] { Proteger([this] { Lista->Carregar(Lista->getChaveAtual()); }); };
}

void TFItemMenuListaImportacao::EntrarItemMenu(bool PrimeiroAcesso)
{
    // The skills are read before the base class handles the visit, and only on the first one.
    if (PrimeiroAcesso)
        Proteger([this] { Filtro->CarregarSkills(); });
    TFItemMenuCadastro::EntrarItemMenu(PrimeiroAcesso);
}
