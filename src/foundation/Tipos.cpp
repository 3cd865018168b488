/*
 * Implements the shared value types: the wire name of a recording phase, the setters of the result
 * structs, the one-column text form of a delay, and the mapping between separator indexes and
 * their texts.
 */
#include "foundation/Tipos.h"

#include <QStringList>

#include <array>

QString TipoGravacaoToStr(TTipoGravacao tipo)
{
    switch (tipo) {
    case tgvPreAtendimento:
        return QStringLiteral("tgvPreAtendimento");
    case tgvAtendimento:
        return QStringLiteral("tgvAtendimento");
    case tgvAutomatico:
        return QStringLiteral("tgvAutomatico");
    }
    // A value outside the three enumerators, such as one cast from an int, gives an empty string.
    return {};
}

void TRetornoMsg::setTrue(const QString &Msg)
{
    Resultado = true;
    Mensagem = Msg;
}

void TRetornoMsg::setFalse(const QString &Msg)
{
    Resultado = false;
    Mensagem = Msg;
}

void TRetornoCodigo::setRetorno(const QString &pCodigo, const QString &pDescricao)
{
    Codigo = pCodigo;
    Descricao = pDescricao;
}

QString TAgendaDiaHoraMin::getValoresField() const
{
    if (Nulo)
        return {};
    return QStringLiteral("%1;%2;%3").arg(Dia).arg(Hora).arg(Min);
}

void TAgendaDiaHoraMin::setValoresField(const QString &strCampo)
{
    const QStringList partes = strCampo.split(QLatin1Char(';'));
    // A null delay is written as "", and "" splits into one part, so it reads back as null. "2;3"
    // has two parts and also gives null with zeros.
    Nulo = partes.size() != 3;
    if (Nulo) {
        Dia = Hora = Min = 0;
        return;
    }
    // toInt gives 0 for a part that is not a number.
    Dia = partes.at(0).toInt();
    Hora = partes.at(1).toInt();
    Min = partes.at(2).toInt();
}

bool TAgendaDiaHoraMin::isExisteAgenda() const
{
    return Dia > 0 || Hora > 0 || Min > 0;
}

namespace {

// The third entry is the literal two-character text "#9", not a tab character. SeparadorCSVToIndex
// matches exactly, so "\t" gives -1.
const std::array<QLatin1StringView, 3> separadoresCSV = {
    QLatin1StringView(";"), QLatin1StringView(","), QLatin1StringView("#9")};

} // namespace

QString IndexToSeparadorCSV(int index)
{
    if (index < 0 || index >= int(separadoresCSV.size()))
        return {};
    return separadoresCSV[size_t(index)];
}

int SeparadorCSVToIndex(const QString &separador)
{
    for (size_t i = 0; i < separadoresCSV.size(); ++i)
        if (separador == separadoresCSV[i])
            return int(i);
    return -1;
}
