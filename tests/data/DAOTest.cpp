/*
 * Exercises the base table class TDAO against a scratch table owned by this process. It covers
 * typed reads, filtered selection, cursor moves with their selection event, grid ordering, error
 * reporting and logging, generated keys and transactions, and the static SQL-formatting helpers.
 * SetUp drops and recreates the table with four fixed rows before each test, so each test starts
 * from ids 9000000000001 to 9000000000004. TDaoRascunho is a small subclass in the usual shape:
 * QuerySelect holds the base statement, Selecionar adds conditions, CarregarPropriedades copies
 * the current row into fields, and Salvar chooses insert or update by the id.
 */
#include "support/ConexaoTeste.h"

#include "data/DAO.h"
#include "data/ErroBanco.h"
#include "data/SqlTexto.h"

#include <gtest/gtest.h>

namespace {

// The scratch table is named after this process, so test programs running
// side by side never share it; R() puts that name into a statement.
QString R(QString sql)
{
    static const QString nome = QStringLiteral("rascunho_dao_") + QString::number(QCoreApplication::applicationPid());
    // The replacement ignores case, so it rewrites both the lowercase name in the SQL texts and
    // the uppercase RASCUNHO_DAO used by Salvar.
    return sql.replace(QStringLiteral("rascunho_dao"), nome, Qt::CaseInsensitive);
}

// A table class in the usual shape, over a scratch table.
class TDaoRascunho : public TDAO
{
public:
    explicit TDaoRascunho(TDataModuleConexao *conexao) : TDAO(conexao)
    {
        // SelecionarTodos appends only an ORDER BY to this statement; Selecionar hands it to
        // MontarSelecao along with its conditions.
        QuerySelect = R(QStringLiteral("SELECT id_Rascunho, ras_Nome, ras_Valor FROM <%DOM>.rascunho_dao WHERE 1 = 1"));
    }

    // Each non-empty filter adds one condition. The name is compared upper-cased on both sides, so
    // 'o'neil' finds 'O'Neil', and QuotedStr doubles the quote. With id 0 and no name the list is
    // empty, and the tests expect no rows rather than the whole table.
    int Selecionar(qint64 id_Rascunho, const QString &ras_Nome = {})
    {
        QStringList condicoes;
        if (id_Rascunho > 0)
            condicoes << QStringLiteral("id_Rascunho = ") + QString::number(id_Rascunho);
        if (!ras_Nome.isEmpty())
            condicoes << QStringLiteral("UPPER(ras_Nome) = ") + QuotedStr(ras_Nome.toUpper());
        return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("id_Rascunho")));
    }
    int SelecionarTodos() { return ExecutarQuery(QuerySelect + QStringLiteral(" ORDER BY id_Rascunho")); }

    // Counts each load in cargas and copies the current row into the fields; ID_RASCUNHO and
    // ras_nome both match columns named in mixed case, so FieldByName lookups ignore case.
    void CarregarPropriedades() override
    {
        ++cargas;
        Fid_Rascunho = FieldByName(QStringLiteral("ID_RASCUNHO")).asInteger();
        Fras_Nome = FieldByName(QStringLiteral("ras_nome")).asString();
    }
    bool Salvar() override
    {
        // An id above 0 means the row exists, so this updates it with the id added last and
        // flagged true. Otherwise it inserts, and the two-argument ExecutarComandoDML writes the
        // generated key back into Fid_Rascunho.
        auto dml = getNovoComandoDML(Fid_Rascunho > 0 ? dmlUpdate : dmlInsert, R(QStringLiteral("<%DOM>.RASCUNHO_DAO")));
        dml->AddCampo(QStringLiteral("ras_Nome"), Fras_Nome);
        if (Fid_Rascunho > 0) {
            dml->AddCampo(QStringLiteral("id_Rascunho"), Fid_Rascunho, true);
            ExecutarComandoDML(*dml);
        } else {
            ExecutarComandoDML(*dml, Fid_Rascunho);
        }
        // Returns true whenever no exception was thrown; a failing statement surfaces as
        // EErroBanco, as the failure test shows, not as false.
        return true;
    }
    bool Excluir() override { return false; }

    qint64 Fid_Rascunho = 0;
    QString Fras_Nome;
    int cargas = 0;
};

class DAOTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        QString erro;
        // Runs as admin because it drops and creates a table. The seeded ids sit above nine
        // trillion, so generated keys come after them; 'O''Neil' puts a quote into the data; and
        // ana's NULL value feeds the ordering test.
        ASSERT_TRUE(BancoTeste::executarComoAdmin(
            R(QStringLiteral("DROP TABLE IF EXISTS dominiox.rascunho_dao; "
                           "CREATE TABLE dominiox.rascunho_dao (id_Rascunho BIGINT AUTO_INCREMENT PRIMARY KEY, "
                           "ras_Nome VARCHAR(60), ras_Valor DECIMAL(12,2)) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4; "
                           "INSERT INTO dominiox.rascunho_dao VALUES (9000000000001, 'Silva', 10.50), "
                           "(9000000000002, 'ana', NULL), (9000000000003, 'Bruno', 3.00), "
                           "(9000000000004, 'O''Neil', 7.25);")),
            &erro))
            << erro.toStdString();
        // Each test gets its own connected module, which dao borrows; dao is declared after
        // conexao, so it is destroyed first.
        conexao = amb.novoModulo();
        ASSERT_TRUE(conexao->Conectar());
        dao = std::make_unique<TDaoRascunho>(conexao.get());
    }

    TAmbienteConexao amb;
    std::unique_ptr<TDataModuleConexao> conexao;
    std::unique_ptr<TDaoRascunho> dao;
};

TEST_F(DAOTest, BuscaTiposDoBancoEmLinhasTipadas)
{
    TDaoGenerico generico(conexao.get());
    // One row holding many server types; 9000000000123 does not fit in 32 bits, so asInteger must
    // return the full 64-bit value.
    ASSERT_EQ(generico.ExecutarQuery(QStringLiteral(
                  "SELECT CAST(9000000000123 AS SIGNED) AS id_Planilha, 42 AS inteiro, 'ação' AS texto, "
                  "CAST(1234.5 AS DECIMAL(10,2)) AS valor, CAST('2016-03-09 14:05:00' AS DATETIME) AS quando, "
                  "CAST('2016-03-09' AS DATE) AS dia, CAST('08:30:00' AS TIME) AS hora, "
                  "CAST(x'00FF' AS BINARY(2)) AS bruto, NULL AS nada")),
              1);
    TDataSet *ds = generico.getDataSet();
    EXPECT_EQ(generico.FieldByName("ID_PLANILHA").asInteger(), 9000000000123);
    EXPECT_EQ(ds->getColuna(ds->IndiceCampo("id_Planilha")).FormatoExibicao, QStringLiteral("#,###"));
    EXPECT_EQ(generico.FieldByName("inteiro").asInteger(), 42);
    EXPECT_EQ(generico.FieldByName("texto").asString(), QStringLiteral("ação"));
    EXPECT_DOUBLE_EQ(generico.FieldByName("valor").asFloat(), 1234.5);
    EXPECT_EQ(generico.FieldByName("quando").asDateTime(), QDateTime(QDate(2016, 3, 9), QTime(14, 5)));
    EXPECT_EQ(generico.FieldByName("dia").asVariant(), QVariant(QDate(2016, 3, 9)));
    EXPECT_EQ(generico.FieldByName("hora").asVariant(), QVariant(QTime(8, 30)));
    EXPECT_EQ(ds->getColuna(ds->IndiceCampo("bruto")).getTipo(), TTipoCampo::Binario);
    // The two bytes include a zero byte, hence the explicit length.
    EXPECT_EQ(generico.FieldByName("bruto").asVariant().toByteArray(), QByteArray("\x00\xff", 2));
    EXPECT_TRUE(generico.FieldByName("nada").isNull());
}

TEST_F(DAOTest, SelecaoSemFiltroNaoTrazNadaEComFiltroTraz)
{
    // No filter returns no rows rather than the whole table.
    EXPECT_EQ(dao->Selecionar(0), 0);
    // A lowercased name with a quote still matches 'O'Neil' through the upper-case comparison and
    // the doubled quote.
    EXPECT_EQ(dao->Selecionar(0, QStringLiteral("o'neil")), 1);
    EXPECT_EQ(dao->Fid_Rascunho, 9000000000004);
    EXPECT_EQ(dao->Selecionar(9000000000002), 1);
    EXPECT_EQ(dao->Fras_Nome, QStringLiteral("ana"));
}

