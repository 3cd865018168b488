/*
 * Tests TTelefonesPlanilha, the list of a lead's phones, and its TTelefonePlanilha items against
 * the database fixture TTesteTelefonesPlanilha with its fake console and prompter. Each test
 * writes phone rows with novoTelefone and alterar, then calls Recarregar to build items. It then
 * checks their texts, pictures, menus and button states. Console events (Discando, Ringando,
 * Atendendo, Fim) drive each item's event text and status buttons. RegistrarStatus writes the
 * chosen status to the call link and re-reads the phone. Rows must be changed before Recarregar,
 * or the item re-read with Reler, for the list to see them.
 */
#include "support/TelefonesPlanilhaTeste.h"

#include "app/TelefonesPlanilha.h"
#include "data/calls/DaoLigacaoDerivacao.h"
#include "data/leads/DaoRTelefonePlanilha.h"
#include "data/tabulation/DaoStatusAtendimento.h"

#include <QSignalSpy>

namespace {

using TS = TStatusUsuarioOperador;
using TI = TImagemTelefone;

using TelefonesPlanilhaTest = TTesteTelefonesPlanilha;

// --- what each phone shows --------------------------------------------------------

TEST_F(TelefonesPlanilhaTest, TextsPictureAndMenuFollowTheRow)
{
    // A catalogue status of the contact-with-decider kind under a unique name; the last phone gets
    // it and is expected to show itOk with no information text.
    const int contato = novoStatus(unico(QStringLiteral("FALOU")), TRegTipoStatusAtendimento::tsaContatoDecisor);
    // One phone: its number, an SQL assignment fragment applied to its lead-phone row, and the
    // texts and menu state expected from it.
    struct Caso
    {
        const char *numero;
        const char *atribuicoes;   // applied to the lead phone
        const char *informacao;
        TI imagem;
        bool movel;
        bool prioridadeMarcada;    // "Remover Prioridade" shown instead of "Marcar"
        bool livre;                // priority and "Erro de Cadastro" enabled, "Habilitar" not
    };
    // Built at run time because the status id is known only after the insert; contatoSql holds the
    // UTF-8 bytes whose pointer casos keeps, so it must outlive the table.
    const QString comContato = QStringLiteral("ptel_Novo = 'N', id_StatusAtendimento = %1").arg(contato);
    const QByteArray contatoSql = comContato.toUtf8();
    const Caso casos[] = {
        {"987650001", "ptel_Novo = 'N'", "", TI::itNormal, true, false, true},
        {"33330002", "ptel_Novo = 'N'", "", TI::itNormal, false, false, true},
        {"987650003", "ptel_Prioridade = 'S'", "Incluído Manual, Com Prioridade", TI::itOk, true, true, true},
        {"987650004", "", "Incluído Manual", TI::itNovo, true, false, true},
        {"987650005", "id_StatusTelefone = 4", "Incluído Manual, Erro de Cadastro", TI::itErro, true, false, false},
        {"987650006", "ptel_Novo = 'N', id_StatusTelefone = 2, ptel_Prioridade = 'S'", "Tentativas Excedidas",
         TI::itErro, true, true, false},
        {"987650007", contatoSql.constData(), "", TI::itOk, true, false, true},
    };
    // The lead's own phone goes last; a phone the import set aside is never shown.
    alterar(idTelefonePlanilha(primeiroTelefone()), QStringLiteral("ptel_Sequencia = 99"));
    // Inserted at sequence 50 and then given status 10; the list is expected to leave it out, so
    // getItemPorTelefone returns null.
    const qint64 importado = novoTelefone(QStringLiteral("987650099"), 50);
    alterar(idTelefonePlanilha(importado), QStringLiteral("id_StatusTelefone = 10"));
    // Sequences run 1 to 7 in table order, which is why item i is expected to show "Seq. i+1"; the
    // lead's own phone at 99 sorts after them.
    int seq = 0;
    for (const Caso &c : casos) {
        const qint64 idTel = novoTelefone(QString::fromLatin1(c.numero), ++seq);
        // An empty fragment leaves the row as inserted (new, no priority), which the table expects
        // to show as "Incluído Manual" with itNovo.
        if (*c.atribuicoes)
            alterar(idTelefonePlanilha(idTel), QString::fromUtf8(c.atribuicoes));
    }

    // No console here, so only the row data shapes texts and menus.
    TTelefonesPlanilha lista(contexto(nullptr));
    lista.Recarregar();
    // The seven cases plus the lead's own phone; the set-aside phone is not counted.
    ASSERT_EQ(lista.getQtdeItens(), int(std::size(casos)) + 1);
    EXPECT_EQ(lista.getItemPorTelefone(importado), nullptr);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const Caso &c = casos[i];
        SCOPED_TRACE(c.numero);
        const TTelefonePlanilha *item = lista.getItem(i);
        const TTextosTelefone t = item->getTextos();
        // Only the last four digits are compared, because the shown number is a formatted text
        // rather than the raw digits.
        EXPECT_TRUE(t.Telefone.endsWith(QString::fromLatin1(c.numero).right(4))) << t.Telefone.toStdString();
        EXPECT_EQ(t.Sequencia, QStringLiteral("Seq. %1").arg(i + 1));
        EXPECT_EQ(t.Informacao, QString::fromUtf8(c.informacao));
        EXPECT_EQ(t.Imagem, c.imagem);
        EXPECT_EQ(t.Movel, c.movel);
        const TMenuTelefone m = item->getMenu();
        EXPECT_EQ(m.RemoverPrioridadeVisivel, c.prioridadeMarcada);
        // Exactly one of "Marcar" and "Remover Prioridade" is visible at a time.
        EXPECT_NE(m.MarcarPrioridadeVisivel, m.RemoverPrioridadeVisivel);
        EXPECT_EQ(m.PrioridadeHabilitada, c.livre);
        EXPECT_EQ(m.ErroCadastro, c.livre);
        EXPECT_EQ(m.HabilitarTelefone, !c.livre);
        EXPECT_TRUE(m.CarregarStatusAtendimento);
    }
    // At least one case is free, so the list as a whole has a free phone.
    EXPECT_TRUE(lista.isExisteTelefoneLivre());
}

