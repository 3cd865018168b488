/*
 * Parses the text form the database sends into per-type column storage and converts stored values
 * back to integers, reals, texts, bytes, date-times and variants. Dates are kept as julian days,
 * times as milliseconds of the day, and date-times as julian day times 86400000 plus milliseconds.
 * Every append pushes one typed entry and one null bit, so a row index addresses the same row in
 * FNulos and the type's vector. Texts live in the arena; values it refuses, and values later
 * changed to another size, are kept in FForaDaArena, which readers check first.
 */
#include "data/ColunaDataSet.h"

#include <QLocale>

#include <charconv>
#include <cstring>

namespace {

// Multiplier between the julian day and the time of day in DataHora values.
constexpr qint64 MsDia = 86400000;

// Reads an optional sign and then digits up to the first non-digit; anything after them is ignored
// and no digits gives 0, e.g. "-42x" gives -42.
qint64 lerInteiro(const char *p, const char *fim)
{
    bool negativo = false;
    if (p < fim && (*p == '-' || *p == '+')) {
        negativo = *p == '-';
        ++p;
    }
    qint64 v = 0;
    for (; p < fim && *p >= '0' && *p <= '9'; ++p)
        v = v * 10 + (*p - '0');
    return negativo ? -v : v;
}

// Reads `n` digits at p; -1 when one of them is not a digit.
int lerDigitos(const char *p, int n)
{
    // The caller must guarantee `n` readable bytes at p.
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// Integer-only julian day number of a Gregorian date; a is 1 for January and February, moving the
// year start to March. Example 2000-01-01: a=1, y=6799, m=10, giving
// 1+306+2481635+1699-67+16-32045 = 2451545.
qint64 diaJuliano(int ano, int mes, int dia)
{
    const int a = (14 - mes) / 12;
    const qint64 y = qint64(ano) + 4800 - a;
    const int m = mes + 12 * a - 3;
    return dia + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// "YYYY-MM-DD": julian day, or -1 for a zero or malformed date.
qint64 lerData(const char *p, unsigned long n)
{
    // Needs at least 10 bytes with dashes at offsets 4 and 7; bytes after the date are not checked
    // here, and month and day are checked only against 1 to 12 and 1 to 31.
    if (n < 10 || p[4] != '-' || p[7] != '-')
        return -1;
    const int ano = lerDigitos(p, 4), mes = lerDigitos(p + 5, 2), dia = lerDigitos(p + 8, 2);
    if (ano <= 0 || mes < 1 || mes > 12 || dia < 1 || dia > 31)
        return -1;
    return diaJuliano(ano, mes, dia);
}

// "[-]HH:MM:SS[.ffffff]" in ms; hours may exceed 24.
bool lerHora(const char *p, unsigned long n, qint64 &ms)
{
    const char *fim = p + n;
    bool negativo = false;
    if (p < fim && *p == '-') {
        negativo = true;
        ++p;
    }
    // Hours are all characters before the first colon, of any length; minutes sit at +1 and
    // seconds at +4, so the second colon must be at +3 with at least 6 bytes from the first colon.
    const char *doisPontos = static_cast<const char *>(std::memchr(p, ':', size_t(fim - p)));
    if (!doisPontos || fim - doisPontos < 6 || doisPontos[3] != ':')
        return false;
    const qint64 horas = lerInteiro(p, doisPontos);
    const int minutos = lerDigitos(doisPontos + 1, 2), segundos = lerDigitos(doisPontos + 4, 2);
    if (minutos < 0 || segundos < 0)
        return false;
    int milis = 0;
    const char *frac = doisPontos + 6;
    if (frac < fim && *frac == '.') {
        int casas = 0;
        // Only the first three fraction digits count and fewer are padded: ".5" gives 500,
        // ".123456" gives 123. Example "-25:30:15.5" gives -(((25*60+30)*60+15)*1000+500) =
        // -91815500.
        for (++frac; frac < fim && casas < 3; ++frac, ++casas)
            milis = milis * 10 + (*frac - '0');
        for (; casas < 3; ++casas)
            milis *= 10;
    }
    ms = ((horas * 60 + minutos) * 60 + segundos) * 1000 + milis;
    if (negativo)
        ms = -ms;
    return true;
}

QLocale localeBrasil()
{
    // Built once; callers get a copy they may change with setNumberOptions without touching the
    // shared one.
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

// Display formats in the style "#,###", "#,##0", "0.00", "#,##0.00":
// a comma asks for thousands separators, the digits after the point give the
// decimals, and a value of zero shows nothing unless the integer part has a 0.
QString formatarNumero(double valor, const QString &formato)
{
    // Example "#,##0.00": point at 5, casas 2, inteira "#,##0", comma present, so 1234.5 gives
    // "1.234,50" in the Brazilian locale; "#,###" with 0 gives an empty text.
    const int ponto = formato.indexOf(QLatin1Char('.'));
    const int casas = ponto < 0 ? 0 : int(formato.size()) - ponto - 1;
    const QString inteira = ponto < 0 ? formato : formato.left(ponto);
    if (valor == 0 && !inteira.contains(QLatin1Char('0')) && casas == 0)
        return {};
    QLocale locale = localeBrasil();
    locale.setNumberOptions(formato.contains(QLatin1Char(',')) ? QLocale::NumberOptions{}
                                                               : QLocale::OmitGroupSeparator);
    return locale.toString(valor, 'f', casas);
}

} // namespace

// All storage vectors share the same block memory; the caption starts as the column name.
TColunaDataSet::TColunaDataSet(const QString &nome, TTipoCampo tipo, TMemoriaBlocos *memoria)
    : Titulo(nome), FNome(nome), FTipo(tipo), FNulos(memoria), FFixo32(memoria), FFixo64(memoria), FReal(memoria),
      FTextos(memoria)
{
}

bool TColunaDataSet::isNumerico() const
{
    return FTipo == TTipoCampo::Inteiro || FTipo == TTipoCampo::InteiroLongo || FTipo == TTipoCampo::Real;
}

bool TColunaDataSet::usaFixo32() const
{
    return FTipo == TTipoCampo::Inteiro || FTipo == TTipoCampo::Data || FTipo == TTipoCampo::Hora;
}

bool TColunaDataSet::usaFixo64() const
{
    return FTipo == TTipoCampo::InteiroLongo || FTipo == TTipoCampo::DataHora;
}

void TColunaDataSet::adicionarTexto(const char *valor, unsigned long tamanho)
{
    // Each branch pushes a 0 placeholder for a null so the typed vector keeps one entry per row.
    bool nulo = valor == nullptr;
    switch (FTipo) {
    case TTipoCampo::Inteiro:
        FFixo32.push_back(nulo ? 0 : qint32(lerInteiro(valor, valor + tamanho)));
        break;
    case TTipoCampo::InteiroLongo:
        FFixo64.push_back(nulo ? 0 : lerInteiro(valor, valor + tamanho));
        break;
    case TTipoCampo::Real: {
        double v = 0;
        if (!nulo)
            std::from_chars(valor, valor + tamanho, v);
        FReal.push_back(v);
        break;
    }
    case TTipoCampo::Data: {
        const qint64 dia = nulo ? -1 : lerData(valor, tamanho);
        // A zero or malformed date is stored as null, not only a database null.
        nulo = dia < 0;
        FFixo32.push_back(qint32(nulo ? 0 : dia));
        break;
    }
    case TTipoCampo::DataHora: {
        const qint64 dia = nulo ? -1 : lerData(valor, tamanho);
        qint64 ms = 0;
        // The time part starts at offset 11, after "YYYY-MM-DD "; with 11 bytes or fewer the value
        // is midnight. Example "2000-01-01 12:00:00" gives 2451545*86400000 + 43200000.
        nulo = dia < 0 || (tamanho > 11 && !lerHora(valor + 11, tamanho - 11, ms));
        FFixo64.push_back(nulo ? 0 : dia * MsDia + ms);
        break;
    }
    case TTipoCampo::Hora: {
        qint64 ms = 0;
        nulo = nulo || !lerHora(valor, tamanho, ms);
        // On a null or unreadable time ms is still 0, so the placeholder is 0.
        FFixo32.push_back(qint32(ms));
        break;
    }
    case TTipoCampo::Texto:
    case TTipoCampo::Binario:
        // A null text goes in as an empty entry; when the arena refuses a value, its full bytes
        // are kept in FForaDaArena under the arena's last index.
        if (!FTextos.adicionar(valor, nulo ? 0 : tamanho))
            FForaDaArena[quint32(FTextos.size() - 1)] = QByteArray(valor, qsizetype(tamanho));
        break;
    }
    FNulos.push_back(nulo);
}

void TColunaDataSet::adicionarValor(const QVariant &valor)
{
    // Routing nulls through adicionarTexto keeps the null bit and placeholder logic in one place.
    if (valor.isNull()) {
        adicionarTexto(nullptr, 0);
        return;
    }
    QByteArray texto;
    switch (FTipo) {
    case TTipoCampo::DataHora:
        // Values are turned into the database's text forms so they are parsed exactly like fetched
        // ones; reals use 17 significant digits so the double survives the round trip.
        texto = valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
        break;
    case TTipoCampo::Data:
        texto = valor.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
        break;
    case TTipoCampo::Hora:
        texto = valor.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
        break;
    case TTipoCampo::Real:
        texto = QByteArray::number(valor.toDouble(), 'g', 17);
        break;
    case TTipoCampo::Binario:
        texto = valor.toByteArray();
        break;
    default:
        texto = valor.toString().toUtf8();
    }
    adicionarTexto(texto.constData(), static_cast<unsigned long>(texto.size()));
}

QByteArray TColunaDataSet::bytesTexto(quint32 linha) const
{
    // An entry in the map overrides the arena bytes for that row; the empty check skips the lookup
    // in the common case.
    if (!FForaDaArena.empty()) {
        const auto it = FForaDaArena.find(linha);
        if (it != FForaDaArena.end())
            return it->second;
    }
    return FTextos.ler(linha);
}

qint64 TColunaDataSet::getInteiro(quint32 linha) const
{
    if (FNulos[linha])
        return 0;
    switch (FTipo) {
    case TTipoCampo::Inteiro:
        return FFixo32[linha];
    case TTipoCampo::InteiroLongo:
        return FFixo64[linha];
    case TTipoCampo::Real:
        return qRound64(FReal[linha]);
    case TTipoCampo::Texto:
        // Text is trimmed and parsed; text that is not a number gives 0.
        return getTexto(linha).trimmed().toLongLong();
    default:
        return 0;
    }
}

double TColunaDataSet::getReal(quint32 linha) const
{
    if (FNulos[linha])
        return 0;
    switch (FTipo) {
    case TTipoCampo::Real:
        return FReal[linha];
    case TTipoCampo::Texto:
        return getTexto(linha).trimmed().toDouble();
    default:
        // Other types go through getInteiro, so dates, times and binaries give 0 here.
        return double(getInteiro(linha));
    }
}

QString TColunaDataSet::getTexto(quint32 linha) const
{
    if (FNulos[linha])
        return {};
    switch (FTipo) {
    case TTipoCampo::Texto:
        return QString::fromUtf8(bytesTexto(linha));
    case TTipoCampo::Binario:
        return QString::fromLatin1(bytesTexto(linha));
    case TTipoCampo::Inteiro:
    case TTipoCampo::InteiroLongo:
        return QString::number(getInteiro(linha));
    case TTipoCampo::Real:
        // 15 significant digits, e.g. 0.1 shows as "0.1".
        return QString::number(FReal[linha], 'g', 15);
    case TTipoCampo::Data:
        return getDataHora(linha).date().toString(QStringLiteral("dd/MM/yyyy"));
    case TTipoCampo::Hora:
        return getDataHora(linha).time().toString(QStringLiteral("HH:mm:ss"));
    case TTipoCampo::DataHora:
        return getDataHora(linha).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    return {};
}

QByteArray TColunaDataSet::getBytes(quint32 linha) const
{
    if (FNulos[linha])
        return {};
    if (FTipo == TTipoCampo::Texto || FTipo == TTipoCampo::Binario) {
        const QByteArray bytes = bytesTexto(linha);
        return QByteArray(bytes.constData(), bytes.size());
    }
    return getTexto(linha).toUtf8();
}

QDateTime TColunaDataSet::getDataHora(quint32 linha) const
{
    if (FNulos[linha])
        return {};
    switch (FTipo) {
    case TTipoCampo::DataHora: {
        const qint64 v = FFixo64[linha];
        // Splits the stored value back into julian day and ms of day, e.g.
        // 2451545*86400000+43200000 gives 2000-01-01 12:00.
        return QDateTime(QDate::fromJulianDay(v / MsDia), QTime::fromMSecsSinceStartOfDay(int(v % MsDia)));
    }
    case TTipoCampo::Data:
        return QDateTime(QDate::fromJulianDay(FFixo32[linha]), QTime(0, 0));
    case TTipoCampo::Hora:
        // Times are attached to 1899-12-30; the modulo folds hours beyond 24 into one day.
        return QDateTime(QDate(1899, 12, 30), QTime::fromMSecsSinceStartOfDay(FFixo32[linha] % int(MsDia)));
    case TTipoCampo::Texto:
        return QDateTime::fromString(getTexto(linha), Qt::ISODate);
    default:
        return {};
    }
}

QVariant TColunaDataSet::getValor(quint32 linha) const
{
    if (FNulos[linha])
        return {};
    switch (FTipo) {
    case TTipoCampo::Inteiro:
    case TTipoCampo::InteiroLongo:
        return getInteiro(linha);
    case TTipoCampo::Real:
        return FReal[linha];
    case TTipoCampo::Texto:
        return getTexto(linha);
    case TTipoCampo::Binario:
        return getBytes(linha);
    case TTipoCampo::Data:
        return getDataHora(linha).date();
    case TTipoCampo::Hora:
        return getDataHora(linha).time();
    case TTipoCampo::DataHora:
        return getDataHora(linha);
    }
    return {};
}

QString TColunaDataSet::getTextoExibicao(quint32 linha) const
{
    if (FNulos[linha])
        return {};
    if (FTipo == TTipoCampo::Binario)
        return QStringLiteral("(BLOB)");
    // With no format, reals use the Brazilian locale without grouping and with the shortest exact
    // digits, e.g. 1234.5 gives "1234,5".
    if (FormatoExibicao.isEmpty()) {
        if (FTipo == TTipoCampo::Real) {
            QLocale locale = localeBrasil();
            locale.setNumberOptions(QLocale::OmitGroupSeparator);
            return locale.toString(FReal[linha], 'f', QLocale::FloatingPointShortest);
        }
        return getTexto(linha);
    }
    // Every numeric type is formatted through getReal, so 64-bit integers pass through a double.
    if (isNumerico())
        return formatarNumero(getReal(linha), FormatoExibicao);
    if (FTipo == TTipoCampo::Texto)
        return getTexto(linha);
    // Date, time and date-time columns use the format as a QDateTime pattern.
    return getDataHora(linha).toString(FormatoExibicao);
}

void TColunaDataSet::setValor(quint32 linha, const QVariant &valor)
{
    const bool nulo = valor.isNull();
    // The null bit is set first; a null stores 0 in the typed slot.
    FNulos.set(linha, nulo);
    switch (FTipo) {
    case TTipoCampo::Inteiro:
        FFixo32[linha] = nulo ? 0 : valor.toInt();
        break;
    case TTipoCampo::InteiroLongo:
        FFixo64[linha] = nulo ? 0 : valor.toLongLong();
        break;
    case TTipoCampo::Real:
        FReal[linha] = nulo ? 0 : valor.toDouble();
        break;
    case TTipoCampo::Data:
        FFixo32[linha] = nulo ? 0 : qint32(valor.toDate().toJulianDay());
        break;
    case TTipoCampo::Hora:
        FFixo32[linha] = nulo ? 0 : valor.toTime().msecsSinceStartOfDay();
        break;
    case TTipoCampo::DataHora: {
        const QDateTime dh = valor.toDateTime();
        FFixo64[linha] = nulo ? 0 : dh.date().toJulianDay() * MsDia + dh.time().msecsSinceStartOfDay();
        break;
    }
    case TTipoCampo::Texto:
    case TTipoCampo::Binario: {
        const QByteArray novo = FTipo == TTipoCampo::Texto ? valor.toString().toUtf8() : valor.toByteArray();
        // Bytes are copied in place only when the new value has the arena entry's size; otherwise
        // they go to FForaDaArena. The erase first drops an earlier override when the new value
        // fits the arena again.
        quint32 tamanho = 0;
        char *dados = FTextos.dados(linha, tamanho);
        FForaDaArena.erase(linha);
        if (quint32(novo.size()) == tamanho)
            std::memcpy(dados, novo.constData(), size_t(tamanho));
        else
            FForaDaArena[linha] = novo;
        break;
    }
    }
}

size_t TColunaDataSet::getBytesMemoria() const
{
    size_t total = FNulos.getBytesMemoria() + FFixo32.getBytesMemoria() + FFixo64.getBytesMemoria()
        + FReal.getBytesMemoria() + FTextos.getBytesMemoria();
    // Each overflow entry counts its key size plus the QByteArray capacity.
    for (const auto &[linha, texto] : FForaDaArena)
        total += sizeof(linha) + size_t(texto.capacity());
    return total;
}
