// The simulator's SIP side against sipp over loopback: its registrar with
// digest authentication, and the customer's side of a delivered call (an
// INVITE from the registrar's address, the recorded speech in RTP, BYE when
// the call ends in the PABX).
#include "ChamadorSip.h"
#include "FalaGravada.h"
#include "RegistradorSip.h"
#include "SimuladorPabx.h"
#include "TransporteSip.h"
#include "telephony/InterfacePabx.h"

#include "support/SippTeste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <QtEndian>

#include <cmath>

namespace {

const QString EnderecoPabx = QStringLiteral("127.0.0.2");
const QString EnderecoRamal = QStringLiteral("127.0.0.1");
const QString Ramal = QStringLiteral("1003");
// This is the only password the registrar's lookup in SetUp hands out, and the tests check that it
// never shows up in any log line.
const QString SenhaRamal = QStringLiteral("s3gr3d0-ramal");

// REGISTER with the answer to the digest challenge; the registrar's last
// answer must be the code given (%1) and, for 200, list the Contact with
// its expiry. The Contact's port is the variable porta_contato.
constexpr const char *CenarioRegistro = R"(<?xml version="1.0" encoding="ISO-8859-1" ?>
<scenario name="registro">
  <Global variables="porta_contato" />
  <send retrans="500"><![CDATA[
REGISTER sip:[remote_ip]:[remote_port] SIP/2.0
Via: SIP/2.0/[transport] [local_ip]:[local_port];branch=[branch]
From: <sip:[service]@[remote_ip]>;tag=[pid]registro[call_number]
To: <sip:[service]@[remote_ip]>
Call-ID: [call_id]
CSeq: 1 REGISTER
Contact: <sip:[service]@[local_ip]:[$porta_contato]>
Expires: 3600
Max-Forwards: 70
Content-Length: 0

]]></send>
  <recv response="401" auth="true" />
  <send retrans="500"><![CDATA[
REGISTER sip:[remote_ip]:[remote_port] SIP/2.0
Via: SIP/2.0/[transport] [local_ip]:[local_port];branch=[branch]
From: <sip:[service]@[remote_ip]>;tag=[pid]registro[call_number]
To: <sip:[service]@[remote_ip]>
Call-ID: [call_id]
CSeq: 2 REGISTER
Contact: <sip:[service]@[local_ip]:[$porta_contato]>
[authentication]
Expires: 3600
Max-Forwards: 70
Content-Length: 0

]]></send>
  <recv response="%1">%2</recv>
  %3
</scenario>
)";
constexpr const char *ConfereContato =
    R"(<action><ereg regexp="&lt;sip:[0-9]+@127\.0\.0\.1:[0-9]+&gt;;expires=3600" search_in="hdr" header="Contact:" check_it="true" assign_to="contato" /></action>)";

// The phone: rings, answers with PCMA at the test's media port
// (porta_midia), and then ends as %1 says.
constexpr const char *CenarioTelefone = R"(<?xml version="1.0" encoding="ISO-8859-1" ?>
<scenario name="telefone">
  <Global variables="porta_midia" />
  <recv request="INVITE" rrs="true">
    <action>
      <ereg regexp=".*" search_in="hdr" header="From:" assign_to="de" />
    </action>
  </recv>
  <send><![CDATA[
SIP/2.0 180 Ringing
[last_Via:]
[last_From:]
[last_To:];tag=[pid]telefone[call_number]
[last_Call-ID:]
[last_CSeq:]
Content-Length: 0

]]></send>
  %1
  <Reference variables="de,porta_midia" />
