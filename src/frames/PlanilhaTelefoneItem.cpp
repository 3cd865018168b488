/*
 * Draws one phone of the lead as a framed row: a badge, the number, sequence, event text and call
 * buttons, then counts, information and a grid of attendance-status buttons. All texts, visibility
 * and enabled states come from the TTelefonePlanilha shown, and the widget redraws each time that
 * item emits Alterado. Every button and menu action runs its item call through Executar, which
 * wraps it in ExecutarProtegido. The status buttons are rebuilt only when their captions change,
 * and each passes its list position to RegistrarStatus.
 */
#include "frames/PlanilhaTelefoneItem.h"

#include "app/AcaoProtegida.h"
#include "app/TelefonesPlanilha.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A round badge with a letter: the pictures of phones and attendance statuses.
QPixmap Emblema(const QColor &cor, const QString &letra)
{
    // A 20 by 20 transparent pixmap with an 18-pixel disc inset one pixel so the antialiased edge
    // is not clipped, and the letter centred in bold white 11-pixel type; an empty letter leaves a
    // plain disc, as on the status buttons.
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(cor);
    g.drawEllipse(1, 1, 18, 18);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setBold(true);
    f.setPixelSize(11);
    g.setFont(f);
    g.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, letra);
    return p;
}

// itNormal, and any value outside the listed cases, is grey.
QColor CorImagem(TImagemTelefone imagem)
{
    switch (imagem) {
    case TImagemTelefone::itErro:
        return QColor(0xC0, 0x39, 0x2B);
    case TImagemTelefone::itOk:
        return QColor(0x27, 0xAE, 0x60);
    case TImagemTelefone::itNovo:
        return QColor(0x29, 0x80, 0xB9);
    case TImagemTelefone::itNormal:
        break;
    }
    return QColor(0x7F, 0x8C, 0x8D);
}

// Decision-maker contact reuses the OK green, and registration error reuses the error red; any
// kind not listed is grey.
QColor CorStatus(TRegTipoStatusAtendimento tipo)
{
    switch (tipo) {
    case TRegTipoStatusAtendimento::tsaContatoDecisor:
        return CorImagem(TImagemTelefone::itOk);
    case TRegTipoStatusAtendimento::tsaErroCadastro:
        return CorImagem(TImagemTelefone::itErro);
    case TRegTipoStatusAtendimento::tsaDecisorAusente:
        return QColor(0xE6, 0x7E, 0x22);
    case TRegTipoStatusAtendimento::tsaFalhaAtendimento:
        return QColor(0x8E, 0x44, 0xAD);
    default:
        return CorImagem(TImagemTelefone::itNormal);
    }
}

// Every status button has this fixed height, and the columns are spaced this far apart.
constexpr int AlturaBotaoStatus = 33;
constexpr int EspacoBotoesStatus = 20;
// Status buttons per row: a long list wraps instead of widening the worksheet.
constexpr int BotoesStatusPorLinha = 3;

} // namespace

TFPlanilhaTelefoneItem::TFPlanilhaTelefoneItem(TTelefonePlanilha *Item, QWidget *parent) : QFrame(parent), FItem(Item)
{
    setFrameShape(QFrame::StyledPanel);

    lblImagem = new QLabel(this);
    lblTelefone = new QLabel(this);
    QFont negrito = lblTelefone->font();
    negrito.setBold(true);
    lblTelefone->setFont(negrito);
    lblSequencia = new QLabel(this);
    lblContagens = new QLabel(this);
    lblInformacao = new QLabel(this);
    lblEvento = new QLabel(this);
    // Shares the bold font copied from lblTelefone.
    lblEvento->setFont(negrito);

    btnLigar = new QPushButton(QStringLiteral("Ligar"), this);
    btnDesligar = new QPushButton(QStringLiteral("Desligar"), this);
    btnOpcoes = new QToolButton(this);
    btnOpcoes->setText(QStringLiteral("..."));
    // InstantPopup opens the menu on any click; the button has no separate action of its own.
    btnOpcoes->setPopupMode(QToolButton::InstantPopup);

    auto *menu = new QMenu(btnOpcoes);
    actMarcarPrioridade = menu->addAction(QStringLiteral("Marcar Prioridade"));
    actRemoverPrioridade = menu->addAction(QStringLiteral("Remover Prioridade"));
    actHabilitarTelefone = menu->addAction(QStringLiteral("Habilitar Telefone"));
    actErroCadastro = menu->addAction(QStringLiteral("Erro de Cadastro"));
    actCarregarStatus = menu->addAction(QStringLiteral("Carregar Status Atendimento"));
    btnOpcoes->setMenu(menu);

    auto *linha1 = new QHBoxLayout;
    linha1->addWidget(lblImagem);
    linha1->addWidget(lblTelefone);
    linha1->addWidget(lblSequencia);
    linha1->addStretch();
    linha1->addWidget(lblEvento);
    linha1->addWidget(btnLigar);
    linha1->addWidget(btnDesligar);
    linha1->addWidget(btnOpcoes);

    layBotoesStatus = new QGridLayout;
    layBotoesStatus->setHorizontalSpacing(EspacoBotoesStatus);

    auto *lay = new QVBoxLayout(this);
    lay->addLayout(linha1);
    lay->addWidget(lblContagens);
    lay->addWidget(lblInformacao);
    lay->addLayout(layBotoesStatus);

    connect(btnLigar, &QPushButton::clicked, this, [this] { Executar([this] { FItem->Ligar(); }); });
    connect(btnDesligar, &QPushButton::clicked, this, [this] { Executar([this] { FItem->Desligar(); }); });
    connect(actMarcarPrioridade, &QAction::triggered, this, [this] { Executar([this] { FItem->MarcarPrioridade(); }); });
    connect(actRemoverPrioridade, &QAction::triggered, this, [this] { Executar([this] { FItem->MarcarPrioridade(); }); });
    connect(actHabilitarTelefone, &QAction::triggered, this,
            [this] { Executar([this] { FItem->HabilitarTelefone(); }); });
    connect(actErroCadastro, &QAction::triggered, this, [this] { Executar([this] { FItem->ErroCadastro(); }); });
    connect(actCarregarStatus, &QAction::triggered, this,
            [this] { Executar([this] { FItem->CarregarStatusAtendimento(); }); });
    // Connected before the first Atualizar, so any later change of the item redraws the whole row.
    connect(FItem, &TTelefonePlanilha::Alterado, this, &TFPlanilhaTelefoneItem::Atualizar);

    Atualizar();
}

