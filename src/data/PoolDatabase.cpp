/*
 * Keeps one default connection module plus a growing list of worker modules that
 * getNovoFDConnection lends out and Release hands back by clearing their reserved flag for reuse.
 * SyncObj guards the list, LastError and the campaign schemas. Every connect goes through
 * ConectarModulo, which swallows EErroBanco and reapplies the default's and the campaign's schema
 * tags. At login, ReconectarConexoes stores the campaign schemas, then reconnects the default
 * module and each pooled one. The constructor publishes the sequence generator through
 * objSequenceNextValue.
 */
#include "data/PoolDatabase.h"

#include "data/ErroBanco.h"
#include "data/SequenceNextValue.h"

#include <QReadLocker>
#include <QWriteLocker>

TPoolDatabase *objPoolDatabase = nullptr;

TPoolDatabase::TPoolDatabase(TSelecaoBanco pSelecaoBanco, bool pCriptografarConfBanco, bool pExibirMsgErroConexao,
                             const QString &arquivoConfBanco)
    : SelecaoBanco(pSelecaoBanco),
      CriptografarConfBanco(pCriptografarConfBanco),
      ExibirMsgErroConexao(pExibirMsgErroConexao),
      ArquivoConfBanco(arquivoConfBanco)
{
    DMConexaoDefault = NovoModulo(ExibirMsgErroConexao);
    DMConexaoDefault->setReservado(true);
    // The generator is built on the default module before that module connects.
    SequenceNextValue = std::make_unique<TSequenceNextValue>(DMConexaoDefault.get());
    objSequenceNextValue = SequenceNextValue.get();
    // A failed connection does not abort construction; the reason is kept in LastError.
    ConectarConexaoDefault();
}

TPoolDatabase::~TPoolDatabase()
{
    // The global is cleared only while it still points to this pool's generator, so a generator
    // published later by another pool is left in place.
    if (objSequenceNextValue == SequenceNextValue.get())
        objSequenceNextValue = nullptr;
}

std::unique_ptr<TDataModuleConexao> TPoolDatabase::NovoModulo(bool exibirMsgErro) const
{
    auto dm = std::make_unique<TDataModuleConexao>(SelecaoBanco, CriptografarConfBanco, exibirMsgErro);
    if (!ArquivoConfBanco.isEmpty())
        dm->setArquivoConfBanco(ArquivoConfBanco);
    return dm;
}

// Connects a module and gives it the pool's tags. A failure has been logged
// (and shown, for a module with message boxes) by the module; the caller
// keeps its text in LastError.
bool TPoolDatabase::ConectarModulo(TDataModuleConexao &dm, const QString &DataBase, const QString &Usuario,
                                   const QString &Senha)
{
    bool conectado = false;
    try {
        // A thrown EErroBanco leaves conectado false, the same as a refused connect.
        conectado = dm.Conectar(DataBase, Usuario, Senha);
    } catch (const EErroBanco &) {
    }
    // Runs whether or not the connection succeeded.
    AplicarSchemas(dm);
    return conectado;
}

void TPoolDatabase::setLastError(const QString &erro)
{
    QWriteLocker trava(&SyncObj);
    LastError = erro;
}

// Connecting resets "<%COMUM>" and "<%DOM>" from the settings file; the
// default connection's tags and, after login, the campaign's are put back.
void TPoolDatabase::AplicarSchemas(TDataModuleConexao &dm) const
{
    // The default module is the source of these tags, so it is skipped. Its tags are added before
    // the campaign's.
    if (&dm != DMConexaoDefault.get())
        for (const TRecSchema &rec : DMConexaoDefault->getListaSchemas())
            dm.addSchema(rec.Tag, rec.Schema);
    for (const TRecSchema &rec : SchemasCampanha)
        dm.addSchema(rec.Tag, rec.Schema);
}

// The default connection needs no lock: only the main thread uses it, and a
// failure may show a message box.
bool TPoolDatabase::ConectarConexaoDefault()
{
    if (ConectarModulo(*DMConexaoDefault, {}, {}, {}))
        return true;
    setLastError(DMConexaoDefault->getLastError());
    return false;
}

TDataModuleConexao *TPoolDatabase::getConexaoDefault()
{
    return DMConexaoDefault.get();
}

TDataModuleConexao *TPoolDatabase::getDataModuleDefault()
{
    return DMConexaoDefault.get();
}

bool TPoolDatabase::isTudoConectado()
{
    QWriteLocker trava(&SyncObj);
    if (!DMConexaoDefault->isConectado())
        return false;
    // Only reserved modules must be connected; idle pooled modules are not checked.
    for (const auto &dm : ListaConexoes)
        if (dm->isReservado() && !dm->isConectado())
            return false;
    return true;
}