</scenario>
)";
// The 200 OK's SDP points the audio at porta_midia, the port of the test's own media socket, so
// the simulator's RTP lands where ReceberRtp reads it; sipp fills [len], then waits for the ACK.
constexpr const char *TelefoneAtende = R"(
  <send retrans="500"><![CDATA[
SIP/2.0 200 OK
[last_Via:]
[last_From:]
[last_To:];tag=[pid]telefone[call_number]
[last_Call-ID:]
[last_CSeq:]
Contact: <sip:1003@[local_ip]:[local_port]>
Content-Type: application/sdp
Content-Length: [len]

v=0
o=telefone 1 1 IN IP4 [local_ip]
s=-
c=IN IP4 [local_ip]
t=0 0
m=audio [$porta_midia] RTP/AVP 8
a=rtpmap:8 PCMA/8000
]]></send>
  <recv request="ACK" />
)";
// The PABX ends the call: the phone just waits for the simulator's BYE and answers it.
constexpr const char *PabxDesliga = SippResponderBye;
// The phone hangs up 1.5 s after answering: the BYE goes to [next_url], learned from the INVITE
// through rrs, and its To is the INVITE's saved From, since the phone now sends the request; it
// expects 200.
constexpr const char *TelefoneDesliga = R"(
  <pause milliseconds="1500" />
  <send retrans="500"><![CDATA[
BYE [next_url] SIP/2.0
Via: SIP/2.0/[transport] [local_ip]:[local_port];branch=[branch]
From: <sip:1003@[local_ip]>;tag=[pid]telefone[call_number]
To:[$de]
Call-ID: [call_id]
CSeq: 1 BYE
Max-Forwards: 70
Content-Length: 0

]]></send>
  <recv response="200" />
)";
// The phone refuses with 486 and then waits for the ACK that a non-2xx final answer must get.
constexpr const char *TelefoneRecusa = R"(
  <send retrans="500"><![CDATA[
SIP/2.0 486 Busy Here
[last_Via:]
[last_From:]
[last_To:];tag=[pid]telefone[call_number]
[last_Call-ID:]
[last_CSeq:]
Content-Length: 0

]]></send>
  <recv request="ACK" />
)";

// After ringing, the phone waits for CANCEL and answers it with 200; %1 is what comes next:
// InviteTerminado, or nothing when the test does not wait for the 487 exchange.
constexpr const char *TelefoneCancelado = R"(
  <recv request="CANCEL" />
  <send><![CDATA[
SIP/2.0 200 OK
[last_Via:]
[last_From:]
[last_To:];tag=[pid]telefone[call_number]
[last_Call-ID:]
[last_CSeq:]
Content-Length: 0

]]></send>
  %1
)";
// The CSeq is written out instead of [last_CSeq:] because the last message received is now the
// CANCEL; the 487 must answer the INVITE, and an ACK must follow.
constexpr const char *InviteTerminado = R"(
  <send retrans="500"><![CDATA[
SIP/2.0 487 Request Terminated
[last_Via:]
[last_From:]
[last_To:];tag=[pid]telefone[call_number]
[last_Call-ID:]
CSeq: 1 INVITE
Content-Length: 0

]]></send>
  <recv request="ACK" />
)";

// One sipp run on its own loopback port, with every message it saw kept in a
// file. It takes the port given and the two even ports above it (media):
// every run of these tests, which ctest may run in parallel, has ports of its own.
class TSipp : public TSippTeste
{
public:
    // The caller's arguments come first; -m 1 makes sipp stop after one call and -timeout bounds
    // the whole run at 20 s. The media port is porta + 2, and the callers space their ports 10
    // apart.
    TSipp(const QString &cenario, int porta, const QStringList &argumentos)
        : TSippTeste(cenario.toUtf8(),
                     argumentos
                         + QStringList{QStringLiteral("-i"), EnderecoRamal, QStringLiteral("-p"), QString::number(porta),
                                       QStringLiteral("-mp"), QString::number(porta + 2), QStringLiteral("-m"),
                                       QStringLiteral("1"), QStringLiteral("-timeout"), QStringLiteral("20s")})
    {
    }
    // Drives the event loop until sipp ends its call (bounded): its exit code, or -1.
    int Aguardar(int ms = 15000) { return EsperarFim(ms); }
};

// REGISTER of an extension at the registrar ("address:port"), as a phone at the contact port would.
int RegistrarRamal(const QString &registrador, const QString &ramal, const QString &senha, int porta, int portaContato,
                   const char *codigoFinal, QString *mensagens = nullptr)
{
    // For a 403, both %2 and %3 are empty, so the scenario only checks the final code.
    const bool aceito = QLatin1String(codigoFinal) == QLatin1String("200");
    const QString cenario =
        QString::fromUtf8(CenarioRegistro)
            .arg(QString::fromLatin1(codigoFinal), aceito ? QString::fromUtf8(ConfereContato) : QString(),
                 aceito ? QStringLiteral("<Reference variables=\"contato\" />") : QString());
    // -s puts the extension into [service] for From, To and Contact; -au and -ap are the
    // credentials sipp uses to fill [authentication] after the 401; -set gives porta_contato its
    // value.
    TSipp sipp(cenario, porta,
               {registrador, QStringLiteral("-s"), ramal, QStringLiteral("-au"), ramal, QStringLiteral("-ap"), senha,
                QStringLiteral("-set"), QStringLiteral("porta_contato"), QString::number(portaContato)});
    // Waiting runs the event loop, so the transport and registrar in this same process can answer
    // sipp meanwhile.
    const int codigo = sipp.Aguardar();
    // Both sipp's message log and its error output are returned, for use as failure messages.
    if (mensagens)
        *mensagens = sipp.Mensagens() + sipp.Erros();
    return codigo;
}

