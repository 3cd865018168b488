/*
 * Parses and builds SIP messages, and pulls values out of their headers. Ler turns a datagram into
 * a request or a response, keeping headers in order and expanding compact names. Requisicao and
 * Resposta build new messages; Resposta copies the request's Via, From, To, Call-ID and CSeq.
 * getBytes writes the text back out with a Content-Length taken from the body. Header lookups
 * compare names without case after expanding compact forms, and the helper functions split values
 * at separators found outside quotes and angle brackets.
 */
#include "MensagemSip.h"

#include <QRandomGenerator>

namespace {

// Compact header names and the full name each stands for.
QString NomeCompleto(const QString &nome)
{
    // Compared without case, so "I" and "i" both become Call-ID. Any other name comes back
    // unchanged.
    static const QList<QPair<QString, QString>> compactos = {{QStringLiteral("i"), QStringLiteral("Call-ID")},
                                                             {QStringLiteral("m"), QStringLiteral("Contact")},
                                                             {QStringLiteral("f"), QStringLiteral("From")},
                                                             {QStringLiteral("t"), QStringLiteral("To")},
                                                             {QStringLiteral("v"), QStringLiteral("Via")},
                                                             {QStringLiteral("l"), QStringLiteral("Content-Length")},
                                                             {QStringLiteral("c"), QStringLiteral("Content-Type")},
                                                             {QStringLiteral("k"), QStringLiteral("Supported")},
                                                             {QStringLiteral("e"), QStringLiteral("Content-Encoding")}};
    for (const auto &[curto, completo] : compactos)
        if (nome.compare(curto, Qt::CaseInsensitive) == 0)
            return completo;
    return nome;
}

bool MesmoNome(const QString &a, const QString &b)
{
    return NomeCompleto(a).compare(NomeCompleto(b), Qt::CaseInsensitive) == 0;
}

// Splits at the separator outside quotes and angle brackets.
QStringList SepararFora(const QString &texto, QChar separador)
{
    QStringList partes;
    QString atual;
    bool aspas = false;
    int angulos = 0;
    for (const QChar ch : texto) {
        // A quote toggles the quoted state. Angle brackets nest only outside quotes, and a stray
        // ">" never pushes the depth below zero.
        if (ch == QLatin1Char('"'))
            aspas = !aspas;
        else if (!aspas && ch == QLatin1Char('<'))
            ++angulos;
        else if (!aspas && ch == QLatin1Char('>') && angulos > 0)
            --angulos;
        // Splitting "\"A, B\" <sip:x>, <sip:y>" at "," gives two trimmed parts, because the first
        // comma is inside quotes. An empty text gives one empty part.
        if (ch == separador && !aspas && angulos == 0) {
            partes << atual.trimmed();
            atual.clear();
        } else {
            atual += ch;
        }
    }
    partes << atual.trimmed();
    return partes;
}

} // namespace

std::optional<TMensagemSip> TMensagemSip::Ler(const QByteArray &datagrama)
{
    // A blank line ends the headers. The CRLF form is tried first, then a bare LF form, and
    // separador records its length so the body starts right after it.
    int fimCabecalho = datagrama.indexOf("\r\n\r\n");
    int separador = 4;
    if (fimCabecalho < 0) {
        fimCabecalho = datagrama.indexOf("\n\n");
        separador = 2;
    }
    if (fimCabecalho < 0)
        return std::nullopt;
    const QString cabecalho = QString::fromUtf8(datagrama.left(fimCabecalho));
    QStringList linhas = cabecalho.split(QLatin1Char('\n'));
    for (QString &linha : linhas)
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
    // The start line is split at single spaces. A response keeps everything after the code as its
    // phrase, so "SIP/2.0 180 Ringing Now" gives the phrase "Ringing Now". A request must have
    // exactly three parts.
    const QStringList inicio = linhas.value(0).split(QLatin1Char(' '));
    if (inicio.size() < 3)
        return std::nullopt;
    TMensagemSip m;
    if (inicio[0] == QLatin1String("SIP/2.0")) {
        bool ok = false;
        m.FCodigo = inicio[1].toInt(&ok);
        if (!ok || m.FCodigo < 100 || m.FCodigo > 699)
            return std::nullopt;
        m.FFrase = inicio.mid(2).join(QLatin1Char(' '));
    } else if (inicio[2] == QLatin1String("SIP/2.0") && inicio.size() == 3) {
        m.FMetodo = inicio[0];
        m.FUri = inicio[1];
    } else {
        return std::nullopt;
    }
    for (int i = 1; i < linhas.size(); ++i) {
        const QString &linha = linhas[i];
        // A line starting with a space or tab continues the previous header and is joined with one
        // space. With no header yet, it is handled like an ordinary line.
        if ((linha.startsWith(QLatin1Char(' ')) || linha.startsWith(QLatin1Char('\t'))) && !m.FCabecalhos.isEmpty()) {
            m.FCabecalhos.last().second += QLatin1Char(' ') + linha.trimmed();
            continue;
        }
        const int doisPontos = linha.indexOf(QLatin1Char(':'));
        // Lines with no colon, or with the colon first, are skipped.
        if (doisPontos <= 0)
            continue;
        m.FCabecalhos.append({NomeCompleto(linha.left(doisPontos).trimmed()), linha.mid(doisPontos + 1).trimmed()});
    }
    m.FCorpo = datagrama.mid(fimCabecalho + separador);
    bool ok = false;
    const int tamanho = m.getCabecalho(QStringLiteral("Content-Length")).toInt(&ok);
    // Content-Length can only shorten the body. A larger, negative or missing value keeps every
    // byte received.
    if (ok && tamanho >= 0 && tamanho < m.FCorpo.size())
        m.FCorpo.truncate(tamanho);
    return m;
}

