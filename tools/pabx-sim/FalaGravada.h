#pragma once

#include "audio/LeiA.h"

#include <QByteArray>
#include <QString>

// The recorded speech a simulated customer says into a call: a WAV file of
// 8 kHz mono, 16-bit PCM or A-law, kept as A-law (PCMA) bytes.
class TFalaGravada
{
public:
    // False, with getErro, when the file cannot be read or is of another format.
    bool Carregar(const QString &arquivo);
    QString getErro() const { return FErro; }
    const QByteArray &getPcma() const { return FPcma; }

private:
    bool Falhar(const QString &erro);

    QByteArray FPcma;
    QString FErro;
};
