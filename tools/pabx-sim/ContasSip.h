#pragma once

#include <QString>

#include <functional>
#include <optional>

class TDataModuleConexao;

// Where the registrar finds an extension's password: none for an unknown
// extension. Passwords are only compared, never logged.
using TSenhaRamal = std::function<std::optional<QString>(const QString &ramal)>;

namespace ContasSip {
// From a text file of "extension password" lines (blank lines and lines
// starting with "#" skipped); empty, with the reason in erro, when it cannot be read.
TSenhaRamal DeArquivo(const QString &arquivo, QString &erro);
// The extension and extension password of the active users of the database,
// read at each registration so that a changed password counts at once.
// A database failure is logged and the extension is unknown.
TSenhaRamal DoBanco(TDataModuleConexao &conexao, std::function<void(const QString &)> log);
} // namespace ContasSip
