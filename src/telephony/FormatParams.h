#pragma once

#include "telephony/DataHoraPabx.h"

#include <QString>

// The parameter list of one command sent to the PABX: values joined by ";".
// Every value keeps its position, an empty first value included, so the
// receiver always finds field N at position N.
class TFormatParams
{
public:
    // Text: ";" becomes "." and every control character (CR, LF, TAB, NUL...)
    // becomes a space, so that no value can end the line or start a field.
    void Add(const QString &valor);
    void Add(const char *valor) { Add(QString::fromUtf8(valor)); }
    void Add(int valor);
    void Add(qint64 valor);
    // "1" or "0".
    void Add(bool valor);
    // "DD/MM/YYYY HH:mm:ss"; either "no date" marker is sent as an empty value.
    void Add(const TDataHoraPabx &valor);

    void Limpar();
    QString get() const { return FTexto; }
    int getQuantidade() const { return FQuantidade; }

    // The text value as it travels on the wire.
    static QString Neutralizar(const QString &valor);

private:
    void Anexar(const QString &valorPronto);

    QString FTexto;
    int FQuantidade = 0;
};
