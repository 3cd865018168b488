/*
 * Runs the softphone end to end over the real SIP stack. sipp plays the telephony server that
 * calls the operator, and a UDP socket stands in for the server's RTP audio. Each fixture test
 * starts the phone on loopback at a base port: SIP at base, RTP at base+2, the server's audio at
 * base+4, and sipp at base+6 or base+8. Every test or case therefore takes a base of its own.
 * Calls are placed from a sipp scenario built from text. The tests then wait on the status text,
 * the SIP messages sipp logged, the RTP packets the socket received and the WAV file the phone
 * records as what the operator hears. Fixture tests skip when sipp is not installed.
 */
#include "softphone/SoftphoneSip.h"

#include "audio/LeiA.h"

#include "audio/CodecG729.h"
#include "audio/EscritorAudio.h"
#include "foundation/Log.h"
#include "support/LogTeste.h"
#include "support/PrompterTeste.h"
#include "support/SippTeste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {

// The telephony server calling the operator: an INVITE offering the RTP
// payload types `Formatos` (18 G.729, 8 PCMA, 0 PCMU, 101 telephone events)
// with its audio at [$portartp], which must meet the
// final answer `Resposta` (any other fails the scenario); answered, it waits
// for the BYE. [$hostvia] is the host its Via, From and Contact claim.
QByteArray CenarioChamador(int Resposta, const QByteArray &Formatos = "8 0 101", const QByteArray &ParametrosVia = ";rport")
{
    // The capitalised placeholders FORMATOS, PARAMETROSVIA, MAPAS, RESPOSTA and RAMO are replaced
    // below. The bracketed fields are sipp's own and are filled in by sipp at run time.
    QByteArray Texto = R"(<?xml version="1.0" encoding="ISO-8859-1" ?>
<scenario name="chamador">
  <Global variables="portartp,hostvia" />
  <send retrans="500"><![CDATA[
INVITE sip:1001@[remote_ip]:[remote_port] SIP/2.0
Via: SIP/2.0/[transport] [$hostvia]:[local_port]PARAMETROSVIA;branch=[branch]
From: <sip:pabx@[$hostvia]:[local_port]>;tag=[pid]chamador[call_number]
To: <sip:1001@[remote_ip]:[remote_port]>
Call-ID: [call_id]
CSeq: 1 INVITE
Contact: <sip:pabx@[$hostvia]:[local_port]>
Max-Forwards: 70
Content-Type: application/sdp
Content-Length: [len]

v=0
o=pabx 1 1 IN IP4 127.0.0.1
s=-
c=IN IP4 127.0.0.1
t=0 0
m=audio [$portartp] RTP/AVP FORMATOS
MAPAS]]></send>
  <recv response="100" optional="true" />
  <recv response="180" optional="true" />
  <recv response="RESPOSTA" />
  <send><![CDATA[
ACK sip:1001@[remote_ip]:[remote_port] SIP/2.0
Via: SIP/2.0/[transport] [$hostvia]:[local_port];rport;branch=RAMO
From: <sip:pabx@[$hostvia]:[local_port]>;tag=[pid]chamador[call_number]
[last_To:]
Call-ID: [call_id]
CSeq: 1 ACK
Max-Forwards: 70
Content-Length: 0

]]></send>
)";
    // The rtpmap and fmtp lines for each payload type an offer may name. A type missing here is
    // still offered in the m= line, but with no attribute lines.
    static const std::vector<std::pair<QByteArray, QByteArray>> Mapas{
        {"18", "a=rtpmap:18 G729/8000\na=fmtp:18 annexb=no\n"},
        {"8", "a=rtpmap:8 PCMA/8000\n"},
        {"0", "a=rtpmap:0 PCMU/8000\n"},
        {"101", "a=rtpmap:101 telephone-event/8000\na=fmtp:101 0-15\n"}};
    QByteArray Linhas;
    // Attribute lines follow the order of Formatos; for example "18 8 0 101" gives G.729, PCMA,
    // PCMU and then the events.
    for (const QByteArray &Formato : Formatos.split(' '))
        for (const auto &[Numero, Mapa] : Mapas)
            if (Formato == Numero)
                Linhas += Mapa;
    Texto.replace("FORMATOS", Formatos);
    Texto.replace("PARAMETROSVIA", ParametrosVia);
    // a=sendrecv always closes the SDP, after any attribute lines.
    Texto.replace("MAPAS", Linhas + "a=sendrecv\n");
    // The ACK of a refusal belongs to the INVITE's transaction (four steps back).
    Texto.replace("RESPOSTA", QByteArray::number(Resposta));
    Texto.replace("RAMO", Resposta == 200 ? "[branch]" : "[branch-4]");
    // Only an answered call goes on to wait for the BYE; a refused one ends with its ACK.
    if (Resposta == 200)
        Texto += SippResponderBye;
    return Texto + "</scenario>\n";
}

