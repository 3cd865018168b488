/*
 * Connects only after the settings path is set on a fresh data module, and adds the <%CAMP> tag
 * only once Conectar succeeds; on either failure the module is freed as the function returns
 * nullptr.
 */
#include "ConexaoBench.h"

#include "data/DataModuleConexao.h"

#include <cstdio>

std::unique_ptr<TDataModuleConexao> conectarBench()
{
    const QString conf = qEnvironmentVariable("BRISVANE_CONFIG");
    if (conf.isEmpty()) {
        std::fprintf(stderr, "BRISVANE_CONFIG must name the settings file (ConfBanco.ini)\n");
        return nullptr;
    }
    auto dm = std::make_unique<TDataModuleConexao>(sbMySql, false, false);
    dm->setArquivoConfBanco(conf);
    if (!dm->Conectar()) {
        std::fprintf(stderr, "no connection to the database of %s\n", qPrintable(conf));
        return nullptr;
    }
    dm->addSchema(QStringLiteral("<%CAMP>"), QStringLiteral("campanha_demo"));
    return dm;
}