TEST_F(TelefonesPlanilhaTest, CountsOfAttendanceKindsAndFreePhones)
{
    const qint64 idTP = idTelefonePlanilha(primeiroTelefone());
    // Each row gives (phone, kind, count); the expected text lists kinds 1 to 3 with their counts,
    // and the fourth kind's count of 7 does not appear.
    executar(*dm, QStringLiteral("INSERT INTO <%CAMP>.Qtde_TipoStatusAtendimento VALUES (%1, 1, 2), (%1, 2, 1),"
                                 " (%1, 3, 4), (%1, 4, 7)")
                      .arg(idTP));
    TTelefonesPlanilha lista(contexto(nullptr));
    lista.Recarregar();
    ASSERT_EQ(lista.getQtdeItens(), 1);
    EXPECT_EQ(lista.getItem(0)->getTextos().Contagens, QStringLiteral("Contato: 2 / Ausente: 1 / Falha Atendimento.: 4"));

    // Changing the status and calling Reler on the item is enough for the list's free-phone check
    // to turn false, without Recarregar.
    alterar(idTP, QStringLiteral("id_StatusTelefone = 3"));
    lista.getItem(0)->Reler();
    EXPECT_FALSE(lista.isExisteTelefoneLivre());
}

TEST_F(TelefonesPlanilhaTest, MenuActionsChangeThePhoneAndRereadIt)
{
    TTelefonesPlanilha lista(contexto(&console));
    lista.Recarregar();
    ASSERT_EQ(lista.getQtdeItens(), 1);
    TTelefonePlanilha *item = lista.getItem(0);
    QSignalSpy alterado(&lista, &TTelefonesPlanilha::Alterado);

    struct Passo
    {
        const char *acao;
        std::function<void()> executar;
        TRegStatusTelefone status;
        bool prioridade;
    };
    // MarcarPrioridade toggles: the same call marks, removes and marks again. ErroCadastro clears
    // the priority as well. HabilitarTelefone returns the phone to stLivre with the priority still
    // cleared.
    const Passo passos[] = {
        {"marcar prioridade", [&] { item->MarcarPrioridade(); }, TRegStatusTelefone::stLivre, true},
        {"remover prioridade", [&] { item->MarcarPrioridade(); }, TRegStatusTelefone::stLivre, false},
        {"marcar de novo", [&] { item->MarcarPrioridade(); }, TRegStatusTelefone::stLivre, true},
        {"erro de cadastro tira a prioridade", [&] { item->ErroCadastro(); }, TRegStatusTelefone::stErroCadastro, false},
        {"habilitar", [&] { item->HabilitarTelefone(); }, TRegStatusTelefone::stLivre, false},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.acao);
        const int antes = int(alterado.count());
        p.executar();
        EXPECT_EQ(item->getDados().id_StatusTelefone, p.status);
        EXPECT_EQ(item->getDados().ptel_Prioridade, p.prioridade);
        // A fresh DAO read confirms each action reached the database row, not only the item's
        // cached data.
        TDaoRTelefonePlanilha gravado(dm.get());
        ASSERT_EQ(gravado.Selecionar(QString::number(item->getDados().id_TelefonePlanilha), {}, {}, false), 1);
        EXPECT_EQ(gravado.id_StatusTelefone, p.status);
        EXPECT_EQ(gravado.ptel_Prioridade, p.prioridade);
        // Every action emits Alterado at least once.
        EXPECT_GT(alterado.count(), antes);
    }
}