// The server's side of a call: sipp from `Ip`:`PortaSip` to the phone,
// naming `PortaRtp` as its audio port.
class TChamadorSipp : public TSippTeste
{
public:
    TChamadorSipp(const QByteArray &Cenario, int PortaPhone, const QString &Ip, int PortaSip, int PortaMidiaSipp, int PortaRtp,
                  const QString &HostVia)
        : TSippTeste(Cenario, {QStringLiteral("127.0.0.1:%1").arg(PortaPhone), QStringLiteral("-i"), Ip,
                               QStringLiteral("-p"), QString::number(PortaSip), QStringLiteral("-mp"),
                               QString::number(PortaMidiaSipp), QStringLiteral("-m"), QStringLiteral("1"),
                               QStringLiteral("-set"), QStringLiteral("portartp"), QString::number(PortaRtp),
                               QStringLiteral("-set"), QStringLiteral("hostvia"), HostVia})
    {
    }
};

// One RTP packet as received: its payload type, its timestamp, and the payload after the header
// and any contributing sources. Tipo stays -1 until it is parsed.
struct TPacoteRtp
{
    int Tipo = -1;
    quint32 Instante = 0;
    QByteArray Carga;
};

// The server's RTP end: it receives what the phone sends and, once told,
// speaks a 440 Hz tone every 20 ms, in PCMA (payload 8) or G.729 (18).
class TPontaRtp
{
public:
    // 160 samples at 8 kHz are the 20 ms that each packet carries.
    static constexpr int AmostrasPacote = 160;
    static constexpr int PCMA = 8;
    static constexpr int G729 = 18;

    explicit TPontaRtp(int Porta, int Tipo = PCMA) : FTipo(Tipo)
    {
        // Bound to loopback at the server's audio port, which tests also write into the INVITE's
        // m= line.
        FSocket.bind(QHostAddress::LocalHost, quint16(Porta));
        QObject::connect(&FSocket, &QUdpSocket::readyRead, [this] {
            while (FSocket.hasPendingDatagrams()) {
                const QByteArray Dado = FSocket.receiveDatagram().data();
                // Drops datagrams shorter than the fixed 12-byte header and those whose top two
                // bits are not RTP version 2.
                if (Dado.size() < 12 || (quint8(Dado[0]) >> 6) != 2)
                    continue;
                const int Contribuintes = quint8(Dado[0]) & 0x0F;
                TPacoteRtp Pacote;
                Pacote.Tipo = quint8(Dado[1]) & 0x7F;
                Pacote.Instante = qFromBigEndian<quint32>(Dado.constData() + 4);
                // The payload starts after the 12 header bytes plus 4 bytes for each contributing
                // source counted in the first byte's low four bits.
                Pacote.Carga = Dado.mid(12 + 4 * Contribuintes);
                Recebidos.push_back(Pacote);
            }
        });
        FFala.setInterval(20);
        QObject::connect(&FFala, &QTimer::timeout, [this] { EnviarPacote(); });
    }

    // Starts the 20 ms timer. Packets go to loopback at PortaDestino, which the tests give as the
    // phone's RTP port.
    void Falar(int PortaDestino)
    {
        FDestino = quint16(PortaDestino);
        FFala.start();
    }

    // The phone's audio in this end's codec, in arrival order.
    std::vector<qint16> AudioRecebido() const
    {
        std::vector<qint16> Amostras;
        TCodecG729 Decodificador;
        // Packets of any other payload type, such as telephone events, are skipped. One decoder
        // handles all G.729 packets in arrival order, and each PCMA byte becomes one sample.
        for (const TPacoteRtp &Pacote : Recebidos)
            if (Pacote.Tipo == FTipo && FTipo == G729)
                Decodificador.Decode(Pacote.Carga, Amostras);
            else if (Pacote.Tipo == FTipo)
                for (char Codigo : Pacote.Carga)
                    Amostras.push_back(DecodificarLeiA(quint8(Codigo)));
        return Amostras;
    }

    // The telephone events received, one per event (its packets share a timestamp).
    std::vector<int> Eventos(int Tipo) const
    {
        std::vector<int> Codigos;
        std::vector<quint32> Instantes;
        // Only the first packet seen for each timestamp counts, and its first payload byte is
        // taken as the event code. For example, three packets for "#" that share one timestamp
        // give a single 11.
        for (const TPacoteRtp &Pacote : Recebidos)
            if (Pacote.Tipo == Tipo && !Pacote.Carga.isEmpty()
                && std::find(Instantes.begin(), Instantes.end(), Pacote.Instante) == Instantes.end()) {
                Instantes.push_back(Pacote.Instante);
                Codigos.push_back(quint8(Pacote.Carga[0]));
            }
        return Codigos;
    }

    std::vector<TPacoteRtp> Recebidos;

private:
    void EnviarPacote()
    {
        // The header byte 0x80 means version 2 with no padding, extension or sources. The marker
        // is off, the sequence number counts up from 1, the timestamp is in samples and the source
        // id is fixed.
        QByteArray Pacote(12, '\0');
        Pacote[0] = char(0x80);
        Pacote[1] = char(FTipo);
        qToBigEndian<quint16>(FSequencia++, Pacote.data() + 2);
        qToBigEndian<quint32>(FAmostra, Pacote.data() + 4);
        qToBigEndian<quint32>(0x5eed1234, Pacote.data() + 8);
        qint16 Tom[AmostrasPacote];
        for (qint16 &Amostra : Tom)
            Amostra = qint16(8000 * std::sin(2 * std::numbers::pi * 440 * FAmostra++ / 8000.0));
        if (FTipo == G729)
            for (int Quadro = 0; Quadro < AmostrasPacote / TDecodificadorG729::AmostrasQuadro; ++Quadro) {
                quint8 Bytes[TDecodificadorG729::BytesQuadro];
                FCodificador.Encode(Tom + Quadro * TDecodificadorG729::AmostrasQuadro, Bytes);
                Pacote.append(reinterpret_cast<const char *>(Bytes), TDecodificadorG729::BytesQuadro);
            }
        else
            for (qint16 Amostra : Tom)
                Pacote.append(char(CodificarLeiA(Amostra)));
        FSocket.writeDatagram(Pacote, QHostAddress::LocalHost, FDestino);
    }