class SipSimulador : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without sipp, the test is skipped, not failed.
        if (QStandardPaths::findExecutable(QStringLiteral("sipp")).isEmpty())
            GTEST_SKIP() << "sipp is not installed";
        // Port 0 takes any free port; the tests read it back through getEnderecoPorta.
        ASSERT_TRUE(transporte.Iniciar(EnderecoPabx, 0)) << transporte.getErro().toStdString();
        // The password lookup knows only extension 1003; every other extension gets no password,
        // which the RamalDesconhecido case expects to end in 403.
        registrador = std::make_unique<TRegistradorSip>(transporte, [](const QString &ramal) {
            return ramal == Ramal ? std::optional<QString>(SenhaRamal) : std::nullopt;
        });
        // The log lines are kept in order so the tests can check messages and that no password was
        // written.
        registrador->setLog([this](const QString &t) { log << t; });
    }

    TTransporteSip transporte;
    std::unique_ptr<TRegistradorSip> registrador;
    QStringList log;
};

// ---------------------------------------------------------------- registrar

struct TCasoRegistro
{
    // Test name, used by PrintTo and as the parameterized test's suffix.
    const char *Nome;
    const char *Ramal;
    const char *Senha;
    // Final code sipp must receive after the authenticated REGISTER.
    const char *Resposta;
    // Whether the registrar must hold a binding for the extension afterwards.
    bool Registrado;
    // sipp's own port; each case has a different one so parallel runs do not clash.
    int Porta;
};

// Lets gtest print a case by its name rather than by its raw bytes.
void PrintTo(const TCasoRegistro &caso, std::ostream *saida)
{
    *saida << caso.Nome;
}

class RegistroSip : public SipSimulador, public ::testing::WithParamInterface<TCasoRegistro>
{
};

TEST_P(RegistroSip, DesafiaEConfereASenhaDoRamal)
{
    const TCasoRegistro &caso = GetParam();
    QString mensagens;
    // An exit code of 0 means sipp's scenario passed, including the expected final code; the
    // contact port is 25175 in every case.
    EXPECT_EQ(RegistrarRamal(transporte.getEnderecoPorta(), QString::fromUtf8(caso.Ramal),
                             QString::fromUtf8(caso.Senha), caso.Porta, 25175, caso.Resposta, &mensagens),
              0)
        << mensagens.toStdString();
    // Every case, including the unknown extension, must first be challenged, with the registrar's
    // address as realm.
    EXPECT_TRUE(mensagens.contains(QStringLiteral("WWW-Authenticate: Digest realm=\"127.0.0.2\", nonce=\"")))
        << mensagens.toStdString();
    const auto registro = registrador->getRegistro(QString::fromUtf8(caso.Ramal));
    // ASSERT because the fields are read below only when a binding exists.
    ASSERT_EQ(registro.has_value(), caso.Registrado);
    if (registro) {
        // Contato is the bare URI without brackets or parameters; Destino is the address and port
        // taken from it.
        EXPECT_EQ(registro->Contato, QStringLiteral("sip:1003@127.0.0.1:25175"));
        EXPECT_EQ(registro->Destino.Endereco, QHostAddress(EnderecoRamal));
        EXPECT_EQ(registro->Destino.Porta, 25175);
    }
    // Neither the right nor the wrong password may appear in any log line.
    for (const QString &linha : log)
        EXPECT_FALSE(linha.contains(QString::fromUtf8(caso.Senha))) << linha.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RegistroSip,
    ::testing::Values(TCasoRegistro{"SenhaCerta", "1003", "s3gr3d0-ramal", "200", true, 25200},
                      TCasoRegistro{"SenhaErrada", "1003", "errada", "403", false, 25210},
                      TCasoRegistro{"RamalDesconhecido", "1999", "s3gr3d0-ramal", "403", false, 25220}),
    [](const ::testing::TestParamInfo<TCasoRegistro> &info) { return std::string(info.param.Nome); });

