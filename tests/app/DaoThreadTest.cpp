// The counts queue of a screen: answers in order on the screen's thread,
// errors per query, a query asked again replaced or restarted, and nothing
// left running on the server nor delivered once the screen is gone.
#include "support/ImpressaoQt.h"
#include "support/PlanilhaTeste.h"

#include "app/DaoThread.h"
#include "support/PoolTeste.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

class DaoThreadTest : public ::testing::Test, public TBaseLeads
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        dm = novaConexao();
        ASSERT_TRUE(dm);
        pool = std::make_unique<TPoolTeste>(amb.arquivoConf());
    }

    // Answers as "id=value" or "id:erro", in arrival order, checked to come
    // on the test's (the screen's) thread.
    void ouvir(TDaoThread &fila)
    {
        QObject::connect(&fila, &TDaoThread::OnQueryExecutada, &fila, [this](int id, TDaoGenerico *r) {
            EXPECT_EQ(QThread::currentThread(), qApp->thread());
            respostas << QStringLiteral("%1=%2").arg(id).arg(r->FieldByName(QStringLiteral("V")).asString());
        });
        QObject::connect(&fila, &TDaoThread::OnQueryErro, &fila, [this](int id, const QString &erro) {
            EXPECT_FALSE(erro.isEmpty());
            respostas << QStringLiteral("%1:erro").arg(id);
        });
    }

    // Statements of this test still running on the server.
    int noServidor(const QString &marca)
    {
        return valor(*dm, QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE '%%1%'"
                                         " AND ID <> CONNECTION_ID()")
                              .arg(marca))
            .toInt();
    }

    // Until `condicao` holds or 20 s pass, letting answers arrive.
    static bool esperar(const std::function<bool()> &condicao)
    {
        QElapsedTimer relogio;
        relogio.start();
        while (!condicao() && relogio.elapsed() < 20000) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        return condicao();
    }

    std::unique_ptr<TDataModuleConexao> dm;
    std::unique_ptr<TPoolTeste> pool;
    QStringList respostas;
};

TEST_F(DaoThreadTest, RespostasEmOrdemComOErroDeCadaConsulta)
{
    TDaoThread fila;
    ouvir(fila);
    fila.addQuery(1, QStringLiteral("SELECT 'um' AS V"));
    fila.addQuery(2, QStringLiteral("SELECT V FROM <%CAMP>.TabelaQueNaoExiste"));
    fila.addQuery(3, QStringLiteral("SELECT COUNT(*) AS V FROM <%DOM>.USUARIO WHERE 1 = -1"));
    // Counts only read: a write is refused like any error.
    fila.addQuery(4, QStringLiteral("UPDATE <%DOM>.USUARIO SET usu_Nome = usu_Nome WHERE 1 = -1"));
    fila.Aguardar();
    EXPECT_EQ(respostas, (QStringList{"1=um", "2:erro", "3=0", "4:erro"}));
    EXPECT_FALSE(fila.isRodando());

    // The queue runs again when asked later.
    fila.addQuery(5, QStringLiteral("SELECT 'cinco' AS V"));
    fila.Aguardar();
    EXPECT_EQ(respostas.last(), QStringLiteral("5=cinco"));
}

TEST_F(DaoThreadTest, PedirDeNovoSubstituiOuReiniciaAConsulta)
{
    const QString marca = unico(QStringLiteral("repetida"));
    TDaoThread fila;
    ouvir(fila);
    fila.addQuery(1, QStringLiteral("SELECT SLEEP(30) AS V, '%1' AS M").arg(marca));
    fila.addQuery(2, QStringLiteral("SELECT 'velha' AS V"));
    ASSERT_TRUE(esperar([&] { return noServidor(marca) == 1; }));
    // 2 is still waiting: its statement is replaced. 1 is running: stopped and run again.
    fila.addQuery(2, QStringLiteral("SELECT 'nova' AS V"));
    fila.addQuery(1, QStringLiteral("SELECT 'de novo' AS V"));
    QElapsedTimer relogio;
    relogio.start();
    fila.Aguardar();
    EXPECT_LT(relogio.elapsed(), 20000);
    EXPECT_EQ(respostas, (QStringList{"2=nova", "1=de novo"}));
    EXPECT_EQ(noServidor(marca), 0);
}

TEST_F(DaoThreadTest, TelaQueSaiParaAsConsultasENadaMaisChega)
{
    const QString marca = unico(QStringLiteral("abandonada"));
    auto tela = std::make_unique<QObject>();
    auto *fila = new TDaoThread(tela.get());
    int recebidas = 0;
    QObject::connect(fila, &TDaoThread::OnQueryExecutada, tela.get(), [&](int, TDaoGenerico *) { ++recebidas; });
    QObject::connect(fila, &TDaoThread::OnQueryErro, tela.get(), [&](int, const QString &) { ++recebidas; });
    fila->addQuery(1, QStringLiteral("SELECT 'pronta' AS V"));
    fila->addQuery(2, QStringLiteral("SELECT SLEEP(30) AS V, '%1' AS M").arg(marca));
    fila->addQuery(3, QStringLiteral("SELECT 'nunca' AS V"));
    ASSERT_TRUE(esperar([&] { return noServidor(marca) == 1; }));

    QElapsedTimer relogio;
    relogio.start();
    tela.reset(); // the user leaves the screen
    EXPECT_LT(relogio.elapsed(), 20000);
    EXPECT_EQ(noServidor(marca), 0);
    // The answer of 1 may have been delivered before; nothing after the screen went.
    const int antes = recebidas;
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_EQ(recebidas, antes);
    EXPECT_LE(recebidas, 1);
}

TEST_F(DaoThreadTest, CancelarEsvaziaAFilaEDescartaRespostasAtrasadas)
{
    const QString marca = unico(QStringLiteral("cancelada"));
    TDaoThread fila;
    ouvir(fila);
    fila.addQuery(1, QStringLiteral("SELECT SLEEP(30) AS V, '%1' AS M").arg(marca));
    fila.addQuery(2, QStringLiteral("SELECT 'nunca' AS V"));
    ASSERT_TRUE(esperar([&] { return noServidor(marca) == 1; }));
    fila.Cancelar();
    fila.Aguardar();
    EXPECT_TRUE(respostas.isEmpty()) << respostas.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(noServidor(marca), 0);
    // Usable again afterwards.
    fila.addQuery(3, QStringLiteral("SELECT 'depois' AS V"));
    fila.Aguardar();
    EXPECT_EQ(respostas, QStringList{"3=depois"});
}

} // namespace