    int FTipo;
    TCodificadorG729 FCodificador;
    QUdpSocket FSocket;
    QTimer FFala;
    quint16 FDestino = 0;
    quint16 FSequencia = 1;
    quint32 FAmostra = 0;
};

// The 16-bit samples of a WAV file (its "data" chunk).
std::vector<qint16> LerWav(const QString &Arquivo)
{
    QFile Entrada(Arquivo);
    if (!Entrada.open(QIODevice::ReadOnly))
        return {};
    const QByteArray Dados = Entrada.readAll();
    // Takes the first "data" bytes found anywhere in the file. Samples start after that 4-byte id
    // and its 4-byte size. The size is not read, so everything up to the end of the file is taken.
    const qsizetype Inicio = Dados.indexOf("data");
    if (Inicio < 0)
        return {};
    std::vector<qint16> Amostras;
    // The i + 1 test drops a trailing odd byte.
    for (qsizetype i = Inicio + 8; i + 1 < Dados.size(); i += 2)
        Amostras.push_back(qFromLittleEndian<qint16>(Dados.constData() + i));
    return Amostras;
}

// The loudest 20 ms of the samples (RMS).
double PicoRms(const std::vector<qint16> &Amostras)
{
    double Pico = 0;
    // Windows of 160 samples do not overlap, and a tail shorter than 160 is ignored; fewer than
    // 160 samples give 0.
    for (size_t Inicio = 0; Inicio + TPontaRtp::AmostrasPacote <= Amostras.size(); Inicio += TPontaRtp::AmostrasPacote) {
        double Soma = 0;
        for (size_t i = Inicio; i < Inicio + TPontaRtp::AmostrasPacote; ++i)
            Soma += double(Amostras[i]) * Amostras[i];
        // For example, a sine of amplitude 8000 gives about 8000/√2 ≈ 5657 in every full window.
        Pico = std::max(Pico, std::sqrt(Soma / TPontaRtp::AmostrasPacote));
    }
    return Pico;
}

// How well `Trecho` matches the samples at their best alignment (normalised, 1 = same shape).
double MelhorCorrelacao(const std::vector<qint16> &Amostras, const std::vector<qint16> &Trecho)
{
    double EnergiaTrecho = 0;
    for (qint16 a : Trecho)
        EnergiaTrecho += double(a) * a;
    double Melhor = 0;
    // Tries every offset where the whole of Trecho fits. The score is the cosine between Trecho
    // and that window, so gain does not matter but a change of shape does. A silent window is
    // skipped, and empty input leaves 0.
    for (size_t Atraso = 0; Atraso + Trecho.size() <= Amostras.size(); ++Atraso) {
        double Produto = 0;
        double Energia = 0;
        for (size_t i = 0; i < Trecho.size(); ++i) {
            Produto += double(Amostras[Atraso + i]) * Trecho[i];
            Energia += double(Amostras[Atraso + i]) * Amostras[Atraso + i];
        }
        if (Energia > 0)
            Melhor = std::max(Melhor, Produto / std::sqrt(Energia * EnergiaTrecho));
    }
    return Melhor;
}

// A greeting nobody would mistake: a 2 s sweep from 300 to 3000 Hz.
std::vector<qint16> Varredura()
{
    std::vector<qint16> Amostras(16000);
    double Fase = 0;
    for (size_t i = 0; i < Amostras.size(); ++i) {
        // The frequency rises linearly from 300 Hz at the first sample towards 3000 Hz at the
        // last. The phase adds it up sample by sample, so the sweep has no jumps. 16000 samples at
        // 8 kHz make the 2 s.
        Fase += 2 * std::numbers::pi * (300.0 + 2700.0 * double(i) / double(Amostras.size())) / 8000.0;
        Amostras[i] = qint16(12000 * std::sin(Fase));
    }
    return Amostras;
}

void GravarWav(const QString &Arquivo, const std::vector<qint16> &Amostras)
{
    QFile Saida(Arquivo);
    // An ASSERT failure inside a void helper returns from this helper only; the calling test
    // carries on.
    ASSERT_TRUE(Saida.open(QIODevice::WriteOnly));
    // The header is sized for the data bytes, two per sample; the samples follow as little-endian
    // 16-bit values.
    Saida.write(TEscritorWAV::Cabecalho(quint32(Amostras.size() * 2)));
    for (qint16 a : Amostras) {
        char Bytes[2];
        qToLittleEndian<qint16>(a, Bytes);
        Saida.write(Bytes, 2);
    }
}