// --- buttons and the console ------------------------------------------------------

TEST_F(TelefonesPlanilhaTest, DialButtonsFollowTheConsoleAndTheEventPhone)
{
    const qint64 a = primeiroTelefone();
    const qint64 b = novoTelefone(QStringLiteral("987651111"), 5);
    // One console situation: whether a console exists, its operator status, the phone an event
    // names, read-only mode, and the expected buttons of phones a and b.
    struct Caso
    {
        const char *nome;
        bool comConsole;
        TS status;
        qint64 telefoneEvento;   // 0: no event yet
        bool somenteLeitura;
        // for phone a
        bool ligarVisivel, ligarHabilitado, desligarVisivel, opcoes;
        // for phone b
        bool bLigarVisivel, bLigarHabilitado, bOpcoes;
    };
    // While a is dialled or talking, a shows hang-up and b's dial is visible but disabled. Ringing
    // on b disables both. Read-only or no console keeps dial visible but disabled with options
    // off.
    const Caso casos[] = {
        {"free, no call", true, TS::suoLivre, 0, false, true, true, false, true, true, true, true},
        {"dialling a", true, TS::suoDiscandoAvulsa, a, false, false, false, true, false, true, false, false},
        {"talking on a", true, TS::suoFalando, a, false, false, false, true, false, true, false, false},
        {"ringing on b", true, TS::suoChamando, b, false, true, false, false, false, false, false, false},
        {"after the call on a", true, TS::suoClerical, a, false, true, true, false, true, true, true, true},
        {"read-only", true, TS::suoLivre, 0, true, true, false, false, false, true, false, false},
        {"no console", false, TS::suoFalando, 0, false, true, false, false, false, true, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Fresh fake services per case, with the status set before the list is built; the "no
        // console" case passes nullptr instead.
        TServicosPlanilhaFalsos servicos;
        servicos.Status = c.status;
        TTelefonesPlanilha lista(contexto(c.comConsole ? &servicos : nullptr));
        lista.Recarregar();
        lista.setSomenteLeitura(c.somenteLeitura);
        // The event fires after the reload and the read-only flag, so the items see it; 0 means no
        // event at all.
        if (c.telefoneEvento)
            servicos.Discando(c.telefoneEvento);
        const TEstadoBotoesTelefone ea = lista.getItemPorTelefone(a)->getEstadoBotoes();
        EXPECT_EQ(ea.LigarVisivel, c.ligarVisivel);
        EXPECT_EQ(ea.LigarHabilitado, c.ligarHabilitado);
        EXPECT_EQ(ea.DesligarVisivel, c.desligarVisivel);
        EXPECT_EQ(ea.OpcoesHabilitado, c.opcoes);
        const TEstadoBotoesTelefone eb = lista.getItemPorTelefone(b)->getEstadoBotoes();
        EXPECT_EQ(eb.LigarVisivel, c.bLigarVisivel);
        EXPECT_EQ(eb.LigarHabilitado, c.bLigarHabilitado);
        // For b, hang-up is expected visible exactly when dial is not.
        EXPECT_EQ(eb.DesligarVisivel, !c.bLigarVisivel);
        EXPECT_EQ(eb.OpcoesHabilitado, c.bOpcoes);
    }
}

// Steps share one list and one console, so each step's expectations depend on the steps before it
// and their order matters.
TEST_F(TelefonesPlanilhaTest, EventLineOnItsOwnPhoneAndOnAnother)
{
    const qint64 a = primeiroTelefone();
    const qint64 b = novoTelefone(QStringLiteral("987652222"), 5);
    novoStatus(unico(QStringLiteral("AUSENTE")), TRegTipoStatusAtendimento::tsaDecisorAusente);
    TTelefonesPlanilha lista(contexto(&console));
    lista.Recarregar();
    TTelefonePlanilha *itemA = lista.getItemPorTelefone(a);
    TTelefonePlanilha *itemB = lista.getItemPorTelefone(b);
    // A call record answered on a; its id also feeds the answer on b, since only the event phone
    // matters here.
    const qint64 chamadaA = ligacaoAtendida(a);

    struct Passo
    {
        const char *evento;
        std::function<void()> disparar;
        const char *textoA;
        const char *textoB;
        bool botoesA;
        bool botoesB;
    };
    // Answering shows status buttons, and they stay through the end of the call until a status is
    // set. They move from a to b only when b is answered. An end naming phone 0 clears both event
    // texts but leaves b's buttons.
    const Passo passos[] = {
        {"dial a", [&] { console.Discando(a); }, "Discando", "", false, false},
        {"ring", [&] { console.Ringando(); }, "Chamando", "", false, false},
        {"answer a", [&] { console.Atendendo(a, atendimento(chamadaA)); }, "Atendimento", "", true, false},
        {"end a answered", [&] { console.Fim(a, 1, QStringLiteral("Atendimento")); }, "Fim do Atendimento", "", true,
         false},
        {"end a busy", [&] { console.Fim(a, 5, QStringLiteral("Ocupado")); }, "Ocupado", "", true, false},
        {"dial b", [&] { console.Discando(b); }, "", "Discando", true, false},
        {"ring b", [&] { console.Ringando(); }, "", "Chamando", true, false},
        {"answer b", [&] { console.Atendendo(b, atendimento(chamadaA)); }, "", "Atendimento", false, true},
        {"end of an unknown call", [&] { console.Fim(0, 35, QStringLiteral("Retorno Desconhecido")); }, "", "", false,
         true},
    };
    for (const Passo &p : passos) {
        SCOPED_TRACE(p.evento);
        p.disparar();
        EXPECT_EQ(itemA->getTextoEvento(), QString::fromUtf8(p.textoA));
        EXPECT_EQ(itemB->getTextoEvento(), QString::fromUtf8(p.textoB));
        EXPECT_EQ(itemA->isExisteBotoesStatus(), p.botoesA);
        EXPECT_EQ(itemB->isExisteBotoesStatus(), p.botoesB);
        // The list reports status buttons whenever any of its items has them.
        EXPECT_EQ(lista.isExisteBotoesStatus(), p.botoesA || p.botoesB);
    }
}

TEST_F(TelefonesPlanilhaTest, StatusButtonsOnAnswerRecordTheStatusOfTheCall)
{
    // Three catalogue statuses: a failure, an absent-decider one created with both extra flags
    // set, and an inactive one (third argument false) that must not be offered.
    const int falha = novoStatus(unico(QStringLiteral("FALHA")), TRegTipoStatusAtendimento::tsaFalhaAtendimento);
    const QString desc = unico(QStringLiteral("DECISOR NAO ESTA"));
    const int ausente = novoStatus(desc, TRegTipoStatusAtendimento::tsaDecisorAusente, true, true);
    const int inativo = novoStatus(unico(QStringLiteral("INATIVO")), TRegTipoStatusAtendimento::tsaFalhaAtendimento, false);
    const qint64 a = primeiroTelefone();
    const qint64 b = novoTelefone(QStringLiteral("987653333"), 5);
    TTelefonesPlanilha lista(contexto(&console));
    lista.Recarregar();
    TTelefonePlanilha *itemA = lista.getItemPorTelefone(a);
    QSignalSpy alterado(&lista, &TTelefonesPlanilha::Alterado);

    const qint64 chamada = ligacaoAtendida(a);
    console.Atendendo(a, atendimento(chamada));
    EXPECT_GE(alterado.count(), 1);
    // indiceBotao gives -1 when the item offers no button for that status.
    const int iAusente = indiceBotao(*itemA, ausente);
    ASSERT_GE(iAusente, 0);
    EXPECT_LT(indiceBotao(*itemA, falha), iAusente) << "in catalogue order";
    EXPECT_EQ(indiceBotao(*itemA, inativo), -1);
    // Status id 1 never appears among the buttons.
    EXPECT_EQ(indiceBotao(*itemA, 1), -1) << "system statuses are never offered";
    const TBitBtnStaFone botao = itemA->getBotoesStatus().at(iAusente);
    EXPECT_EQ(botao.idLigacao, chamada);
    // The description starts with the 16 characters "DECISOR NAO ESTA", which the caption shows as
    // "Decisor Nao Esta"; mid(16) keeps the unique suffix as written.
    EXPECT_EQ(botao.Caption, QStringLiteral("Decisor Nao Esta") + desc.mid(16));
    EXPECT_TRUE(botao.PriorizarTelefone);

    // No other phone is dialled before the answered one gets its status.
    EXPECT_FALSE(lista.getItemPorTelefone(b)->Ligar());
    EXPECT_TRUE(console.Discagens.isEmpty());
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens.at(0).texto,
              QStringLiteral("Preencha o Status do Atendimento da ligação anterior antes de prosseguir."));
    EXPECT_EQ(prompter.mensagens.at(0).titulo, QStringLiteral("Ligar"));

    // Registering the status clears the buttons and writes the status id to the call's link row.
    // It re-reads the phone, so the absent-decider count becomes 1 and the priority flag of this
    // status is applied.
    itemA->RegistrarStatus(iAusente);
    EXPECT_FALSE(lista.isExisteBotoesStatus());
    TDaoLigacaoDerivacao link(dm.get());
    ASSERT_EQ(link.Selecionar(QString::number(chamada)), 1);
    EXPECT_EQ(link.id_StatusAtendimento, ausente);
    EXPECT_EQ(itemA->getDados().QTDE_DECISORAUSENTE, 1) << "the phone was read again";
    EXPECT_TRUE(itemA->getDados().ptel_Prioridade);
    EXPECT_TRUE(itemA->getTextos().Informacao.endsWith(QStringLiteral("Com Prioridade")));

    // Once the status is set, b dials, and the console records the pair (worksheet id, phone id).
    EXPECT_TRUE(lista.getItemPorTelefone(b)->Ligar());
    ASSERT_EQ(console.Discagens.size(), 1);
    EXPECT_EQ(console.Discagens.at(0), qMakePair(idPlanilha, b));
}

