#pragma once

#include <QtGlobal>

// G.711 A-law (PCMA): one 16-bit sample to its code, and back.
quint8 CodificarLeiA(qint16 Amostra);
qint16 DecodificarLeiA(quint8 Codigo);