// The operator's softphone over the real SIP phone and line, listening on
// loopback at `Base` (SIP) and `Base + 2` (RTP); calls are answered only
// from 127.0.0.1.
class LinhaSipLinphoneTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // A skip here means Iniciar never runs, so Phone stays null and TearDown does nothing.
        if (!TSippTeste::isInstalado())
            GTEST_SKIP() << "sipp is not installed";
    }

    void Iniciar(int Base)
    {
        FBase = Base;
        // Ouvido is the file into which the phone records what the operator hears.
        Sip = std::make_unique<TSoftphoneSip>(Ouvido(), Base, Base + 2);
        Phone = &Sip->getPhone();
        Linha = &Sip->getLinha();
        Audio = &Sip->getAudio();
        Softphone = &Sip->getSoftphone();
        // The server is at Base + 6, the same port sipp sends from when Chamar uses offset 6.
        Softphone->setDadosConexao(QStringLiteral("127.0.0.1"), Base + 6, QStringLiteral("1001"), QStringLiteral("x"),
                                   QStringLiteral("127.0.0.1"), false);
        Softphone->getChamada().setArquivoSaudacao(Saudacao());
        TDadosRegistroSip Dados;
        Dados.Servidor = QStringLiteral("127.0.0.1");
        Dados.Porta = Base + 6;
        Dados.Usuario = QStringLiteral("1001");
        Dados.MeuIP = QStringLiteral("127.0.0.1");
        ASSERT_TRUE(Phone->Inicializar(Dados)) << Phone->getUltimoErro().toStdString();
        // Media is configured only after Inicializar succeeded, because the ASSERT above returns
        // first on failure.
        Phone->ConfigurarMidia();
    }

    void TearDown() override
    {
        // Phone is set as soon as Iniciar builds the phone, even if Inicializar then failed.
        if (Phone)
            Phone->Finalizar();
    }

    std::unique_ptr<TChamadorSipp> Chamar(const QByteArray &Cenario, const QString &Ip, int Deslocamento, int PortaRtp,
                                          const QString &HostVia = QStringLiteral("127.0.0.1"))
    {
        // sipp's SIP port is Base + Deslocamento and its media port is Base + 20 + 2·Deslocamento.
        // For example, base 27100 with offset 6 gives 27106 and 27132. PortaRtp is only the port
        // written into the SDP.
        return std::make_unique<TChamadorSipp>(Cenario, FBase, Ip, FBase + Deslocamento, FBase + 20 + 2 * Deslocamento,
                                               PortaRtp, HostVia);
    }

    QString Status() const { return Softphone->getChamada().getTextoStatus(); }
    // Polls the status for up to 8 s with the event loop running.
    bool EsperarStatus(const QString &Texto) { return QTest::qWaitFor([&] { return Status() == Texto; }, 8000); }
    QString Saudacao() const { return FPasta.filePath(QStringLiteral("Atendimento.wav")); }
    QString Ouvido() const { return FPasta.filePath(QStringLiteral("ouvido.wav")); }

    // The greeting and the record file live here and are removed together with the fixture.
    QTemporaryDir FPasta;
    int FBase = 0;
    TPrompterTeste Prompter;
    std::unique_ptr<TSoftphoneSip> Sip;
    TSipPhoneLinphone *Phone = nullptr;
    TLinhaSipLinphone *Linha = nullptr;
    TAudioSipLinphone *Audio = nullptr;
    TSoftphone *Softphone = nullptr;
};

struct TCasoCodec
{
    const char *Nome;
    // The first port of this case's block; each case has a different one, so runs do not share
    // ports.
    int Base;
    const char *Formatos;
    int Tipo;
    // The least score the greeting must reach at the server: 0.8 for PCMA and 0.5 for G.729 in the
    // cases below.
    double CorrelacaoMinima;
};

class ChamadaAtendidaTest : public LinhaSipLinphoneTest, public testing::WithParamInterface<TCasoCodec>
{
};