TMensagemSip TMensagemSip::Requisicao(const QString &metodo, const QString &uri)
{
    TMensagemSip m;
    m.FMetodo = metodo;
    m.FUri = uri;
    return m;
}

TMensagemSip TMensagemSip::Resposta(const TMensagemSip &requisicao, int codigo, const QString &frase)
{
    TMensagemSip m;
    m.FCodigo = codigo;
    m.FFrase = frase;
    // Every Via is copied in the order received, keeping its stored name.
    for (const auto &[nome, valor] : requisicao.FCabecalhos)
        if (MesmoNome(nome, QStringLiteral("Via")))
            m.addCabecalho(nome, valor);
    m.addCabecalho(QStringLiteral("From"), requisicao.getCabecalho(QStringLiteral("From")));
    QString para = requisicao.getCabecalho(QStringLiteral("To"));
    // Responses above 100 without a To tag get one, with a new random value on each call. Two
    // responses built for the same request therefore carry different tags unless the caller sets
    // To itself.
    if (codigo > 100 && ParametroSip(para, QStringLiteral("tag")).isEmpty())
        para += QStringLiteral(";tag=") + NovoIdentificadorSip();
    m.addCabecalho(QStringLiteral("To"), para);
    m.addCabecalho(QStringLiteral("Call-ID"), requisicao.getCabecalho(QStringLiteral("Call-ID")));
    m.addCabecalho(QStringLiteral("CSeq"), requisicao.getCabecalho(QStringLiteral("CSeq")));
    return m;
}

int TMensagemSip::getNumeroCSeq() const
{
    // CSeq has the form "number method": "2 INVITE" gives 2 here and INVITE from getMetodoCSeq. A
    // missing header gives 0.
    return getCabecalho(QStringLiteral("CSeq")).section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toInt();
}

QString TMensagemSip::getMetodoCSeq() const
{
    return getCabecalho(QStringLiteral("CSeq")).section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty);
}

QString TMensagemSip::getCabecalho(const QString &nome) const
{
    // The first header with a matching name wins, compact forms included.
    for (const auto &[n, valor] : FCabecalhos)
        if (MesmoNome(n, nome))
            return valor;
    return {};
}

QStringList TMensagemSip::getValores(const QString &nome) const
{
    QStringList valores;
    for (const auto &[n, valor] : FCabecalhos)
        if (MesmoNome(n, nome))
            for (const QString &item : SepararFora(valor, QLatin1Char(',')))
                if (!item.isEmpty())
                    valores << item;
    return valores;
}

void TMensagemSip::addCabecalho(const QString &nome, const QString &valor)
{
    FCabecalhos.append({nome, valor});
}

void TMensagemSip::setCabecalho(const QString &nome, const QString &valor)
{
    // Every header of that name is removed, compact forms included, and then one is appended, so
    // the header ends up last.
    FCabecalhos.removeIf([&nome](const QPair<QString, QString> &c) { return MesmoNome(c.first, nome); });
    addCabecalho(nome, valor);
}

void TMensagemSip::setCorpo(const QByteArray &corpo, const QString &tipo)
{
    FCorpo = corpo;
    setCabecalho(QStringLiteral("Content-Type"), tipo);
}

