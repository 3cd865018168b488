/*
 * Builds the simulator's SDP offer, and reads the audio destination out of a peer's SDP; the two
 * functions share no state.
 */
#include "SdpSip.h"

#include <QStringList>

namespace SdpSip {

QByteArray Oferta(const QHostAddress &endereco, quint16 porta, int versao)
{
    const QString ip = endereco.toString();
    const QStringList linhas = {
        QStringLiteral("v=0"),
        QStringLiteral("o=pabx-sim 1 %1 IN IP4 %2").arg(versao).arg(ip),
        QStringLiteral("s=pabx-sim"),
        QStringLiteral("c=IN IP4 %1").arg(ip),
        QStringLiteral("t=0 0"),
        QStringLiteral("m=audio %1 RTP/AVP 8 101").arg(porta),
        QStringLiteral("a=rtpmap:8 PCMA/8000"),
        QStringLiteral("a=rtpmap:101 telephone-event/8000"),
        QStringLiteral("a=fmtp:101 0-15"),
        QStringLiteral("a=ptime:20"),
        QStringLiteral("a=sendrecv"),
    };
    // Every line ends in CRLF, the last one included, and the text is encoded as Latin-1.
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

std::optional<TPontoSip> DestinoAudio(const QByteArray &sdp)
{
    QString enderecoSessao, enderecoAudio;
    int porta = -1;
    bool naMidiaAudio = false, algumaMidia = false;
    // Splitting on LF and then trimming accepts both CRLF and bare LF line ends.
    for (QString linha : QString::fromLatin1(sdp).split(QLatin1Char('\n'))) {
        linha = linha.trimmed();
        if (linha.startsWith(QLatin1String("m="))) {
            algumaMidia = true;
            const QStringList campos = linha.mid(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Only the first audio m= line is used. Once porta is set, later streams clear
            // naMidiaAudio, so their c= lines are ignored.
            naMidiaAudio = porta < 0 && campos.value(0) == QLatin1String("audio");
            if (naMidiaAudio)
                porta = campos.value(1).toInt();
        } else if (linha.startsWith(QLatin1String("c="))) {
            const QString endereco = linha.section(QLatin1Char(' '), 2, 2).section(QLatin1Char('/'), 0, 0);
            if (!algumaMidia)
                enderecoSessao = endereco;
            else if (naMidiaAudio)
                enderecoAudio = endereco;
        }
    }
    // An audio-level address overrides the session one. A refused stream (port 0) or no audio line
    // leaves porta at 0 or -1, which gives none.
    const QHostAddress endereco(enderecoAudio.isEmpty() ? enderecoSessao : enderecoAudio);
    if (porta <= 0 || porta > 65535 || endereco.isNull())
        return std::nullopt;
    return TPontoSip{endereco, quint16(porta)};
}

} // namespace SdpSip