// G.729 is taken when the server offers it, else PCMA; either way the
// greeting reaches the caller and the caller is heard.
TEST_P(ChamadaAtendidaTest, TheServersCallIsAnsweredWithAudioBothWaysAndTheGreetingGoesToTheCaller)
{
    const TCasoCodec &Caso = GetParam();
    const std::vector<qint16> Greeting = Varredura();
    GravarWav(Saudacao(), Greeting);
    Iniciar(Caso.Base);
    // The server's audio socket listens where the INVITE tells the phone to send.
    TPontaRtp Servidor(Caso.Base + 4, Caso.Tipo);
    auto Sipp = Chamar(CenarioChamador(200, Caso.Formatos), QStringLiteral("127.0.0.1"), 6, Caso.Base + 4);

    ASSERT_TRUE(EsperarStatus(QStringLiteral("Chamada Conectada"))) << Sipp->Mensagens().toStdString();
    EXPECT_TRUE(Linha->isOcupada());
    // "200 O" matches the start of the "200 OK" line that sipp logged.
    EXPECT_TRUE(Sipp->Mensagens().contains(QStringLiteral("SIP/2.0 200 O")));
    Servidor.Falar(Caso.Base + 2);
    // 2.6 s is longer than the 2 s greeting, so the whole sweep can reach the server while the
    // server's tone plays into the phone.
    QTest::qWait(2600);
    ASSERT_TRUE(Linha->Desconectar()) << Linha->getUltimoErroLinha().toStdString();
    EXPECT_EQ(Sipp->EsperarFim(), 0) << Sipp->Mensagens().toStdString();
    EXPECT_TRUE(EsperarStatus(QStringLiteral("Chamada Desconectada")));
    EXPECT_FALSE(Linha->isOcupada());

    // The answer's m= line must name the phone's RTP port and put this case's payload type first.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(m=audio %1 RTP/AVP %2\b)").arg(Caso.Base + 2).arg(Caso.Tipo))
                    .match(Sipp->Mensagens())
                    .hasMatch())
        << Sipp->Mensagens().toStdString();
    const std::vector<qint16> Enviado = Servidor.AudioRecebido();
    // More than 8000 samples means more than 1 s of audio arrived.
    ASSERT_GT(Enviado.size(), size_t(8000));
    // Samples 4000 to 5600 are 200 ms from the middle of the sweep. Since the sweep only rises, no
    // other part has that shape, so a high score shows the greeting itself arrived.
    const std::vector<qint16> Trecho(Greeting.begin() + 4000, Greeting.begin() + 5600);
    EXPECT_GT(MelhorCorrelacao(Enviado, Trecho), Caso.CorrelacaoMinima);

    // What the caller said was heard (the record file stands for the operator's ear).
    EXPECT_GT(PicoRms(LerWav(Ouvido())), 2000.0);
}

INSTANTIATE_TEST_SUITE_P(Codecs, ChamadaAtendidaTest,
                         testing::Values(TCasoCodec{"PCMA", 27100, "8 0 101", TPontaRtp::PCMA, 0.8},
                                         TCasoCodec{"G729", 27380, "18 8 0 101", TPontaRtp::G729, 0.5}),
                         [](const testing::TestParamInfo<TCasoCodec> &Info) { return std::string(Info.param.Nome); });

struct TCasoOferta
{
    const char *Nome;
    int Base;
    const char *Formatos;
    // The exact payload list expected at the end of the answer's m= line.
    const char *Resposta;
};

class OfertaCodecsTest : public LinhaSipLinphoneTest, public testing::WithParamInterface<TCasoOferta>
{
};

// The answer keeps the server's order among what the phone has (G.729,
// PCMA, PCMU and the telephone events) and leaves out everything else.
TEST_P(OfertaCodecsTest, TheAnswerKeepsTheServersOrderAmongThePhonesCodecs)
{
    const TCasoOferta &Caso = GetParam();
    Iniciar(Caso.Base);
    auto Sipp = Chamar(CenarioChamador(200, Caso.Formatos), QStringLiteral("127.0.0.1"), 6, Caso.Base + 4);
    ASSERT_TRUE(EsperarStatus(QStringLiteral("Chamada Conectada"))) << Sipp->Mensagens().toStdString();
    ASSERT_TRUE(Linha->Desconectar());
    EXPECT_EQ(Sipp->EsperarFim(), 0) << Sipp->Mensagens().toStdString();
    const QString Mensagens = Sipp->Mensagens();
    // The search starts at the 200, so the INVITE's own m= line is not matched.
    const QString Resposta = Mensagens.mid(Mensagens.indexOf(QStringLiteral("SIP/2.0 200")));
    // With the multiline option, $ anchors at the end of the m= line, so no extra payload type may
    // follow.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("m=audio %1 RTP/AVP %2\\s*$").arg(Caso.Base + 2).arg(QString::fromUtf8(Caso.Resposta)),
                                   QRegularExpression::MultilineOption)
                    .match(Resposta)
                    .hasMatch())
        << Resposta.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ofertas, OfertaCodecsTest,
    testing::Values(TCasoOferta{"PcmuPrimeiro", 27420, "0 8 101", "0 8 101"},
                    TCasoOferta{"OutrosCodecsFicamFora", 27460, "3 9 0", "0"},
                    TCasoOferta{"G729PorUltimo", 27500, "0 8 18 101", "0 8 18 101"}),
    [](const testing::TestParamInfo<TCasoOferta> &Info) { return std::string(Info.param.Nome); });

TEST_F(LinhaSipLinphoneTest, DialPadDigitsGoAsTelephoneEvents)
{
    Iniciar(27140);
    TPontaRtp Servidor(27144);
    auto Sipp = Chamar(CenarioChamador(200), QStringLiteral("127.0.0.1"), 6, 27144);
    ASSERT_TRUE(EsperarStatus(QStringLiteral("Chamada Conectada"))) << Sipp->Mensagens().toStdString();

    // Each key with its telephone-event code: a digit is its own value, * is 10 and # is 11.
    const std::vector<std::pair<QChar, int>> Digitos{{QLatin1Char('1'), 1}, {QLatin1Char('#'), 11},
                                                     {QLatin1Char('*'), 10}, {QLatin1Char('0'), 0}};
    std::vector<int> Esperados;
    for (const auto &[Digito, Codigo] : Digitos) {
        Softphone->getChamada().DigitarDTMF(Digito);
        Esperados.push_back(Codigo);
        // Each key's event must arrive before the next key is pressed, and the pause keeps the
        // keys apart in time.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Servidor.Eventos(101).size() == Esperados.size(); }, 3000));
        QTest::qWait(300);
    }
    EXPECT_EQ(Servidor.Eventos(101), Esperados);
    ASSERT_TRUE(Linha->Desconectar());
    EXPECT_EQ(Sipp->EsperarFim(), 0) << Sipp->Mensagens().toStdString();
}

