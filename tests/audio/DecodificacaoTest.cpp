// Real speech end to end: synthetic two-party recordings (espeak-ng, sox and
// the G.729 encoder of libbcg729), our decoding checked against ffmpeg's
// G.729 decoder, and the files of the converter program read by soxi,
// ffprobe and mpg123.
#include "AudioTestApoio.h"

#include "audio/CodecG729.h"

#include <QFileInfo>

#include <cmath>
#include <cstdio>

using namespace audioteste;

namespace {

// Builds one two-party recording per suite and shares it with every test through the static
// members. conversaDeDuasPartes gives the G.729 frames of each party. TGeradorUMP packs them into
// a UMP recording, which is written as conversa.ump in a temporary folder.
class FalaReal : public ::testing::Test
{
protected:
    // pasta must exist before arquivo is called, because arquivo resolves names inside it. An
    // ASSERT here only leaves this function, so an empty partes reports the helper's error text
    // instead of crashing later.
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        QString erro;
        partes = conversaDeDuasPartes(erro);
        ASSERT_FALSE(partes.empty()) << qPrintable(erro);
        ump = TGeradorUMP::GerarUMP(partes);
        ASSERT_TRUE(gravar(arquivo("conversa.ump"), ump));
    }
    static void TearDownTestSuite()
    {
        // Deleting the QTemporaryDir removes the folder together with every file the tests wrote
        // into it.
        delete pasta;
        pasta = nullptr;
        partes.clear();
    }

    static QString arquivo(const QString &nome) { return pasta->filePath(nome); }
    // Each G.729 frame is 10 bytes and decodes to 80 samples. The integer division drops a
    // trailing partial frame, so 2405 bytes give 240 frames, which is 19200 samples.
    static qint64 amostrasParte(size_t i) { return partes[i].Quadros.size() / 10 * 80; }

    // A non-zero exit is a non-fatal failure, so the caller still compares whatever soxi printed.
    static QString soxi(const char *opcao, const QString &nome)
    {
        const TSaidaProcesso r = executar("soxi", {QString::fromLatin1(opcao), nome});
        EXPECT_EQ(r.codigo, 0) << r.erro.constData();
        return QString::fromUtf8(r.saida).trimmed();
    }

    static TSaidaProcesso converter(const QStringList &args) { return executar(conversor(), args); }

    static inline QTemporaryDir *pasta = nullptr;
    static inline std::vector<TParteG729> partes;
    static inline QByteArray ump;
};

} // namespace

// With --separado the program writes one PCM file per party, named "<i>-partes.pcm". Each party's
// bare frames are also decoded by ffmpeg as the reference. The lengths must match and the SNR must
// reach 15 dB. The printed SNR is kept in the log for comparison.
TEST_F(FalaReal, DecodificacaoConfereComOFfmpeg)
{
    const TSaidaProcesso r = converter({arquivo("conversa.ump"), arquivo("partes.pcm"), "--separado"});
    ASSERT_EQ(r.codigo, 0) << r.erro.constData();
    for (size_t i = 0; i < partes.size(); ++i) {
        SCOPED_TRACE(i);
        const QString g729 = arquivo(QStringLiteral("parte%1.g729").arg(i));
        const QString referencia = arquivo(QStringLiteral("ffmpeg%1.raw").arg(i));
        // The frames are written with no header, because ffmpeg is told to read the g729 format
        // directly.
        ASSERT_TRUE(gravar(g729, partes[i].Quadros));
        const TSaidaProcesso ff = executar("ffmpeg", {"-v", "error", "-y", "-f", "g729", "-i", g729, "-f", "s16le",
                                                      "-ar", "8000", "-ac", "1", referencia});
        ASSERT_EQ(ff.codigo, 0) << ff.erro.constData();
        const Amostras deles = amostrasDe(ler(referencia));
        const Amostras nossas = amostrasDe(ler(arquivo(QStringLiteral("%1-partes.pcm").arg(i))));
        // Our output must hold exactly 80 samples per whole frame, with nothing padded or lost.
        EXPECT_EQ(qint64(nossas.size()), amostrasParte(i));
        EXPECT_EQ(nossas.size(), deles.size());
        const double db = snr(deles, nossas);
        std::printf("parte %zu: SNR contra o ffmpeg = %.1f dB\n", i, db);
        EXPECT_GE(db, 15.0);
    }
}

TEST_F(FalaReal, WavLidoPeloSoxi)
{
    const TSaidaProcesso r = converter({arquivo("conversa.ump"), arquivo("conversa.wav")});
    ASSERT_EQ(r.codigo, 0) << r.erro.constData();
    // The program's standard output starts with the party count, which is 2 for this recording.
    EXPECT_TRUE(r.saida.startsWith("participantes=2 ")) << r.saida.constData();
    EXPECT_EQ(soxi("-r", arquivo("conversa.wav")), "8000");
    EXPECT_EQ(soxi("-c", arquivo("conversa.wav")), "1");
    EXPECT_EQ(soxi("-b", arquivo("conversa.wav")), "16");
    // Both parties speak in the same slots: the mix lasts as long as the longer one.
    EXPECT_EQ(soxi("-s", arquivo("conversa.wav")).toLongLong(), std::max(amostrasParte(0), amostrasParte(1)));
}

