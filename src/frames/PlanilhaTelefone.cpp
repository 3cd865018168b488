/*
 * Lists the open lead's phones. A TTelefonesPlanilha owned here loads them and announces each new
 * phone through ItemAdicionado, which appends one item widget; its Alterado is passed on as this
 * frame's own. When the context has services, a timer refreshes every item's buttons twice a
 * second. Read-only mode is forwarded to the phones and disables "Novo Telefone".
 */
#include "frames/PlanilhaTelefone.h"

#include "app/AcaoProtegida.h"
#include "app/TelefonesPlanilha.h"
#include "forms/FNovoTelefonePlanilha.h"
#include "frames/PlanilhaTelefoneItem.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The agent's state reaches the console apart from the call events, so the
// buttons follow it on a short beat as well.
constexpr int IntervaloBotoesMs = 500;

} // namespace

TFPlanilhaTelefone::TFPlanilhaTelefone(const TContextoPlanilha &ctx, QWidget *parent) : QWidget(parent), FContexto(ctx)
{
    // The phones object is created before the connects but loads only in the Recarregar at the
    // end, so the first phones already reach AdicionarItem.
    FTelefones = new TTelefonesPlanilha(FContexto, this);
    layItens = new QVBoxLayout;
    btnNovoTelefone = new QPushButton(QStringLiteral("Novo Telefone"), this);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addLayout(layItens);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(btnNovoTelefone);
    rodape->addStretch();
    lay->addLayout(rodape);
    // The phones keep their height at the top of the list.
    lay->addStretch(1);

    connect(FTelefones, &TTelefonesPlanilha::ItemAdicionado, this, &TFPlanilhaTelefone::AdicionarItem);
    connect(FTelefones, &TTelefonesPlanilha::Alterado, this, &TFPlanilhaTelefone::Alterado);
    connect(btnNovoTelefone, &QPushButton::clicked, this, &TFPlanilhaTelefone::NovoTelefone);

    // Without services no timer runs, and the buttons change only through the phones' own events.
    if (FContexto.Servicos) {
        tmrBotoes = new QTimer(this);
        tmrBotoes->setInterval(IntervaloBotoesMs);
        connect(tmrBotoes, &QTimer::timeout, this, &TFPlanilhaTelefone::AtualizarBotoes);
        tmrBotoes->start();
    }
    Recarregar();
}

TFPlanilhaTelefone::~TFPlanilhaTelefone()
{
    // The item widgets go before the items they show.
    qDeleteAll(FItens);
    FItens.clear();
    // Deleted by hand, after the items, instead of being left to the QObject parent, which would
    // destroy it only after this destructor ends.
    delete FTelefones;
}

void TFPlanilhaTelefone::Recarregar()
{
    FTelefones->Recarregar();
}

bool TFPlanilhaTelefone::isExisteTelefoneLivre() const
{
    return FTelefones->isExisteTelefoneLivre();
}

bool TFPlanilhaTelefone::isExisteBotoesStatus() const
{
    return FTelefones->isExisteBotoesStatus();
}

void TFPlanilhaTelefone::setSomenteLeitura(bool Valor)
{
    FSomenteLeitura = Valor;
    FTelefones->setSomenteLeitura(Valor);
    btnNovoTelefone->setEnabled(!Valor);
}

void TFPlanilhaTelefone::AtualizarBotoes()
{
    FTelefones->AtualizarBotoes();
}

void TFPlanilhaTelefone::AdicionarItem(TTelefonePlanilha *Item)
{
    // Items are only ever appended, in the order the phones object announces them; none is removed
    // while the frame lives.
    auto *item = new TFPlanilhaTelefoneItem(Item, this);
    layItens->addWidget(item);
    FItens << item;
}

void TFPlanilhaTelefone::NovoTelefone()
{
    // Nothing is reloaded when the dialog returns false; otherwise the reload runs under
    // ExecutarProtegido.
    if (!TFNovoTelefonePlanilha::Executar(FContexto, this))
        return;
    ExecutarProtegido(QStringLiteral("Erro"), [this] { Recarregar(); });
}
