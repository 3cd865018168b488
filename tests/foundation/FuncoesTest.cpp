/*
 * Checks the other TFuncoes helpers. These cover workstation facts (host, account, executable
 * version), document digits and check digits, e-mail syntax, phone normalisation, name
 * capitalisation, required-field messages, the hidden-menu click, GUID names and stream decoding.
 * Message tests create a TPrompterTeste first, and its mensagens list holds what the helpers
 * showed while it exists. Station tests compare against values from the running process and
 * system, so they accept a range of results rather than one fixed text.
 */
#include "foundation/Funcoes.h"

#include "support/ImpressaoQt.h"
#include "support/PrompterTeste.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

// Reads the literal as UTF-8 so accented inputs and expected texts compare correctly.
QString u(const char *texto)
{
    return QString::fromUtf8(texto);
}

TEST(FuncoesEstacaoTest, HostNameIsTheMachineNameOrItsFullName)
{
    const QString nome = TFuncoes::getNomeComputador();
    const QString maquina = QSysInfo::machineHostName();
    EXPECT_FALSE(nome.isEmpty());
    // The name may be the plain host name or a fully qualified one that starts with it and a dot,
    // ignoring case.
    EXPECT_TRUE(nome.compare(maquina, Qt::CaseInsensitive) == 0
                || nome.startsWith(maquina + QLatin1Char('.'), Qt::CaseInsensitive))
        << qPrintable(nome);
}

TEST(FuncoesEstacaoTest, AccountNameIsKnownAndAtMostTwentyCharacters)
{
    const QString usuario = TFuncoes::getUsuarioLogado();
    EXPECT_FALSE(usuario.isEmpty());
    EXPECT_LE(usuario.size(), 20);
    // The Windows-named getter must return the same account name.
    EXPECT_EQ(TFuncoes::getUsuarioLogadoWindows(), usuario);
}

