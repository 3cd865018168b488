// The plans of the statements an import runs after its lines are written:
// the final phone step of the batch writer (over the phones of an imported
// file, staged again in the connection's temporary table) and every
// treatment, on the campaign bench/importacao.sh filled.
//
//   bench_explain_importacao ID_ARQUIVO [DIAS_DESCANSO]
//
// The settings file comes from BRISVANE_CONFIG. Each plan is printed; a
// table read without an index (type ALL) is flagged. Exit status 1 when a
// table of more than 1,000 rows is read in full.

#include "data/DaoApoio.h"
#include "data/DataModuleConexao.h"
#include "data/import/EscritaLeadsImportacao.h"
#include "data/import/TratamentosImportacao.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

struct TInstrucao
{
    QString nome;
    QString sql;
};

// Prints the plan; false when a large table is read in full.
bool imprimirPlano(TDataModuleConexao &dm, const TInstrucao &instrucao)
{
    auto plano = DaoApoio::Consultar(&dm, QStringLiteral("EXPLAIN ") + instrucao.sql);
    bool ok = true;
    std::printf("%s\n", qPrintable(instrucao.nome));
    for (plano->First(); !plano->isEOF(); plano->Next()) {
        const QString tabela = plano->FieldByName(QStringLiteral("table")).asString();
        const QString tipo = plano->FieldByName(QStringLiteral("type")).asString();
        const QString chave = plano->FieldByName(QStringLiteral("key")).asString();
        const qint64 linhas = plano->FieldByName(QStringLiteral("rows")).asInteger();
        const QString extra = plano->FieldByName(QStringLiteral("Extra")).asString();
        const bool semIndice = tipo == QLatin1String("ALL");
        // The staged phones (I) are the file itself, and a derived table
        // holds the rows a search found: reading them whole is the step.
        const bool proprio = tabela == QLatin1String("I") || tabela.startsWith(QLatin1String("<derived"));
        const bool grande = semIndice && linhas > 1000 && !proprio;
        ok = ok && !grande;
        std::printf("  %-3s %-18s %-10s %-8s %-28s rows=%-9lld %s%s\n",
                    qPrintable(plano->FieldByName(QStringLiteral("id")).asString()),
                    qPrintable(plano->FieldByName(QStringLiteral("select_type")).asString()), qPrintable(tabela),
                    qPrintable(tipo), qPrintable(chave.isEmpty() ? QStringLiteral("-") : chave),
                    static_cast<long long>(linhas), qPrintable(extra),
                    grande      ? "  <- FULL SCAN"
                    : proprio   ? "  <- the file's phones or the rows found"
                    : semIndice ? "  <- no index (small table)"
                                : "");
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 idArquivo = argc > 1 ? std::atoll(argv[1]) : 0;
    const int dias = argc > 2 ? std::atoi(argv[2]) : 30;
    const QString conf = qEnvironmentVariable("BRISVANE_CONFIG");
    if (idArquivo <= 0 || conf.isEmpty()) {
        std::fprintf(stderr, "usage: BRISVANE_CONFIG=ConfBanco.ini bench_explain_importacao ID_ARQUIVO [DIAS]\n");
        return 2;
    }
    TDataModuleConexao dm(sbMySql, false, false);
    dm.setArquivoConfBanco(conf);
    if (!dm.Conectar()) {
        std::fprintf(stderr, "no connection to the database of %s\n", qPrintable(conf));
        return 2;
    }
    dm.addSchema(QStringLiteral("<%CAMP>"), QStringLiteral("campanha_demo"));

    // The file's phones staged again, in their order, as the import had them.
    TEscritaLeadsImportacao escrita(&dm, {}, {1, 0, idArquivo});
    dm.ExecutarSQL(QStringLiteral("INSERT INTO ") + TEscritaLeadsImportacao::getTabelaTelefones()
                       + QStringLiteral(" (seq, id_Planilha, id_DDD, tel_Telefone, id_StatusTelefone) "
                                        "SELECT ROW_NUMBER() OVER (ORDER BY TP.id_TelefonePlanilha), TP.id_Planilha, "
                                        "T.id_DDD, T.tel_Telefone, TP.id_StatusTelefone "
                                        "FROM <%CAMP>.R_TelefonePlanilha TP "
                                        "INNER JOIN <%CAMP>.Planilha P ON P.id_Planilha = TP.id_Planilha "
                                        "INNER JOIN <%DOM>.Telefone T ON T.id_Telefone = TP.id_Telefone "
                                        "WHERE P.id_Arquivo = ")
                       + QString::number(idArquivo),
                   QStringLiteral("bench_explain_importacao"));

    std::vector<TInstrucao> instrucoes;
    const QStringList telefones = TEscritaLeadsImportacao::SqlTelefones();
    instrucoes.push_back({QStringLiteral("Phone step: new shared numbers"), telefones.at(0)});
    instrucoes.push_back({QStringLiteral("Phone step: phone rows of the leads"), telefones.at(1)});
    using T = TTratamentosImportacao;
    instrucoes.push_back({QStringLiteral("No-phone rule (after the phone steps)"), T::SqlSemTelefone(idArquivo)});
    // Every number counts as known, as when a file repeats the campaign's.
    const qint64 todos = std::numeric_limits<qint64>::max();
    for (const QString &skill : {QString(), QStringLiteral("1")}) {
        const QString sufixo = skill.isEmpty() ? QStringLiteral(" (all skills)") : QStringLiteral(" (skill 1)");
        instrucoes.push_back({QStringLiteral("Buscando Outros Leads em Aberto - Telefone") + sufixo,
                              T::SqlLeadAbertoTelefone(idArquivo, todos, skill)});
        instrucoes.push_back({QStringLiteral("Regra de Descanso - Telefone") + sufixo,
                              T::SqlDescansoTelefone(idArquivo, todos, dias, skill)});
        instrucoes.push_back({QStringLiteral("Buscando Outros Leads em Aberto - CPF") + sufixo,
                              T::SqlLeadAbertoCPF(idArquivo, skill)});
        instrucoes.push_back({QStringLiteral("Regra de Descanso - CPF") + sufixo,
                              T::SqlDescansoCPF(idArquivo, dias, skill)});
    }

    bool ok = true;
    for (const TInstrucao &i : instrucoes)
        ok = imprimirPlano(dm, i) && ok;
    std::printf(ok ? "every large table is reached through an index\n" : "a large table is read in full\n");
    return ok ? 0 : 1;
}
