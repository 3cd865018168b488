// Feeds arbitrary bytes to the conversion of a recording file, as the file of
// a download would arrive, and checks what must hold for any input: reading
// and decoding never crash, a failed conversion leaves no file behind, and a
// successful one leaves exactly one WAV whose sizes agree with its length.
#include "audio/ConversorRTP.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

void verificar(bool condicao)
{
    if (!condicao)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dados, size_t tamanho)
{
    static QTemporaryDir pasta;
    const QString entrada = pasta.filePath(QStringLiteral("g.ump"));
    const QString saida = pasta.filePath(QStringLiteral("g.wav"));
    {
        QFile f(entrada);
        verificar(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        verificar(f.write(reinterpret_cast<const char *>(dados), qint64(tamanho)) == qint64(tamanho));
    }
    TConversorRTP conversor;
    // The gate's analysis shortened so short inputs reach it.
    TConversorRedutorRuido param;
    param.TempoAnalise = 1;
    conversor.setParamRuido(param);
    const bool marcados = tamanho % 2 == 0;
    const TRetConvercao ret = conversor.ConverterArquivoUMP(entrada, saida, TFormatoAudio::faWAVE, false, true, true,
                                                            true, marcados, tamanho % 3 == 0 ? 5 : 0);
    const QStringList arquivos = QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (!ret.Resultado) {
        verificar(!conversor.getUltimoErro().isEmpty());
        verificar(arquivos == QStringList{QStringLiteral("g.ump")});
        return 0;
    }
    verificar(arquivos.size() == 2 && arquivos.contains(QStringLiteral("g.wav")));
    QFile wav(saida);
    verificar(wav.open(QIODevice::ReadOnly));
    const QByteArray cabecalho = wav.read(44);
    verificar(cabecalho.size() == 44);
    quint32 bytesDados = 0;
    memcpy(&bytesDados, cabecalho.constData() + 40, 4);
    verificar(qint64(bytesDados) + 44 == wav.size());
    verificar(ret.QtdeRTP + ret.QtdeInvalido <= qint64(tamanho));
    wav.close();
    QFile::remove(saida);
    return 0;
}
