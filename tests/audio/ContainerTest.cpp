// The recording container: records of a length byte and an RTP packet, the
// packet header fields, and writing the packets of one party back.
#include "AudioTestApoio.h"

#include "audio/DestinoConversao.h"
#include "audio/LeitorArquivoUMP.h"
#include "audio/LeituraAudio.h"
#include "audio/RecRTP.h"

#include <QBuffer>

using namespace audioteste;

namespace {

// Reading stops when getEOF turns true after a call, and the value returned by that call is
// dropped. So an empty file gives an empty list. A zero-padded last record is still kept, because
// the expectations below show EOF is only set by the read after it.
QList<QByteArray> lerTodos(TLeitorArquivoUMP &leitor)
{
    QList<QByteArray> registros;
    for (;;) {
        QByteArray r = leitor.getProximoPacoteRTP2();
        if (leitor.getEOF())
            return registros;
        registros << r;
    }
}

// Each test gets a fresh temporary directory and reader. arquivo always writes to the same g.ump,
// so every case in a loop overwrites the previous file.
class ContainerUMP : public ::testing::Test
{
protected:
    QString arquivo(const QByteArray &conteudo)
    {
        const QString nome = pasta.filePath(QStringLiteral("g.ump"));
        // EXPECT rather than ASSERT: a failed write is recorded but the path is still returned,
        // and loading then fails at the caller's ASSERT.
        EXPECT_TRUE(gravar(nome, conteudo));
        return nome;
    }
    QTemporaryDir pasta;
    // One reader serves every case of the loop below, so each CarregarArquivo must start over from
    // the state the previous file left behind.
    TLeitorArquivoUMP leitor;
};

} // namespace

TEST_F(ContainerUMP, RegistrosLidosComoEstaoNoArquivo)
{
    struct Caso
    {
        const char *descricao;
        QByteArray conteudo;
        QList<QByteArray> esperado;
        bool truncado;
    };
    // 255 is the largest length a single byte can hold, so the record 0xff followed by 255 bytes
    // is the longest the container allows.
    const QByteArray p255(255, '\x5a');
    const Caso casos[] = {
        {"arquivo vazio: nenhum pacote, sem erro", {}, {}, false},
        {"dois registros seguidos", QByteArray("\x02" "ab" "\x01" "z", 5), {"ab", "z"}, false},
        {"registro de tamanho 0 dá pacote vazio", QByteArray("\x00\x01q", 3), {"", "q"}, false},
        {"registro de 255 bytes", QByteArray(1, '\xff') + p255, {p255}, false},
        {"último registro cortado vem completado com zeros", QByteArray("\x01" "x" "\x04" "ab", 5),
         {"x", QByteArray("ab\0\0", 4)}, true},
        {"só o byte de tamanho", QByteArray("\x03", 1), {QByteArray(3, '\0')}, true},
    };
    // Trace of the cut case: 01 'x' gives "x", then the length byte 04 has only "ab" after it. The
    // packet comes back as "ab" plus two zero bytes, and isTruncado turns true.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        ASSERT_TRUE(leitor.CarregarArquivo(arquivo(c.conteudo)));
        EXPECT_TRUE(leitor.getArquivoCarregado());
        EXPECT_EQ(lerTodos(leitor), c.esperado);
        EXPECT_EQ(leitor.isTruncado(), c.truncado);
        // The count includes empty and zero-padded records, so it always equals the number of
        // records returned.
        EXPECT_EQ(leitor.getQtdePacotes(), c.esperado.size());
        // Reaching the end closes the file, so the next loop case must load again.
        EXPECT_FALSE(leitor.getArquivoCarregado()) << "o fim fecha o arquivo";
    }
}

// A missing file does not load, and reads then give an empty packet with EOF already set rather
// than failing.
TEST_F(ContainerUMP, ArquivoInexistenteNaoAbre)
{
    EXPECT_FALSE(leitor.CarregarArquivo(pasta.filePath(QStringLiteral("nao-existe.ump"))));
    EXPECT_TRUE(leitor.getProximoPacoteRTP2().isEmpty());
    EXPECT_TRUE(leitor.getEOF());
}

// First byte 0x80 is version 2 with no padding, extension or CSRC. 0x92 is the marker bit 0x80
// plus payload type 0x12, which is 18, G.729. The multi-byte fields are read big-endian from the
// wire into plain integers. The payload is everything after the 12-byte header, and Buffer keeps
// the whole record.
TEST(RecRTP, CamposDoCabecalhoEmOrdemDaMaquina)
{
    const QByteArray bruto = QByteArray::fromHex("8092a1b2c1c2c3c4d1d2d3d4") + "payload";
    const TRecRTP rtp = TRecRTP::Formatar(bruto);
    EXPECT_EQ(rtp.Ini, 0x80);
    EXPECT_EQ(rtp.PT, 0x92);
    EXPECT_EQ(rtp.Sequence, 0xa1b2);
    EXPECT_EQ(rtp.TimeStamp, 0xc1c2c3c4u);
    EXPECT_EQ(rtp.SSRC, 0xd1d2d3d4u);
    EXPECT_EQ(rtp.Payload(), QByteArrayView("payload"));
    EXPECT_EQ(rtp.Buffer, bruto);
    EXPECT_TRUE(rtp.isAudioG729());
    EXPECT_TRUE(rtp.isMarcado());
}