// A raw UDP socket plays the phone here, sending hand-written OPTIONS and REGISTER requests after
// a normal registration through sipp.
TEST_F(SipSimulador, ExpiresZeroDesfazORegistroEOptionsResponde)
{
    ASSERT_EQ(RegistrarRamal(transporte.getEnderecoPorta(), Ramal, SenhaRamal, 25230, 25175, "200"), 0);
    ASSERT_TRUE(registrador->getRegistro(Ramal));

    QUdpSocket telefone;
    ASSERT_TRUE(telefone.bind(QHostAddress(EnderecoRamal), 0));
    // Sends one request and returns the first datagram that arrives within 5 s, or an empty array.
    // The Via names port 9, so the registrar has to answer at the datagram's source port for this
    // socket to see anything.
    const auto enviar = [&](const QByteArray &texto) {
        telefone.writeDatagram(texto, transporte.getEndereco(), transporte.getPorta());
        QByteArray resposta;
        (void)QTest::qWaitFor(
            [&] {
                if (!telefone.hasPendingDatagrams())
                    return false;
                resposta = telefone.receiveDatagram().data();
                return true;
            },
            5000);
        return resposta;
    };
    const QByteArray options =
        enviar("OPTIONS sip:127.0.0.2 SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:9;branch=z9hG4bK1\r\n"
               "From: <sip:1003@127.0.0.2>;tag=a\r\nTo: <sip:127.0.0.2>\r\nCall-ID: o1\r\n"
               "CSeq: 1 OPTIONS\r\nContent-Length: 0\r\n\r\n");
    // OPTIONS is answered with 200 and no challenge.
    EXPECT_TRUE(options.startsWith("SIP/2.0 200 OK\r\n")) << options.toStdString();

    // A REGISTER that removes the binding still needs the password: first the challenge.
    const QByteArray remover = "REGISTER sip:127.0.0.2 SIP/2.0\r\nVia: SIP/2.0/UDP 127.0.0.1:9;branch=z9hG4bK2\r\n"
                               "From: <sip:1003@127.0.0.2>;tag=b\r\nTo: <sip:1003@127.0.0.2>\r\nCall-ID: r1\r\n"
                               "CSeq: 1 REGISTER\r\nContact: <sip:1003@127.0.0.1:25175>;expires=0\r\n"
                               "Content-Length: 0\r\n\r\n";
    const QByteArray desafio = enviar(remover);
    ASSERT_TRUE(desafio.startsWith("SIP/2.0 401 Unauthorized\r\n")) << desafio.toStdString();
    // The unauthenticated removal must leave the binding in place.
    EXPECT_TRUE(registrador->getRegistro(Ramal));
    const auto mensagem = TMensagemSip::Ler(desafio);
    ASSERT_TRUE(mensagem);
    const QString nonce =
        ParametroDigest(mensagem->getCabecalho(QStringLiteral("WWW-Authenticate")), QStringLiteral("nonce"));
    const auto md5 = [](const QString &t) {
        return QCryptographicHash::hash(t.toUtf8(), QCryptographicHash::Md5).toHex();
    };
    const QByteArray resposta =
        md5(QString::fromLatin1(md5(Ramal + QStringLiteral(":127.0.0.2:") + SenhaRamal)) + QLatin1Char(':') + nonce
            + QLatin1Char(':') + QString::fromLatin1(md5(QStringLiteral("REGISTER:sip:127.0.0.2"))));
    QByteArray autenticado = remover;
    // Same request with the next CSeq and an Authorization header inserted just before
    // Content-Length; each pattern occurs once in the request.
    autenticado.replace("CSeq: 1", "CSeq: 2")
        .replace("Content-Length", "Authorization: Digest username=\"1003\", realm=\"127.0.0.2\", nonce=\""
                                       + nonce.toLatin1() + "\", uri=\"sip:127.0.0.2\", response=\"" + resposta
                                       + "\", algorithm=MD5\r\n" + "Content-Length");
    const QByteArray ok = enviar(autenticado);
    EXPECT_TRUE(ok.startsWith("SIP/2.0 200 OK\r\n")) << ok.toStdString();
    // Contact expires=0 removes the binding once the request is authenticated.
    EXPECT_FALSE(registrador->getRegistro(Ramal));
}

// ---------------------------------------------------------------- calls

// How a call ends in the PABX: the simulator's end of call, the agent's hang-up, the agent's logout.
struct TCasoFim
{
    const char *Nome;
    // Ends the delivered call one way; it gets both the simulator and the agent's client session,
    // and each case uses one of them.
    std::function<void(TSimuladorPabx &, TInterfacePabx &)> Encerrar;
    // Port of the phone's sipp for this case; its registration sipp uses this port + 5.
    int PortaTelefone;
};

