// The counts of the dialling filters and stock tabs and the dialer's list of
// available phones, on the campaign bench/gerar_campanha.sh filled, side by
// side with one indexed count of the campaign's active leads:
//
//   bench_selecao_distribuicao [ID_GRUPO [REPETICOES]]     (defaults 1 3)
//
// 1. The plan of every statement (EXPLAIN): a table of more than 1,000 rows
//    read in full fails the run (exit status 1); small tables read without an
//    index are listed.
// 2. Each statement runs REPETICOES times after one warm-up run, as do the
//    reference before and after them; the median time of each is printed
//    with its ratio to the reference's median. Counts should stay within 5x
//    the reference, a LIMIT 100 list of phones under 50 ms; the misses are
//    listed (they do not change the exit status).
//
// The settings file comes from BRISVANE_CONFIG. BRISVANE_BENCH_SQL=1 prints
// each statement's text too.

#include "apoio/ConexaoBench.h"
#include "apoio/PlanoConsulta.h"

#include "data/DaoApoio.h"
#include "data/DataModuleConexao.h"
#include "data/dialer/DaoSelecaoDistribuicaoQuery.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const QString Referencia = QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Planilha WHERE id_SituacaoPlanilha = 2");
constexpr double RazaoMaxima = 5.0;
constexpr double ListaMaximaMs = 50.0;