TEST_F(LinhaSipLinphoneTest, ASecondCallDropsTheOneOnTheLineAndIsAnswered)
{
    Iniciar(27180);
    // Each call's server audio has its own port: 27184 for the first call and 27185 for the
    // second.
    TPontaRtp Primeiro(27184);
    TPontaRtp Segundo(27185);
    auto Sipp1 = Chamar(CenarioChamador(200), QStringLiteral("127.0.0.1"), 6, 27184);
    ASSERT_TRUE(EsperarStatus(QStringLiteral("Chamada Conectada"))) << Sipp1->Mensagens().toStdString();
    const QString Id1 = Softphone->getChamada().getIdChamada();

    // Offset 8 gives the second sipp its own SIP and media ports, 27188 and 27216.
    auto Sipp2 = Chamar(CenarioChamador(200), QStringLiteral("127.0.0.1"), 8, 27185);
    // The first sipp ends cleanly only when it gets the BYE its scenario waits for, which shows
    // the old call was dropped.
    EXPECT_EQ(Sipp1->EsperarFim(), 0) << Sipp1->Mensagens().toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Sipp2->Mensagens().contains(QStringLiteral("SIP/2.0 200 O")); }, 8000))
        << Sipp2->Mensagens().toStdString();
    EXPECT_TRUE(EsperarStatus(QStringLiteral("Chamada Conectada")));
    // A different id shows the connected call is the new one.
    EXPECT_NE(Softphone->getChamada().getIdChamada(), Id1);
    EXPECT_TRUE(Linha->isOcupada());

    ASSERT_TRUE(Linha->Desconectar());
    EXPECT_EQ(Sipp2->EsperarFim(), 0) << Sipp2->Mensagens().toStdString();
}

struct TCasoOrigem
{
    const char *Nome;
    int Base;
    // The host sipp writes into its Via, From and Contact headers.
    const char *HostVia;
    // Parameters added after the Via's port, such as rport or a received value.
    const char *ParametrosVia;
    // The stack answers to the address "received" names: a forged one sends
    // the 403 away from sipp.
    bool RespostaChega;
};

class OrigemRecusadaTest : public LinhaSipLinphoneTest, public testing::WithParamInterface<TCasoOrigem>
{
};

// sipp sends from 127.0.0.3; its Via, From and Contact name 127.0.0.1, the
// allowed server, or its Via carries a "received" naming it.
TEST_P(OrigemRecusadaTest, ACallFromAnyOtherAddressIsRefusedWith403WhateverItsHeadersClaim)
{
    const TCasoOrigem &Caso = GetParam();
    QTemporaryDir PastaLog;
    objLog.setDirBase(PastaLog.path());
    objLog.setAtivo(true);
    Iniciar(Caso.Base);
    auto Sipp = Chamar(CenarioChamador(403, "8 0 101", Caso.ParametrosVia), QStringLiteral("127.0.0.3"), 6,
                       Caso.Base + 4, QString::fromUtf8(Caso.HostVia));
    const QRegularExpression Recusa(QStringLiteral(R"(origem não autorizada \([^)]*127\.0\.0\.3)"));
    QString Log;
    // Log is reassigned on every poll, so a failure prints the last log read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Recusa.match(Log = lerLogTeste(PastaLog.path())).hasMatch(); }, 8000))
        << qPrintable(Log);
    // sipp's scenario can only finish when the 403 reaches it; otherwise its end is not awaited.
    if (Caso.RespostaChega) {
        EXPECT_EQ(Sipp->EsperarFim(), 0) << Sipp->Mensagens().toStdString();
        EXPECT_TRUE(Sipp->Mensagens().contains(QStringLiteral("SIP/2.0 403 Forbidden"))) << Sipp->Mensagens().toStdString();
    }
    objLog.setAtivo(false);
    // Whether or not the 403 arrived, nothing was accepted: no call on the line, no call id and no
    // 200.
    EXPECT_FALSE(Linha->isOcupada());
    EXPECT_TRUE(Softphone->getChamada().getIdChamada().isEmpty());
    EXPECT_FALSE(Sipp->Mensagens().contains(QStringLiteral("SIP/2.0 200"))) << Sipp->Mensagens().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Origens, OrigemRecusadaTest,
    testing::Values(TCasoOrigem{"ViaFalsa", 27220, "127.0.0.1", ";rport", true},
                    TCasoOrigem{"ReceivedFalso", 27660, "127.0.0.3", ";received=127.0.0.1", false},
                    TCasoOrigem{"ReceivedFalsoComRport", 27700, "127.0.0.3", ";rport;received=127.0.0.1", false},
                    TCasoOrigem{"ViaEReceivedFalsos", 27740, "127.0.0.1", ";received=127.0.0.1", true}),
    [](const testing::TestParamInfo<TCasoOrigem> &Info) { return std::string(Info.param.Nome); });