TEST(RecRTP, SoVersao2SemExtensaoComG729EhAudio)
{
    struct Caso
    {
        QByteArray inicio;
        bool audio;
    };
    const Caso casos[] = {
        {QByteArray::fromHex("8012"), true},
        {QByteArray::fromHex("8092"), true},
        {QByteArray::fromHex("9012"), false},  // extension present
        {QByteArray::fromHex("a012"), false},  // padding
        {QByteArray::fromHex("8000"), false},  // G.711
        {QByteArray::fromHex("8080"), false},  // G.711 with marker
        {QByteArray::fromHex("8112"), false},  // one CSRC
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.inicio.toHex().constData());
        // Twenty filler bytes are appended so each header is longer than 12 bytes. Otherwise the
        // all-zero rule of the next test would hide the bit being checked.
        EXPECT_EQ(TRecRTP::Formatar(c.inicio + QByteArray(20, '\1')).isAudioG729(), c.audio);
    }
}

TEST(RecRTP, RegistroDe12BytesOuMenosTemTudoZero)
{
    // Even exactly 12 bytes, a full header with no payload, is zeroed, so a packet needs at least
    // 13 bytes to be parsed.
    for (const int tamanho : {0, 1, 11, 12}) {
        SCOPED_TRACE(tamanho);
        const TRecRTP rtp = TRecRTP::Formatar(QByteArray::fromHex("8012ffffffffffffffffffff").left(tamanho));
        EXPECT_EQ(rtp.Ini, 0);
        EXPECT_EQ(rtp.PT, 0);
        EXPECT_EQ(rtp.SSRC, 0u);
        EXPECT_TRUE(rtp.Buffer.isEmpty());
        EXPECT_TRUE(rtp.Payload().isEmpty());
        EXPECT_FALSE(rtp.isAudioG729());
    }
}

TEST_F(ContainerUMP, PacotesDeUmParticipanteRegravadosByteAByte)
{
    // Parties 7 and 9 are interleaved so the per-party outputs must pull a2 apart from a1 across
    // b1.
    const QByteArray a1 = pacote(7, {1, 2}), b1 = pacote(9, {3}), a2 = pacote(7, {4, 5, 6}, true, 1);
    // Traced: length byte 0x0d is 13, followed by a 12-byte header (0x80, payload type 0 for
    // G.711, sequence 1, timestamp 2, SSRC 3) and the 1-byte payload "x". It parses but is not
    // G.729, so it counts as the single invalid packet and reaches no output.
    const QByteArray g711 = QByteArray::fromHex("0d800000010000000200000003") + "x";
    const QString entrada = arquivo(a1 + b1 + g711 + a2);
    TLeituraAudio leitura(std::make_shared<TLibCodecFalso>(), true, true, 0, std::nullopt);
    ASSERT_TRUE(leitura.Abrir(entrada));
    // Participants are numbered in order of first appearance, so SSRC 7 becomes index 0 and SSRC 9
    // becomes index 1.
    QBuffer saidas[2];
    QBuffer todos;
    for (QBuffer *b : {&saidas[0], &saidas[1], &todos})
        b->open(QIODevice::WriteOnly);
    // The factory indexes saidas directly, so it only covers participants 0 and 1, which is all
    // this recording has.
    TDestinoSeparado separado([&](int participante) { return std::make_unique<TDestinoUMP>(saidas[participante]); });
    TDestinoUMP todosPacotes(todos);
    TPacoteAudio pacote;
    // Proximo yields only usable packets; the G.711 record never reaches either destination.
    while (leitura.Proximo(pacote)) {
        separado.Adicionar(pacote);
        todosPacotes.Adicionar(pacote);
    }
    EXPECT_EQ(leitura.getQtdeInvalidos(), 1);
    ASSERT_EQ(leitura.getQtdeParticipantes(), 2);
    EXPECT_EQ(leitura.getSSRC(0), 7u);
    EXPECT_EQ(leitura.getSSRC(1), 9u);
    // The outputs equal the input records byte for byte, length byte included, so TDestinoUMP
    // writes the same container format it reads.
    EXPECT_EQ(saidas[0].data(), a1 + a2);
    EXPECT_EQ(saidas[1].data(), b1);
    EXPECT_EQ(todos.data(), a1 + b1 + a2) << "todos os pacotes usados, na ordem";
}
