/*
 * Runs EXPLAIN on a statement through DaoApoio::Consultar, prints every plan row, and folds each
 * row into one TResumoPlano that the caller may combine across statements.
 */
#include "PlanoConsulta.h"

#include "data/DaoApoio.h"
#include "data/DataModuleConexao.h"

#include <cstdio>

TResumoPlano imprimirPlano(TDataModuleConexao &dm, const TInstrucaoPlano &instrucao,
                           const std::function<bool(const QString &tabela)> &lidaInteira)
{
    auto plano = DaoApoio::Consultar(&dm, QStringLiteral("EXPLAIN ") + instrucao.sql);
    TResumoPlano resumo;
    std::printf("%s\n", qPrintable(instrucao.nome));
    for (plano->First(); !plano->isEOF(); plano->Next()) {
        const QString tabela = plano->FieldByName(QStringLiteral("table")).asString();
        const QString tipo = plano->FieldByName(QStringLiteral("type")).asString();
        const QString chave = plano->FieldByName(QStringLiteral("key")).asString();
        const qint64 linhas = plano->FieldByName(QStringLiteral("rows")).asInteger();
        const QString extra = plano->FieldByName(QStringLiteral("Extra")).asString();
        const bool semIndice = tipo == QLatin1String("ALL");
        // An empty std::function is tested before it is called, so with the default argument only
        // derived tables count as the statement's own rows.
        const bool proprio =
            tabela.startsWith(QLatin1String("<derived")) || (lidaInteira && lidaInteira(tabela));
        // Example: a row of type ALL with rows=1001 on an ordinary table is grande and clears ok;
        // with rows=1000 it is only listed in semIndice.
        const bool grande = semIndice && linhas > 1000 && !proprio;
        // Once false, ok stays false for the rest of the rows.
        resumo.ok = resumo.ok && !grande;
        if (semIndice && !grande && !proprio && !resumo.semIndice.contains(tabela))
            resumo.semIndice << tabela;
        std::printf("  %-3s %-18s %-20s %-8s %-28s rows=%-9lld %s%s\n",
                    qPrintable(plano->FieldByName(QStringLiteral("id")).asString()),
                    qPrintable(plano->FieldByName(QStringLiteral("select_type")).asString()), qPrintable(tabela),
                    qPrintable(tipo), qPrintable(chave.isEmpty() ? QStringLiteral("-") : chave),
                    static_cast<long long>(linhas), qPrintable(extra),
                    grande      ? "  <- FULL SCAN"
                    : proprio   ? "  <- rows the statement staged or found"
                    : semIndice ? "  <- no index (small table)"
                                : "");
    }
    return resumo;
}
