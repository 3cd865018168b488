/*
 * Loads the database settings file as name=value lines and lets callers read or replace single
 * settings by name. Carregar reads the file, checks the lines of a plain file with LinhasDoTexto
 * and returns them as they are. With enciphering on, it first writes the enciphered text over the
 * file and reads it back. An enciphered file is deciphered with its key and then checked the same
 * way, so a wrong key ends in the same error as a malformed file. get and set find lines through
 * isLinhaDoNome, which compares only the part before the first "=".
 */
#include "data/ConfBanco.h"

#include "foundation/Criptografia.h"
#include "foundation/Log.h"
#include "foundation/PastaPadrao.h"

#include <QDir>
#include <QFile>

#include <stdexcept>

namespace {

// A settings text as name=value lines. Refuses lines without a name or an
// "=", and control characters (what a wrong key leaves behind).
QStringList LinhasDoTexto(const QString &texto, const QString &falha)
{
    QStringList linhas;
    // Splitting at '\n' and trimming each piece also drops a trailing '\r', so files with CRLF
    // line ends read the same as LF ones.
    for (const QString &bruta : texto.split(QLatin1Char('\n'))) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty())
            continue;
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // At least one character must come before the "=": "=x" is refused, while "x=" is accepted
        // with an empty value.
        bool valida = igual > 0;
        // Every character must be 32 or above and outside 127–159, so a tab (9) inside a line, or
        // deciphered bytes that land in the control ranges, make the whole text invalid.
        for (QChar c : linha)
            valida = valida && c.unicode() >= 32 && (c.unicode() < 127 || c.unicode() >= 160);
        if (!valida)
            throw std::runtime_error(falha.toStdString());
        linhas << linha;
    }
    // A text made only of blank lines is refused as well, so an empty file never yields settings.
    if (linhas.isEmpty())
        throw std::runtime_error(falha.toStdString());
    return linhas;
}

// Spaces around the name are ignored, and so is case: " port = 1" matches "Port". A line without
// "=" never matches.
bool isLinhaDoNome(const QString &linha, const QString &nome)
{
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    return igual >= 0 && QStringView(linha).left(igual).trimmed().compare(nome, Qt::CaseInsensitive) == 0;
}

QString LerTexto(const QString &arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            ("Não foi possível ler o arquivo de configuração " + arquivo + ": " + f.errorString()).toStdString());
    // The bytes are decoded as UTF-8 and trimmed before the plain-or-enciphered check.
    return QString::fromUtf8(f.readAll()).trimmed();
}

} // namespace

// Names not set here, such as Server, Database or Password, make get return an empty string until
// a file or set supplies them.
TConfBanco::TConfBanco()
    : Linhas{QStringLiteral("DriverID=MySQL"), QStringLiteral("User_Name=root"), QStringLiteral("Port=3306")}
{
}

QString TConfBanco::getArquivoPadrao()
{
    // A non-empty environment value is returned as is, without checking that the file exists.
    const QString doAmbiente = qEnvironmentVariable("BRISVANE_CONFIG");
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    return QDir(getPastaPadrao(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("ConfBanco.ini"));
}

QString TConfBanco::get(const QString &nome) const
{
    // The first matching line wins, so a later duplicate name is never read. The value is
    // everything after the first "=", trimmed, so "Password=a=b" gives "a=b".
    for (const QString &linha : Linhas)
        if (isLinhaDoNome(linha, nome))
            return linha.mid(linha.indexOf(QLatin1Char('=')) + 1).trimmed();
    // A missing name gives a null, empty QString.
    return {};
}

void TConfBanco::set(const QString &nome, const QString &valor)
{
    // The name and value are joined untrimmed, and only the first line with that name is replaced.
    const QString nova = nome + QLatin1Char('=') + valor;
    for (QString &linha : Linhas)
        if (isLinhaDoNome(linha, nome)) {
            linha = nova;
            return;
        }
    Linhas << nova;
}

TConfBanco TConfBanco::Carregar(const QString &arquivo, bool Criptografar)
{
    QString texto = LerTexto(arquivo);

    if (!TCriptografia::isFormatoCriptografado(texto)) {
        // A plain file is validated before any enciphering, so an invalid file is refused and
        // never rewritten.
        QStringList linhas = LinhasDoTexto(texto, QStringLiteral("Arquivo de configuração inválido: ") + arquivo);
        if (!Criptografar)
            return TConfBanco(std::move(linhas));
        // The key lookup here passes true, unlike the lookup for deciphering below, which passes
        // false.
        const QString cifrado =
            TCriptografia::Criptografia(acCriptografar, texto, TCriptografia::getChave(arquivo, true));
        if (cifrado.isEmpty()) {
            // Enciphered, this text would not read back as it is: it stays plain.
            objLog.AdicionarErro(QStringLiteral("O arquivo de configuração não foi cifrado: contém caracteres que a "
                                                "cifra não preserva (use somente ASCII)."),
                                 QStringLiteral("TConfBanco.Carregar"), QStringLiteral("Arquivo: ") + arquivo);
            return TConfBanco(std::move(linhas));
        }
        // The enciphered text is written as Latin-1 bytes with a CRLF ending.
        TCriptografia::GravarArquivoPrivado(arquivo, cifrado.toLatin1() + "\r\n");
        // Reading the file back sends the new text down the deciphering path below, so the
        // settings returned are the ones recovered from what was actually written.
        texto = LerTexto(arquivo);
    }

    const QString chave = TCriptografia::getChave(arquivo, false);
    if (chave.isEmpty())
        throw std::runtime_error(("O arquivo de configuração " + arquivo
                                  + " está cifrado e a chave não foi encontrada (BRISVANE_CONFIG_KEY ou "
                                  + TCriptografia::getArquivoChave(arquivo) + ").")
                                     .toStdString());
    // A wrong key leaves text without "=" or with control characters, which LinhasDoTexto refuses
    // with the "chave incorreta" message.
    return TConfBanco(LinhasDoTexto(TCriptografia::Criptografia(acDescriptografar, texto, chave),
                                    QStringLiteral("Não foi possível decifrar o arquivo de configuração ") + arquivo
                                        + QStringLiteral(" (chave incorreta).")));
}
