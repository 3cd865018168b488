// Fetching 200,000 rows of 10 mixed columns into the in-memory dataset, side
// by side with a plain mysql_fetch_row loop over the same query, in the same
// run. Prints the time ratio (dataset / plain loop, best of several runs) and
// the dataset's bytes per raw byte (sum of the field lengths the server sent).
//
// Needs the test database: BRISVANE_TEST_DB_PORT, BRISVANE_TEST_DB_SOCKET, ...
// as for the tests. Targets: time ratio <= 1.5, bytes per raw byte <= 2.

#include "support/BancoTeste.h"

#include "data/DAO.h"
#include "data/DataModuleConexao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>
#include <mysql.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

constexpr int Linhas = 200000;
constexpr int Rodadas = 9;

const char *const Consulta = "SELECT id_Planilha, id_Grupo, pla_Nome, pla_CPF, pla_Telefone, pla_Valor, "
                             "pla_DataCriacao, pla_Nascimento, pla_Ativo, pla_Obs FROM dominiox.bench_dataset";

bool criarTabela()
{
    QString erro;
    const bool ok = BancoTeste::executarComoAdmin(
        QStringLiteral(
            "DROP TABLE IF EXISTS dominiox.bench_dataset;"
            "CREATE TABLE dominiox.bench_dataset (id_Planilha BIGINT PRIMARY KEY, id_Grupo INT, "
            "pla_Nome VARCHAR(60), pla_CPF VARCHAR(14), pla_Telefone VARCHAR(11), pla_Valor DECIMAL(12,2), "
            "pla_DataCriacao DATETIME, pla_Nascimento DATE, pla_Ativo CHAR(1), pla_Obs VARCHAR(100)) "
            "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;"
            "INSERT INTO dominiox.bench_dataset SELECT seq, seq MOD 50, "
            "CONCAT('Cliente número ', seq, ' da Silva'), LPAD(seq * 7919 MOD 100000000000, 11, '0'), "
            "CONCAT('119', LPAD(seq MOD 100000000, 8, '0')), (seq MOD 100000) / 100, "
            "'2024-01-01 08:00:00' + INTERVAL seq SECOND, '1960-01-01' + INTERVAL (seq MOD 15000) DAY, "
            "IF(seq MOD 3 = 0, 'N', 'S'), IF(seq MOD 4 = 0, NULL, CONCAT('Observação ', seq)) "
            "FROM dominiox.seq_1_to_%1;")
            .arg(Linhas),
        &erro);
    if (!ok)
        std::fprintf(stderr, "could not create the table: %s\n", qPrintable(erro));
    return ok;
}

// Wall time and this thread's processor time of one run, in ns. The processor
// time is steadier on a busy machine; the wall time includes the server's.
struct TTempo
{
    qint64 Parede = std::numeric_limits<qint64>::max();
    qint64 Processador = std::numeric_limits<qint64>::max();
    void melhor(const TTempo &outro)
    {
        Parede = std::min(Parede, outro.Parede);
        Processador = std::min(Processador, outro.Processador);
    }
};

qint64 tempoProcessador()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

template <typename F>
TTempo medir(F executar)
{
    QElapsedTimer relogio;
    const qint64 inicio = tempoProcessador();
    relogio.start();
    executar();
    return {relogio.nsecsElapsed(), tempoProcessador() - inicio};
}

// The plain loop: every row fetched, every field length read.
void lacoSimples(MYSQL *handle, size_t &bytesBrutos)
{
    mysql_real_query(handle, Consulta, static_cast<unsigned long>(strlen(Consulta)));
    MYSQL_RES *resultado = mysql_use_result(handle);
    const unsigned int campos = mysql_num_fields(resultado);
    size_t total = 0;
    while (MYSQL_ROW linha = mysql_fetch_row(resultado)) {
        const unsigned long *tamanhos = mysql_fetch_lengths(resultado);
        for (unsigned int i = 0; i < campos; ++i)
            total += linha[i] ? tamanhos[i] : 0;
    }
    mysql_free_result(resultado);
    bytesBrutos = total;
}

// Resident memory of the process (bytes).
size_t memoriaResidente()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    return size_t(statm.readAll().split(' ').value(1).toLongLong()) * size_t(sysconf(_SC_PAGESIZE));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BancoTeste::disponivel()) {
        std::fprintf(stderr, "no test database (set BRISVANE_TEST_DB_PORT and the other variables)\n");
        return 1;
    }
    if (!criarTabela())
        return 1;

    QTemporaryDir pasta;
    QFile conf(pasta.filePath(QStringLiteral("ConfBanco.ini")));
    conf.open(QIODevice::WriteOnly);
    conf.write(BancoTeste::textoConfBanco().toUtf8());
    conf.close();
    TDataModuleConexao conexao(sbMySql, false, false);
    conexao.setArquivoConfBanco(conf.fileName());
    if (!conexao.Conectar())
        return 1;
    TDaoGenerico dao(&conexao);

    size_t bytesBrutos = 0;
    TTempo simples, dataSet;
    for (int rodada = 0; rodada < Rodadas; ++rodada) {
        simples.melhor(medir([&] { lacoSimples(conexao.getHandle(), bytesBrutos); }));
        dataSet.melhor(medir([&] { dao.ExecutarQuery(QString::fromLatin1(Consulta)); }));
    }

    dao.Close();
    const size_t antes = memoriaResidente();
    dao.ExecutarQuery(QString::fromLatin1(Consulta));
    const size_t depois = memoriaResidente();
    const size_t bytesDataSet = dao.getDataSet()->getBytesMemoria();

    std::printf("rows: %d, raw bytes: %zu\n", dao.RecordCount(), bytesBrutos);
    std::printf("wall time:      plain fetch loop %.1f ms, dataset %.1f ms, ratio %.2f (target <= 1.5)\n",
                simples.Parede / 1e6, dataSet.Parede / 1e6, double(dataSet.Parede) / double(simples.Parede));
    std::printf("processor time: plain fetch loop %.1f ms, dataset %.1f ms, ratio %.2f\n", simples.Processador / 1e6,
                dataSet.Processador / 1e6, double(dataSet.Processador) / double(simples.Processador));
    std::printf("dataset buffers: %zu bytes (%.2f per raw byte); resident growth: %zu bytes (%.2f per raw byte) "
                "(target <= 2)\n",
                bytesDataSet, double(bytesDataSet) / double(bytesBrutos), depois - antes,
                double(depois - antes) / double(bytesBrutos));
    BancoTeste::executarComoAdmin(QStringLiteral("DROP TABLE IF EXISTS dominiox.bench_dataset;"));
    return 0;
}
