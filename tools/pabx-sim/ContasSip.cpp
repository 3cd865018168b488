/*
 * Builds the two password sources for TSenhaRamal. DeArquivo copies the file's pairs into a hash
 * that the returned function captures. DoBanco captures the connection by reference and queries it
 * at each lookup, so the connection must outlive the function.
 */
#include "ContasSip.h"

#include "data/DaoApoio.h"
#include "data/ErroBanco.h"
#include "data/SqlTexto.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace ContasSip {

TSenhaRamal DeArquivo(const QString &arquivo, QString &erro)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        erro = QStringLiteral("%1: %2").arg(arquivo, f.errorString());
        return {};
    }
    QHash<QString, QString> senhas;
    // Each kept line must split on whitespace into exactly two words, and one bad line rejects the
    // whole file. When an extension is repeated, its last password wins.
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString &linha : linhas) {
        const QString texto = linha.trimmed();
        if (texto.isEmpty() || texto.startsWith(QLatin1Char('#')))
            continue;
        const QStringList partes = texto.split(QRegularExpression(QStringLiteral("\\s+")));
        if (partes.size() != 2) {
            erro = QStringLiteral("%1: linha inválida (esperado \"ramal senha\")").arg(arquivo);
            return {};
        }
        senhas.insert(partes[0], partes[1]);
    }
    // The hash is captured by value, so later lookups do not depend on the file.
    return [senhas](const QString &ramal) -> std::optional<QString> {
        const auto it = senhas.constFind(ramal);
        return it == senhas.cend() ? std::nullopt : std::optional<QString>(*it);
    };
}

TSenhaRamal DoBanco(TDataModuleConexao &conexao, std::function<void(const QString &)> log)
{
    return [&conexao, log](const QString &ramal) -> std::optional<QString> {
        try {
            // QuotedStr quotes the extension for the SQL text. Only active users with a password
            // count, and the lowest id_Usuario wins when several users share the extension.
            auto dados = DaoApoio::Consultar(
                &conexao, QStringLiteral("SELECT usu_SenhaRamal FROM <%DOM>.USUARIO "
                                         " WHERE usu_Ramal = %1 AND id_Ativo = 1 AND usu_SenhaRamal IS NOT NULL "
                                         " ORDER BY id_Usuario LIMIT 1")
                              .arg(QuotedStr(ramal)));
            if (dados->isEOF())
                return std::nullopt;
            return dados->FieldByName(QStringLiteral("usu_SenhaRamal")).asString();
        } catch (const EErroBanco &e) {
            if (log)
                log(QStringLiteral("sip: contas: ") + e.mensagem());
            return std::nullopt;
        }
    };
}

} // namespace ContasSip