class ChamadaSip : public SipSimulador
{
protected:
    void SetUp() override
    {
        // The base SetUp may have skipped or failed; GTEST_SKIP and ASSERT only leave that
        // function, so this one must check and stop.
        SipSimulador::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        TFalaGravada fala;
        ASSERT_TRUE(fala.Carregar(QStringLiteral(BRISVANE_BINARY_DIR "/bin/fala-cliente.wav")))
            << fala.getErro().toStdString();
        // The speech's PCMA bytes are kept so the audio received can be compared with them byte
        // for byte.
        pcma = fala.getPcma();
        chamador = std::make_unique<TChamadorSip>(sim, transporte, *registrador, pcma);
        chamador->setLog([this](const QString &t) { log << t; });
        // The media socket takes a free port on the phone's address; Telefone passes that port to
        // sipp as porta_midia.
        ASSERT_TRUE(midia.bind(QHostAddress(EnderecoRamal), 0));

        ASSERT_TRUE(sim.Iniciar(0, EnderecoPabx));
        // The client accepts every prepare-to-receive request, so a delivered call can reach the
        // talking state.
        sessao.OnPrepararReceberChamada = [](TInterfacePabx &s, const TRecPrepararReceberChamada &r) {
            s.RespPrepararReceberChamada(r.idMakeCall, Ramal, true, QStringLiteral("Operador pronto."));
        };
        sessao.Conectar(1, EnderecoPabx, sim.getPorta());
        ASSERT_TRUE(QTest::qWaitFor([&] { return sessao.isConectado(); }, 3000));
        // Logs in as agent 1003, the same number as the SIP extension, so a delivery to the agent
        // is also sent to that extension.
        sessao.Logar(Ramal, "senha", "5000", "pa", "Ana", "1", "2", 10, "Preditivo", true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sessao.getDadosLogado().Logado; }, 3000));
    }

    // The phone (sipp) registers its contact at the port it listens on.
    void RegistrarTelefone(int portaTelefone)
    {
        // The registering sipp runs at portaTelefone + 5, but the Contact it registers is
        // portaTelefone, where the phone's sipp listens.
        ASSERT_EQ(
            RegistrarRamal(transporte.getEnderecoPorta(), Ramal, SenhaRamal, portaTelefone + 5, portaTelefone, "200"),
            0);
    }
    // The phone's scenario with `desfecho` filled in as its ending.
    std::unique_ptr<TSipp> Telefone(const char *desfecho, int porta)
    {
        return std::make_unique<TSipp>(
            QString::fromUtf8(CenarioTelefone).arg(QString::fromUtf8(desfecho)), porta,
            QStringList{QStringLiteral("-set"), QStringLiteral("porta_midia"), QString::number(midia.localPort())});
    }
    // Delivers a call to the agent and waits until it is connected (the client is ready for it).
    bool Entregar()
    {
        // A non-zero result from EntregarChamada counts as delivered; after that, it waits up to 3
        // s for the agent to be talking.
        return sim.EntregarChamada(Ramal, QStringLiteral("77"), TFormaEntrega::DadosChamada,
                                   QStringLiteral("(11) 99999-0000"))
                   != 0
               && QTest::qWaitFor([this] { return sim.getAgente(Ramal)->Status == TStatusUsuarioOperador::suoFalando; },
                                  3000);
    }

    // RTP packets received until there are at least that many (bounded).
    QList<QByteArray> ReceberRtp(int quantidade)
    {
        // Each poll takes everything pending, so the list can hold more than `quantidade` packets,
        // or fewer if 10 s pass first.
        QList<QByteArray> pacotes;
        (void)QTest::qWaitFor(
            [&] {
                while (midia.hasPendingDatagrams())
                    pacotes << midia.receiveDatagram().data();
                return pacotes.size() >= quantidade;
            },
            10000);
        return pacotes;
    }

    TSimuladorPabx sim;
    TInterfacePabx sessao;
    QByteArray pcma;
    std::unique_ptr<TChamadorSip> chamador;
    QUdpSocket midia;
};

void PrintTo(const TCasoFim &caso, std::ostream *saida)
{
    *saida << caso.Nome;
}

class FimDaChamadaSip : public ChamadaSip, public ::testing::WithParamInterface<TCasoFim>
{
};