TEST_F(FalaReal, WavsSeparadosUmPorParticipante)
{
    // From the name sep.wav, --separado produces "0-sep.wav", "1-sep.wav" and so on. Each file
    // holds exactly that party's samples, not the mix.
    const TSaidaProcesso r = converter({arquivo("conversa.ump"), arquivo("sep.wav"), "--separado"});
    ASSERT_EQ(r.codigo, 0) << r.erro.constData();
    for (size_t i = 0; i < partes.size(); ++i)
        EXPECT_EQ(soxi("-s", arquivo(QStringLiteral("%1-sep.wav").arg(i))).toLongLong(), amostrasParte(i));
}

TEST_F(FalaReal, Mp3LidoPeloFfprobeEPeloMpg123)
{
    // The MP3 comes out in stereo at 8000 Hz, although the WAV of the same recording is mono.
    const TSaidaProcesso r = converter({arquivo("conversa.ump"), arquivo("conversa.mp3")});
    ASSERT_EQ(r.codigo, 0) << r.erro.constData();
    const TSaidaProcesso probe = executar("ffprobe", {"-v", "error", "-select_streams", "a:0", "-show_entries",
                                                      "stream=codec_name,sample_rate,channels,bit_rate:format=duration",
                                                      "-of", "default=noprint_wrappers=1", arquivo("conversa.mp3")});
    ASSERT_EQ(probe.codigo, 0) << probe.erro.constData();
    const QString info = QString::fromUtf8(probe.saida);
    EXPECT_TRUE(info.contains("codec_name=mp3")) << qPrintable(info);
    EXPECT_TRUE(info.contains("sample_rate=8000")) << qPrintable(info);
    EXPECT_TRUE(info.contains("channels=2")) << qPrintable(info);
    // 128 kbps asked; at 8000 Hz (MPEG-2.5) the encoder's ceiling is 64.
    EXPECT_TRUE(info.contains("bit_rate=64000")) << qPrintable(info);
    const qsizetype p = info.indexOf("duration=");
    ASSERT_GE(p, 0);
    // Adding 9 skips the nine characters of "duration=", and section keeps the text up to the end
    // of that line.
    const double duracao = info.mid(p + 9).section('\n', 0, 0).toDouble();
    // The expected duration is the longer party's sample count divided by 8000. For example, 19200
    // samples give 2.4 s.
    const double esperado = std::max(amostrasParte(0), amostrasParte(1)) / 8000.0;
    EXPECT_GE(duracao, esperado);
    EXPECT_LT(duracao, esperado + 0.25) << "no máximo o atraso do codificador e o último quadro";

    const TSaidaProcesso mpg = executar("mpg123", {"-t", "-v", arquivo("conversa.mp3")});
    ASSERT_EQ(mpg.codigo, 0);
    EXPECT_TRUE(mpg.erro.contains("MPEG 2.5 L III cbr64 8000 stereo")) << mpg.erro.constData();
}

TEST_F(FalaReal, CanaisDoMp3DecodificadoConferemComAWav)
{
    ASSERT_EQ(converter({arquivo("conversa.ump"), arquivo("canais.wav")}).codigo, 0);
    ASSERT_EQ(converter({arquivo("conversa.ump"), arquivo("canais.mp3")}).codigo, 0);
    // mid(44) skips the 44-byte WAV header and leaves only the samples. More than 8000 samples
    // means at least one second of audio for the delay search.
    const Amostras wav = amostrasDe(ler(arquivo("canais.wav")).mid(44));
    ASSERT_GT(wav.size(), 8000u);
    // The left channel carries each recorded sample, the right one the mean
    // of it and the next: the recording at its own speed in stereo frames.
    Amostras medias;
    // Example: samples 10 and 20 give 15 on the right channel. The WAV's last sample has no
    // neighbour, so medias is one shorter than wav.
    for (size_t i = 0; i + 1 < wav.size(); ++i)
        medias.push_back(qint16(std::lround((double(wav[i]) + wav[i + 1]) / 2.0)));
    // recorte drops the last sample so that the left-channel reference is as long as medias.
    const Amostras recorte(wav.begin(), wav.end() - 1);

    const TSaidaProcesso mpg = executar("mpg123", {"-q", "-s", arquivo("canais.mp3")});
    ASSERT_EQ(mpg.codigo, 0) << mpg.erro.constData();
    // mpg123 -s writes interleaved 16-bit stereo with the left sample first. An odd final sample
    // is left out by the loop bound.
    const Amostras intercaladas = amostrasDe(mpg.saida);
    Amostras esquerdo, direito;
    for (size_t i = 0; i + 1 < intercaladas.size(); i += 2) {
        esquerdo.push_back(intercaladas[i]);
        direito.push_back(intercaladas[i + 1]);
    }
    // The encoder and the decoder put a delay of their own in front.
    const auto desde = [](const Amostras &a, size_t atraso) {
        return Amostras(a.begin() + qsizetype(atraso), a.end());
    };
    size_t atraso = 0;
    double melhor = -1000;
    // Tries delays of 0 to 2999 samples and keeps the one with the best left-channel SNR. The
    // bound keeps every comparison at recorte's full length. If no delay fits, atraso stays 0 and
    // the ASSERT below reports that the MP3 is too short.
    for (size_t d = 0; d < 3000 && d + recorte.size() <= esquerdo.size(); ++d) {
        const double db = snr(recorte, desde(esquerdo, d));
        if (db > melhor) {
            melhor = db;
            atraso = d;
        }
    }
    ASSERT_LE(atraso + recorte.size(), esquerdo.size()) << "o MP3 é mais curto que a gravação";
    const double dbEsquerdo = snr(recorte, desde(esquerdo, atraso));
    // The delay found on the left channel is reused for the right one, because both channels come
    // out of the same stream.
    const double dbDireito = snr(medias, desde(direito, atraso));
    std::printf("mp3: atraso %zu, SNR esquerdo %.1f dB, direito %.1f dB\n", atraso, dbEsquerdo, dbDireito);
    EXPECT_GE(dbEsquerdo, 12.0);
    EXPECT_GE(dbDireito, 12.0);
}

