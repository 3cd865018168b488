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

#include "apoio/ConexaoBench.h"
#include "apoio/PlanoConsulta.h"

#include "data/DataModuleConexao.h"
#include "data/import/EscritaLeadsImportacao.h"
#include "data/import/TratamentosImportacao.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 idArquivo = argc > 1 ? std::atoll(argv[1]) : 0;
    const int dias = argc > 2 ? std::atoi(argv[2]) : 30;
    if (idArquivo <= 0) {
        std::fprintf(stderr, "usage: BRISVANE_CONFIG=ConfBanco.ini bench_explain_importacao ID_ARQUIVO [DIAS]\n");
        return 2;
    }
    const auto conexao = conectarBench();
    if (!conexao)
        return 2;
    TDataModuleConexao &dm = *conexao;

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

    std::vector<TInstrucaoPlano> instrucoes;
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

    // The staged phones (I) are the file itself.
    const auto arquivo = [](const QString &tabela) { return tabela == QLatin1String("I"); };
    bool ok = true;
    for (const TInstrucaoPlano &i : instrucoes)
        ok = imprimirPlano(dm, i, arquivo).ok && ok;
    std::printf(ok ? "every large table is reached through an index\n" : "a large table is read in full\n");
    return ok ? 0 : 1;
}
