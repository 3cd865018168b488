#pragma once

#include "data/PoolDatabase.h"

#include <QString>

// The process's pool (objPoolDatabase) on a test's settings file while it
// lives; when asked, its default connection is connected and maps the
// campaign tag to the demo campaign schema, as a login would.
class TPoolTeste : public TPoolDatabase
{
public:
    explicit TPoolTeste(const QString &arquivoConf, bool ConectarPadrao = false)
        : TPoolDatabase(sbMySql, false, false, arquivoConf)
    {
        if (ConectarPadrao && ConectarConexaoDefault())
            getConexaoDefault()->addSchema(QStringLiteral("<%CAMP>"), QStringLiteral("campanha_demo"));
        objPoolDatabase = this;
    }
    ~TPoolTeste() { objPoolDatabase = nullptr; }

    bool isConectado() { return getConexaoDefault()->isConectado(); }
};