template <typename F>
void TFPlanilhaTelefoneItem::Executar(F acao)
{
    ExecutarProtegido(QStringLiteral("Erro"), acao);
}

void TFPlanilhaTelefoneItem::Atualizar()
{
    const TTextosTelefone t = FItem->getTextos();
    // C marks a mobile and F a fixed line, on a disc coloured by the item's image state.
    lblImagem->setPixmap(Emblema(CorImagem(t.Imagem), t.Movel ? QStringLiteral("C") : QStringLiteral("F")));
    lblImagem->setToolTip(t.Movel ? QStringLiteral("Celular") : QStringLiteral("Fixo"));
    lblTelefone->setText(t.Telefone);
    lblSequencia->setText(t.Sequencia);
    lblContagens->setText(t.Contagens);
    lblInformacao->setText(t.Informacao);
    lblInformacao->setVisible(!t.Informacao.isEmpty());
    lblEvento->setText(FItem->getTextoEvento());

    // Desligar only shows or hides; its enabled state is never set here.
    const TEstadoBotoesTelefone e = FItem->getEstadoBotoes();
    btnLigar->setVisible(e.LigarVisivel);
    btnLigar->setEnabled(e.LigarHabilitado);
    btnDesligar->setVisible(e.DesligarVisivel);
    btnOpcoes->setEnabled(e.OpcoesHabilitado);
    AtualizarMenu();
    RecriarBotoesStatus();
}

void TFPlanilhaTelefoneItem::AtualizarMenu()
{
    const TMenuTelefone m = FItem->getMenu();
    actMarcarPrioridade->setVisible(m.MarcarPrioridadeVisivel);
    actRemoverPrioridade->setVisible(m.RemoverPrioridadeVisivel);
    actMarcarPrioridade->setEnabled(m.PrioridadeHabilitada);
    actRemoverPrioridade->setEnabled(m.PrioridadeHabilitada);
    actHabilitarTelefone->setEnabled(m.HabilitarTelefone);
    actErroCadastro->setEnabled(m.ErroCadastro);
    actCarregarStatus->setEnabled(m.CarregarStatusAtendimento);
}

void TFPlanilhaTelefoneItem::RecriarBotoesStatus()
{
    const QList<TBitBtnStaFone> &botoes = FItem->getBotoesStatus();
    // Captions are compared position by position. The same three captions keep the existing
    // buttons, while a different count or any changed caption deletes them all and rebuilds the
    // grid.
    bool iguais = botoes.size() == FBotoesStatus.size();
    for (int i = 0; iguais && i < botoes.size(); ++i)
        iguais = FBotoesStatus.at(i)->text() == botoes.at(i).Caption;
    if (iguais)
        return;

    qDeleteAll(FBotoesStatus);
    FBotoesStatus.clear();
    for (int i = 0; i < botoes.size(); ++i) {
        const TBitBtnStaFone &b = botoes.at(i);
        auto *btn = new QPushButton(QIcon(Emblema(CorStatus(b.idTipoStatusAtendimento), QString())), b.Caption, this);
        btn->setFixedHeight(AlturaBotaoStatus);
        // The captured index is the button's position in getBotoesStatus, which stays valid
        // because the buttons are rebuilt whenever that list's captions change.
        connect(btn, &QPushButton::clicked, this, [this, i] { Executar([this, i] { FItem->RegistrarStatus(i); }); });
        // With three per row, index 4 goes to row 1, column 1, so a long list grows downwards.
        layBotoesStatus->addWidget(btn, i / BotoesStatusPorLinha, i % BotoesStatusPorLinha);
        FBotoesStatus << btn;
    }
}
