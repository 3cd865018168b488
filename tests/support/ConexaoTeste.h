#pragma once

#include "support/BancoTeste.h"
#include "support/LogTeste.h"

#include "data/DataModuleConexao.h"
#include "foundation/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

// Readable and writable by its owner, nothing for anyone else.
inline bool isSomenteDono(const QString &arquivo)
{
    const auto p = QFile(arquivo).permissions();
    const auto outros = QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return p.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner) && !(p & outros);
}

// A folder with a settings file for the test server and a log of its own,
// which the test can read back.
class TAmbienteConexao
{
public:
    TAmbienteConexao()
    {
        qunsetenv("BRISVANE_CONFIG_KEY");
        objLog.setDirBase(pasta.filePath(QStringLiteral("Log")));
        objLog.setIdentificacaoArquivo(QStringLiteral("teste"));
        objLog.setAtivo(true);
        escreverConf(BancoTeste::textoConfBanco());
    }
    ~TAmbienteConexao() { objLog.setAtivo(false); }

    QString arquivoConf() const { return pasta.filePath(QStringLiteral("ConfBanco.ini")); }
    QString arquivoChave() const { return pasta.filePath(QStringLiteral("ConfBanco.key")); }

    void escreverConf(const QString &texto) const
    {
        QFile f(arquivoConf());
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(texto.toUtf8());
    }
    QString lerConf() const
    {
        QFile f(arquivoConf());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    // Every line written to the log so far (UTF-16LE files).
    QString lerLog() const { return lerLogTeste(pasta.filePath(QStringLiteral("Log"))); }

    std::unique_ptr<TDataModuleConexao> novoModulo(bool cifrar = false, bool exibirMsg = false) const
    {
        auto dm = std::make_unique<TDataModuleConexao>(sbMySql, cifrar, exibirMsg);
        dm->setArquivoConfBanco(arquivoConf());
        return dm;
    }

    QTemporaryDir pasta;
};

// A scratch table of the domain schema, created afresh by the administrator
// and named after this process, so that tests running side by side never
// share one. Answers the table as SQL names it ("<%DOM>.NOME_pid"), empty
// on failure.
inline QString criarTabelaRascunho(const QString &nome, const QString &colunas, QString *erro = nullptr)
{
    const QString tabela = nome + QLatin1Char('_') + QString::number(QCoreApplication::applicationPid());
    const bool ok = BancoTeste::executarComoAdmin(
        QStringLiteral("DROP TABLE IF EXISTS dominiox.%1; CREATE TABLE dominiox.%1 (%2) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;")
            .arg(tabela, colunas),
        erro);
    return ok ? QStringLiteral("<%DOM>.") + tabela : QString();
}

const QString ContaTeste = QStringLiteral("conexao_teste");
const QString SenhaTeste = QStringLiteral("Segr3do-Conexao!");

// An account of its own (reading the shared and domain schemas) with a
// password nothing else uses.
inline bool criarContaTeste()
{
    QString sql;
    for (const char *host : {"127.0.0.1", "localhost"})
        sql += QStringLiteral("CREATE USER IF NOT EXISTS '%1'@'%3' IDENTIFIED BY '%2';"
                              "GRANT SELECT ON dominiox.* TO '%1'@'%3';"
                              "GRANT SELECT ON universal.* TO '%1'@'%3';")
                   .arg(ContaTeste, SenhaTeste, QLatin1String(host));
    return BancoTeste::executarComoAdmin(sql);
}