TEST_F(FalaReal, ProgramaRecusaGravacaoSemPacoteUtilizavel)
{
    // Two packets that are not G.729 audio (G.711 and an RTP version 1 one).
    const QByteArray ump = TGeradorUMP::Registro(0x00, 1, 160, 4101, QByteArray(160, '\x55'))
        + TGeradorUMP::Registro(0x12, 2, 320, 4101, partes[0].Quadros.left(20)).replace(1, 1, "\x40");
    // Neither record is usable. For both the WAV and the MP3 destination the program must exit
    // with 1, report the count of 2 invalid packets, and leave no output file.
    ASSERT_TRUE(gravar(arquivo("inutil.ump"), ump));
    for (const char *saida : {"inutil.wav", "inutil.mp3"}) {
        SCOPED_TRACE(saida);
        const TSaidaProcesso r = converter({arquivo("inutil.ump"), arquivo(QString::fromLatin1(saida))});
        EXPECT_EQ(r.codigo, 1);
        EXPECT_TRUE(r.erro.contains("não tem nenhum pacote de áudio utilizável (2 pacotes inválidos)"))
            << r.erro.constData();
        EXPECT_FALSE(QFileInfo::exists(arquivo(QString::fromLatin1(saida))));
    }
}

TEST_F(FalaReal, CopiaBrutaIgualAoOriginal)
{
    // A .raw destination makes the program write the recording again as copia.ump, with the same
    // base name and the .ump extension. That file must equal the original byte for byte.
    const TSaidaProcesso r = converter({arquivo("conversa.ump"), arquivo("copia.raw")});
    ASSERT_EQ(r.codigo, 0) << r.erro.constData();
    EXPECT_EQ(ler(arquivo("copia.ump")), ump);
}

TEST_F(FalaReal, ProgramaRecusaArquivoCortadoSemDeixarSaida)
{
    // Cutting the last 5 bytes leaves the final record short. The program must fail with
    // "incompleto", write no MP3, and leave no ".gravacao-" entry behind in the folder.
    ASSERT_TRUE(gravar(arquivo("cortado.ump"), ump.left(ump.size() - 5)));
    const TSaidaProcesso r = converter({arquivo("cortado.ump"), arquivo("cortado.mp3")});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erro.contains("incompleto")) << r.erro.constData();
    EXPECT_FALSE(QFileInfo::exists(arquivo("cortado.mp3")));
    EXPECT_FALSE(conteudo(pasta->path()).join(' ').contains(".gravacao-"));
}

TEST_F(FalaReal, TodosOsQuadrosDeUmPacoteLongoSaoDecodificados)
{
    // 24 frames and 3 stray bytes: the largest payload a record can hold.
    const QByteArray quadros = partes[0].Quadros.left(240) + "xyz";
    // Each path starts from a new decoder, so both decode the same frames from the same initial
    // state. Decode appends to the vector, which is why separadas builds up across the 24 calls.
    TCodecG729 inteiro;
    Amostras deUmaVez;
    inteiro.Decode(quadros, deUmaVez);
    TCodecG729 quadroAQuadro;
    Amostras separadas;
    for (int i = 0; i < 24; ++i)
        quadroAQuadro.Decode(QByteArrayView(quadros).sliced(i * 10, 10), separadas);
    // The 3 trailing bytes produce no samples: 243 bytes give 24 × 80 = 1920 samples.
    EXPECT_EQ(deUmaVez.size(), 24u * 80);
    EXPECT_EQ(deUmaVez, separadas);

    // Two frames and a 2-byte silence description.
    TCodecG729 comSid;
    Amostras sid;
    // 22 bytes are two frames plus the 2-byte description. The description adds one more frame's
    // worth, giving 3 × 80 = 240 samples.
    comSid.Decode(partes[0].Quadros.left(20) + QByteArray::fromHex("1234"), sid);
    EXPECT_EQ(sid.size(), 3u * 80);
}