TDataModuleConexao *TPoolDatabase::getNovoFDConnection(bool UsarTransacao, const QString &Usuario, const QString &Senha)
{
    QWriteLocker trava(&SyncObj);
    auto iniciar = [&](TDataModuleConexao &dm) {
        if (UsarTransacao && dm.isConectado()) {
            try {
                dm.StartTransaction();
            } catch (const EErroBanco &e) {
                LastError = e.mensagem();
            }
        }
        return &dm;
    };

    for (const auto &dm : ListaConexoes) {
        // An empty Usuario accepts any free module; otherwise only a free module with that user
        // name is reused.
        if (dm->isReservado() || (!Usuario.isEmpty() && dm->getUsername() != Usuario))
            continue;
        dm->setReservado(true);
        // A reused module that dropped reconnects with its own stored credentials.
        if (!dm->isConectado() && !ConectarModulo(*dm, dm->getDatababse(), dm->getUsername(), dm->getPassword()))
            LastError = dm->getLastError();
        return iniciar(*dm);
    }

    auto novo = NovoModulo(false);
    novo->setReservado(true);
    // Both Usuario and Senha are needed to connect as that user. With only Usuario given, the new
    // module connects with the default module's credentials.
    const bool conectado = !Usuario.isEmpty() && !Senha.isEmpty()
        ? ConectarModulo(*novo, {}, Usuario, Senha)
        : ConectarModulo(*novo, DMConexaoDefault->getDatababse(), DMConexaoDefault->getUsername(),
                         DMConexaoDefault->getPassword());
    if (!conectado)
        LastError = novo->getLastError();
    ListaConexoes.push_back(std::move(novo));
    // A failed connect still returns the module, reserved and without a transaction, with
    // LastError set.
    return iniciar(*ListaConexoes.back());
}

void TPoolDatabase::Release(TDataModuleConexao *FDConnection, bool Commit, bool Desconectar)
{
    if (!FDConnection)
        return;
    QWriteLocker trava(&SyncObj);
    // A pointer not in the list, including the default module, is ignored.
    for (const auto &dm : ListaConexoes) {
        if (dm.get() != FDConnection)
            continue;
        try {
            if (dm->isEmTransacao()) {
                if (Commit)
                    dm->Commit();
                else
                    dm->RollBack();
            }
        } catch (const EErroBanco &e) {
            LastError = e.mensagem();
        }
        if (Desconectar)
            dm->Desconectar();
        // The module is unreserved even when commit or rollback failed.
        dm->setReservado(false);
        return;
    }
}

TDataModuleConexao *TPoolDatabase::getDataModuleConexao(TDataModuleConexao *FDConnection)
{
    if (!FDConnection)
        return nullptr;
    // The default module is never in the list and never removed, so no lock is taken for it.
    if (FDConnection == DMConexaoDefault.get())
        return FDConnection;
    QWriteLocker trava(&SyncObj);
    for (const auto &dm : ListaConexoes)
        if (dm.get() == FDConnection)
            return FDConnection;
    return nullptr;
}

QList<TDataModuleConexao *> TPoolDatabase::getConexoes() const
{
    // Returns a copy so callers can walk the modules without holding the lock. The modules are
    // owned by ListaConexoes and are not removed here.
    QWriteLocker trava(&SyncObj);
    QList<TDataModuleConexao *> lista;
    for (const auto &dm : ListaConexoes)
        lista << dm.get();
    return lista;
}

bool TPoolDatabase::ReconectarConexoes(const QString &DataBase, const QString &Usuario, const QString &Senha,
                                       const QString &SchemaComum, const QString &SchemaDominio,
                                       const QString &SchemaCampanha)
{
    {
        // Set before the default module connects, so its AplicarSchemas already sees the new
        // campaign tags.
        QWriteLocker trava(&SyncObj);
        SchemasCampanha = {{QStringLiteral("<%COMUM>"), SchemaComum},
                           {QStringLiteral("<%DOM>"), SchemaDominio},
                           {QStringLiteral("<%CAMP>"), SchemaCampanha}};
    }
    if (!ConectarModulo(*DMConexaoDefault, DataBase, Usuario, Senha)) {
        setLastError(DMConexaoDefault->getLastError());
        // When the default module fails, the pooled modules are left untouched.
        return false;
    }
    // Runs at login, when no worker holds a connection.
    bool tudo = true;
    // Keeps going past failures, so LastError ends up holding the last module's error.
    for (TDataModuleConexao *dm : getConexoes()) {
        if (!ConectarModulo(*dm, DataBase, Usuario, Senha)) {
            setLastError(dm->getLastError());
            tudo = false;
        }
    }
    return tudo;
}

QDateTime TPoolDatabase::getDataHoraBanco()
{
    return DMConexaoDefault->getDataHora();
}

QString TPoolDatabase::getLastError() const
{
    QWriteLocker trava(&SyncObj);
    return LastError;
}