TEST_F(DAOTest, PropriedadesSeguemCadaMovimentoEOEventoRespeitaOsControles)
{
    int eventos = 0;
    // The event fires once for each move that loads a row while controls are enabled.
    dao->setOnRegistroSelecionado([&](TDAO *sender) {
        EXPECT_EQ(sender, dao.get());
        ++eventos;
    });
    // SelecionarTodos, Last, Prior and First make four moves and so four events.
    ASSERT_EQ(dao->SelecionarTodos(), 4);
    EXPECT_EQ(dao->Fras_Nome, QStringLiteral("Silva"));
    dao->Last();
    EXPECT_EQ(dao->Fras_Nome, QStringLiteral("O'Neil"));
    dao->Prior();
    EXPECT_EQ(dao->Fras_Nome, QStringLiteral("Bruno"));
    dao->First();
    EXPECT_EQ(dao->Fras_Nome, QStringLiteral("Silva"));
    EXPECT_EQ(eventos, 4);

    // With controls disabled, each Next still reloads the fields, since the names change, but no
    // event is raised.
    dao->DisableControls();
    QStringList nomes;
    for (dao->First(); !dao->isEOF(); dao->Next())
        nomes << dao->Fras_Nome;
    EXPECT_EQ(nomes, (QStringList{"Silva", "ana", "Bruno", "O'Neil"}));
    EXPECT_EQ(eventos, 4);
    // Enabling again raises one event for the current row, and after the loop the fields hold
    // 'O'Neil'.
    dao->EnableControls();
    EXPECT_EQ(eventos, 5);
    EXPECT_EQ(dao->Fras_Nome, QStringLiteral("O'Neil"));
}

TEST_F(DAOTest, ConsultaVaziaRepeteAAnteriorEMantemAOrdemDoTitulo)
{
    dao->setDBGrid(QString(), false, true);
    dao->SelecionarTodos();
    // Two clicks on the same title leave the active index at TC_ras_NomeD, which the rerun below
    // keeps.
    dao->DBGridOnTitleClick(QStringLiteral("ras_Nome"));
    dao->DBGridOnTitleClick(QStringLiteral("ras_Nome"));
    // A fifth row, 'Zeca', is added without the object knowing.
    BancoTeste::executarComoAdmin(R(QStringLiteral("INSERT INTO dominiox.rascunho_dao VALUES (1, 'Zeca', 1);")));
    // An empty statement reruns the previous one, so the new row is counted and the title order is
    // applied again, which puts 'Zeca' in the current row.
    EXPECT_EQ(dao->ExecutarQuery(QString()), 5);
    EXPECT_EQ(dao->getDataSet()->getIndiceAtivo(), QStringLiteral("TC_ras_NomeD"));
    EXPECT_EQ(dao->Fras_Nome, QStringLiteral("Zeca"));
    EXPECT_EQ(dao->getModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("↑ ras_Nome"));
}

TEST_F(DAOTest, OrdemInicialDaGradeValeParaCadaConsulta)
{
    // Initial order is ras_valor with the second argument true. Trace: 10.50, 7.25, 3.00 and then
    // ana's NULL, so Silva comes first and ana last.
    dao->setDBGrid(QStringLiteral("ras_valor"), true, false);
    dao->SelecionarTodos();
    EXPECT_EQ(dao->Fras_Nome, QStringLiteral("Silva"));
    dao->Last();
    EXPECT_EQ(dao->Fras_Nome, QStringLiteral("ana")); // null last when descending
    // Changing the index to ras_Nome keeps the current record, ana, rather than moving to the
    // first.
    dao->setDBGridColumnIndex(QStringLiteral("ras_Nome"), false);
    EXPECT_EQ(dao->Fras_Nome, QStringLiteral("ana"));
}

TEST_F(DAOTest, FalhasSaoRegistradasEAnunciadasComOMetodo)
{
    dao->SelecionarTodos();
    try {
        // Selecting a missing column throws; the message is the method name followed by the
        // connection's last error.
        dao->ExecutarQuery(R(QStringLiteral("SELECT nada FROM <%DOM>.rascunho_dao")));
        FAIL() << "no exception";
    } catch (const EErroBanco &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("TDAO.ExecutarQuery: "))) << e.what();
        EXPECT_EQ(e.mensagem(), QStringLiteral("TDAO.ExecutarQuery: ") + dao->getLastError());
    }
    // The failed query leaves the data set empty instead of still holding the earlier four rows.
    EXPECT_EQ(dao->RecordCount(), 0);
    const QString log = amb.lerLog();
    // The logged statement already has <%DOM> replaced by dominiox.
    EXPECT_TRUE(log.contains(R(QStringLiteral("TDAO.ExecutarQuery - SQL: SELECT nada FROM dominiox.rascunho_dao"))))
        << log.toStdString();

    try {
        dao->ExecutarComandoDML(QStringLiteral("DELETE FROM <%DOM>.nao_existe WHERE 1 = 1"));
        FAIL() << "no exception";
    } catch (const EErroBanco &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("TDAO.ExecutarComandoDML: "))) << e.what();
        // For a failed DML statement, getLastError holds only the connection's text; the method
        // prefix appears only in the exception.
        EXPECT_FALSE(dao->getLastError().startsWith(QStringLiteral("TDAO.")));
    }
    EXPECT_EQ(dao->SelecionarTodos(), 4); // the connection is still usable
}

