#pragma once

#include "telephony/DataHoraPabx.h"

#include <QString>
#include <QStringList>

// One message line received from the PABX (without its CR LF), with the XML
// text that came attached to it. The parameters are split once, on first use;
// every reader is addressed by zero-based position and never fails: a missing
// or malformed value gives the default the caller names.
class TComandoRecebido
{
public:
    TComandoRecebido() = default;
    explicit TComandoRecebido(const QString &comando, const QString &xml = {});

    const QString &getComando() const { return FComando; }
    const QString &getXML() const { return FXML; }

    // The text before the first "(", or the whole line.
    QString getNomeComando() const;
    int getParametrosCount() const;
    // The field at the position, or empty text; "CLERICAL" in any case reads
    // as "Pós-Chamada".
    QString getParametro(int posicao) const;

    // Decimal integer; `padrao` when empty or not a number.
    int getInteiro(int posicao, int padrao) const;
    quint32 getInteiroSemSinal(int posicao, quint32 padrao) const;
    // True exactly when the field is "1".
    bool getBooleano(int posicao) const;
    // "DD/MM/YYYY HH:mm:ss"
    TDataHoraPabx getDataHora(int posicao, const TDataHoraPabx &padrao) const;
    // "YYYY-MM-DD HH:mm:ss"
    TDataHoraPabx getDataHoraInternacional(int posicao, const TDataHoraPabx &padrao) const;

    // Splits a parameter text at every ";". Empty fields are kept; a field
    // that starts with a double quote runs to its closing quote (a doubled
    // quote stands for one) and any text after that quote stays in the same
    // field, so a field never moves to another position.
    static QStringList DividirParametros(QStringView texto);

private:
    void CarregarParametros() const;

    QString FComando;
    QString FXML;
    mutable QStringList FParametros;
    mutable bool FCarregado = false;
};
