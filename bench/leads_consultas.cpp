// The per-call queries of leads, locks, phones and calls over a large
// campaign (bench/gerar_campanha.sh, 1,000,000 leads by default):
//
// 1. EXPLAIN of each query: every table it reads must be reached through an
//    index (a full scan of more than 1,000 rows fails the run, exit code 1);
// 2. the time of each call as the console makes it (Google Benchmark).
//
// Needs the database the generator filled: BRISVANE_TEST_DB_PORT,
// BRISVANE_TEST_DB_SOCKET, ... as for the tests.

#include "apoio/PlanoConsulta.h"
#include "support/BancoTeste.h"

#include "data/calls/DaoLigacao.h"
#include "data/calls/DaoStatusLigacao.h"
#include "data/DAO.h"
#include "data/leads/DaoLockPlan.h"
#include "data/leads/DaoPlanilha.h"
#include "data/leads/DaoRTelefonePlanilha.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <random>

namespace {

// Writes the test database's settings into `pasta` and connects through them; main keeps `pasta`
// alive for the whole run.
std::unique_ptr<TDataModuleConexao> conectar(const QTemporaryDir &pasta)
{
    const QString arquivo = pasta.filePath(QStringLiteral("ConfBanco.ini"));
    QFile f(arquivo);
    // No message here: main reports every nullptr with the same line.
    if (!f.open(QIODevice::WriteOnly))
        return nullptr;
    f.write(BancoTeste::textoConfBanco().toUtf8());
    f.close();
    auto dm = std::make_unique<TDataModuleConexao>(sbMySql, false, false);
    dm->setArquivoConfBanco(arquivo);
    if (!dm->Conectar())
        return nullptr;
    dm->addSchema(QStringLiteral("<%CAMP>"), QStringLiteral("campanha_demo"));
    return dm;
}

// A named statement for the plan step; the name is turned into a QString with fromLatin1 when it
// is printed.
struct TConsulta
{
    const char *nome;
    QString sql;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Initialize removes the flags Google Benchmark knows, such as --benchmark_filter, from argc
    // and argv before the run.
    benchmark::Initialize(&argc, argv);
    if (!BancoTeste::disponivel()) {
        std::fprintf(stderr, "no database: set BRISVANE_TEST_DB_PORT and BRISVANE_TEST_DB_SOCKET\n");
        return 2;
    }
    QTemporaryDir pasta;
    const auto dm = conectar(pasta);
    if (!dm) {
        std::fprintf(stderr, "could not connect\n");
        return 2;
    }
    // The draws below take ids from 1 to this maximum, so MAX of the id serves as the lead count;
    // an empty table gives NULL, read as 0.
    const qint64 leads = dm->ConsultarValor(QStringLiteral("SELECT MAX(id_Planilha) FROM <%CAMP>.Planilha"),
                                            QStringLiteral("bench")).toLongLong();
    const qint64 ligacoes = dm->ConsultarValor(QStringLiteral("SELECT MAX(id_Ligacao) FROM <%CAMP>.Ligacao"),
                                               QStringLiteral("bench")).toLongLong();
    std::printf("campaign: %lld leads, %lld calls\n", static_cast<long long>(leads), static_cast<long long>(ligacoes));
    // Fewer than 1,000 leads, including 0 from an empty table, stops the run before any plan is
    // printed.
    if (leads < 1000) {
        std::fprintf(stderr, "the campaign is empty: run bench/gerar_campanha.sh first\n");
        return 2;
    }

    // A fixed seed makes every run draw the same ids; with 1,000,000 leads, aleatorio() % 1000000
    // + 1 lies in 1 to 1,000,000.
    std::mt19937_64 aleatorio(42);
    auto umLead = [&] { return QString::number(qint64(aleatorio() % quint64(leads)) + 1); };
    auto umaLigacao = [&] { return QString::number(qint64(aleatorio() % quint64(ligacoes)) + 1); };
    // Group ids are drawn from 1 to 20.
    auto umGrupo = [&] { return QString::number(qint64(aleatorio() % 20) + 1); };

