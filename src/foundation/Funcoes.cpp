/*
 * Gathers stateless helpers used across the program: check-digit validation and padding of CPF and
 * CNPJ numbers, a character-by-character state machine for e-mail addresses, and splitting of
 * phone numbers into area code, prefix and suffix. It also handles name casing and conversions
 * between dates, times or second counts and the dd/MM/yyyy text the program shows. Dates on or
 * before the zero date of dataHoraZero count as empty, so they format as empty text and make
 * getIdade answer -1. Host, user and version lookups complete the set, along with the
 * required-field message that is shown through objPrompter.
 */
#include "foundation/Funcoes.h"

#include "foundation/CodePage.h"
#include "foundation/Prompter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>
#include <QUuid>

#include <netdb.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <vector>

namespace {

bool isDigito(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSoDigitos(const QString &texto)
{
    for (QChar c : texto)
        if (!isDigito(c))
            return false;
    return true;
}

// True only when every character equals the first; an empty text is false.
bool isDigitoRepetido(const QString &digitos)
{
    return !digitos.isEmpty() && digitos.count(digitos.at(0)) == digitos.size();
}

// The modulo-11 check digit of the leading digits under the given weights:
// 0 when the remainder is below 2, else 11 minus the remainder. (For CPF this is
// the same as "11 - remainder, 0 when that gives 10 or 11".)
int digitoVerificador(const QString &digitos, const std::vector<int> &pesos)
{
    // Only the first pesos.size() digits are weighted. For CPF 11144477735 with weights 10 to 2:
    // the sum is 162, 162 mod 11 = 8, and 11 − 8 = 3, which matches the tenth digit.
    int soma = 0;
    for (size_t i = 0; i < pesos.size(); ++i)
        soma += digitos.at(qsizetype(i)).digitValue() * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// pesos2 is one longer than pesos1, so the second check digit also weighs the first one. The text
// must have at least pesos2.size() digits plus one. Continuing the CPF example: the sum with
// weights 11 to 2 is 204, remainder 6, and 11 − 6 = 5, which matches the last digit.
bool confereDigitos(const QString &digitos, const std::vector<int> &pesos1, const std::vector<int> &pesos2)
{
    const qsizetype n = digitos.size();
    return digitoVerificador(digitos, pesos1) == digitos.at(n - 2).digitValue()
           && digitoVerificador(digitos, pesos2) == digitos.at(n - 1).digitValue();
}

// The name service's canonical name for the host name, when it is that host
// under a longer (domain) name; the plain host name otherwise.
QString resolverNomeHost(const QString &nome)
{
    // AI_CANONNAME asks the resolver to fill ai_canonname in the first result, which is the only
    // result read.
    addrinfo dica{};
    dica.ai_family = AF_UNSPEC;
    dica.ai_socktype = SOCK_STREAM;
    dica.ai_flags = AI_CANONNAME;
    addrinfo *lista = nullptr;
    const QByteArray nomeLocal = nome.toLocal8Bit();
    // Any lookup failure falls back to the plain host name, so this never answers empty for a
    // non-empty name.
    if (getaddrinfo(nomeLocal.constData(), nullptr, &dica, &lista) != 0 || !lista)
        return nome;
    const QString canonico = lista->ai_canonname ? QString::fromLocal8Bit(lista->ai_canonname) : QString();
    freeaddrinfo(lista);
    // Only an extension of the same name is taken: "pc01" may become "pc01.example.lan". A
    // canonical name that is an unrelated alias is ignored.
    if (canonico.compare(nome, Qt::CaseInsensitive) == 0
        || canonico.startsWith(nome + QLatin1Char('.'), Qt::CaseInsensitive))
        return canonico;
    return nome;
}

QString versaoPrograma()
{
    // BRISVANE_VERSION is padded to four dot-separated parts with "0"; a part that is not a number
    // becomes 0 and any part past the fourth is dropped.
    QStringList partes = QStringLiteral(BRISVANE_VERSION).split(QLatin1Char('.'));
    while (partes.size() < 4)
        partes << QStringLiteral("0");
    QStringList numeros;
    for (int i = 0; i < 4; ++i)
        numeros << QString::number(partes.at(i).toInt());
    return numeros.join(QLatin1Char('.'));
}

QString caminhoPrograma()
{
    // applicationFilePath needs a QCoreApplication instance; without one, the link /proc/self/exe
    // is resolved instead, which exists on Linux.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

// E-mail characters, by code (the caller has already refused codes above 255).
bool isAtomEmail(ushort c)
{
    // Every code from 128 to 255 is accepted as part of a word.
    return c == '!' || (c >= '#' && c <= '\'') || c == '*' || c == '+' || c == '-' || (c >= '0' && c <= '9')
           || c == '=' || c == '?' || (c >= 'A' && c <= 'Z') || (c >= '^' && c <= '~') || c >= 128;
}

bool isLetraDigitoEmail(ushort c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

const QDateTime &dataHoraZero()
{
    // Serves as the empty date: isDataVazia treats any value at or before it as no date.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

QString formatoHora(TFmtTimeToStr fmt)
{
    return fmt == tmeHHMM ? QStringLiteral("hh:mm") : QStringLiteral("hh:mm:ss");
}

const QString formatoData = QStringLiteral("dd/MM/yyyy");

// "h:mm[:ss[.zzz]]" into a time; invalid when out of range.
QTime lerHora(const QString &hora, const QString &minuto, const QString &segundo, const QString &milesimo)
{
    // The fraction counts as a decimal, so "5" becomes "500" and gives 500 ms, while "05" gives 50
    // ms.
    const int ms = milesimo.isEmpty() ? 0 : milesimo.leftJustified(3, QLatin1Char('0')).toInt();
    return QTime(hora.toInt(), minuto.toInt(), segundo.isEmpty() ? 0 : segundo.toInt(), ms);
}

// Captures hour, minute, optional seconds and optional milliseconds; both StrToTimeDef and
// StrToDateTimeDef embed it, so their group numbers depend on its four groups.
const QString padraoHora = QStringLiteral(R"((\d{1,2}):(\d{1,2})(?::(\d{1,2})(?:[.,](\d{1,3}))?)?)");

} // namespace

QString TFuncoes::getNomeComputador()
{
    return resolverNomeHost(QSysInfo::machineHostName());
}

QString TFuncoes::getUsuarioLogado()
{
    passwd conta{};
    passwd *resultado = nullptr;
    // sysconf may answer -1 when there is no limit; 16384 bytes is used then.
    long tamanho = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(tamanho > 0 ? tamanho : 16384));
    // Looks up the effective user, not the real one; a missing entry gives an empty name.
    if (getpwuid_r(geteuid(), &conta, buffer.data(), buffer.size(), &resultado) != 0 || !resultado
        || !resultado->pw_name)
        return {};
    // The name is cut to 20 characters.
    return QString::fromLocal8Bit(resultado->pw_name).left(20);
}

QString TFuncoes::getVersaoExe(const QString &Filename)
{
    if (!Filename.isEmpty()) {
        // Canonical paths make a symbolic link to the running program count as the program itself.
        // Any other file, or one that does not exist, gets a single backslash instead of a
        // version.
        const QString alvo = QFileInfo(Filename).canonicalFilePath();
        if (alvo.isEmpty() || alvo != QFileInfo(caminhoPrograma()).canonicalFilePath())
            return QStringLiteral("\\");
    }
    return versaoPrograma();
}

QString TFuncoes::getSomenteNumeros(const QString &Valor)
{
    QString digitos;
    digitos.reserve(Valor.size());
    for (QChar c : Valor)
        if (isDigito(c))
            digitos.append(c);
    return digitos;
}

QString TFuncoes::getCPFCNPJFmt(const QString &Documento)
{
    const QString digitos = getSomenteNumeros(Documento);
    // Restores leading zeros lost when a number was kept as an integer. Nine or ten digits are
    // taken as a CPF missing two or one zeros, and thirteen as a CNPJ missing one, so
    // "123.456.789" becomes "00123456789".
    switch (digitos.size()) {
    case 9:
        return QStringLiteral("00") + digitos;
    case 10:
    case 13:
        return QLatin1Char('0') + digitos;
    default:
        return digitos;
    }
}

bool TFuncoes::isCPFValido(const QString &CPF)
{
    // Unlike isCNPJValido, only the bare eleven digits are accepted, with no punctuation.
    if (CPF.size() != 11 || !isSoDigitos(CPF) || isDigitoRepetido(CPF))
        return false;
    return confereDigitos(CPF, {10, 9, 8, 7, 6, 5, 4, 3, 2}, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool TFuncoes::isCNPJValido(const QString &NumCNPJ)
{
    QString digitos;
    if (NumCNPJ.size() == 14) {
        digitos = NumCNPJ;
    } else if (NumCNPJ.size() == 18) {
        // NN.NNN.NNN/NNNN-NN
        if (NumCNPJ.at(2) != QLatin1Char('.') || NumCNPJ.at(6) != QLatin1Char('.')
            || NumCNPJ.at(10) != QLatin1Char('/') || NumCNPJ.at(15) != QLatin1Char('-'))
            return false;
        // Rebuilds the fourteen digits by skipping the four punctuation positions checked above.
        digitos = NumCNPJ.mid(0, 2) + NumCNPJ.mid(3, 3) + NumCNPJ.mid(7, 3) + NumCNPJ.mid(11, 4) + NumCNPJ.mid(16, 2);
    } else {
        return false;
    }
    // Fourteen equal digits are not a company's number ("00000000000000" would
    // otherwise pass the check digits).
    if (!isSoDigitos(digitos) || isDigitoRepetido(digitos))
        return false;
    return confereDigitos(digitos, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
}

bool TFuncoes::isEmailValido(const QString &Email)
{
    // States: 0 start, 1 local word, 2 quoted string, 3 after a backslash in
    // quotes, 4 after the closing quote, 5 after a point in the local part,
    // 6 start of a domain label, 7 in a domain label, 8 after a hyphen.
    int estado = 0;
    int rotulos = 1;
    for (QChar ch : Email) {
        const ushort c = ch.unicode();
        // Any character outside Latin-1 rejects the address.
        if (c > 255)
            return false;
        int proximo = -1;
        switch (estado) {
        case 0:
        case 5:
            if (isAtomEmail(c))
                proximo = 1;
            else if (c == '"')
                proximo = 2;
            break;
        case 1:
            if (c == '@')
                proximo = 6;
            else if (c == '.')
                proximo = 5;
            else if (isAtomEmail(c))
                proximo = 1;
            break;
        case 2:
            if (c == '\\')
                proximo = 3;
            else if (c == '"')
                proximo = 4;
            else if (c != 13)
                proximo = 2;
            break;
        case 3:
            proximo = 2;
            break;
        // After a closing quote only "@" or a point may follow.
        case 4:
            if (c == '@')
                proximo = 6;
            else if (c == '.')
                proximo = 5;
            break;
        case 6:
            if (isLetraDigitoEmail(c))
                proximo = 7;
            break;
        case 7:
            if (c == '.') {
                proximo = 6;
                ++rotulos;
            } else if (c == '-') {
                proximo = 8;
            } else if (isLetraDigitoEmail(c)) {
                proximo = 7;
            }
            break;
        case 8:
            if (isLetraDigitoEmail(c))
                proximo = 7;
            else if (c == '-')
                proximo = 8;
            break;
        }
        if (proximo < 0)
            return false;
        estado = proximo;
    }
    // Ending in state 7 means the address ended inside a domain label, never on a point, a hyphen
    // or the "@".
    return estado == 7 && rotulos >= 2;
}

TRetTelefoneFmt TFuncoes::getTelefoneFmt(const QString &Telefone)
{
    TRetTelefoneFmt ret;
    const QString digitos = getSomenteNumeros(Telefone);
    const qsizetype n = digitos.size();
    QString numero;
    // Order matters: a country code 55 is taken first, then a leading trunk zero, then a bare area
    // code. So "5511987654321" gives DDD "11" and number "987654321", and "01187654321" gives DDD
    // "11" and number "87654321".
    if ((n == 12 || n == 13) && digitos.startsWith(QLatin1String("55"))) {
        ret.DDD = digitos.mid(2, 2);
        numero = digitos.mid(4);
    } else if ((n == 11 || n == 12) && digitos.startsWith(QLatin1Char('0'))) {
        ret.DDD = digitos.mid(1, 2);
        numero = digitos.mid(3);
    } else if (n == 10 || n == 11) {
        ret.DDD = digitos.left(2);
        numero = digitos.mid(2);
    } else if (n == 8 || n == 9) {
        numero = digitos;
    }
    // Any other count of digits leaves the result with no number and no DDD.
    if (numero.isEmpty()) {
        ret.DDD.clear();
        return ret;
    }

    // Invalido is set to false only on this path.
    ret.Invalido = false;
    // Mobile numbers gained a ninth digit "9" in front.
    if (numero.size() == 8 && QStringLiteral("789").contains(numero.at(0)))
        numero.prepend(QLatin1Char('9'));
    ret.Telefone = numero;
    if (numero.size() == 8 || numero.size() == 9) {
        ret.Prefixo = numero.left(numero.size() - 4);
        ret.Sufixo = numero.right(4);
        ret.Movel = numero.startsWith(QLatin1Char('9'));
    }
    return ret;
}

QString TFuncoes::NomeNormalCase(const QString &Nome)
{
    if (Nome.trimmed().isEmpty())
        return {};
    // Particles stay lower case when they are a whole word; every other word,
    // accented initials included, starts with a capital.
    static const QStringList particulas = {QStringLiteral("das"), QStringLiteral("dos"), QStringLiteral("de"),
                                           QStringLiteral("do"),  QStringLiteral("da"),  QStringLiteral("e")};
    // Lowering everything first makes the particle check match in any input case. The first word
    // always gets a capital, even a particle, so "de souza" becomes "De Souza".
    QString nome = Nome.toLower();
    nome[0] = nome.at(0).toUpper();
    for (qsizetype i = 1; i + 1 < nome.size(); ++i) {
        // Only a single space followed by a letter starts a word; for each run of spaces, only the
        // last one does.
        if (nome.at(i) != QLatin1Char(' ') || nome.at(i + 1) == QLatin1Char(' '))
            continue;
        qsizetype fim = nome.indexOf(QLatin1Char(' '), i + 1);
        if (fim < 0)
            fim = nome.size();
        // "MARIA DAS DORES" becomes "Maria das Dores".
        if (!particulas.contains(nome.mid(i + 1, fim - i - 1)))
            nome[i + 1] = nome.at(i + 1).toUpper();
    }
    return nome;
}

int TFuncoes::getIdade(const QDate &DataAtual, const QDate &DataNascimento)
{
    if (isDataVazia(DataNascimento) || !DataAtual.isValid())
        return -1;
    // Whole years between the two dates, whichever comes first.
    const QDate &de = qMin(DataAtual, DataNascimento);
    const QDate &ate = qMax(DataAtual, DataNascimento);
    // When the later date falls before the anniversary within its year, one year is taken off: a
    // day short of the twenty-fourth birthday gives 23.
    int anos = ate.year() - de.year();
    if (ate.month() < de.month() || (ate.month() == de.month() && ate.day() < de.day()))
        --anos;
    return anos;
}

QString TFuncoes::FormatSegToHHmmss(qint64 Seconds, TFmtTimeToStr FmtTimeToStr)
{
    const QString sinal = Seconds < 0 ? QStringLiteral("-") : QString();
    const qint64 s = qAbs(Seconds);
    const auto dois = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // In this format the first field is whole minutes, not hours, so 3725 seconds gives "62:05";
    // the other format gives "01:02:05". Hours are not capped at 24.
    if (FmtTimeToStr == tmeHHMM)
        return sinal + dois(s / 60) + QLatin1Char(':') + dois(s % 60);
    return sinal + dois(s / 3600) + QLatin1Char(':') + dois(s % 3600 / 60) + QLatin1Char(':') + dois(s % 60);
}

QString TFuncoes::FormatarSegundos(qint64 Segundos, bool IncluirHora)
{
    const QString sinal = Segundos < 0 ? QStringLiteral("- ") : QString();
    const qint64 s = qAbs(Segundos);
    const QString seg = QStringLiteral("%1 seg").arg(s % 60, 2, 10, QLatin1Char('0'));
    const qint64 horas = s / 3600;
    // 3725 seconds gives "1 hr 2 min 05 seg" when IncluirHora is set, or "62 min 05 seg" when it
    // is not or when there are no whole hours. A negative value gets a leading "- ".
    if (IncluirHora && horas != 0)
        return sinal + QStringLiteral("%1 hr %2 min ").arg(horas).arg(s % 3600 / 60) + seg;
    return sinal + QStringLiteral("%1 min ").arg(s / 60) + seg;
}

bool TFuncoes::isDataVazia(const QDate &Valor)
{
    return !Valor.isValid() || Valor <= dataHoraZero().date();
}

bool TFuncoes::isDataVazia(const QDateTime &Valor)
{
    return !Valor.isValid() || Valor <= dataHoraZero();
}

QString TFuncoes::DateTimeToStr(const QDateTime &Valor, TFmtTimeToStr FmtTimeToStr)
{
    if (isDataVazia(Valor))
        return {};
    // A value at exactly midnight prints as the date alone.
    if (Valor.time() == QTime(0, 0))
        return DateToStr(Valor.date());
    return Valor.toString(formatoData + QLatin1Char(' ') + formatoHora(FmtTimeToStr));
}

QString TFuncoes::DateToStr(const QDate &Valor)
{
    return isDataVazia(Valor) ? QString() : Valor.toString(formatoData);
}

QString TFuncoes::DateToStr(const QDateTime &Valor)
{
    return isDataVazia(Valor) ? QString() : Valor.date().toString(formatoData);
}

QString TFuncoes::TimeToStr(const QTime &Valor, TFmtTimeToStr FmtTimeToStr)
{
    return Valor.isValid() ? Valor.toString(formatoHora(FmtTimeToStr)) : QString();
}

QString TFuncoes::TimeToStr(const QDateTime &Valor, TFmtTimeToStr FmtTimeToStr)
{
    return TimeToStr(Valor.time(), FmtTimeToStr);
}

QTime TFuncoes::StrToTimeDef(const QString &StrValor, const QTime &Def)
{
    static const QRegularExpression re(QStringLiteral("^") + padraoHora + QStringLiteral("$"));
    // "8:5" gives 08:05. Out-of-range values such as "25:00" match the pattern but give an invalid
    // time, so Def is returned.
    const QRegularExpressionMatch m = re.match(StrValor.trimmed());
    if (!m.hasMatch())
        return Def;
    const QTime hora = lerHora(m.captured(1), m.captured(2), m.captured(3), m.captured(4));
    return hora.isValid() ? hora : Def;
}

QDateTime TFuncoes::StrToDateTimeDef(const QString &Valor, const QDateTime &Def)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+)")
                                       + padraoHora + QStringLiteral(")?$"));
    const QRegularExpressionMatch m = re.match(Valor.trimmed());
    if (!m.hasMatch())
        return Def;
    // The text is read as day/month/year, and the time groups follow at 4 to 7. A day past the end
    // of its month makes the date invalid and returns Def.
    const QDate data(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    const QTime hora = m.captured(4).isEmpty()
                           ? QTime(0, 0)
                           : lerHora(m.captured(4), m.captured(5), m.captured(6), m.captured(7));
    if (!data.isValid() || !hora.isValid())
        return Def;
    return QDateTime(data, hora);
}

QString TFuncoes::getLabelLancamento(const QString &Usuario, const QDateTime &Agora)
{
    return QStringLiteral("Lançamento em ") + Agora.toString(formatoData + QStringLiteral(" hh:mm"))
           + QStringLiteral(" por ") + Usuario;
}

QString TFuncoes::getNewGuidFileName()
{
    // Id128 gives the 32 hexadecimal digits without braces or hyphens, which are then upper-cased.
    return QString::fromLatin1(QUuid::createUuid().toByteArray(QUuid::Id128)).toUpper();
}

QString TFuncoes::getNewGuidNameFrame()
{
    return QStringLiteral("Frame_") + getNewGuidFileName();
}

QString TFuncoes::MemoryStreamToString(const QByteArray &M)
{
    // Bytes that Windows-1252 leaves undefined become "?".
    return CodePage::deWindows1252(M);
}

QString TFuncoes::getMsgCampoObrigatorio(const QString &Campo)
{
    return QStringLiteral("Campo \"%1\" é obrigatório.").arg(Campo);
}

bool TFuncoes::ExibirMsgCampoObrigatorio(const QString &Campo, const TControleFoco &ControleFoco)
{
    objPrompter().Informacao(getMsgCampoObrigatorio(Campo));
    if (ControleFoco)
        ControleFoco();
    // Always answers false after showing the message and moving the focus, when a focus callback
    // is given.
    return false;
}

bool TFuncoes::ExibirMsgCampoObrigatorio(const QString &Campo, const TControleFoco &ControleFoco, bool IgnorarFoco,
                                         QString &retMsg)
{
    // Nothing is shown here; the message is handed back in retMsg, and the focus is moved only
    // when IgnorarFoco is not set.
    retMsg = getMsgCampoObrigatorio(Campo);
    if (!IgnorarFoco && ControleFoco)
        ControleFoco();
    return false;
}

bool TFuncoes::MouseDownShowMenuHide(Qt::MouseButton Button, Qt::KeyboardModifiers Shift)
{
    // Only a right click with both Ctrl and Shift held answers true; other modifiers held as well
    // do not change that.
    return Button == Qt::RightButton && Shift.testFlag(Qt::ControlModifier) && Shift.testFlag(Qt::ShiftModifier);
}
