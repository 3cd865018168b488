#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TDataModuleConexao;

// One statement whose plan a benchmark checks.
struct TInstrucaoPlano
{
    QString nome;
    QString sql; // with schema tags
};

// What a plan showed.
struct TResumoPlano
{
    bool ok = true;          // no table of more than 1,000 rows read in full
    QStringList semIndice;   // the small tables read without an index
};

// Prints the EXPLAIN of the statement, one line a table, flagging each table
// read without an index (type ALL). Derived tables, and the tables
// `lidaInteira` accepts, hold the rows the statement itself staged or found:
// reading them whole is the step, and they are not held against the plan.
TResumoPlano imprimirPlano(TDataModuleConexao &dm, const TInstrucaoPlano &instrucao,
                           const std::function<bool(const QString &tabela)> &lidaInteira = {});
