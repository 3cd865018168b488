/*
 * Parses one PABX line of the form name(p1;p2;...). The name is cut at the first "(". The
 * parameters are split once by CarregarParametros on first access and cached in mutable members,
 * so const readers share them. Every typed reader goes through getParametro, so an out-of-range
 * position reads as empty text and then as the caller's default.
 */
#include "telephony/ComandoRecebido.h"

TComandoRecebido::TComandoRecebido(const QString &comando, const QString &xml) : FComando(comando), FXML(xml) {}

QString TComandoRecebido::getNomeComando() const
{
    const qsizetype abre = FComando.indexOf(QLatin1Char('('));
    return abre < 0 ? FComando : FComando.left(abre);
}

int TComandoRecebido::getParametrosCount() const
{
    CarregarParametros();
    return int(FParametros.size());
}

QString TComandoRecebido::getParametro(int posicao) const
{
    CarregarParametros();
    if (posicao < 0 || posicao >= FParametros.size())
        return {};
    const QString &valor = FParametros.at(posicao);
    // Since every typed reader calls getParametro, this substitution happens before any
    // conversion.
    if (valor.compare(QLatin1String("CLERICAL"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Pós-Chamada");
    return valor;
}

int TComandoRecebido::getInteiro(int posicao, int padrao) const
{
    bool ok = false;
    const int valor = getParametro(posicao).toInt(&ok, 10);
    return ok ? valor : padrao;
}

quint32 TComandoRecebido::getInteiroSemSinal(int posicao, quint32 padrao) const
{
    const QString texto = getParametro(posicao).trimmed();
    // A leading minus always gives padrao.
    if (texto.startsWith(QLatin1Char('-')))
        return padrao;
    bool ok = false;
    const quint32 valor = texto.toUInt(&ok, 10);
    return ok ? valor : padrao;
}

bool TComandoRecebido::getBooleano(int posicao) const
{
    return getParametro(posicao) == QLatin1String("1");
}

TDataHoraPabx TComandoRecebido::getDataHora(int posicao, const TDataHoraPabx &padrao) const
{
    return TDataHoraPabx::LerDiaPrimeiro(getParametro(posicao), padrao);
}

TDataHoraPabx TComandoRecebido::getDataHoraInternacional(int posicao, const TDataHoraPabx &padrao) const
{
    return TDataHoraPabx::LerInternacional(getParametro(posicao), padrao);
}

void TComandoRecebido::CarregarParametros() const
{
    if (FCarregado)
        return;
    // Set before the early returns, so a line without "(" is examined only once and keeps an empty
    // list.
    FCarregado = true;
    const qsizetype abre = FComando.indexOf(QLatin1Char('('));
    if (abre < 0)
        return;
    QStringView texto = QStringView(FComando).mid(abre + 1);
    // Only one trailing ")" is removed; without one the rest is taken whole. "LOGIN(12;ab)" gives
    // "12;ab".
    if (texto.endsWith(QLatin1Char(')')))
        texto.chop(1);
    FParametros = DividirParametros(texto);
}

QStringList TComandoRecebido::DividirParametros(QStringView texto)
{
    QStringList campos;
    // Empty text gives no fields, while ";" gives two empty ones.
    if (texto.isEmpty())
        return campos;
    campos.reserve(texto.count(QLatin1Char(';')) + 1);
    const QChar aspas = QLatin1Char('"');
    const QChar separador = QLatin1Char(';');
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (true) {
        QString campo;
        qsizetype fim = texto.indexOf(separador, i);
        if (fim < 0)
            fim = n;
        // The quoted run ignores separators inside it: the text "a;b"x;c gives the fields a;bx and
        // c.
        if (i < n && texto.at(i) == aspas) {
            // Look for the closing quote; without one the field is read as it stands.
            QString citado;
            qsizetype j = i + 1;
            bool fechado = false;
            while (j < n) {
                if (texto.at(j) == aspas) {
                    // A doubled quote inside the quotes yields one quote character, and scanning
                    // continues.
                    if (j + 1 < n && texto.at(j + 1) == aspas) {
                        citado += aspas;
                        j += 2;
                        continue;
                    }
                    fechado = true;
                    break;
                }
                citado += texto.at(j);
                ++j;
            }
            if (fechado) {
                fim = texto.indexOf(separador, j + 1);
                if (fim < 0)
                    fim = n;
                campo = citado + texto.mid(j + 1, fim - j - 1).toString();
            } else {
                // Without a closing quote the field is cut at the first separator, raw quote
                // included: "ab;c gives "ab and c.
                campo = texto.mid(i, fim - i).toString();
            }
        } else {
            campo = texto.mid(i, fim - i).toString();
        }
        campos << campo;
        if (fim >= n)
            break;
        i = fim + 1;
    }
    return campos;
}
