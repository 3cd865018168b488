// The conversion streams: its output is pinned, byte for byte, on recordings
// made to stress what a streaming pass makes delicate (normalisation stretches
// that close inside a packet or stay open to the end, the gate's count of
// quiet samples running across packets and stretches, parties that start late,
// end early or stay silent, MP3 frames left over at the end), and its peak
// memory does not grow with the length of the call.
#include "AudioTestApoio.h"

#include "audio/AmostraPCM.h"
#include "audio/ConversorRTP.h"

#include <QCryptographicHash>

#include <map>

using namespace audioteste;

namespace {

// A deterministic generator of integers (no floating point, so the samples
// are the same on every machine).
class TSorteio
{
public:
    explicit TSorteio(quint32 semente) : FEstado(semente) {}
    quint32 Proximo()
    {
        FEstado = FEstado * 1664525u + 1013904223u;
        return FEstado >> 8;
    }
    int Entre(int minimo, int maximo) { return minimo + int(Proximo() % quint32(maximo - minimo + 1)); }

private:
    quint32 FEstado;
};

// One party of a synthetic recording: stretches of speech (a triangle wave
// whose loudness changes per stretch, clipped now and then), of quiet
// murmur (|x| < 100) and of noise below speech level, in random order.
struct TParteRoteiro
{
    quint32 SSRC;
    qint64 Amostras;
    int PacoteInicial = 0;  // the party's first packet comes after this many packets of the others
    bool Muda = false;       // every sample zero
};

Amostras sinal(const TParteRoteiro &parte, TSorteio &sorteio)
{
    Amostras a;
    a.reserve(size_t(parte.Amostras));
    while (qint64(a.size()) < parte.Amostras) {
        const int tipo = a.empty() ? 0 : sorteio.Entre(0, 2);  // speech first
        const int tamanho = tipo == 0 ? sorteio.Entre(500, 20000) : sorteio.Entre(3000, 40000);
        const int amplitude = tipo == 0 ? sorteio.Entre(300, 45000) : tipo == 1 ? 60 : sorteio.Entre(700, 4000);
        const int periodo = sorteio.Entre(6, 40);
        for (int i = 0; i < tamanho && qint64(a.size()) < parte.Amostras; ++i) {
            qint64 v;
            if (parte.Muda) {
                v = 0;
            } else if (tipo == 1) {
                v = sorteio.Entre(-amplitude, amplitude);  // zeros too, now and then
            } else {
                const int fase = i % periodo;
                const int triangulo = fase < periodo / 2 ? fase : periodo - fase;  // 0 .. periodo/2
                v = qint64(amplitude) * (4 * triangulo - periodo) / periodo + sorteio.Entre(-30, 30);
            }
            a.push_back(AmostraPCM::Saturar(v));
        }
    }
    return a;
}

// The recording: each party's samples cut into packets of 0 to 121 samples
// (the fake decoder's largest), the parties' packets interleaved at random,
// with packets that are not G.729 audio here and there.
QByteArray gravacao(const std::vector<TParteRoteiro> &partes, quint32 semente)
{
    TSorteio sorteio(semente);
    std::vector<Amostras> sinais;
    for (const TParteRoteiro &p : partes)
        sinais.push_back(sinal(p, sorteio));
    std::vector<size_t> lidas(partes.size(), 0);
    QByteArray ump;
    for (int pacotes = 0;; ++pacotes) {
        std::vector<size_t> prontas;
        for (size_t i = 0; i < partes.size(); ++i)
            if (lidas[i] < sinais[i].size() && pacotes >= partes[i].PacoteInicial)
                prontas.push_back(i);
        if (prontas.empty()) {
            bool resta = false;
            for (size_t i = 0; i < partes.size(); ++i)
                resta = resta || lidas[i] < sinais[i].size();
            if (!resta)
                break;
            continue;
        }
        const size_t i = prontas[sorteio.Proximo() % prontas.size()];
        const int sorte = sorteio.Entre(0, 99);
        if (sorte == 0) {
            ump += TGeradorUMP::Registro(0x00, 0, 0, partes[i].SSRC, payload({1, 2}));  // G.711
            continue;
        }
        const size_t n = sorte < 3 ? 0 : std::min<size_t>(sinais[i].size() - lidas[i], size_t(sorteio.Entre(1, 121)));
        if (n == 0) {
            ump += TGeradorUMP::Registro(0x12, 0, 0, partes[i].SSRC, "z");  // a payload with no frame
            continue;
        }
        ump += pacote(partes[i].SSRC, Amostras(sinais[i].begin() + qsizetype(lidas[i]), sinais[i].begin() + qsizetype(lidas[i] + n)));
        lidas[i] += n;
    }
    return ump;
}

struct TChamadaFixa
{
    const char *nome;
    quint32 semente;
    std::vector<TParteRoteiro> partes;
};

const TChamadaFixa Chamadas[] = {
    // Shorter than one normalisation stretch: nothing closes before the end.
    {"curta", 11, {{4101, 3000}, {4202, 2500}}},
    // Many stretches of every kind; the parties' lengths are no multiple of anything.
    {"longa", 23, {{4101, 400003}, {4202, 377777}}},
    // One party silent all along; the other above the gate's SSRC limit.
    {"um mudo", 37, {{150000, 200001}, {4202, 190000, 0, true}}},
    // Three parties that start late and end early.
    {"desencontradas", 41, {{4101, 260000}, {4202, 70000, 600}, {4303, 25000, 2500}}},
};

struct TOpcoesFixas
{
    const char *nome;
    bool normalizar, redutor;
};

const TOpcoesFixas Opcoes[] = {{"nada", false, false}, {"normalizar", true, false}, {"redutor", false, true},
                               {"ambos", true, true}};

// What the conversion gave for one recording and one set of options, every
// output format, mixed and separate: the counters of the mixed WAV and a
// digest of every file written.
QString resumo(const QString &entrada, const TOpcoesFixas &opcoes)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    TRetConvercao primeiro;
    const TFormatoAudio formatos[] = {TFormatoAudio::faWAVE, TFormatoAudio::faMP3, TFormatoAudio::faUMP};
    for (const TFormatoAudio formato : formatos) {
        for (const bool separado : {false, true}) {
            QTemporaryDir pasta;
            TConversorRTP conversor(std::make_shared<TLibCodecFalso>());
            const TRetConvercao r = conversor.ConverterArquivoUMP(entrada, pasta.filePath("s.x"), formato, separado,
                                                                  opcoes.normalizar, opcoes.redutor, true, true, 0);
            EXPECT_TRUE(r.Resultado) << qPrintable(conversor.getUltimoErro());
            if (formato == TFormatoAudio::faWAVE && !separado)
                primeiro = r;
            for (const QString &nome : conteudo(pasta.path())) {
                digest.addData(nome.toUtf8());
                digest.addData(ler(pasta.filePath(nome)));
            }
        }
    }
    return QStringLiteral("p=%1 rtp=%2 inv=%3 sat=%4 %5")
        .arg(primeiro.QtdeParticipantes)
        .arg(primeiro.QtdeRTP)
        .arg(primeiro.QtdeInvalido)
        .arg(primeiro.PercSaturado)
        .arg(QString::fromLatin1(digest.result().toHex().left(24)));
}