TEST_P(FimDaChamadaSip, ChamadaEntregueTocaAFalaNoRamalAteOPabxDesligar)
{
    const int PortaTelefone = GetParam().PortaTelefone;
    auto telefone = Telefone((QString::fromUtf8(TelefoneAtende) + QString::fromUtf8(PabxDesliga)).toUtf8().constData(),
                             PortaTelefone);
    RegistrarTelefone(PortaTelefone);
    ASSERT_TRUE(Entregar());

    // 1 s of audio: PCMA packets of 20 ms in sequence, the speech from its start.
    const QList<QByteArray> pacotes = ReceberRtp(50);
    ASSERT_GE(pacotes.size(), 50) << log.join(QLatin1Char('\n')).toStdString();
    QByteArray audio;
    for (int i = 0; i < pacotes.size(); ++i) {
        const QByteArray &p = pacotes[i];
        // 12-byte RTP header plus 160 PCMA bytes: 20 ms at 8000 samples per second, one byte per
        // sample.
        ASSERT_EQ(p.size(), 12 + 160);
        // 0x80: RTP version 2, with no padding, extension or CSRCs.
        EXPECT_EQ(quint8(p[0]), 0x80);
        // The marker bit is masked off; payload type 8 is PCMA.
        EXPECT_EQ(quint8(p[1]) & 0x7F, 8);
        if (i > 0) {
            // The difference is taken as quint16, so a wrap from 65535 to 0 still counts as 1.
            EXPECT_EQ(quint16(qFromBigEndian<quint16>(p.constData() + 2)
                              - qFromBigEndian<quint16>(pacotes[i - 1].constData() + 2)),
                      1);
            // The timestamp advances by 160 samples per packet; the unsigned subtraction also
            // survives a wrap.
            EXPECT_EQ(qFromBigEndian<quint32>(p.constData() + 4)
                          - qFromBigEndian<quint32>(pacotes[i - 1].constData() + 4),
                      160u);
        }
        audio += p.mid(12);
    }
    // The received audio must be the start of the recorded speech, with nothing skipped or
    // inserted.
    EXPECT_EQ(audio, pcma.left(audio.size()));
    double energia = 0;
    for (const char c : audio)
        energia += std::pow(double(DecodificarLeiA(quint8(c))), 2);
    EXPECT_GT(std::sqrt(energia / double(audio.size())), 500.0) << "the speech is silent";
    // The SIP call is still up until the PABX ends it.
    EXPECT_TRUE(chamador->isEmChamada(Ramal));

    GetParam().Encerrar(sim, sessao);
    // The phone's scenario ends only after it has answered the simulator's BYE.
    EXPECT_EQ(telefone->Aguardar(), 0) << telefone->Erros().toStdString() << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(chamador->isEmChamada(Ramal));

    const QString mensagens = telefone->Mensagens();
    const QString uri = QStringLiteral("sip:1003@127.0.0.1:%1 SIP/2.0").arg(PortaTelefone);
    // Text after the first INVITE line up to the next occurrence of that line: the headers and SDP
    // of the first INVITE the phone received.
    const QString invite = mensagens.section(QStringLiteral("INVITE ") + uri, 1, 1);
    ASSERT_FALSE(invite.isEmpty()) << mensagens.toStdString();
    // The top Via is the transport's own address and port, with the branch's standard magic
    // cookie.
    const QString via = QStringLiteral("Via: SIP/2.0/UDP %1;branch=z9hG4bK").arg(transporte.getEnderecoPorta());
    EXPECT_TRUE(invite.contains(via)) << invite.toStdString();
    // The caller number comes with its punctuation stripped ("(11) 99999-0000" gives 11999990000),
    // in the display name and at the PABX's host.
    EXPECT_TRUE(invite.contains(QStringLiteral("From: \"11999990000\" <sip:11999990000@127.0.0.2>;tag=")))
        << invite.toStdString();
    // The offer lists PCMA (8) and telephone-event (101) on one m=audio line.
    EXPECT_TRUE(invite.contains(QStringLiteral("m=audio ")) && invite.contains(QStringLiteral(" RTP/AVP 8 101\r\n"))
                && invite.contains(QStringLiteral("a=rtpmap:8 PCMA/8000"))
                && invite.contains(QStringLiteral("a=rtpmap:101 telephone-event/8000")))
        << invite.toStdString();
    EXPECT_TRUE(mensagens.contains(QStringLiteral("ACK ") + uri)) << mensagens.toStdString();
    EXPECT_TRUE(mensagens.contains(QStringLiteral("BYE ") + uri)) << mensagens.toStdString();
    // The simulator's BYE carries CSeq 2.
    EXPECT_TRUE(mensagens.contains(QStringLiteral("CSeq: 2 BYE"))) << mensagens.toStdString();

    // No more audio once the call is over.
    QTest::qWait(100);
    // Packets already in flight during the first 100 ms are drained; any that arrive in the 200 ms
    // after that fail the test.
    while (midia.hasPendingDatagrams())
        midia.receiveDatagram();
    QTest::qWait(200);
    EXPECT_FALSE(midia.hasPendingDatagrams());
}

