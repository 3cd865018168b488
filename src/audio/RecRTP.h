#pragma once

#include <QByteArray>
#include <QByteArrayView>

// One RTP packet of a recording, exactly as captured. The header fields are in
// host order; the payload is the rest of `Buffer` after the 12-byte header.
struct TRecRTP
{
    static constexpr quint8 IniAudio = 0x80;       // version 2, no padding, extension or CSRC
    static constexpr quint8 PTG729 = 0x12;         // payload type 18 (G.729), no marker
    static constexpr quint8 PTG729Marcado = 0x92;  // payload type 18 with the marker bit
    static constexpr qsizetype TamanhoCabecalho = 12;

    quint8 Ini = 0;
    quint8 PT = 0;
    quint16 Sequence = 0;
    quint32 TimeStamp = 0;
    quint32 SSRC = 0;
    QByteArray Buffer;

    // Parses one record. A record of 12 bytes or fewer gives a packet whose
    // fields are all zero and whose buffer is empty.
    static TRecRTP Formatar(const QByteArray &registro);

    QByteArrayView Payload() const;
    // Version 2 without padding, extension or CSRC, carrying G.729.
    bool isAudioG729() const { return Ini == IniAudio && (PT == PTG729 || PT == PTG729Marcado); }
    bool isMarcado() const { return PT & 0x80; }
};