TEST(FuncoesEstacaoTest, VersionIsFourPartsForThisProgramAndBackslashForOtherFiles)
{
    const QRegularExpression quatroPartes(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"));
    // The version is four dot-separated numbers and starts with the build's version macro. This
    // program's own path gives the same text, while another file, a missing path or a directory
    // gives a single backslash.
    const QString versao = TFuncoes::getVersaoExe();
    EXPECT_TRUE(quatroPartes.match(versao).hasMatch()) << qPrintable(versao);
    EXPECT_TRUE(versao.startsWith(QStringLiteral(BRISVANE_VERSION)));
    EXPECT_EQ(TFuncoes::getVersaoExe(QCoreApplication::applicationFilePath()), versao);

    for (const char *outro : {"/bin/sh", "/nao/existe/brisvane", "."})
        EXPECT_EQ(TFuncoes::getVersaoExe(u(outro)), QStringLiteral("\\")) << outro;
}

TEST(FuncoesDocumentoTest, OnlyAsciiDigitsAreKept)
{
    // Masks, spaces and letters are removed, and input without ASCII digits gives an empty string.
    EXPECT_EQ(TFuncoes::getSomenteNumeros(u("(11) 8765-4321")), u("1187654321"));
    EXPECT_EQ(TFuncoes::getSomenteNumeros(u("529.982.247-25")), u("52998224725"));
    EXPECT_EQ(TFuncoes::getSomenteNumeros(u("sem número")), QString());
    EXPECT_EQ(TFuncoes::getSomenteNumeros(u("١٢٣ 4")), u("4"));   // other scripts' digits are not digits here
    EXPECT_EQ(TFuncoes::getSomenteNumeros(QString()), QString());
}

TEST(FuncoesDocumentoTest, DocumentIsLeftPaddedToAFullCpfOrCnpj)
{
    const struct
    {
        const char *documento, *esperado;
    } casos[] = {
        {"1234567", "1234567"},                // too short for either: its digits
        {"123456789", "00123456789"},          // CPF missing two leading zeros
        {"123.456.789", "00123456789"},
        {"1234567890", "01234567890"},         // CPF missing one
        {"52998224725", "52998224725"},
        {"123456789012", "123456789012"},
        {"1222333000181", "01222333000181"},   // CNPJ missing one
        {"11.222.333/0001-81", "11222333000181"},
        {"123456789012345", "123456789012345"},
        {"", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFuncoes::getCPFCNPJFmt(u(c.documento)), u(c.esperado)) << c.documento;
}

TEST(FuncoesDocumentoTest, CpfCheckDigits)
{
    const struct
    {
        const char *cpf;
        bool valido;
    } casos[] = {
        {"52998224725", true},
        {"11144477735", true},
        {"12345678909", true},
        {"00000000191", true},        // leading zeros are part of the number
        {"52998224715", false},       // first check digit wrong
        {"52998224724", false},       // second check digit wrong
        {"12345678900", false},
        {"529.982.247-25", false},    // callers pass digits only
        {"529982247-25", false},
        {"5299822472", false},
        {"529982247250", false},
        {"5299822472a", false},
        {" 52998224725", false},
        {"", false},
        {"00000000000", false},       // one repeated digit passes the arithmetic but is no CPF
        {"11111111111", false},
        {"22222222222", false},
        {"55555555555", false},
        {"99999999999", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFuncoes::isCPFValido(u(c.cpf)), c.valido) << c.cpf;
}

TEST(FuncoesDocumentoTest, CnpjCheckDigitsMaskedAndUnmasked)
{
    const struct
    {
        const char *cnpj;
        bool valido;
    } casos[] = {
        {"11222333000181", true},
        {"11.222.333/0001-81", true},
        {"11444777000161", true},
        {"45997418000153", true},
        {"45.997.418/0001-53", true},
        {"00000000000191", true},
        {"11222333000182", false},       // second check digit wrong
        {"11222333000191", false},       // first check digit wrong
        {"11.222.333/0001-82", false},
        {"11.222.333-0001/81", false},   // separators in the wrong places
        {"11,222,333/0001-81", false},
        {"11.222.333/000181", false},    // 17 characters
        {"1122233300018", false},
        {"112223330001810", false},
        {"1122233300018a", false},
        {"11.222.3a3/0001-81", false},
        {"", false},
        {"00000000000000", false},       // all zeros passes the arithmetic but is no CNPJ
        {"00.000.000/0000-00", false},
        {"11111111111111", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFuncoes::isCNPJValido(u(c.cnpj)), c.valido) << c.cnpj;
}

TEST(FuncoesEmailTest, StateMachineAcceptsAndRejects)
{
    const struct
    {
        const char *email;
        bool valido;
    } casos[] = {
        {"a@b.com", true},
        {"joao.silva@empresa.com.br", true},
        {"JOAO_SILVA@EMPRESA.COM", true},
        {"a-b@sub-dominio.exemplo.org", true},
        {"x@a--b.com", true},
        {"!#$%&'*+-=?^_`{|}~@ab.cd", true},
        {"\"joao silva\"@x.com", true},
        {"\"a\\\"b\"@x.com", true},          // escaped quote inside quotes
        {"\"a\".b@x.com", true},
        {"a.\"b\"@x.com", true},
        {"joão@x.com", true},                // codes 128-255 are atom characters
        {"a@b", false},                      // a single domain label
        {"a@localhost", false},
        {"a..b@x.com", false},               // two points in a row
        {".a@x.com", false},
        {"a.@x.com", false},
        {"@x.com", false},
        {"a@.com", false},
        {"a@b..com", false},
        {"a@b.", false},
        {"a@-b.com", false},
        {"a@b-.com", false},
        {"a@b.c-", false},
        {"a@b_c.com", false},
        {"a@b@c.com", false},
        {"a b@x.com", false},
        {"\"abc@x.com", false},              // quote never closed
        {"\"a\"b@x.com", false},
        {"\"a\rb\"@x.com", false},           // CR inside quotes
        {"a@x.com ", false},
        {"", false},
        {"a@joão.com", false},               // domain letters are ASCII only
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFuncoes::isEmailValido(u(c.email)), c.valido) << c.email;
    // Characters above code 255 are never accepted, not even escaped in quotes.
    EXPECT_FALSE(TFuncoes::isEmailValido(u("ação€@x.com")));
    EXPECT_FALSE(TFuncoes::isEmailValido(u("\"a\\€\"@x.com")));
    EXPECT_FALSE(TFuncoes::isEmailValido(u("\"a€\"@x.com")));
}

TEST(FuncoesTelefoneTest, NormalisesBrazilianNumbers)
{
    const struct
    {
        const char *entrada;
        bool invalido;
        const char *ddd, *telefone, *prefixo, *sufixo;
        bool movel;
    } casos[] = {
        {"(11) 8765-4321", false, "11", "987654321", "98765", "4321", true},   // ninth digit added
        {"+55 11 3333-4444", false, "11", "33334444", "3333", "4444", false},
        {"5511987654321", false, "11", "987654321", "98765", "4321", true},    // 13 digits, country code
        {"551133334444", false, "11", "33334444", "3333", "4444", false},      // 12 digits, country code
        {"551187654321", false, "11", "987654321", "98765", "4321", true},
        {"011987654321", false, "11", "987654321", "98765", "4321", true},     // 12 digits, trunk prefix
        {"01133334444", false, "11", "33334444", "3333", "4444", false},       // 11 digits, trunk prefix
        {"0 21 7777-6666", false, "21", "977776666", "97777", "6666", true},
        {"11987654321", false, "11", "987654321", "98765", "4321", true},      // 11 digits
        {"1133334444", false, "11", "33334444", "3333", "4444", false},        // 10 digits
        {"55987654321", false, "55", "987654321", "98765", "4321", true},      // area 55 with 11 digits
        {"5133334444", false, "51", "33334444", "3333", "4444", false},
        {"33334444", false, "", "33334444", "3333", "4444", false},            // 8 digits, fixed line
        {"2345-6789", false, "", "23456789", "2345", "6789", false},
        {"77776666", false, "", "977776666", "97777", "6666", true},
        {"87654321", false, "", "987654321", "98765", "4321", true},
        {"98765432", false, "", "998765432", "99876", "5432", true},
        {"987654321", false, "", "987654321", "98765", "4321", true},          // 9 digits
        {"812345678", false, "", "812345678", "81234", "5678", false},         // 9 digits not starting with 9
        {"123", true, "", "", "", "", false},
        {"", true, "", "", "", "", false},
        {"1234567", true, "", "", "", "", false},
        {"123456789012", true, "", "", "", "", false},      // 12 digits without 55 or 0
        {"1234567890123", true, "", "", "", "", false},     // 13 digits without 55
        {"0123456789012", true, "", "", "", "", false},     // 13 digits with a trunk prefix
        {"55119876543210", true, "", "", "", "", false},    // 14 digits
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.entrada);
        const TRetTelefoneFmt ret = TFuncoes::getTelefoneFmt(u(c.entrada));
        EXPECT_EQ(ret.Invalido, c.invalido);
        EXPECT_EQ(ret.DDD, u(c.ddd));
        EXPECT_EQ(ret.Telefone, u(c.telefone));
        EXPECT_EQ(ret.Prefixo, u(c.prefixo));
        EXPECT_EQ(ret.Sufixo, u(c.sufixo));
        EXPECT_EQ(ret.Movel, c.movel);
    }
}

TEST(FuncoesNomeTest, CapitalisesPortugueseNames)
{
    const struct
    {
        const char *nome, *esperado;
    } casos[] = {
        {"MARIA DA SILVA E SOUZA", "Maria da Silva e Souza"},
        {"JOSÉ DOS SANTOS", "José dos Santos"},
        {"pedro do carmo das neves", "Pedro do Carmo das Neves"},
        {"ana de oliveira", "Ana de Oliveira"},
        {"DONA DALVA DOMINGUES", "Dona Dalva Domingues"},   // "do"/"da" only as whole words
        {"DE SOUZA", "De Souza"},                           // the first word is always capitalised
        {"ligação em espera", "Ligação Em Espera"},         // only the particle "e" itself stays lower case
        {"CARLOS EDUARDO E ELISA", "Carlos Eduardo e Elisa"},
        {"ÉDSON ARANTES", "Édson Arantes"},                 // accented initials are capitals too
        {"ana ÁVILA", "Ana Ávila"},
        {"MARIA DASDORES", "Maria Dasdores"},
        {"JOÃO  PEDRO", "João  Pedro"},
        {"ana ", "Ana "},
        {"maria da", "Maria da"},
        {"x", "X"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TFuncoes::NomeNormalCase(u(c.nome)), u(c.esperado)) << c.nome;
}

TEST(FuncoesMensagemTest, RequiredFieldShowsInformationWithoutCaptionAndFocuses)
{
    TPrompterTeste prompter;
    int focos = 0;
    // Shows one information message without a caption, calls the focus callback once and returns
    // false.
    EXPECT_FALSE(TFuncoes::ExibirMsgCampoObrigatorio(u("Nome"), [&focos] { ++focos; }));
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens.at(0).texto, u("Campo \"Nome\" é obrigatório."));
    EXPECT_EQ(prompter.mensagens.at(0).titulo, QString());
    EXPECT_EQ(prompter.mensagens.at(0).icone, TIconeMsg::Informacao);
    EXPECT_EQ(focos, 1);

    // The focus callback may be left out.
    EXPECT_FALSE(TFuncoes::ExibirMsgCampoObrigatorio(u("Data de Nascimento")));   // no control to focus
    EXPECT_EQ(prompter.textos().last(), u("Campo \"Data de Nascimento\" é obrigatório."));
}

TEST(FuncoesMensagemTest, RequiredFieldIntoTextShowsNothingAndFocusesUnlessIgnored)
{
    TPrompterTeste prompter;
    for (bool ignorarFoco : {false, true}) {
        int focos = 0;
        QString msg;
        // This overload writes the message into msg instead of showing it. When ignorarFoco is
        // true the focus callback is not called.
        EXPECT_FALSE(TFuncoes::ExibirMsgCampoObrigatorio(u("Tabulação"), [&focos] { ++focos; }, ignorarFoco, msg));
        EXPECT_EQ(msg, u("Campo \"Tabulação\" é obrigatório."));
        EXPECT_EQ(focos, ignorarFoco ? 0 : 1);
    }
    QString msg;
    EXPECT_FALSE(TFuncoes::ExibirMsgCampoObrigatorio(u("Nome"), {}, false, msg));
    // Across all three calls of the writing overload the prompter got no message.
    EXPECT_TRUE(prompter.mensagens.isEmpty());
}

TEST(FuncoesDiversasTest, HiddenMenuNeedsRightButtonWithCtrlAndShift)
{
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    EXPECT_TRUE(TFuncoes::MouseDownShowMenuHide(Qt::RightButton, ctrlShift));
    // Needs the right button with both Ctrl and Shift, and an extra Alt does not stop it.
    EXPECT_TRUE(TFuncoes::MouseDownShowMenuHide(Qt::RightButton, ctrlShift | Qt::AltModifier));
    EXPECT_FALSE(TFuncoes::MouseDownShowMenuHide(Qt::LeftButton, ctrlShift));
    EXPECT_FALSE(TFuncoes::MouseDownShowMenuHide(Qt::RightButton, Qt::ControlModifier));
    EXPECT_FALSE(TFuncoes::MouseDownShowMenuHide(Qt::RightButton, Qt::ShiftModifier));
    EXPECT_FALSE(TFuncoes::MouseDownShowMenuHide(Qt::RightButton, Qt::NoModifier));
}

TEST(FuncoesDiversasTest, GuidsAreUniqueUpperHexWithoutBracesOrDashes)
{
    const QRegularExpression hex32(QStringLiteral("^[0-9A-F]{32}$"));
    const QString a = TFuncoes::getNewGuidFileName();
    const QString b = TFuncoes::getNewGuidFileName();
    EXPECT_TRUE(hex32.match(a).hasMatch()) << qPrintable(a);
    // Two calls differ, and each value is 32 upper-case hex digits. The frame name adds Frame_,
    // which mid(6) cuts off before matching.
    EXPECT_NE(a, b);
    const QString frame = TFuncoes::getNewGuidNameFrame();
    EXPECT_TRUE(frame.startsWith(u("Frame_")));
    EXPECT_TRUE(hex32.match(frame.mid(6)).hasMatch()) << qPrintable(frame);
}

TEST(FuncoesDiversasTest, StreamBytesAreReadAsWindows1252)
{
    // Bytes are read as Windows-1252, and empty input gives an empty string.
    EXPECT_EQ(TFuncoes::MemoryStreamToString(QByteArray("Jo\xe3o \x80 10")), u("João € 10"));
    EXPECT_EQ(TFuncoes::MemoryStreamToString(QByteArray()), QString());
}

} // namespace
