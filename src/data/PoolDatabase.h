#pragma once

#include "data/DataModuleConexao.h"

#include <QList>
#include <QReadWriteLock>
#include <QString>

#include <memory>
#include <vector>

// All database connections of the process: the default one, used by the main
// thread, and extra ones lent to worker threads and given back. After login
// every connection is switched to the campaign's account and schemas, and the
// pool keeps the campaign's tags on every connection it (re)connects later.
//
// Extra connections report failures by exception, never by a message box:
// they are used on worker threads.
class TSequenceNextValue;

class TPoolDatabase
{
public:
    // Creates the default connection (reserved), the shared sequence reader
    // on it (objSequenceNextValue) and connects it from the settings file.
    TPoolDatabase(TSelecaoBanco pSelecaoBanco, bool pCriptografarConfBanco, bool pExibirMsgErroConexao,
                  const QString &arquivoConfBanco = {});
    ~TPoolDatabase();
    TPoolDatabase(const TPoolDatabase &) = delete;
    TPoolDatabase &operator=(const TPoolDatabase &) = delete;

    bool ConectarConexaoDefault();
    TDataModuleConexao *getConexaoDefault();
    TDataModuleConexao *getDataModuleDefault();
    // The default connection and every lent extra connection are open.
    bool isTudoConectado();

    // A connection reserved for the caller: the first free extra connection
    // (connected as `Usuario` when one is given), else a new one. It is
    // returned even when it could not connect; getLastError() tells why.
    TDataModuleConexao *getNovoFDConnection(bool UsarTransacao, const QString &Usuario = {},
                                            const QString &Senha = {});
    // Gives a lent connection back: ends one transaction level (commit or
    // roll back), disconnects it when asked. Connections not lent by the
    // pool are left alone. Never throws.
    void Release(TDataModuleConexao *FDConnection, bool Commit, bool Desconectar);
    // The connection itself when it belongs to the pool, else nullptr.
    TDataModuleConexao *getDataModuleConexao(TDataModuleConexao *FDConnection);

    // Switches every connection to a campaign's account and schemas.
    bool ReconectarConexoes(const QString &DataBase, const QString &Usuario, const QString &Senha,
                            const QString &SchemaComum, const QString &SchemaDominio, const QString &SchemaCampanha);

    QDateTime getDataHoraBanco();
    QString getLastError() const;

private:
    std::unique_ptr<TDataModuleConexao> NovoModulo(bool exibirMsgErro) const;
    bool ConectarModulo(TDataModuleConexao &dm, const QString &DataBase, const QString &Usuario, const QString &Senha);
    void AplicarSchemas(TDataModuleConexao &dm) const;
    void setLastError(const QString &erro);
    QList<TDataModuleConexao *> getConexoes() const;

    TSelecaoBanco SelecaoBanco;
    bool CriptografarConfBanco;
    bool ExibirMsgErroConexao;
    QString ArquivoConfBanco;
    std::unique_ptr<TDataModuleConexao> DMConexaoDefault;
    std::unique_ptr<TSequenceNextValue> SequenceNextValue; // published as objSequenceNextValue
    std::vector<std::unique_ptr<TDataModuleConexao>> ListaConexoes;
    mutable QReadWriteLock SyncObj; // guards ListaConexoes, SchemasCampanha, LastError
    // The tags every connection carries after login ("<%COMUM>", "<%DOM>",
    // "<%CAMP>"); empty before.
    QList<TRecSchema> SchemasCampanha;
    QString LastError;
};

// The process-wide pool, set by start-up; nullptr before.
extern TPoolDatabase *objPoolDatabase;
