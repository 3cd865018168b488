// brisvane-gravacao: converts a recording file (".ump"/".raw") to WAV, MP3,
// raw PCM or a recording file, for administrators and for tests.
#include "audio/ConversoresUnico.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Parses the command line into two paths and three flags, picks the output format from the output
// file's extension, and hands the whole job to one TConversoresUnico call. Exit code 2 means a
// usage problem (an unknown option, not exactly two paths, or an unknown extension). Exit code 1
// means the conversion failed, and the converter's last error goes to stderr. Exit code 0 means
// success, and the converter's counters are printed on stdout.
const char *const Uso =
    "uso: brisvane-gravacao ENTRADA.ump SAIDA.wav|SAIDA.mp3|SAIDA.pcm|SAIDA.ump [opções]\n"
    "  --separado       um arquivo por participante (0-SAIDA, 1-SAIDA, ...)\n"
    "  --normalizar     normaliza o volume de cada participante\n"
    "  --redutor-ruido  reduz o ruído de fundo de cada participante\n";

// Returns false and leaves formato untouched for any other extension. Both ".ump" and ".raw" map
// to the recording format.
bool formatoDaSaida(const QString &saida, TFormatoConversao &formato)
{
    // Only the text after the last dot counts, and case is ignored, so "a.tar.WAV" gives "wav". A
    // name without a dot gives an empty suffix and so false.
    const QString ext = QFileInfo(saida).suffix().toLower();
    if (ext == QLatin1String("wav"))
        formato = TFormatoConversao::tcWAVE;
    else if (ext == QLatin1String("mp3"))
        formato = TFormatoConversao::tcMP3;
    else if (ext == QLatin1String("pcm"))
        formato = TFormatoConversao::tcPCM;
    else if (ext == QLatin1String("ump") || ext == QLatin1String("raw"))
        formato = TFormatoConversao::tcUMP;
    else
        return false;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList posicionais;
    bool separado = false, normalizar = false, redutor = false;
    for (const QString &arg : app.arguments().mid(1)) {
        if (arg == QLatin1String("--separado"))
            separado = true;
        else if (arg == QLatin1String("--normalizar"))
            normalizar = true;
        else if (arg == QLatin1String("--redutor-ruido"))
            redutor = true;
        else if (arg.startsWith(QLatin1String("--"))) {
            // Any other word starting with "--" is refused before the paths are counted, so a
            // misspelled flag is never taken as a path.
            err << "opção desconhecida: " << arg << "\n" << Uso;
            return 2;
        } else
            posicionais << arg;
    }
    // It is only read after formatoDaSaida returned true, and that return means it was set.
    TFormatoConversao formato;
    if (posicionais.size() != 2 || !formatoDaSaida(posicionais[1], formato)) {
        err << Uso;
        return 2;
    }
    TConversoresUnico conversor;
    const bool ok = conversor.ConverterArquivo(posicionais[0], posicionais[1], formato,
                                               separado ? TOpcaoConversao::opParticipantesSeparados
                                                        : TOpcaoConversao::opTodosParticipantes,
                                               normalizar, redutor);
    // Read before the success test but only printed on success.
    const TRetConvercao &ret = conversor.getUltimoRetorno();
    if (!ok) {
        err << conversor.getUltimoErro() << "\n";
        return 1;
    }
    QTextStream(stdout) << "participantes=" << ret.QtdeParticipantes << " pacotes=" << ret.QtdeRTP
                        << " invalidos=" << ret.QtdeInvalido << " saturado=" << ret.PercSaturado << "\n";
    return 0;
}
