/*
 * Tests the softphone window TFSoftPhone over fake SIP phone, line and audio objects: the
 * registration tab's text, colour and buttons through each state, the volume buttons and dial pad
 * during a call, and the guard on the settings panel. Members are built in declaration order, so
 * the fakes exist before `softphone`, and `softphone` before `tela`. Some state changes reach the
 * window later, so tests wait on them with esperar.
 */
#include "forms/FSoftPhone.h"

#include "support/PrompterTeste.h"
#include "support/SipFalso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FSoftPhoneTest : public testing::Test
{
protected:
    // Processes events until the condition holds or 3000 ms pass; false means the state never
    // arrived.
    bool esperar(const std::function<bool()> &condicao) { return QTest::qWaitFor(condicao, 3000); }
    // The status colour is read from the Window role of the status panel's palette.
    QColor corStatus() const { return tela.pnlStatusUsuario->palette().color(QPalette::Window); }

    TSipPhoneFalso sip;
    TLinhaSipFalsa linha;
    TAudioSipFalso audio;
    TSoftphone softphone{sip, linha};
    TFSoftPhone tela{softphone, audio};
    TPrompterTeste prompter;
};

TEST_F(FSoftPhoneTest, TheRegistrationTabFollowsEachStateWithItsTextColourAndButtons)
{
    EXPECT_EQ(tela.pnlStatusUsuario->text(), QStringLiteral(" Usuário não registrado"));
    EXPECT_EQ(corStatus(), QColor(Qt::red));
    EXPECT_TRUE(tela.btnRegistrar->isEnabled());
    EXPECT_FALSE(tela.btnDesfazerRegistro->isEnabled());
    EXPECT_FALSE(tela.edtServidor->isReadOnly());
    EXPECT_FALSE(tela.edtMeuIP->isEnabled()); // auto-capture is on
    EXPECT_EQ(tela.edtSenha->echoMode(), QLineEdit::Password);

    tela.edtServidor->setText(QStringLiteral("127.0.0.1"));
    tela.edtUsuario->setText(QStringLiteral("4001"));
    tela.edtSenha->setText(QStringLiteral("segredo"));
    // Turning off IP auto-capture enables the IP field.
    tela.chkCapturarMeuIPAutomatico->setChecked(false);
    EXPECT_TRUE(tela.edtMeuIP->isEnabled());
    tela.edtMeuIP->setText(QStringLiteral("127.0.0.1"));
    tela.btnRegistrar->click();

    // The password reaches the SIP phone, and the field is emptied after Registrar.
    EXPECT_EQ(sip.ultimos.Senha, QStringLiteral("segredo"));
    EXPECT_EQ(tela.pnlStatusUsuario->text(), QStringLiteral(" Registrando usuário em: 127.0.0.1"));
    EXPECT_FALSE(tela.btnRegistrar->isEnabled());
    EXPECT_TRUE(tela.btnDesfazerRegistro->isEnabled());
    EXPECT_TRUE(tela.edtServidor->isReadOnly());
    EXPECT_TRUE(tela.edtSenha->text().isEmpty());

    // Simulates the success event; the window updates afterwards, so the text is awaited rather
    // than checked at once.
    softphone.AoEventoRegistro(TVaxEventoRegistro::vaxSuccessToRegister);
    ASSERT_TRUE(esperar([&] { return tela.pnlStatusUsuario->text() == QStringLiteral(" Usuário Registrado"); }));
    EXPECT_EQ(corStatus(), QColor(Qt::green));
    EXPECT_NE(tela.lblTitulo->palette().color(QPalette::WindowText), QColor(Qt::black));
    // Registered: gain control off and the device lists loaded with the active ones chosen.
    EXPECT_FALSE(audio.ganho);
    // Once registered, the window disables gain control and loads the fake devices, choosing the
    // active ones: output "3 - Fone USB" among 3 outputs, input "-1 - Default".
    EXPECT_EQ(tela.cmbSaida->currentText(), QStringLiteral("3 - Fone USB"));
    EXPECT_EQ(tela.cmbEntrada->currentText(), QStringLiteral("-1 - Default"));
    EXPECT_EQ(tela.cmbSaida->count(), 3);

    tela.btnDesfazerRegistro->click();
    EXPECT_EQ(tela.pnlStatusUsuario->text(), QStringLiteral(" Usuário não registrado"));
    EXPECT_EQ(tela.lblTitulo->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(FSoftPhoneTest, VolumeButtonsFollowTheTurboTableAndReachTheAgent)
{
    softphone.setDadosConexao(QStringLiteral("127.0.0.1"), 5060, QStringLiteral("4001"), {}, {}, false);
    // An incoming call that is then connected enables the volume buttons.
    softphone.AoChamadaRecebida(QStringLiteral("c1"), QStringLiteral("127.0.0.1"));
    softphone.AoConectarChamada();
    ASSERT_TRUE(esperar([&] { return tela.btnAumentar->isEnabled(); }));
    EXPECT_EQ(tela.StatusBar->currentMessage(), QStringLiteral("Chamada Conectada"));
    EXPECT_EQ(tela.btnVolume->text(), QStringLiteral("100%"));

    // Each Aumentar adds 10% up to a cap of 140%, so the fifth click stays at 140%; above 100% the
    // slider is disabled and turbo is on.
    const QStringList esperados{"110%", "120%", "130%", "140%", "140%"};
    for (const QString &texto : esperados) {
        tela.btnAumentar->click();
        EXPECT_EQ(tela.btnVolume->text(), texto);
    }
    EXPECT_FALSE(tela.sldVolume->isEnabled());
    EXPECT_EQ(tela.lblTurbo->text(), QStringLiteral("Turbo On"));
    EXPECT_EQ(audio.volume, qMakePair(255, 4));
    // From 140% five Diminuir clicks give 130, 120, 110, 100 and then 95%: 10 points a step down
    // to 100, then 5, turning turbo off.
    for (int i = 0; i < 5; ++i)
        tela.btnDiminuir->click();
    EXPECT_EQ(tela.btnVolume->text(), QStringLiteral("95%"));
    EXPECT_TRUE(tela.sldVolume->isEnabled());
    EXPECT_EQ(tela.lblTurbo->text(), QStringLiteral("Turbo Off"));
    EXPECT_EQ(audio.volume, qMakePair(242, 0));

    // The dial pad sends its keys on the line.
    tela.findChild<QPushButton *>(QStringLiteral("btnDial5"))->click();
    tela.findChild<QPushButton *>(QStringLiteral("btnDialSustenido"))->click();
    EXPECT_EQ(linha.chamadas.mid(linha.chamadas.size() - 2),
              (QStringList{QStringLiteral("DTMF 5"), QStringLiteral("DTMF #")}));
}

TEST_F(FSoftPhoneTest, TheSettingsOpenOnlyForAUserWithTheRight)
{
    tela.show();
    // Without PodeAbrirConfiguracoes the toggle leaves the panel closed.
    tela.AlternarConfiguracoes();
    EXPECT_FALSE(tela.pnlConfiguracoes->isVisible());

    tela.PodeAbrirConfiguracoes = [] { return true; };
    tela.AlternarConfiguracoes();
    EXPECT_TRUE(tela.pnlConfiguracoes->isVisible());
    EXPECT_EQ(tela.cmbEntrada->itemText(2), QStringLiteral("5 - Headset"));
    tela.cmbSaida->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is emitted by hand; the "Default"
    // entry at index 0 sends device -1.
    emit tela.cmbSaida->activated(0);
    EXPECT_EQ(audio.saida, -1);
    tela.AlternarConfiguracoes();
    EXPECT_FALSE(tela.pnlConfiguracoes->isVisible());
}

} // namespace