TEST_F(TelefonesPlanilhaTest, WrongNumberStatusFromTheReloadedButtonsClosesThePhone)
{
    const int erro = novoStatus(unico(QStringLiteral("NUMERO ERRADO")), TRegTipoStatusAtendimento::tsaErroCadastro);
    TTelefonesPlanilha lista(contexto(&console));
    lista.Recarregar();
    TTelefonePlanilha *item = lista.getItem(0);
    // Buttons loaded on demand, with no call behind them, carry idLigacao -1.
    item->CarregarStatusAtendimento();
    const int i = indiceBotao(*item, erro);
    ASSERT_GE(i, 0);
    EXPECT_EQ(item->getBotoesStatus().at(i).idLigacao, -1);

    // A status of the registration-error kind closes the phone itself: status stErroCadastro,
    // itErro picture, no free phone left and no buttons.
    item->RegistrarStatus(i);
    EXPECT_EQ(item->getDados().id_StatusTelefone, TRegStatusTelefone::stErroCadastro);
    EXPECT_EQ(item->getTextos().Imagem, TI::itErro);
    EXPECT_FALSE(lista.isExisteTelefoneLivre());
    EXPECT_FALSE(item->isExisteBotoesStatus());
}

TEST_F(TelefonesPlanilhaTest, DialRefusalAndHangUpGoThroughTheConsole)
{
    TTelefonesPlanilha lista(contexto(&console));
    lista.Recarregar();
    TTelefonePlanilha *item = lista.getItem(0);
    // The console refuses the dial with a reason; Ligar returns false after one attempt, and the
    // prompter shows the reason verbatim under "Ligar".
    console.RespostaDiscar.setFalse(QStringLiteral("Restrição: Cliente pediu"));
    EXPECT_FALSE(item->Ligar());
    ASSERT_EQ(console.Discagens.size(), 1);
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens.at(0).texto, QStringLiteral("Restrição: Cliente pediu"));
    EXPECT_EQ(prompter.mensagens.at(0).titulo, QStringLiteral("Ligar"));

    // Hanging up goes straight to the console, counted once.
    item->Desligar();
    EXPECT_EQ(console.Desligamentos, 1);
}