TEST_F(DAOTest, ChaveGeradaVoltaEmUmNivelProprioDeTransacao)
{
    dao->Fras_Nome = QStringLiteral("Novo");
    // Outside any transaction the insert gets its key and leaves no transaction open.
    ASSERT_TRUE(dao->Salvar());
    // The generated key falls above the largest seeded id.
    EXPECT_GT(dao->Fid_Rascunho, 9000000000004);
    EXPECT_EQ(dao->getQtdeTransacoesAbertas(), 0);

    // Inside a transaction the DAO holds, the insert does not end that
    // transaction: rolling it back undoes the insert.
    dao->StartTransaction();
    dao->Fid_Rascunho = 0;
    dao->Fras_Nome = QStringLiteral("Desfeito");
    dao->Salvar();
    EXPECT_EQ(dao->getQtdeTransacoesAbertas(), 1);
    const qint64 desfeito = dao->Fid_Rascunho;
    dao->RollBack();
    EXPECT_EQ(dao->getQtdeTransacoesAbertas(), 0);
    EXPECT_EQ(dao->Selecionar(desfeito), 0);

    QString id;
    auto dml = dao->getNovoComandoDML(dmlInsert, R(QStringLiteral("<%DOM>.RASCUNHO_DAO")));
    dml->AddCampo(QStringLiteral("ras_Nome"), QStringLiteral("Texto"));
    dao->ExecutarComandoDML(*dml, id);
    // The rolled-back insert still used up its key, so the next one is one past it; this overload
    // returns the key as a string.
    EXPECT_EQ(id.toLongLong(), desfeito + 1);
}

TEST_F(DAOTest, TransacaoDoDAOReusaOHandleAteTerminar)
{
    TRefTransacao *primeira = dao->StartTransaction();
    // A second StartTransaction while one is held returns the same handle instead of nesting.
    EXPECT_EQ(dao->StartTransaction(), primeira);
    EXPECT_EQ(primeira->getTransactionNo(), 1);
    dao->ExecutarComandoDML(R(QStringLiteral("UPDATE <%DOM>.rascunho_dao SET ras_Nome = 'X' WHERE id_Rascunho = 9000000000001")));
    EXPECT_TRUE(dao->Commit());
    EXPECT_FALSE(dao->Commit()); // nothing held any more
    EXPECT_EQ(dao->getQtdeTransacoesAbertas(), 0);
    // A fresh read sees the committed update.
    dao->Selecionar(9000000000001);
    EXPECT_EQ(dao->Fras_Nome, QStringLiteral("X"));
}

TEST(DAOFormatos, ValoresParaSqlEscritoAMao)
{
    struct Caso
    {
        QString obtido;
        QString esperado;
    };
    const QDateTime quando(QDate(2016, 3, 9), QTime(14, 5));
    // Worked outputs: a date is quoted only when asked and written per server; an empty int list
    // gives 0 bare but (NULL) for an empty string list in list form; boNenhum gives IS NULL as a
    // condition but N as text.
    const Caso casos[] = {
        {TDAO::getDBFmtDataHora(quando, true, sbMySql), "'2016-03-09 14:05:00'"},
        {TDAO::getDBFmtDataHora(quando, false, sbSqlServer), "2016-03-09 14:05:00"},
        {TDAO::getDBFmtDataHora(quando, true, sbOracle), "TO_DATE('09/03/2016 14:05:00', 'DD/MM/RRRR HH24:MI:SS')"},
        {TDAO::getDBFmtInIntArray({}, false), "0"},
        {TDAO::getDBFmtInIntArray({1, 9000000000002}, true), "(1, 9000000000002)"},
        {TDAO::getDBFmtInStrArray({}, true), "(NULL)"},
        {TDAO::getDBFmtInStrArray({"a", "O'Neil"}, false), "'a', 'O''Neil'"},
        {TDAO::getDBFmtQBoolean(boTrue), " = 'S'"},
        {TDAO::getDBFmtQBoolean(boFalse), " = 'N'"},
        {TDAO::getDBFmtQBoolean(boNenhum), " IS NULL"},
        {TDAO::QBooleanToStr(boTrue), "S"},
        {TDAO::QBooleanToStr(boNenhum), "N"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(caso.obtido, caso.esperado);
    // StrToQBoolean accepts a lowercase 's', while StrToBoolean accepts only an uppercase 'S'.
    EXPECT_EQ(TDAO::StrToQBoolean("s"), boTrue);
    EXPECT_EQ(TDAO::StrToQBoolean("N"), boFalse);
    EXPECT_EQ(TDAO::BooleanToQBoolean(false), boFalse);
    EXPECT_TRUE(TDAO::StrToBoolean("S"));
    EXPECT_FALSE(TDAO::StrToBoolean("s"));
}

} // namespace
