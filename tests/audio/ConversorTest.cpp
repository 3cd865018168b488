// Conversion of hand-made recordings with a decoder whose frames are the
// samples themselves: packet selection, mixing, noise gate, normalisation,
// clipping measure, output names and the failures that must leave no file.
#include "AudioTestApoio.h"

#include "audio/ConversorRTP.h"
#include "audio/ConversoresUnico.h"
#include "audio/EscritorAudio.h"

#include <QRandomGenerator>

using namespace audioteste;

namespace {

// The fake codec makes the output samples predictable from the packet contents. ret keeps the last
// result so tests can read its counters after converterPCM returns.
class ConversaoFalsa : public ::testing::Test
{
protected:
    QString entrada(const QByteArray &conteudo, const QString &nome = QStringLiteral("g.ump"))
    {
        // Tests later list the directory and expect this input file to be the only thing besides
        // the outputs.
        const QString arquivo = pasta.filePath(nome);
        EXPECT_TRUE(gravar(arquivo, conteudo));
        return arquivo;
    }

    // Converts to raw PCM and returns the output samples.
    Amostras converterPCM(const QByteArray &conteudo, bool noMark = true, bool mark = true, quint32 tempoMax = 0,
                          bool normalizar = false, bool redutor = false)
    {
        // The argument order differs from converterPCM's own: here separate output is false, then
        // normalise and gate come first, and noMark, mark and the time limit last. Every call
        // writes the same s.pcm, overwriting the previous case.
        ret = conversor.ConverterArquivoUMP(entrada(conteudo), saida(), TFormatoAudio::faPCM, false, normalizar, redutor,
                                            noMark, mark, tempoMax);
        EXPECT_TRUE(ret.Resultado) << qPrintable(conversor.getUltimoErro());
        return amostrasDe(ler(saida()));
    }

    QString saida() const { return pasta.filePath(QStringLiteral("s.pcm")); }