// Without a call, the line refuses what needs one and says why.
TEST_F(LinhaSipLinphoneTest, WithoutACallTheLineRefusesAndSaysWhy)
{
    Iniciar(27540);
    EXPECT_FALSE(Linha->isOcupada());
    EXPECT_FALSE(Linha->Aceitar(QStringLiteral("nenhuma@127.0.0.1")));
    // An unknown id and an empty line give different error texts.
    EXPECT_EQ(Linha->getUltimoErroLinha(), QStringLiteral("0 - Chamada não encontrada"));
    EXPECT_FALSE(Linha->Desconectar());
    EXPECT_EQ(Linha->getUltimoErroLinha(), QStringLiteral("0 - Nenhuma chamada na linha"));
    GravarWav(Saudacao(), Varredura());
    EXPECT_FALSE(Linha->TocarArquivo(Saudacao()));
    EXPECT_EQ(Linha->getUltimoErroLinha(), QStringLiteral("0 - Nenhuma chamada na linha"));
    // These return nothing; here they only have to run while there is no call.
    Linha->Recusar(QStringLiteral("nenhuma@127.0.0.1"), 403);
    Linha->EnviarDTMF(QLatin1Char('5'));
    Linha->setMudo(true);
    Linha->setMudo(false);
}

// A second phone in the same process, on ports of its own (the supervisor's
// listening line), takes its own calls while the first stays idle.
TEST_F(LinhaSipLinphoneTest, TwoPhonesInOneProcessEachTakeTheirOwnCalls)
{
    Iniciar(27580);
    // The second phone uses 27600 for SIP and 27602 for RTP, apart from the first phone's 27580
    // and 27582.
    TSipPhoneLinphone Outro(27600, 27602);
    TLinhaSipLinphone OutraLinha(Outro);
    QString Recebida;
    bool Conectou = false;
    // Accepts every call straight from inside the callback.
    OutraLinha.OnChamadaRecebida = [&](const QString &id, const QString &) {
        Recebida = id;
        OutraLinha.Aceitar(id);
    };
    OutraLinha.OnConectar = [&] { Conectou = true; };
    TDadosRegistroSip Dados;
    Dados.Servidor = QStringLiteral("127.0.0.1");
    // No Porta is set here, unlike in Iniciar.
    Dados.Usuario = QStringLiteral("1002");
    Dados.MeuIP = QStringLiteral("127.0.0.1");
    ASSERT_TRUE(Outro.Inicializar(Dados)) << Outro.getUltimoErro().toStdString();

    // sipp calls the second phone at 27600 from 27606 with media port 27616, and tells it to send
    // audio to 27604, where nothing listens.
    TChamadorSipp Sipp(CenarioChamador(200), 27600, QStringLiteral("127.0.0.1"), 27606, 27616, 27604,
                       QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Conectou; }, 8000)) << Sipp.Mensagens().toStdString();
    EXPECT_TRUE(OutraLinha.isOcupada());
    EXPECT_FALSE(Linha->isOcupada());
    EXPECT_TRUE(Softphone->getChamada().getIdChamada().isEmpty());
    // The answer names the second phone's own RTP port.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(m=audio 27602 RTP/AVP\b)")).match(Sipp.Mensagens()).hasMatch())
        << Sipp.Mensagens().toStdString();
    ASSERT_TRUE(OutraLinha.Desconectar());
    EXPECT_EQ(Sipp.EsperarFim(), 0) << Sipp.Mensagens().toStdString();
    // TearDown finalizes only Phone, so the second phone is finalized here.
    Outro.Finalizar();
}

struct TCasoVolume
{
    const char *Nome;
    int Base;
    int Normal;
    int Turbo;
    // The expected ratio of the heard RMS to the tone's RMS: Normal/255, times 1 + 0.1·Turbo. For
    // example, 255 with turbo 4 gives 1.4.
    double Ganho;
};

class VolumeAltoFalanteTest : public LinhaSipLinphoneTest, public testing::WithParamInterface<TCasoVolume>
{
};

// The speaker volume set before the call scales what the operator hears
// (Normal / 255, plus 10% per turbo step), and the speaker's level bar
// follows the caller's voice.
TEST_P(VolumeAltoFalanteTest, TheSpeakerVolumeScalesWhatTheOperatorHears)
{
    const TCasoVolume &Caso = GetParam();
    Iniciar(Caso.Base);
    Audio->setVolumeAltoFalante(Caso.Normal, Caso.Turbo);
    // Before any call the speaker level is 0.
    EXPECT_EQ(Audio->getNivelAltoFalante(), 0);
    TPontaRtp Servidor(Caso.Base + 4);
    auto Sipp = Chamar(CenarioChamador(200), QStringLiteral("127.0.0.1"), 6, Caso.Base + 4);
    ASSERT_TRUE(EsperarStatus(QStringLiteral("Chamada Conectada"))) << Sipp->Mensagens().toStdString();
    Servidor.Falar(Caso.Base + 2);
    int Nivel = 0;
    // Nivel keeps the last level read, which is printed on failure.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (Nivel = Audio->getNivelAltoFalante()) > 50; }, 3000)) << Nivel;
    EXPECT_LE(Nivel, 100);
    EXPECT_GE(Audio->getNivelMicrofone(), 0);
    EXPECT_LE(Audio->getNivelMicrofone(), 100);
    QTest::qWait(600);
    ASSERT_TRUE(Linha->Desconectar());
    EXPECT_EQ(Sipp->EsperarFim(), 0) << Sipp->Mensagens().toStdString();

    // The RMS of the server's tone of amplitude 8000. The heard peak must be within 10% of
    // Tom·Ganho; for example, 127/255 gives about 2817 ± 282.
    const double Tom = 8000 / std::sqrt(2.0);
    EXPECT_NEAR(PicoRms(LerWav(Ouvido())), Tom * Caso.Ganho, Tom * Caso.Ganho * 0.1);
}