// Phone ports 10 apart, clear of the registrar cases, so the cases can run side by side.
INSTANTIATE_TEST_SUITE_P(
    Formas, FimDaChamadaSip,
    ::testing::Values(
        TCasoFim{"FimChamada", [](TSimuladorPabx &s, TInterfacePabx &) { ASSERT_TRUE(s.EncerrarChamada(Ramal)); },
                 25240},
        TCasoFim{"AgenteDesliga", [](TSimuladorPabx &, TInterfacePabx &p) { p.DesligarChamada(Ramal); }, 25250},
        TCasoFim{"AgenteDesloga", [](TSimuladorPabx &, TInterfacePabx &p) { p.Deslogar(Ramal); }, 25260}),
    [](const ::testing::TestParamInfo<TCasoFim> &info) { return std::string(info.param.Nome); });

TEST_F(ChamadaSip, ByeDoRamalParaOAudioEERespondido)
{
    constexpr int PortaTelefone = 25270;
    auto telefone = Telefone(
        (QString::fromUtf8(TelefoneAtende) + QString::fromUtf8(TelefoneDesliga)).toUtf8().constData(), PortaTelefone);
    RegistrarTelefone(PortaTelefone);
    ASSERT_TRUE(Entregar());
    // Ten packets are enough to show the audio is flowing before the phone hangs up.
    ASSERT_GE(ReceberRtp(10).size(), 10);
    EXPECT_EQ(telefone->Aguardar(), 0) << telefone->Erros().toStdString() << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(chamador->isEmChamada(Ramal));
    QTest::qWait(100);
    while (midia.hasPendingDatagrams())
        midia.receiveDatagram();
    QTest::qWait(200);
    EXPECT_FALSE(midia.hasPendingDatagrams());
    // The PABX's call goes on; ending it later sends nothing more.
    EXPECT_TRUE(sim.EncerrarChamada(Ramal));
}

TEST_F(ChamadaSip, RecusaDoRamalRecebeAckEFicaNoLog)
{
    constexpr int PortaTelefone = 25280;
    auto telefone = Telefone(TelefoneRecusa, PortaTelefone);
    RegistrarTelefone(PortaTelefone);
    ASSERT_TRUE(Entregar());
    EXPECT_EQ(telefone->Aguardar(), 0) << telefone->Erros().toStdString() << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(chamador->isEmChamada(Ramal));
    // The refusal's code and reason reach the log in this exact form.
    EXPECT_TRUE(log.contains(QStringLiteral("sip: ramal 1003 recusou a chamada: 486 Busy Here")))
        << log.join(QLatin1Char('\n')).toStdString();
    // The ACK for a refused INVITE carries the INVITE's CSeq number, 1.
    EXPECT_TRUE(telefone->Mensagens().contains(QStringLiteral("CSeq: 1 ACK"))) << telefone->Mensagens().toStdString();
}

TEST_F(ChamadaSip, RamalSemRegistroRecebeAChamadaSemAudio)
{
    // Delivery to the agent still succeeds with no SIP binding; only the audio is left out, and
    // the log says so.
    ASSERT_TRUE(Entregar());
    EXPECT_FALSE(chamador->isEmChamada(Ramal));
    EXPECT_TRUE(log.contains(QStringLiteral("sip: ramal 1003 sem registro: chamada 1000 sem áudio")))
        << log.join(QLatin1Char('\n')).toStdString();
}

// The call ends while the phone still rings: CANCEL, and the phone's 487 is acknowledged.
TEST_F(ChamadaSip, FimEnquantoORamalTocaCancelaOConvite)
{
    constexpr int PortaTelefone = 25290;
    auto telefone =
        Telefone(QString::fromUtf8(TelefoneCancelado).arg(QString::fromUtf8(InviteTerminado)).toUtf8().constData(),
                 PortaTelefone);
    RegistrarTelefone(PortaTelefone);
    ASSERT_TRUE(Entregar());
    // Waits until sipp has sent 180 Ringing, then 200 ms more for the simulator to receive it, so
    // the end of the call comes while the phone rings.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return telefone->Mensagens().contains(QStringLiteral("SIP/2.0 180 Ringing")); }, 5000));
    QTest::qWait(200);
    ASSERT_TRUE(sim.EncerrarChamada(Ramal));
    EXPECT_EQ(telefone->Aguardar(), 0) << telefone->Erros().toStdString() << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(chamador->isEmChamada(Ramal));
    // The CANCEL carries the INVITE's CSeq number.
    EXPECT_TRUE(telefone->Mensagens().contains(QStringLiteral("CSeq: 1 CANCEL")))
        << telefone->Mensagens().toStdString();
}

