#pragma once

#include "TransporteSip.h"

#include <QByteArray>

#include <optional>

namespace SdpSip {
// The simulator's audio offer: PCMA/8000 (payload 8) and telephone-event (101)
// at that address and port, 20 ms packets. The version goes up on each new offer.
QByteArray Oferta(const QHostAddress &endereco, quint16 porta, int versao);
// Where the answer wants the audio: the connection address (of the audio
// stream, else of the session) and the audio port; none when there is no
// audio stream or it was refused (port 0).
std::optional<TPontoSip> DestinoAudio(const QByteArray &sdp);
} // namespace SdpSip