// The peak resident memory of a program run to its end, in KiB, or -1 when
// it fails. GNU time measures it: a child of this process would carry this
// process's own size in its peak.
long picoMemoriaKiB(const QString &programa, const QStringList &argumentos)
{
    QTemporaryDir pasta;
    const QString medida = pasta.filePath(QStringLiteral("pico"));
    const TSaidaProcesso r = executar(QStringLiteral("/usr/bin/time"),
                                      QStringList{"-f", "%M", "-o", medida, programa} + argumentos);
    return r.codigo == 0 ? ler(medida).trimmed().toLong() : -1;
}

} // namespace

TEST(ConversaoContinua, SaidaFixadaByteAByte)
{
    // Pinned from the conversion that decoded the whole recording into memory
    // before writing: streaming must not change a byte.
    const std::map<std::pair<QString, QString>, QString> esperado = {
        {{"curta", "nada"}, "p=2 rtp=91 inv=0 sat=393 33073ee48f3a6ad48cd45ba9"},
        {{"curta", "normalizar"}, "p=2 rtp=91 inv=0 sat=1 a430b7fbaa5181d3316b3df7"},
        {{"curta", "redutor"}, "p=2 rtp=91 inv=0 sat=393 33073ee48f3a6ad48cd45ba9"},
        {{"curta", "ambos"}, "p=2 rtp=91 inv=0 sat=1 a430b7fbaa5181d3316b3df7"},
        {{"longa", "nada"}, "p=2 rtp=12965 inv=130 sat=41 8c7cd72da53c08a4b4f2808f"},
        {{"longa", "normalizar"}, "p=2 rtp=12965 inv=130 sat=118 dcdd4d4f8ae9be7597d72abc"},
        {{"longa", "redutor"}, "p=2 rtp=12965 inv=130 sat=41 86c5eddf7bcbf236d39dff53"},
        {{"longa", "ambos"}, "p=2 rtp=12965 inv=130 sat=110 6d9cf9e053efc3ea231aff8f"},
        {{"um mudo", "nada"}, "p=2 rtp=6529 inv=59 sat=0 f17f4b7fad4936b47a2cc5cb"},
        {{"um mudo", "normalizar"}, "p=2 rtp=6529 inv=59 sat=0 1efbbcc7607d819d5e308175"},
        {{"um mudo", "redutor"}, "p=2 rtp=6529 inv=59 sat=0 f17f4b7fad4936b47a2cc5cb"},
        {{"um mudo", "ambos"}, "p=2 rtp=6529 inv=59 sat=0 1efbbcc7607d819d5e308175"},
        {{"desencontradas", "nada"}, "p=3 rtp=5960 inv=55 sat=160 7ada08293c8df155bd737886"},
        {{"desencontradas", "normalizar"}, "p=3 rtp=5960 inv=55 sat=261 624d01cc38f63eefc9847164"},
        {{"desencontradas", "redutor"}, "p=3 rtp=5960 inv=55 sat=160 b7cfd516c5e84f9d6a661a38"},
        {{"desencontradas", "ambos"}, "p=3 rtp=5960 inv=55 sat=308 cc2ce688d55d4753a286dc1d"},
    };
    QTemporaryDir pasta;
    for (const TChamadaFixa &chamada : Chamadas) {
        const QString entrada = pasta.filePath(QString::fromUtf8(chamada.nome) + ".ump");
        ASSERT_TRUE(gravar(entrada, gravacao(chamada.partes, chamada.semente)));
        for (const TOpcoesFixas &opcoes : Opcoes) {
            SCOPED_TRACE(std::string(chamada.nome) + " / " + opcoes.nome);
            const auto chave = std::make_pair(QString::fromUtf8(chamada.nome), QString::fromUtf8(opcoes.nome));
            const QString obtido = resumo(entrada, opcoes);
            ASSERT_EQ(esperado.count(chave), 1u);
            EXPECT_EQ(esperado.at(chave), obtido);
        }
    }
}

