#pragma once

// Helpers of the recording tests: hand-made recordings, a decoder whose
// "frames" are the samples themselves, files read back, and the independent
// command-line tools (ffmpeg, ffprobe, soxi, mpg123) run as subprocesses.
#include "audio/CodecG729.h"
#include "audio/ErroAudio.h"
#include "GeradorUMP.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace audioteste {

using Amostras = std::vector<qint16>;

// The payload of the fake decoder: the samples, little-endian.
inline QByteArray payload(const Amostras &amostras)
{
    QByteArray p(qsizetype(amostras.size() * 2), '\0');
    qToLittleEndian<qint16>(amostras.data(), qsizetype(amostras.size()), p.data());
    return p;
}

inline Amostras amostrasDe(QByteArrayView bytes)
{
    Amostras a(size_t(bytes.size() / 2));
    qFromLittleEndian<qint16>(bytes.data(), qsizetype(a.size()), a.data());
    return a;
}

// A G.729 (payload type 18) packet of one party carrying `amostras` for the fake decoder.
inline QByteArray pacote(quint32 ssrc, const Amostras &amostras, bool marcado = false, quint16 seq = 0)
{
    return TGeradorUMP::Registro(marcado ? 0x92 : 0x12, seq, 0, ssrc, payload(amostras));
}

// Decodes a payload by reading its bytes as the samples.
class TDecodificadorFalso final : public TDecodificadorG729
{
public:
    void Decode(QByteArrayView dados, std::vector<qint16> &saida) override
    {
        const Amostras a = amostrasDe(dados);
        saida.insert(saida.end(), a.begin(), a.end());
    }
};

class TLibCodecFalso final : public TLibCodecG729
{
public:
    std::unique_ptr<TDecodificadorG729> getNewCodec() const override { return std::make_unique<TDecodificadorFalso>(); }
};

// A codec library that is missing.
class TLibCodecAusente final : public TLibCodecG729
{
public:
    std::unique_ptr<TDecodificadorG729> getNewCodec() const override
    {
        throw EErroAudio(QStringLiteral("Falha ao inicializar Codec. biblioteca G.729 ausente"));
    }
};

// The two parties of a short conversation in real speech (espeak-ng, sox and
// the G.729 encoder), or an empty list with `erro` when the tools fail.
inline std::vector<TParteG729> conversaDeDuasPartes(QString &erro)
{
    const struct
    {
        quint32 ssrc;
        const char *voz, *texto;
    } falas[] = {
        {4101, "pt-br", "Bom dia, central de atendimento, em que posso ajudar?"},
        {4202, "pt-br+f3", "Quero saber o vencimento da minha fatura."},
    };
    std::vector<TParteG729> partes;
    for (const auto &f : falas) {
        const Amostras pcm = TGeradorUMP::FalaSintetica(QString::fromUtf8(f.texto), QString::fromUtf8(f.voz), &erro);
        if (pcm.empty())
            return {};
        partes.push_back({f.ssrc, TGeradorUMP::CodificarG729(pcm)});
    }
    return partes;
}

inline bool gravar(const QString &nome, const QByteArray &dados)
{
    QFile f(nome);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dados) == dados.size();
}

inline QByteArray ler(const QString &nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every entry of a folder, hidden ones included.
inline QStringList conteudo(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

struct TSaidaProcesso
{
    int codigo = -1;
    QByteArray saida;
    QByteArray erro;
};

inline TSaidaProcesso executar(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    TSaidaProcesso r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(120000))
        return r;
    r.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.saida = p.readAllStandardOutput();
    r.erro = p.readAllStandardError();
    return r;
}

inline QString conversor()
{
    return QStringLiteral(BRISVANE_BINARY_DIR "/bin/brisvane-gravacao");
}

// Signal-to-noise ratio of `teste` against `referencia` over their common length, in dB.
inline double snr(const Amostras &referencia, const Amostras &teste)
{
    const size_t n = std::min(referencia.size(), teste.size());
    double sinal = 0, ruido = 0;
    for (size_t i = 0; i < n; ++i) {
        sinal += double(referencia[i]) * referencia[i];
        const double d = double(referencia[i]) - teste[i];
        ruido += d * d;
    }
    return ruido == 0 ? 200.0 : 10.0 * std::log10(sinal / ruido);
}

} // namespace audioteste