INSTANTIATE_TEST_SUITE_P(Volumes, VolumeAltoFalanteTest,
                         testing::Values(TCasoVolume{"Minimo", 27260, 127, 0, 127.0 / 255},
                                         TCasoVolume{"TurboMaximo", 27300, 255, 4, 1.4}),
                         [](const testing::TestParamInfo<TCasoVolume> &Info) { return std::string(Info.param.Nome); });

// Without a sound card the device lists may be empty; whatever they hold,
// ids are list positions and choosing any of them, or the default, is safe.
TEST_F(LinhaSipLinphoneTest, DevicesAreListedByPositionAndAnyChoiceIsSafe)
{
    Iniciar(27340);
    // Each id must equal its position, first in the output list and then in the input list.
    for (const QList<TDispositivoAudio> &Lista : {Audio->getDispositivosSaida(), Audio->getDispositivosEntrada()})
        for (int i = 0; i < Lista.size(); ++i)
            EXPECT_EQ(Lista[i].Id, i);
    // -1 stands for the default device before any choice is made.
    EXPECT_EQ(Audio->getSaidaAtiva(), -1);
    EXPECT_EQ(Audio->getEntradaAtiva(), -1);
    // 7 may name no device, and -1 returns to the default; each value is stored as given.
    for (int Id : {0, 7, -1}) {
        Audio->setSaidaAtiva(Id);
        Audio->setEntradaAtiva(Id);
        EXPECT_EQ(Audio->getSaidaAtiva(), Id);
        EXPECT_EQ(Audio->getEntradaAtiva(), Id);
    }
    Audio->setVolumeMicrofone(206);
    EXPECT_EQ(Audio->getVolumeMicrofone(), 206);
    Audio->setControleGanho(true);
    Audio->setControleGanho(false);
    // After Finalizar the level reads 0 and the outputs are empty; TearDown calls Finalizar again
    // later.
    Phone->Finalizar();
    EXPECT_EQ(Audio->getNivelAltoFalante(), 0);
    EXPECT_TRUE(Audio->getDispositivosSaida().isEmpty());
}

TEST(AudioSipLinphoneNivel, TheBarsSpanSixtyDecibelsBelowFullScale)
{
    // -60 dBm0 maps to 0 and 0 dBm0 to 100, linearly, so -30 gives 50 and -6 gives 90. Values
    // outside that range are clamped, and NaN gives 0.
    const std::vector<std::pair<double, int>> Casos{{-127.0, 0}, {-60.0, 0}, {-30.0, 50}, {-6.0, 90},
                                                    {0.0, 100},   {3.0, 100},  {-INFINITY, 0}, {NAN, 0}};
    for (const auto &[Dbm0, Nivel] : Casos)
        EXPECT_EQ(TAudioSipLinphone::Nivel(Dbm0), Nivel) << Dbm0;
}

TEST(LinhaSipLinphoneHostOrigem, OnlyAViaThatLeavesNoDoubtNamesTheSource)
{
    // A received value that differs from the Via host gives "host / received". One that equals the
    // host, or no received at all, gives the host alone. Only the first Via of a list counts, the
    // parameter name matches in any case, IPv6 brackets are removed, and empty or unparsable input
    // gives an empty result.
    const std::vector<std::pair<const char *, const char *>> Casos{
        {"SIP/2.0/UDP 10.0.0.5:5060;branch=z9hG4bK1", "10.0.0.5"},
        {"SIP/2.0/UDP 10.0.0.5:5060;rport=5060;received=10.0.0.5;branch=z9hG4bK1", "10.0.0.5"},
        {"SIP/2.0/UDP 127.0.0.1:5060;rport=5060;branch=z9hG4bK1;received=127.0.0.3", "127.0.0.1 / 127.0.0.3"},
        {"SIP/2.0/UDP pabx.local;branch=z9hG4bK1", "pabx.local"},
        {"SIP/2.0/TCP [2001:db8::1]:5060;branch=z9hG4bK1;RECEIVED=[2001:db8::9]", "2001:db8::1 / 2001:db8::9"},
        {"SIP/2.0/TCP [2001:db8::1]:5060;received=2001:db8::1", "2001:db8::1"},
        {"SIP/2.0/UDP 10.0.0.5:5060;branch=a, SIP/2.0/UDP 10.9.9.9;received=10.0.0.7", "10.0.0.5"},
        {"", ""},
        {"qualquer coisa", ""},
    };
    for (const auto &[Via, Host] : Casos)
        EXPECT_EQ(TLinhaSipLinphone::HostOrigem(QString::fromUtf8(Via)), QString::fromUtf8(Host)) << Via;
}

} // namespace
