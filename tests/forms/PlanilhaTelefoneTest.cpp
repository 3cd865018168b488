/*
 * Tests the worksheet's phone list (TFPlanilhaTelefone) and its items against the fixture's
 * console object. The tests set its Status and call its Atendendo, then read the dials, hang-ups
 * and event subscriptions it records. The items switch buttons with the call state, and a status
 * button writes the chosen status to the call's link record. The list holds its console
 * subscription for as long as it lives.
 */
#include "support/TelefonesPlanilhaTeste.h"

#include "frames/PlanilhaTelefone.h"
#include "frames/PlanilhaTelefoneItem.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

using PlanilhaTelefoneTest = TTesteTelefonesPlanilha;

// Linear search by phone id; returns null when no item has that phone.
TFPlanilhaTelefoneItem *itemDe(const TFPlanilhaTelefone &lista, qint64 idTelefone)
{
    for (TFPlanilhaTelefoneItem *item : lista.getItens())
        if (item->getItem()->getDados().id_Telefone == idTelefone)
            return item;
    return nullptr;
}

TEST_F(PlanilhaTelefoneTest, ItemsFollowTheCallAndTheirStatusButtonsRecordTheStatus)
{
    // The id of the new status is used below to find its button on the answered phone's item.
    const int ausente = novoStatus(unico(QStringLiteral("AUSENTE")), TRegTipoStatusAtendimento::tsaDecisorAusente);
    const qint64 a = primeiroTelefone();
    const qint64 b = novoTelefone(QStringLiteral("987656666"), 5);
    TFPlanilhaTelefone lista(contexto(&console));
    QSignalSpy alterado(&lista, &TFPlanilhaTelefone::Alterado);
    ASSERT_EQ(lista.getItens().size(), 2);
    TFPlanilhaTelefoneItem *itemA = itemDe(lista, a);
    TFPlanilhaTelefoneItem *itemB = itemDe(lista, b);
    ASSERT_TRUE(itemA && itemB);
    // With no call, the dial button shows and the hang-up button is hidden.
    EXPECT_FALSE(itemA->getBtnLigar()->isHidden());
    EXPECT_TRUE(itemA->getBtnDesligar()->isHidden());
    EXPECT_TRUE(itemA->getBtnOpcoes()->isEnabled());

    console.Status = TStatusUsuarioOperador::suoFalando;
    const qint64 chamada = ligacaoAtendida(a);
    // Once the console reports phone a as answered, a swaps to hang-up. Phone b keeps its dial
    // button but disabled, and only a gets status buttons.
    console.Atendendo(a, atendimento(chamada));
    EXPECT_TRUE(itemA->getBtnLigar()->isHidden());
    EXPECT_FALSE(itemA->getBtnDesligar()->isHidden());
    EXPECT_FALSE(itemB->getBtnLigar()->isHidden());
    EXPECT_FALSE(itemB->getBtnLigar()->isEnabled());
    EXPECT_TRUE(lista.isExisteBotoesStatus());
    EXPECT_TRUE(itemB->getBotoesStatus().isEmpty());

    itemA->getBtnDesligar()->click();
    EXPECT_EQ(console.Desligamentos, 1);

    // Clerical status with refreshed buttons enables b's dial. While a's status buttons are still
    // shown, that click dials nothing and raises one message; once the status is recorded, the
    // same click dials b.
    console.Status = TStatusUsuarioOperador::suoClerical;
    lista.AtualizarBotoes();
    EXPECT_TRUE(itemB->getBtnLigar()->isEnabled());
    itemB->getBtnLigar()->click();
    EXPECT_TRUE(console.Discagens.isEmpty());
    EXPECT_EQ(prompter.mensagens.size(), 1);

    const int i = indiceBotao(*itemA->getItem(), ausente);
    ASSERT_GE(i, 0);
    QPushButton *botao = itemA->getBotoesStatus().at(i);
    EXPECT_EQ(botao->height(), 33);
    const int antes = int(alterado.count());
    // Choosing the status clears a's buttons, emits Alterado and writes the status to the call's
    // link record.
    botao->click();
    EXPECT_TRUE(itemA->getBotoesStatus().isEmpty());
    EXPECT_FALSE(lista.isExisteBotoesStatus());
    EXPECT_GT(alterado.count(), antes);
    TDaoLigacaoDerivacao link(dm.get());
    ASSERT_EQ(link.Selecionar(QString::number(chamada)), 1);
    EXPECT_EQ(link.id_StatusAtendimento, ausente);

    itemB->getBtnLigar()->click();
    ASSERT_EQ(console.Discagens.size(), 1);
    EXPECT_EQ(console.Discagens.at(0).second, b);
}

TEST_F(PlanilhaTelefoneTest, ReadOnlyListAndItsSubscriptions)
{
    {
        TFPlanilhaTelefone lista(contexto(&console));
        EXPECT_EQ(console.Eventos.size(), 1);
        // Read-only mode disables adding a phone and each item's dial and options buttons.
        lista.setSomenteLeitura(true);
        ASSERT_EQ(lista.getItens().size(), 1);
        EXPECT_FALSE(lista.getBtnNovoTelefone()->isEnabled());
        EXPECT_FALSE(lista.getItens().at(0)->getBtnLigar()->isEnabled());
        EXPECT_FALSE(lista.getItens().at(0)->getBtnOpcoes()->isEnabled());
    }
    EXPECT_TRUE(console.Eventos.isEmpty());
}

} // namespace