    TDaoPlanilha planilha(dm.get());
    TDaoRTelefonePlanilha telefones(dm.get());
    TDaoLockPlan lock(dm.get());
    TDaoLigacao ligacao(dm.get());
    TDaoStatusLigacao status(dm.get());

    // 1. Plans.
    const QString lead = umLead();
    const TConsulta consultas[] = {
        {"lead view of one lead", planilha.SqlSelecionar(lead)},
        {"phones of a lead", telefones.SqlSelecionar({}, lead, {}, false)},
        {"locks of a lead", lock.SqlSelecionar({}, lead, {}, {}, {}, boNenhum)},
        {"locks of an operator", lock.SqlSelecionar({}, {}, {}, {}, QStringLiteral("100001"), boNenhum)},
        {"call by number", ligacao.SqlSelecionar(umaLigacao(), {}, {})},
        {"calls of a lead", ligacao.SqlSelecionar({}, lead, {})},
        {"calls of a lead phone", ligacao.SqlSelecionar({}, {}, lead)},
        {"calls of a group, last 30 minutes", ligacao.SqlSelecionar(umGrupo(), 30, {}, {})},
        {"phone number lookup (novoTelefone)",
         QStringLiteral("SELECT id_Telefone FROM <%DOM>.Telefone WHERE id_DDD = 11 AND tel_Telefone = '900000005'")},
    };
    bool ok = true;
    // imprimirPlano is called before && reads ok, so every plan is printed even after one has
    // failed.
    for (const TConsulta &consulta : consultas)
        ok = imprimirPlano(*dm, {QString::fromLatin1(consulta.nome), consulta.sql}).ok && ok;
    // A failed plan does not stop the timings; it only sets the exit status.
    std::printf(ok ? "every per-call query uses an index\n\n" : "SOME QUERY SCANS A WHOLE TABLE\n\n");

    // 2. Times.
    auto registrar = [](const char *nome, std::function<void()> passo) {
        benchmark::RegisterBenchmark(nome, [passo](benchmark::State &estado) {
            // Every iteration draws fresh ids, so the cost of the draw is part of each timing.
            for (auto _ : estado)
                passo();
        })->Unit(benchmark::kMicrosecond);
    };
    registrar("lead view of one lead", [&] { planilha.Selecionar(umLead()); });
    registrar("phones of a lead", [&] { telefones.Selecionar({}, umLead(), {}, false); });
    // Taking and releasing the lock on the same id within one step times the pair together, for
    // operator 100001.
    registrar("lock taken and released", [&] {
        const qint64 id = umLead().toLongLong();
        lock.BloquearPlanilhaPA(id, 100001, 1, 0, 1);
        lock.LiberarPlanilha(id);
    });
    registrar("lock state of a lead", [&] { lock.getStatusUsuario(umLead().toLongLong(), 100001); });
    registrar("call by number", [&] { ligacao.Selecionar(umaLigacao(), {}, {}); });
    registrar("calls of a lead", [&] { ligacao.Selecionar({}, umLead(), {}); });
    registrar("calls of a group, last 30 minutes", [&] { ligacao.Selecionar(umGrupo(), 30, {}, {}); });
    registrar("final status from a PABX code", [&] {
        // Output parameters the call fills; their values are not checked.
        bool usar = false, inc = false;
        status.getStatusLigFimChamada(2, 0, {}, {}, usar, inc);
    });
    // Each iteration passes the id NovaDiscagem returns to both the answer update and the close
    // update.
    registrar("call created, answered and closed", [&] {
        const qint64 id = umLead().toLongLong();
        TRecNovaDiscagem d;
        d.idPlanilha = id;
        // The lead id is reused as the phone id and the lead-phone id.
        d.idTelefone = id;
        d.idTelefonePlanilha = id;
        d.idUsuario = 100001;
        d.idGrupoUsuario = 1;
        const qint64 nova = ligacao.NovaDiscagem(d);
        ligacao.AtualizarAtendimento(nova, {}, 100001, QStringLiteral("bench"));
        TRecFimLigacao f;
        f.idLigacao = nova;
        f.idStatusLigacao = 1;
        f.SipResponse = 200;
        ligacao.AtualizarFimChamada(f);
    });
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The exit status reflects the plans only; the timings never change it.
    return ok ? 0 : 1;
}