// The simulator stops while a phone rings: the call is cancelled, and stopping does not wait for the phone.
TEST_F(ChamadaSip, ParadaDoSimuladorCancelaOConvite)
{
    constexpr int PortaTelefone = 25300;
    // The scenario stops after answering the CANCEL, with no 487 exchange, and must still exit
    // with 0.
    auto telefone = Telefone(QString::fromUtf8(TelefoneCancelado).arg(QString()).toUtf8().constData(), PortaTelefone);
    RegistrarTelefone(PortaTelefone);
    ASSERT_TRUE(Entregar());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return telefone->Mensagens().contains(QStringLiteral("SIP/2.0 180 Ringing")); }, 5000));
    QTest::qWait(200);
    // Destroying the caller while the phone rings must send the CANCEL the phone waits for.
    chamador.reset();
    EXPECT_EQ(telefone->Aguardar(), 0) << telefone->Erros().toStdString() << log.join(QLatin1Char('\n')).toStdString();
}

// The program as scripts/run starts it: the PABX and the registrar on the
// address given, the speech file found beside the program, the accounts
// from a file; no password in its log.
TEST(ProgramaSimuladorSip, RegistradorNoEnderecoDoPabx)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sipp")).isEmpty())
        GTEST_SKIP() << "sipp is not installed";
    // The temporary directory and the accounts file in it are removed when the test ends.
    QTemporaryDir pasta;
    QFile contas(pasta.filePath(QStringLiteral("contas.txt")));
    ASSERT_TRUE(contas.open(QIODevice::WriteOnly));
    // One account per line: extension and password separated by a space.
    contas.write(QStringLiteral("%1 %2\n").arg(Ramal, SenhaRamal).toUtf8());
    contas.close();
    QProcess programa;
    programa.setProcessChannelMode(QProcess::MergedChannels);
    programa.start(QStringLiteral(BRISVANE_BINARY_DIR "/bin/pabx-sim"),
                   {QStringLiteral("--port"), QStringLiteral("25310"), QStringLiteral("--endereco"), EnderecoPabx,
                    QStringLiteral("--control-port"), QStringLiteral("0"), QStringLiteral("--sip"),
                    EnderecoPabx + QStringLiteral(":25312"), QStringLiteral("--contas-sip"), contas.fileName()});
    QByteArray saida;
    // Stops waiting when the registrar reports its address or the program has already exited.
    const bool pronto = QTest::qWaitFor(
        [&] {
            saida += programa.readAll();
            return saida.contains("sip: registrador em 127.0.0.2:25312") || programa.state() == QProcess::NotRunning;
        },
        10000);
    // Tells a program that exited early apart from a timeout, and shows its output either way.
    ASSERT_TRUE(pronto && programa.state() == QProcess::Running) << saida.toStdString();
    EXPECT_TRUE(saida.contains("escutando em 127.0.0.2:25310")) << saida.toStdString();

    const QString registrador = EnderecoPabx + QStringLiteral(":25312");
    // A right and a wrong password against the running program, each from its own sipp port.
    EXPECT_EQ(RegistrarRamal(registrador, Ramal, SenhaRamal, 25314, 25175, "200"), 0);
    EXPECT_EQ(RegistrarRamal(registrador, Ramal, QStringLiteral("errada"), 25320, 25175, "403"), 0);

    // Output written before the program ended is read after it stops, so the registration log line
    // is included.
    programa.terminate();
    programa.waitForFinished(5000);
    saida += programa.readAll();
    // The accepted registration is logged with its contact and expiry; neither password may appear
    // anywhere in the output.
    EXPECT_TRUE(saida.contains("sip: ramal 1003 registrado em sip:1003@127.0.0.1:25175 por 3600 s"))
        << saida.toStdString();
    EXPECT_FALSE(saida.contains(SenhaRamal.toUtf8())) << saida.toStdString();
    EXPECT_FALSE(saida.contains("errada")) << saida.toStdString();
}

} // namespace
