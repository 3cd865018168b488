#pragma once

#include <QDateTime>
#include <QString>

// A date-time exchanged with the PABX. Besides a real moment it keeps apart
// the two markers the protocol uses for "no date": zero (nothing reported)
// and minus one (the day before the zero date). A caller that writes a date
// to the database asks `isDefinida` and never mixes the markers with a moment.
class TDataHoraPabx
{
public:
    enum class TTipo { Zero, MenosUm, Momento };

    // Zero.
    TDataHoraPabx() = default;
    // A moment; an invalid QDateTime, or one not after 30/12/1899 00:00:00,
    // reads as zero.
    explicit TDataHoraPabx(const QDateTime &momento);

    static TDataHoraPabx Zero() { return {}; }
    static TDataHoraPabx MenosUm();

    TTipo getTipo() const { return FTipo; }
    bool isZero() const { return FTipo == TTipo::Zero; }
    bool isMenosUm() const { return FTipo == TTipo::MenosUm; }
    // A real moment (greater than zero).
    bool isDefinida() const { return FTipo == TTipo::Momento; }
    // The moment; an invalid QDateTime for either marker.
    QDateTime getDataHora() const { return FMomento; }

    // Day-first form "DD/MM/YYYY HH:mm:ss"; the time may be left out or carry
    // no seconds. Anything else gives `padrao`.
    static TDataHoraPabx LerDiaPrimeiro(const QString &texto, const TDataHoraPabx &padrao);
    // ISO form "YYYY-MM-DD HH:mm:ss", same tolerance; anything else gives `padrao`.
    static TDataHoraPabx LerInternacional(const QString &texto, const TDataHoraPabx &padrao);
    // Day-first text as sent on the wire; empty for either marker.
    QString FormatarDiaPrimeiro() const;

    bool operator==(const TDataHoraPabx &outra) const = default;

private:
    TTipo FTipo = TTipo::Zero;
    QDateTime FMomento;
};