    QTemporaryDir pasta;
    TConversorRTP conversor{std::make_shared<TLibCodecFalso>()};
    TRetConvercao ret;
};

Amostras repetido(size_t n, qint16 valor)
{
    return Amostras(n, valor);
}

// a is taken by value, so appending never touches the caller's vector. It is used to build
// expected sequences in a single expression.
Amostras operator+(Amostras a, const Amostras &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(ConversaoFalsa, SelecaoDePacotes)
{
    const QByteArray g711 = TGeradorUMP::Registro(0x00, 0, 0, 1, payload({99}));
    QByteArray extensao = pacote(1, {9});
    // Byte 0 of the record is the length byte, so index 1 is the first header byte. 0x90 is
    // version 2 with the extension bit set.
    extensao[1] = char(0x90);
    struct Caso
    {
        const char *descricao;
        QByteArray conteudo;
        bool noMark, mark;
        quint32 tempoMax;
        Amostras esperado;
        qint64 rtp, invalidos;
    };
    // In the time-limit case, 1 ms is 8 samples at 8 kHz. The first packet brings 5 samples, and
    // the second brings the total to 10, reaching 8. That packet is still written and conversion
    // stops, so the third is never read and only 2 packets count. The 1-byte payload in the last
    // case counts as RTP, not invalid, yet adds no samples.
    const Caso casos[] = {
        {"G.711 é inválido e não traz áudio", pacote(1, {1, 2}) + g711 + pacote(1, {3}), true, true, 0, {1, 2, 3}, 2, 1},
        {"extensão presente não é usada", extensao + pacote(1, {4}), true, true, 0, {4}, 1, 1},
        {"registros vazios ou curtos são inválidos", QByteArray(1, 0) + QByteArray(1, 5) + "abcde" + pacote(1, {7}),
         true, true, 0, {7}, 1, 2},
        {"só não marcados: para no primeiro marcado",
         pacote(1, {1}) + pacote(1, {2}, true) + pacote(1, {3}), true, false, 0, {1}, 1, 0},
        {"só marcados: pula os não marcados",
         pacote(1, {1}) + pacote(1, {2}, true) + pacote(1, {3}) + pacote(1, {4}, true), false, true, 0, {2, 4}, 2, 0},
        {"tempo máximo de 1 ms para no pacote que chega a 8 amostras",
         pacote(1, repetido(5, 1)) + pacote(1, repetido(5, 2)) + pacote(1, repetido(5, 3)), true, true, 1,
         repetido(5, 1) + repetido(5, 2), 2, 0},
        {"pacote com carga de 1 byte entra sem áudio", TGeradorUMP::Registro(0x12, 0, 0, 1, "x") + pacote(1, {6}),
         true, true, 0, {6}, 2, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        EXPECT_EQ(converterPCM(c.conteudo, c.noMark, c.mark, c.tempoMax), c.esperado);
        EXPECT_EQ(ret.QtdeRTP, c.rtp);
        EXPECT_EQ(ret.QtdeInvalido, c.invalidos);
        EXPECT_EQ(ret.QtdeParticipantes, 1);
    }
}

TEST_F(ConversaoFalsa, MixagemPorOrdemDePacotes)
{
    Amostras onzeA;
    QByteArray onzeAntesDeB;
    for (int i = 0; i < 11; ++i)
        onzeAntesDeB += pacote(1, {1});
    struct Caso
    {
        const char *descricao;
        QByteArray conteudo;
        Amostras esperado;
    };
    // In the first case, party 1's second packet (30) and party 2's 4 both land at position 3,
    // after the three samples already mixed. That gives 11, 22, 3, 34 rather than a per-party
    // continuation. In the 80-sample case, 10 ms at 8 kHz is 80 samples: the first 80 of party 1's
    // 100 meet party 2's 50, giving 50 threes and 30 ones, and the remaining 20 follow.
    const Caso casos[] = {
        {"partes alternadas caem nos mesmos 10 ms", pacote(1, {10, 20}) + pacote(2, {1, 2, 3}) + pacote(1, {30}) + pacote(2, {4}),
         {11, 22, 3, 34}},
        {"uma parte sozinha segue sem lacunas", pacote(1, {1, 2}) + pacote(1, {3}), {1, 2, 3}},
        {"pacote de mais de 10 ms é cortado em pedaços de 80",
         pacote(1, repetido(100, 1)) + pacote(2, repetido(50, 2)), repetido(50, 3) + repetido(30, 1) + repetido(20, 1)},
        {"soma fora de 16 bits satura em vez de dar a volta", pacote(1, {30000, -30000, 5}) + pacote(2, {10000, -10000, 5}),
         {32767, -32768, 10}},
        {"três partes somadas", pacote(1, {1}) + pacote(2, {2}) + pacote(3, {4}), {7}},
        {"a janela vê o pedaço e os 10 seguintes", onzeAntesDeB + pacote(2, {5}),
         Amostras{1, 6} + repetido(9, 1)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        EXPECT_EQ(converterPCM(c.conteudo), c.esperado);
    }
}

TEST_F(ConversaoFalsa, RedutorDeRuido)
{
    TConversorRedutorRuido param;  // 750, 900, 12000
    param.TempoAnalise = 1;        // 8 samples
    conversor.setParamRuido(param);
    const Amostras silencio7 = repetido(7, 100);
    struct Caso
    {
        const char *descricao;
        quint32 ssrc;
        Amostras entrada, esperado;
    };
    // First case, traced: the 8th sample comes after seven quiet ones and is scaled by 750/1000.
    // 1000 becomes 750 and 500 becomes 375. 6 becomes 4.5, rounded to 4, and 2 and -2 become ±1.5,
    // rounded to ±2. The speech-level 12000 restarts the count, so the 1000 after it is left
    // alone. In the third case, 1200 is scaled by 750/11999 to 75.
    const Caso casos[] = {
        {"após 8 amostras, pico acima de 900 vira 750 (arredondando para o par)", 1,
         silencio7 + Amostras{1000, 500, 2, 6, -2, 12000, 1000},
         silencio7 + Amostras{750, 375, 2, 4, -2, 12000, 1000}},
        {"pico até 900 não muda nada", 1, silencio7 + Amostras{900, 800}, silencio7 + Amostras{900, 800}},
        {"11999 não é fala; -12000 também não", 1, silencio7 + Amostras{-12000, 11999, 1200},
         silencio7 + Amostras{-12000, 750, 75}},
        {"fala reinicia a contagem", 1, Amostras{1000} + repetido(6, 1) + Amostras{12000} + silencio7 + Amostras{1000},
         Amostras{1000} + repetido(6, 1) + Amostras{12000} + silencio7 + Amostras{750}},
        {"SSRC a partir de 100000 não passa pelo redutor", 100000, silencio7 + Amostras{1000}, silencio7 + Amostras{1000}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        const Amostras &e = c.entrada;
        // Split into two packets: the gate runs over the party's samples in order.
        const QByteArray conteudo = pacote(c.ssrc, Amostras(e.begin(), e.begin() + 5)) + pacote(c.ssrc, Amostras(e.begin() + 5, e.end()));
        EXPECT_EQ(converterPCM(conteudo, true, true, 0, false, true), c.esperado);
    }
}

TEST_F(ConversaoFalsa, NormalizacaoDeTrechoCurtoNoFim)
{
    struct Caso
    {
        const char *descricao;
        QList<Amostras> pacotes;
        Amostras esperado;
    };
    // In the first case, the peak 600 gives a factor of 40 from the peak onward: 10 becomes 400
    // and 50 becomes 2000. The leading 10 before the peak stays. In the rounding case, the factor
    // is 24000/640 = 37.5: 1 becomes 37.5, rounded to 38, and 3 becomes 112.5, rounded to 112.
    // Both halves round to the even neighbour.
    const Caso casos[] = {
        {"trecho aberto no fim vai a 24000, do início ao fim da lista", {{10, 600, 10, 50, 10}}, {10, 24000, 400, 2000, 400}},
        {"produto acima de 16 bits satura", {{10, 600, 10, 2000}}, {10, 24000, 400, 32767}},
        {"arredonda metades para o par", {{10, 640, 1, 3}}, {10, 24000, 38, 112}},
        {"vizinho zero esconde o pico", {{10, 600, 0, 50, 10}}, {10, 600, 0, 50, 10}},
        {"primeira e última amostra do pacote não são picos", {{10, 20, 900}, {10, 20, 30}}, {10, 20, 900, 10, 20, 30}},
        {"pico abaixo de 500 não abre trecho", {{10, 499, 10}}, {10, 499, 10}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        QByteArray conteudo;
        for (const Amostras &p : c.pacotes)
            conteudo += pacote(1, p);
        EXPECT_EQ(converterPCM(conteudo, true, true, 0, true, false), c.esperado);
    }
}

TEST_F(ConversaoFalsa, NormalizacaoFechaTrechoApos8000PicosQuietos)
{
    // Packets of 9 samples: 10, 50, 10, 50, ... has 4 quiet local peaks (the
    // 50s). The first packet opens the stretch with a peak of 1000 and has 3.
    // The 8000th quiet peak is then the first peak of packet 2000 (position
    // 18001): everything from position 1 to it is scaled by 24000 / 1000.
    const Amostras quieto{10, 50, 10, 50, 10, 50, 10, 50, 10};
    Amostras primeiro = quieto;
    primeiro[1] = 1000;
    QByteArray conteudo = pacote(1, primeiro);
    Amostras entradaTotal = primeiro;
    // 2002 packets of 9 samples make 18018 samples, so 17 samples after position 18001 must come
    // out unscaled, proving the stretch closed.
    for (int i = 1; i < 2002; ++i) {
        conteudo += pacote(1, quieto);
        entradaTotal = entradaTotal + quieto;
    }
    Amostras esperado = entradaTotal;
    for (size_t i = 1; i <= 18001; ++i)
        esperado[i] = qint16(esperado[i] * 24);
    EXPECT_EQ(converterPCM(conteudo, true, true, 0, true, false), esperado);
}

TEST_F(ConversaoFalsa, PercentualSaturado)
{
    struct Caso
    {
        QByteArray conteudo;
        qint64 esperado;
    };
    QByteArray oito;
    for (int i = 0; i < 8; ++i)
        oito += pacote(1, {i == 0 ? qint16(-32768) : qint16(1)});
    // The result is a rounded percentage and can exceed 100, as the first case expects 150. One of
    // three gives 33. An empty recording gives 0 rather than dividing by zero.
    const Caso casos[] = {
        {pacote(1, {32767, -32768, 5}) + pacote(2, {32767}), 150},
        {pacote(1, {32767}) + pacote(1, {0}) + pacote(1, {1}), 33},
        {oito, 12},  // 12.5 rounds to the even 12
        {{}, 0},
    };
    for (const Caso &c : casos) {
        converterPCM(c.conteudo);
        EXPECT_EQ(ret.PercSaturado, c.esperado);
    }
}

TEST_F(ConversaoFalsa, ParticipantesSeparados)
{
    const QByteArray a1 = pacote(501, {1, 2}), b1 = pacote(502, {3}), a2 = pacote(501, {4});
    const QString arquivo = entrada(a1 + b1 + a2);
    // With separate output, each party's file name is the output name prefixed with the party
    // index and a dash.
    ret = conversor.ConverterArquivoUMP(arquivo, pasta.filePath(QStringLiteral("sep.pcm")), TFormatoAudio::faPCM, true,
                                        false, false, true, true, 0);
    ASSERT_TRUE(ret.Resultado);
    EXPECT_EQ(ret.QtdeParticipantes, 2);
    EXPECT_EQ(amostrasDe(ler(pasta.filePath(QStringLiteral("0-sep.pcm")))), (Amostras{1, 2, 4}));
    EXPECT_EQ(amostrasDe(ler(pasta.filePath(QStringLiteral("1-sep.pcm")))), (Amostras{3}));

    // The .x extension is replaced by the format's own, and the UMP format copies each party's
    // records unchanged.
    ret = conversor.ConverterArquivoUMP(arquivo, pasta.filePath(QStringLiteral("sep.x")), TFormatoAudio::faUMP, true,
                                        false, false, true, true, 0);
    ASSERT_TRUE(ret.Resultado);
    EXPECT_EQ(ler(pasta.filePath(QStringLiteral("0-sep.ump"))), a1 + a2);
    EXPECT_EQ(ler(pasta.filePath(QStringLiteral("1-sep.ump"))), b1);
    EXPECT_EQ(conteudo(pasta.path()),
              (QStringList{"0-sep.pcm", "0-sep.ump", "1-sep.pcm", "1-sep.ump", "g.ump"}))
        << "nenhum arquivo temporário fica para trás";
}

TEST_F(ConversaoFalsa, NomeDaSaida)
{
    const QString arquivo = entrada(pacote(1, {1}), QStringLiteral("grav.ump"));
    struct Caso
    {
        QString saida;
        TFormatoAudio formato;
        QString esperado;
    };
    // An empty output name takes the input's name and folder with the format's extension. A given
    // extension is replaced, and a missing one is appended.
    const Caso casos[] = {
        {{}, TFormatoAudio::faWAVE, "grav.wav"},
        {{}, TFormatoAudio::faMP3, "grav.mp3"},
        {pasta.filePath("outro.txt"), TFormatoAudio::faPCM, "outro.pcm"},
        {pasta.filePath("sem-ext"), TFormatoAudio::faWAVE, "sem-ext.wav"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(qPrintable(c.esperado));
        ASSERT_TRUE(conversor.ConverterArquivoUMP(arquivo, c.saida, c.formato, false, false, false, true, true, 0).Resultado);
        EXPECT_TRUE(QFile::exists(pasta.filePath(c.esperado)));
        // Each output is removed after its check, so the directory holds only the input when the
        // next case runs.
        QFile::remove(pasta.filePath(c.esperado));
    }
}

TEST(FormatarExtencaoArquivo, TrocaSoAUltimaExtensaoDoNome)
{
    EXPECT_EQ(FormatarExtencaoArquivo("/a/b/c.ump", "wav"), "/a/b/c.wav");
    // A dot in a folder name is not taken as an extension, and in x.tar.ump only the last suffix
    // changes.
    EXPECT_EQ(FormatarExtencaoArquivo("/a.b/c", "wav"), "/a.b/c.wav");
    EXPECT_EQ(FormatarExtencaoArquivo("x.tar.ump", "mp3"), "x.tar.mp3");
    EXPECT_EQ(FormatarExtencaoArquivo("sem", "pcm"), "sem.pcm");
}

TEST_F(ConversaoFalsa, FalhasNaoDeixamArquivoDeSaida)
{
    struct Caso
    {
        const char *descricao;
        QByteArray conteudo;
        std::shared_ptr<const TLibCodecG729> codec;
        QString erroComeca;
    };
    // Cutting a record to 9 bytes, or ending on a bare length byte 40, leaves the last record
    // incomplete. In the last case, a byte 0x05 followed by five more bytes is a 5-byte record,
    // too short for a header. With the G.711 record, that makes the 2 invalid packets the message
    // reports.
    const Caso casos[] = {
        {"registro final cortado", pacote(1, {1, 2}) + pacote(2, {3}).left(9), std::make_shared<TLibCodecFalso>(),
         "O arquivo de gravação está incompleto"},
        {"só o byte de tamanho", pacote(1, {1}) + QByteArray(1, 40), std::make_shared<TLibCodecFalso>(),
         "O arquivo de gravação está incompleto"},
        {"codec que não inicia", pacote(1, {1}), std::make_shared<TLibCodecAusente>(), "Falha ao inicializar Codec. "},
        // Only packets that are not G.729 audio: nothing to write, not a silent file.
        {"nenhum pacote utilizável", TGeradorUMP::Registro(0x00, 0, 0, 1, payload({99})) + QByteArray(6, '\x05'),
         std::make_shared<TLibCodecFalso>(), "O arquivo de gravação não tem nenhum pacote de áudio utilizável (2 "},
    };
    for (const Caso &c : casos) {
        // Mixed and separate output are both checked, since they write different files and each
        // must clean up on failure.
        for (const bool separado : {false, true}) {
            SCOPED_TRACE(c.descricao);
            QTemporaryDir local;
            const QString arquivo = local.filePath("g.ump");
            ASSERT_TRUE(gravar(arquivo, c.conteudo));
            TConversorRTP conv(c.codec);
            const TRetConvercao r = conv.ConverterArquivoUMP(arquivo, local.filePath("s.wav"), TFormatoAudio::faWAVE,
                                                             separado, false, false, true, true, 0);
            EXPECT_FALSE(r.Resultado);
            EXPECT_TRUE(conv.getUltimoErro().startsWith(c.erroComeca)) << qPrintable(conv.getUltimoErro());
            EXPECT_EQ(conteudo(local.path()), QStringList{"g.ump"});
        }
    }
}

TEST_F(ConversaoFalsa, ArquivoInexistenteOuPastaDeSaidaImpossivel)
{
    TRetConvercao r = conversor.ConverterArquivoUMP(pasta.filePath("nada.ump"), saida(), TFormatoAudio::faPCM, false,
                                                    false, false, true, true, 0);
    EXPECT_FALSE(r.Resultado);
    EXPECT_EQ(conversor.getUltimoErro(), "Não foi possivel abrir o arquivo solicitado.");

    r = conversor.ConverterArquivoUMP(entrada(pacote(1, {1})), pasta.filePath("nao/existe/s.wav"), TFormatoAudio::faWAVE,
                                      false, false, false, true, true, 0);
    EXPECT_FALSE(r.Resultado);
    // A missing output folder fails when the first intermediate file is created, before any audio
    // is written.
    EXPECT_EQ(conversor.getUltimoErro(), "Não foi possivel criar o arquivo PCM8 para  conversão.");
}

// An empty recording succeeds with only the header for zero data bytes. A recording whose only
// packets are invalid fails instead, as shown above.
TEST_F(ConversaoFalsa, ArquivoVazioDaWavDe44Bytes)
{
    const TRetConvercao r = conversor.ConverterArquivoUMP(entrada({}), pasta.filePath("v.wav"), TFormatoAudio::faWAVE,
                                                          false, false, false, true, true, 0);
    ASSERT_TRUE(r.Resultado);
    EXPECT_EQ(r.QtdeRTP, 0);
    EXPECT_EQ(ler(pasta.filePath("v.wav")), TEscritorWAV::Cabecalho(0));
}

TEST_F(ConversaoFalsa, BytesAleatoriosTerminamSemQuebrarNemDeixarRestos)
{
    for (quint32 semente = 1; semente <= 40; ++semente) {
        SCOPED_TRACE(semente);
        QRandomGenerator gerador(semente);
        // The length is 1 to 3999 bytes. fillRange fills only whole 32-bit words, so up to 3
        // trailing bytes stay zero.
        QByteArray bytes(qsizetype(gerador.bounded(1, 4000)), '\0');
        gerador.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        if (semente % 2 == 0 && bytes.size() > 20) {
            // Every other file starts with a valid packet, so some conversions succeed.
            bytes = pacote(1, {1, 2, 3}) + bytes;
        }
        QTemporaryDir local;
        ASSERT_TRUE(gravar(local.filePath("r.ump"), bytes));
        TConversorRTP conv(std::make_shared<TLibCodecFalso>());
        const TRetConvercao r = conv.ConverterArquivoUMP(local.filePath("r.ump"), local.filePath("r.wav"),
                                                         TFormatoAudio::faWAVE, false, true, true, true, true, 0);
        EXPECT_EQ(conteudo(local.path()), r.Resultado ? (QStringList{"r.ump", "r.wav"}) : QStringList{"r.ump"});
    }
}

TEST(ConversoresUnico, NomeDeEntradaPrecisaSerUmpOuRaw)
{
    QTemporaryDir pasta;
    struct Caso
    {
        const char *nome;
        bool aceito;
    };
    // The check ignores case and accepts a.ump.bak, so it is not tied to the last extension. A
    // bare "ump" with no dot is rejected.
    const Caso casos[] = {{"a.UMP", true}, {"a.raw", true}, {"a.Raw", true}, {"a.ump.bak", true}, {"a.wav", false}, {"ump", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString entrada = pasta.filePath(c.nome);
        ASSERT_TRUE(gravar(entrada, pacote(1, {1})));
        QReadWriteLock trava;
        TConversoresUnico conversor(&trava, std::make_shared<TLibCodecFalso>());
        const bool ok = conversor.ConverterArquivo(entrada, pasta.filePath("s.pcm"), TFormatoConversao::tcPCM,
                                                   TOpcaoConversao::opTodosParticipantes, false, false);
        EXPECT_EQ(ok, c.aceito);
        if (!c.aceito) {
            EXPECT_EQ(conversor.getUltimoErro(), "Formato do arquivo de entrada inválido.");
        }
        // Taking the write lock succeeds only if the conversion released the lock on both the
        // accepted and the rejected paths.
        EXPECT_TRUE(trava.tryLockForWrite()) << "a trava é solta ao fim";
        trava.unlock();
    }
}
