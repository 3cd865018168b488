/*
 * Parses the fixed 12-byte RTP header of a record and exposes the rest as the payload.
 */
#include "audio/RecRTP.h"

#include <QtEndian>

TRecRTP TRecRTP::Formatar(const QByteArray &registro)
{
    TRecRTP rtp;
    // A record this short fails the G.729 check, because Ini stays zero.
    if (registro.size() <= TamanhoCabecalho)
        return rtp;
    const auto *b = reinterpret_cast<const uchar *>(registro.constData());
    rtp.Ini = b[0];
    rtp.PT = b[1];
    rtp.Sequence = qFromBigEndian<quint16>(b + 2);
    rtp.TimeStamp = qFromBigEndian<quint32>(b + 4);
    rtp.SSRC = qFromBigEndian<quint32>(b + 8);
    rtp.Buffer = registro;
    return rtp;
}

QByteArrayView TRecRTP::Payload() const
{
    if (Buffer.size() <= TamanhoCabecalho)
        return {};
    // The view points into Buffer and lasts only as long as this packet.
    return QByteArrayView(Buffer).sliced(TamanhoCabecalho);
}