struct TMedida
{
    TInstrucaoPlano instrucao;
    bool lista = false; // a list of phones (target in ms), else a count (target as a ratio)
    double ms = 0;
    int linhas = 0;
};

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Runs the statement once; the time in ms, its rows fetched.
double executar(TDataModuleConexao &dm, const QString &sql, int &linhas)
{
    QElapsedTimer t;
    t.start();
    auto dao = DaoApoio::Consultar(&dm, sql);
    linhas = dao->RecordCount();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// One warm-up run, then the median of `repeticoes` runs.
double medir(TDataModuleConexao &dm, const QString &sql, int repeticoes, int &linhas,
             std::vector<double> *todas = nullptr)
{
    executar(dm, sql, linhas);
    std::vector<double> tempos;
    for (int i = 0; i < repeticoes; ++i)
        tempos.push_back(executar(dm, sql, linhas));
    if (todas)
        todas->insert(todas->end(), tempos.begin(), tempos.end());
    return mediana(tempos);
}

std::vector<TMedida> instrucoes(const TDaoSelecaoDistribuicaoQuery &q)
{
    using D = TTipoDisponiveis;
    using T = TRegTipoAgenda;
    const TSetRegTipoAgendas gerais{T::taNovo, T::taNovoDiscado, T::taAgendaGrupo};
    const TSetRegTipoAgendas individual{T::taAgendaIndividual};
    std::vector<TMedida> m;
    const auto contagem = [&m](const QString &nome, const QString &sql) { m.push_back({{nome, sql}, false}); };
    for (const TRecDistribuicao &d : q.getDistribuicoes()) {
        const qint64 id = d.idDistribuicao;
        const QString dim = d.dis_Desc + QStringLiteral(": ");
        contagem(dim + QStringLiteral("totais"), q.getQueryQtdeTotais(id));
        contagem(dim + QStringLiteral("trabalhados"), q.getQueryQtdeTrabalhadosOper(id));
        contagem(dim + QStringLiteral("contatados"), q.getQueryQtdeContatados(id));
        contagem(dim + QStringLiteral("finalizados"), q.getQueryQtdeFinalizados(id));
        contagem(dim + QStringLiteral("recusa"), q.getQueryQtdeRecusa(id));
        contagem(dim + QStringLiteral("sucesso e receita"), q.getQueryQtdeSucesso(id));
        contagem(dim + QStringLiteral("disponíveis agora"), q.getQueryQtdeDisponiveis(id, D::dispVencidos, false, gerais));
    }
    contagem(QStringLiteral("Estoque: geral disponíveis"), q.getQueryQtdeDisponiveis(0, D::dispVencidos, true, gerais));
    contagem(QStringLiteral("Estoque: AGI disponíveis"), q.getQueryQtdeDisponiveis(0, D::dispVencidos, true, individual));
    contagem(QStringLiteral("Estoque: geral agendados"), q.getQueryQtdeDisponiveis(0, D::dispAgendados, true, gerais));
    contagem(QStringLiteral("Estoque: AGI agendados"), q.getQueryQtdeDisponiveis(0, D::dispAgendados, true, individual));
    for (T tipo : {T::taNovo, T::taNovoDiscado, T::taAgendaGrupo, T::taAgendaIndividual})
        m.push_back({{QStringLiteral("Telefones disponíveis, tipo de agenda %1, LIMIT 100").arg(ToID(tipo)),
                      q.getQueryDisponiveis(tipo, {}, 100)},
                     true});
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const qint64 idGrupo = argc > 1 ? std::atoll(argv[1]) : 1;
    const int repeticoes = std::max(1, argc > 2 ? std::atoi(argv[2]) : 3);
    const auto conexao = conectarBench();
    if (!conexao)
        return 2;
    TDataModuleConexao &dm = *conexao;
    const bool imprimirSql = qEnvironmentVariable("BRISVANE_BENCH_SQL") == QLatin1String("1");

    TDaoSelecaoDistribuicaoQuery q(&dm, idGrupo);
    std::vector<TMedida> medidas = instrucoes(q);

    std::printf("== plans\n");
    bool planosOk = true;
    QStringList semIndice;
    for (const TMedida &m : medidas) {
        if (imprimirSql)
            std::printf("%s\n", qPrintable(dm.ReplaceSQLSchema(m.instrucao.sql)));
        const TResumoPlano plano = imprimirPlano(dm, m.instrucao);
        planosOk = planosOk && plano.ok;
        for (const QString &t : plano.semIndice)
            if (!semIndice.contains(t))
                semIndice << t;
    }

    std::printf("\n== times (median of %d runs after one warm-up)\n", repeticoes);
    std::vector<double> temposReferencia;
    int linhasReferencia = 0;
    medir(dm, Referencia, repeticoes, linhasReferencia, &temposReferencia);
    for (TMedida &m : medidas) {
        m.ms = medir(dm, m.instrucao.sql, repeticoes, m.linhas);
        std::printf("  %9.1f ms  %s\n", m.ms, qPrintable(m.instrucao.nome));
        std::fflush(stdout);
    }
    medir(dm, Referencia, repeticoes, linhasReferencia, &temposReferencia);
    const double referencia = mediana(temposReferencia);

    std::printf("\n== summary\nreference: %s\n  %.1f ms (median of %zu runs, before and after)\n",
                qPrintable(dm.ReplaceSQLSchema(Referencia)), referencia, temposReferencia.size());
    QStringList fora;
    for (const TMedida &m : medidas) {
        const double razao = referencia > 0 ? m.ms / referencia : 0;
        const bool ok = m.lista ? m.ms < ListaMaximaMs : razao <= RazaoMaxima;
        std::printf("  %9.1f ms  %7.2fx  %5d rows  %s%s\n", m.ms, razao, m.linhas, qPrintable(m.instrucao.nome),
                    ok ? "" : "  <- over the target");
        if (!ok)
            fora << m.instrucao.nome;
    }
    std::printf("targets: counts within %.0fx the reference, phone lists under %.0f ms: %s\n", RazaoMaxima,
                ListaMaximaMs,
                fora.isEmpty() ? "all met" : qPrintable(QString::number(fora.size()) + QStringLiteral(" missed")));
    std::printf(planosOk ? "plans: every large table is reached through an index" : "plans: a large table is read in full");
    std::printf("%s\n", semIndice.isEmpty() ? ""
                                            : qPrintable(QStringLiteral("; small tables read whole: ")
                                                         + semIndice.join(QStringLiteral(", "))));
    return planosOk ? 0 : 1;
}
