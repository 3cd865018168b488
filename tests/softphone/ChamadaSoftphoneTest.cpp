#include "softphone/ChamadaSoftphone.h"

#include "support/SipFalso.h"
#include "support/LogTeste.h"
#include "support/PrompterTeste.h"

#include "foundation/Log.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ChamadaSoftphoneTest : public testing::Test
{
protected:
    // Only the server's address is allowed; any other origin is refused in the call-received step.
    ChamadaSoftphoneTest() { chamada.setOrigensPermitidas({QStringLiteral("127.0.0.1")}); }

    TLinhaSipFalsa linha;
    TChamadaSoftphone chamada{linha};
    TPrompterTeste prompter;
};

TEST_F(ChamadaSoftphoneTest, ACallFromTheServerIsAnsweredAndTheGreetingPlayed)
{
    QTemporaryDir pasta;
    const QString saudacao = pasta.filePath(QStringLiteral("Atendimento.wav"));
    // The greeting only has to exist as a file; an empty one is enough for it to be played.
    QFile(saudacao).open(QIODevice::WriteOnly);
    chamada.setArquivoSaudacao(saudacao);

    ASSERT_TRUE(chamada.AoChamadaRecebida(QStringLiteral("abc@127.0.0.1"), QStringLiteral("127.0.0.1")));
    EXPECT_EQ(chamada.getTextoStatus(), QStringLiteral("Chamando"));
    // Receiving a call asks nothing of the line yet; accepting waits for Atender.
    EXPECT_TRUE(linha.chamadas.isEmpty());

    chamada.Atender();
    EXPECT_EQ(chamada.getTextoStatus(), QStringLiteral("Auto-Atendimento Iniciado"));
    EXPECT_TRUE(chamada.isMudoHabilitado());
    EXPECT_FALSE(chamada.isControlesHabilitados());

    chamada.AoConectar();
    EXPECT_EQ(chamada.getTextoStatus(), QStringLiteral("Chamada Conectada"));
    EXPECT_TRUE(chamada.isControlesHabilitados());
    // Mute is cleared both before accepting and again on connecting. The greeting is named by its
    // file name alone, without the folder.
    EXPECT_EQ(linha.chamadas, (QStringList{QStringLiteral("Mudo 0"), QStringLiteral("Aceitar abc@127.0.0.1"),
                                           QStringLiteral("Mudo 0"), QStringLiteral("Tocar Atendimento.wav")}));

    chamada.AlternarMudo();
    EXPECT_TRUE(chamada.isMudo());
    chamada.AoDesconectar();
    EXPECT_EQ(chamada.getTextoStatus(), QStringLiteral("Chamada Desconectada"));
    EXPECT_FALSE(chamada.isMudo());
    EXPECT_FALSE(chamada.isMudoHabilitado());
    // The first four requests are the ones checked above. mid(4) keeps what toggling mute and
    // disconnecting added: mute on, then mute cleared when the call ends.
    EXPECT_EQ(linha.chamadas.mid(4), (QStringList{QStringLiteral("Mudo 1"), QStringLiteral("Mudo 0")}));
    EXPECT_TRUE(prompter.mensagens.isEmpty());
}

TEST_F(ChamadaSoftphoneTest, ACallFromAnyOtherAddressIsRefusedWithoutAnswering)
{
    QTemporaryDir pasta;
    // Logging goes into a temporary folder and is on only around the refused call, so the log read
    // below holds the refusal reason.
    objLog.setDirBase(pasta.path());
    objLog.setAtivo(true);
    EXPECT_FALSE(chamada.AoChamadaRecebida(QStringLiteral("x1"), QStringLiteral("10.9.9.9")));
    objLog.setAtivo(false);
    // The refusal goes to the line with code 403, and no call id is kept afterwards.
    EXPECT_EQ(linha.chamadas, QStringList{QStringLiteral("Recusar x1 403")});
    EXPECT_TRUE(chamada.getIdChamada().isEmpty());
    const QString log = lerLogTeste(pasta.path());
    EXPECT_TRUE(log.contains(QStringLiteral("origem não autorizada (10.9.9.9)"))) << qPrintable(log);
}

TEST_F(ChamadaSoftphoneTest, ACallStillOnTheLineIsDroppedBeforeAnswering)
{
    // The fake line reports a call already on it, so answering first disconnects that call, then
    // clears mute and accepts the new one.
    linha.ocupada = true;
    ASSERT_TRUE(chamada.AoChamadaRecebida(QStringLiteral("nova"), QStringLiteral("127.0.0.1")));
    chamada.Atender();
    EXPECT_EQ(linha.chamadas,
              (QStringList{QStringLiteral("Desconectar"), QStringLiteral("Mudo 0"), QStringLiteral("Aceitar nova")}));
}

TEST_F(ChamadaSoftphoneTest, AFailedAnswerIsShownAndAMissingGreetingPlaysNothing)
{
    linha.aceita = false;
    chamada.setArquivoSaudacao(QStringLiteral("/nao/existe/Atendimento.wav"));
    // A 300-character id is cut to the handler's maximum length.
    ASSERT_TRUE(chamada.AoChamadaRecebida(QString(300, QLatin1Char('i')), QStringLiteral("127.0.0.1")));
    EXPECT_EQ(chamada.getIdChamada().size(), TChamadaSoftphone::TamanhoMaximoIdChamada);
    chamada.Atender();
    ASSERT_EQ(prompter.mensagens.size(), 1);
    // The line's error text is shown as the fake gives it, under the title SoftPhone.
    EXPECT_EQ(prompter.mensagens[0].texto, QStringLiteral("12 - linha indisponível"));
    EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("SoftPhone"));
    linha.chamadas.clear();
    chamada.AoConectar();
    // With the greeting file missing, connecting only clears mute and asks for no playback.
    EXPECT_EQ(linha.chamadas, QStringList{QStringLiteral("Mudo 0")});
}

TEST_F(ChamadaSoftphoneTest, TheDialPadSendsOnlyItsTwelveKeys)
{
    // Letters, a space and a non-ASCII digit are dropped. Only 0-9, * and # reach the line, one
    // request each, in order.
    for (QChar c : QStringLiteral("0123456789*#a ٣"))
        chamada.DigitarDTMF(c);
    QStringList esperado;
    for (QChar c : QStringLiteral("0123456789*#"))
        esperado << QStringLiteral("DTMF ") + c;
    EXPECT_EQ(linha.chamadas, esperado);
}

} // namespace