TEST(ConversaoContinua, MemoriaNaoCresceComADuracaoDaChamada)
{
    // Real speech of two parties, repeated to 1 and to 12 minutes, converted
    // by the program with both the gate and the normalisation: the longer call
    // may not take more memory than the short one beyond a small margin (the
    // whole-recording conversion took about 3 MiB more per minute).
    QTemporaryDir pasta;
    QString erro;
    const std::vector<TParteG729> partes = conversaDeDuasPartes(erro);
    ASSERT_FALSE(partes.empty()) << qPrintable(erro);
    std::map<int, long> pico;
    for (const int minutos : {1, 12}) {
        std::vector<TParteG729> longas = partes;
        for (TParteG729 &p : longas)
            p.Quadros = TGeradorUMP::Repetir(p.Quadros, minutos * 60);
        const QString ump = pasta.filePath(QStringLiteral("c%1.ump").arg(minutos));
        ASSERT_TRUE(gravar(ump, TGeradorUMP::GerarUMP(longas)));
        pico[minutos] = picoMemoriaKiB(conversor(), {ump, pasta.filePath(QStringLiteral("c%1.wav").arg(minutos)),
                                                     "--normalizar", "--redutor-ruido"});
        ASSERT_GT(pico[minutos], 0) << "a conversão falhou";
        EXPECT_EQ(ler(pasta.filePath(QStringLiteral("c%1.wav").arg(minutos))).size(), 44 + minutos * 60 * 8000 * 2);
    }
    std::printf("pico de memória: 1 min %ld KiB, 12 min %ld KiB\n", pico[1], pico[12]);
    EXPECT_LT(pico[12] - pico[1], 4096);
}