QByteArray TMensagemSip::getBytes() const
{
    QByteArray saida = isRequisicao() ? QStringLiteral("%1 %2 SIP/2.0\r\n").arg(FMetodo, FUri).toUtf8()
                                      : QStringLiteral("SIP/2.0 %1 %2\r\n").arg(FCodigo).arg(FFrase).toUtf8();
    // Any stored Content-Length is skipped and a new one is computed from the body and written
    // last, so the length always matches the body sent.
    for (const auto &[nome, valor] : FCabecalhos)
        if (!MesmoNome(nome, QStringLiteral("Content-Length")))
            saida += (nome + QStringLiteral(": ") + valor + QStringLiteral("\r\n")).toUtf8();
    saida += "Content-Length: " + QByteArray::number(FCorpo.size()) + "\r\n\r\n";
    saida += FCorpo;
    return saida;
}

// ---------------------------------------------------------------- header values

QString ParametroSip(const QString &valor, const QString &nome)
{
    // Part 0 is the value itself, and parameters follow. "<sip:a@h;x=1>;tag=9" gives tag 9,
    // because the ";" inside the brackets does not split. A parameter with no "=" gives an empty
    // string, the same as a missing one.
    const QStringList partes = SepararFora(valor, QLatin1Char(';'));
    for (int i = 1; i < partes.size(); ++i) {
        const QString chave = partes[i].section(QLatin1Char('='), 0, 0).trimmed();
        if (chave.compare(nome, Qt::CaseInsensitive) == 0)
            return partes[i].section(QLatin1Char('='), 1).trimmed();
    }
    return {};
}

QString UriSip(const QString &valor)
{
    // With angle brackets, the URI is what lies inside them, or runs to the end if ">" is missing.
    // Without them, it is the text before the first ";" parameter.
    const int abre = valor.indexOf(QLatin1Char('<'));
    if (abre >= 0) {
        const int fecha = valor.indexOf(QLatin1Char('>'), abre);
        return valor.mid(abre + 1, fecha < 0 ? -1 : fecha - abre - 1).trimmed();
    }
    return SepararFora(valor, QLatin1Char(';')).value(0);
}

QString UsuarioUriSip(const QString &uri)
{
    const int dois = uri.indexOf(QLatin1Char(':'));
    const int arroba = uri.indexOf(QLatin1Char('@'));
    if (dois < 0 || arroba < dois)
        return {};
    // The part between the scheme colon and "@", without anything after ":" or ";":
    // "sip:100:pw@host" gives 100. With no "@", or an "@" before the first ":", the result is
    // empty.
    return uri.mid(dois + 1, arroba - dois - 1).section(QLatin1Char(':'), 0, 0).section(QLatin1Char(';'), 0, 0);
}

THostPortaSip HostPortaUriSip(const QString &uri)
{
    QString resto = uri.section(QLatin1Char(':'), 1);
    if (const int arroba = resto.indexOf(QLatin1Char('@')); arroba >= 0)
        resto = resto.mid(arroba + 1);
    resto = resto.section(QLatin1Char(';'), 0, 0).section(QLatin1Char('?'), 0, 0);
    THostPortaSip destino;
    destino.Host = resto.section(QLatin1Char(':'), 0, 0);
    bool ok = false;
    const uint porta = resto.section(QLatin1Char(':'), 1, 1).toUInt(&ok);
    if (ok && porta > 0 && porta <= 65535)
        destino.Porta = quint16(porta);
    return destino;
}

QString ParametroDigest(const QString &valor, const QString &nome)
{
    QString itens = valor.trimmed();
    // The "Digest" scheme word is removed before splitting at commas outside quotes. Values lose
    // their surrounding quotes: realm="pbx" gives pbx.
    if (itens.startsWith(QLatin1String("Digest"), Qt::CaseInsensitive))
        itens = itens.mid(6);
    for (const QString &item : SepararFora(itens, QLatin1Char(','))) {
        const int igual = item.indexOf(QLatin1Char('='));
        if (igual <= 0 || item.left(igual).trimmed().compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        QString v = item.mid(igual + 1).trimmed();
        if (v.size() >= 2 && v.startsWith(QLatin1Char('"')) && v.endsWith(QLatin1Char('"')))
            v = v.mid(1, v.size() - 2);
        return v;
    }
    return {};
}

QString NovoIdentificadorSip()
{
    // A random 64-bit number written in hexadecimal; Resposta uses it for new To tags.
    return QString::number(QRandomGenerator::global()->generate64(), 16);
}