// --- the list ---------------------------------------------------------------------

TEST_F(TelefonesPlanilhaTest, ReloadKeepsTheItemsShownAndAddsNewPhones)
{
    const qint64 a = primeiroTelefone();
    TTelefonesPlanilha lista(contexto(&console));
    // ItemAdicionado fires once per phone new to the list, so repeated reloads must not raise it
    // again for phones already shown.
    QSignalSpy adicionados(&lista, &TTelefonesPlanilha::ItemAdicionado);
    lista.Recarregar();
    ASSERT_EQ(lista.getQtdeItens(), 1);
    TTelefonePlanilha *itemA = lista.getItem(0);
    // An answer on a with no call record (-1) marks the item, so a later reload can show whether
    // the same object survived.
    console.Atendendo(a, atendimento(-1));
    ASSERT_EQ(itemA->getTextoEvento(), QStringLiteral("Atendimento"));

    const qint64 b = novoTelefone(QStringLiteral("987654444"), 5);
    // The reload keeps the existing item object and its event text, appends b, and subscribes only
    // the new phone to the console.
    lista.Recarregar();
    ASSERT_EQ(lista.getQtdeItens(), 2);
    EXPECT_EQ(lista.getItem(0), itemA);
    EXPECT_EQ(itemA->getTextoEvento(), QStringLiteral("Atendimento")) << "the item shown is the same";
    EXPECT_EQ(lista.getItem(1)->getDados().id_Telefone, b);
    EXPECT_EQ(adicionados.count(), 2);
    EXPECT_EQ(console.Eventos.size(), 2) << "one subscription per phone";

    // A reload with no new rows adds neither items nor signals.
    lista.Recarregar();
    EXPECT_EQ(lista.getQtdeItens(), 2);
    EXPECT_EQ(adicionados.count(), 2);
}

TEST_F(TelefonesPlanilhaTest, PhonesFollowTheConsoleOnlyWhileTheyLive)
{
    {
        // Two phones are subscribed, each with all four handlers and a reference object other than
        // the list itself.
        TTelefonesPlanilha lista(contexto(&console));
        novoTelefone(QStringLiteral("987655555"), 5);
        lista.Recarregar();
        ASSERT_EQ(console.Eventos.size(), 2);
        for (const TDadosEventosCTI &d : console.Eventos) {
            EXPECT_TRUE(d.OnDiscando && d.OnRingando && d.OnAtendimento && d.OnFimChamada);
            EXPECT_NE(d.ObjetoRef, &lista);
        }
    }
    // Leaving the scope destroys the list, and every subscription is gone from the console.
    EXPECT_TRUE(console.Eventos.isEmpty());
}

} // namespace
