// Sample arithmetic, the WAV header, the doubling for MP3 and the private
// folder of a conversion's files.
#include "AudioTestApoio.h"

#include "audio/AmostraPCM.h"
#include "audio/EscritorAudio.h"
#include "audio/EscritorMP3.h"
#include "audio/SaidasConversao.h"

#include <QFileInfo>

#include <filesystem>

using namespace audioteste;

namespace {

// Keeps only the permission bits of the path, for comparison with octal values such as 0700.
unsigned modo(const QString &caminho)
{
    return unsigned(std::filesystem::status(caminho.toStdString()).permissions() & std::filesystem::perms::mask);
}

} // namespace

// ArredondarPar rounds halves to the even neighbour and everything else to the nearest integer.
// Saturar clamps to the 16-bit range. Media is the mean rounded the same way: (1,2) gives 1.5,
// which becomes 2, and (2,3) gives 2.5, which also becomes 2. At the extremes, (32767,32766) gives
// 32766 with no overflow.
TEST(AmostraPCM, ArredondamentoSaturacaoEMedia)
{
    const std::pair<double, qint64> arredondar[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                                                   {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {7.0, 7}};
    for (const auto &[valor, esperado] : arredondar)
        EXPECT_EQ(AmostraPCM::ArredondarPar(valor), esperado) << valor;

    EXPECT_EQ(AmostraPCM::Saturar(40000), 32767);
    EXPECT_EQ(AmostraPCM::Saturar(-40000), -32768);
    EXPECT_EQ(AmostraPCM::Saturar(-5), -5);

    struct Media
    {
        qint16 a, b, esperado;
    };
    const Media medias[] = {{1, 2, 2}, {2, 3, 2}, {-1, -2, -2}, {-2, -3, -2}, {4, 8, 6}, {-1, 2, 0}, {1, -2, 0},
                            {32767, 32766, 32766}, {-32768, -32767, -32768}, {32767, -32768, 0}};
    for (const Media &m : medias)
        EXPECT_EQ(AmostraPCM::Media(m.a, m.b), m.esperado) << m.a << " " << m.b;
}

TEST(EscritorWAV, CabecalhoCanonicoDe44Bytes)
{
    const QByteArray esperado = QByteArray("RIFF") + QByteArray::fromHex("a43e0000") + "WAVEfmt " +
                                QByteArray::fromHex("10000000" "0100" "0100" "401f0000" "803e0000" "0200" "1000") +
                                "data" + QByteArray::fromHex("803e0000");
    // Cabecalho takes the byte count of the data.
    EXPECT_EQ(TEscritorWAV::Cabecalho(16000), esperado);

    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath("a.wav"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // Two Escrever calls of 3000 and 5000 samples must produce the same file as one call would.
    // 8000 samples × 2 bytes is 16000 bytes, plus the 44-byte header gives 16044. The sizes in the
    // header must hold the totals after Finalizar.
    TEscritorWAV wav(arquivo);
    const Amostras amostras(8000, 0x0102);
    wav.Escrever(Amostras(amostras.begin(), amostras.begin() + 3000));
    wav.Escrever(Amostras(amostras.begin() + 3000, amostras.end()));
    wav.Finalizar();
    arquivo.close();
    const QByteArray conteudo = ler(arquivo.fileName());
    ASSERT_EQ(conteudo.size(), 16044);
    EXPECT_EQ(conteudo.left(44), esperado);
    EXPECT_EQ(conteudo.mid(44, 4), QByteArray::fromHex("02010201")) << "amostras little-endian";
}

// Each sample is followed by its rounded mean with the next one, and the last sample has no mean.
// So n samples give 2n − 1 outputs, one gives itself, and none gives none.
TEST(DobradorAmostras, CadaAmostraSeguidaDaMediaComAProxima)
{
    struct Caso
    {
        Amostras entrada, esperado;
    };
    const Caso casos[] = {
        {{}, {}},
        {{7}, {7}},
        {{10, 20, 31}, {10, 15, 20, 26, 31}},  // 25.5 rounds to the even 26
        {{1, 2, 4, 7}, {1, 2, 2, 3, 4, 6, 7}},  // 1.5 → 2, 5.5 → 6
    };
    for (const Caso &c : casos) {
        // A new doubler for each case, so no sample carries over from the case before.
        TDobradorAmostras dobrador;
        Amostras saida;
        for (const qint16 a : c.entrada)
            dobrador.Adicionar(a, saida);
        EXPECT_EQ(saida, c.esperado);
        EXPECT_EQ(saida.size(), c.entrada.empty() ? 0 : 2 * c.entrada.size() - 1);
    }
}

TEST(EscritorMP3, TaxaQueOCodificadorUsaA8000Hz)
{
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath("a.mp3"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    TEscritorMP3 mp3(arquivo);
    // MPEG-2.5 (8000 Hz) allows at most 64 kbps: the 128 asked for becomes 64.
    EXPECT_EQ(mp3.getTaxaBits(), 64);
}

// The files are created in a private 0700 subfolder with 0600 permissions, so the destination
// shows only that folder until Confirmar. Confirmar moves them into place, and destruction removes
// the private folder. Without Confirmar, destruction discards the files and the destination is
// left untouched.
TEST(SaidasConversao, ArquivosPrivadosSoAparecemAoConfirmar)
{
    QTemporaryDir pasta;
    QString privada;
    {
        TSaidasConversao saidas(pasta.path());
        privada = saidas.getPastaPrivada();
        QFile &a = saidas.Criar(pasta.filePath("a.wav"), "erro");
        QFile &b = saidas.Criar(pasta.filePath("b.wav"), "erro");
        EXPECT_EQ(modo(privada), 0700);
        EXPECT_EQ(modo(a.fileName()), 0600);
        a.write("1");
        b.write("2");
        EXPECT_EQ(conteudo(pasta.path()), QStringList{QFileInfo(privada).fileName()}) << "nada no destino antes de confirmar";
        saidas.Confirmar();
        EXPECT_EQ(ler(pasta.filePath("a.wav")), "1");
        EXPECT_EQ(ler(pasta.filePath("b.wav")), "2");
    }
    EXPECT_EQ(conteudo(pasta.path()), (QStringList{"a.wav", "b.wav"}));
    {
        TSaidasConversao saidas(pasta.path());
        saidas.Criar(pasta.filePath("c.wav"), "erro").write("3");
        // Not confirmed: the conversion failed.
    }
    EXPECT_EQ(conteudo(pasta.path()), (QStringList{"a.wav", "b.wav"}));
}
