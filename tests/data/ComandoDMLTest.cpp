/*
 * Checks how TComandoDML turns a statement kind, a table and a list of fields, conditions and tags
 * into SQL text. The first half renders without a server: exact MySQL text for each kind of value,
 * refusals of statements that no condition limits, decimals that ignore the locale, Oracle dates,
 * tag replacement through a connection, and stream parameters. The second half runs the commands
 * on a MySQL scratch table to prove that hard texts, typed values and binaries come back
 * unchanged. Entries are always added with AddCampo, AddTag and ReplaceTagValor before getComando
 * renders them.
 */
#include "support/ConexaoTeste.h"

#include "data/ComandoDML.h"
#include "data/ErroBanco.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>

namespace {

// Shared by the rendering and the round-trip tests, so the expected texts and the values read back
// refer to the same instant.
const QDateTime Data20160309(QDate(2016, 3, 9), QTime(14, 5));

// ---------------------------------------------------------------- rendering

struct CasoRender
{
    // Only for reading the table of cases. The test names come from the case index.
    const char *nome;
    // Receives a freshly built command of the case's kind and table and adds its entries.
    std::function<void(TComandoDML &)> montar;
    TEnumComandoDML tipo;
    const char *tabela;
    QString esperado;
};

class ComandoDMLRenderTest : public ::testing::TestWithParam<CasoRender>
{
};

TEST_P(ComandoDMLRenderTest, RendersExactText)
{
    const CasoRender &caso = GetParam();
    TComandoDML cmd(caso.tipo, QString::fromLatin1(caso.tabela));
    caso.montar(cmd);
    // Every render case is checked in the MySQL dialect.
    EXPECT_EQ(cmd.getComando(sbMySql), caso.esperado);
}

const CasoRender CasosRender[] = {
    {"update with expression, flag and key",
     [](TComandoDML &c) {
         // The fourth argument marks the value as an expression. It is written inside parentheses
         // without quotes, so sysdate() becomes (sysdate()).
         c.AddCampo("usu_DataSenha", "sysdate()", false, true);
         // A bool renders as the flag letter, so false becomes 'N'.
         c.AddCampo("usu_RedefinirSenha", false);
         // The third argument makes the entry a condition, so it goes to WHERE instead of SET.
         c.AddCampo("id_Usuario", 12, true);
     },
     dmlUpdate, "<%DOM>.USUARIO",
     QStringLiteral("UPDATE <%DOM>.USUARIO SET usu_DataSenha = (sysdate()), usu_RedefinirSenha = 'N' WHERE id_Usuario = 12")},
    {"delete of a link",
     [](TComandoDML &c) {
         // In a DELETE every entry is a condition, so ID_USUARIO reaches WHERE without the
         // condition flag.
         c.AddCampo("ID_USUARIO", 12);
         c.AddCampo("ID_CAMPANHA", 3, true);
     },
     dmlDelete, "<%DOM>.R_USUARIOCAMPANHA",
     QStringLiteral("DELETE FROM <%DOM>.R_USUARIOCAMPANHA WHERE ID_USUARIO = 12 AND ID_CAMPANHA = 3")},
    {"IN with an expression",
     [](TComandoDML &c) {
         c.AddCampo("Y", 1);
         // With opIn and an expression, the list is written inside parentheses: X IN (1, 2, 3).
         c.AddCampo("X", "1, 2, 3", true, true, opIn);
     },
     dmlUpdate, "T", QStringLiteral("UPDATE T SET Y = 1 WHERE X IN (1, 2, 3)")},
    {"insert of every value kind",
     [](TComandoDML &c) {
         // A single quote inside text is doubled, so O'Neil becomes 'O''Neil'.
         c.AddCampo("nome", "O'Neil");
         // Empty text renders as NULL. An empty expression on the next line still gets its
         // parentheses: ().
         c.AddCampo("vazio", "");
         c.AddCampo("expr", "", false, true);
         // Doubles always take two decimal places: 1234.5 becomes 1234.50 and -0.5 becomes -0.50.
         c.AddCampo("valor", 1234.5);
         c.AddCampo("negativo", -0.5);
         // An invalid QDateTime renders as NULL, and so does the date on the next line.
         c.AddCampo("zero", QDateTime());
         c.AddCampo("antigo", QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
         c.AddCampo("quando", Data20160309);
         c.AddCampo("sim", true);
         // 9007199254740993 is 2^53 + 1, which a double cannot hold, so the exact text shows the
         // integer never goes through floating point.
         c.AddCampo("id", Q_INT64_C(9007199254740993));
         c.AddCampo("menor", -7);
         // A QByteArray is never written into the text. It becomes the named parameter :V_
         // followed by the column name.
         c.AddCampo("foto", QByteArray("\x00\x01", 2));
     },
     dmlInsert, "<%CAMP>.X",
     QStringLiteral("INSERT INTO <%CAMP>.X (nome, vazio, expr, valor, negativo, zero, antigo, quando, sim, id, menor, foto) "
                    "VALUES ('O''Neil', NULL, (), 1234.50, -0.50, NULL, NULL, '2016-03-09 14:05:00', 'S', "
                    "9007199254740993, -7, :V_foto)")},
    {"same column twice: last value; as condition: a second entry",
     [](TComandoDML &c) {
         // Column names match without regard to case. The second entry replaces the first one's
         // value but keeps its spelling, giving SET ID = 2. The condition Id is a separate entry.
         c.AddCampo("ID", 1);
         c.AddCampo("id", 2);
         c.AddCampo("Id", 3, true);
     },
     dmlUpdate, "T", QStringLiteral("UPDATE T SET ID = 2 WHERE Id = 3")},
    {"null condition is IS NULL whatever the operator",
     [](TComandoDML &c) {
         c.AddCampo("a", 1);
         // An empty text or an invalid date used as a condition always becomes IS NULL, whatever
         // operator was asked for.
         c.AddCampo("b", "", true, false, opMaior);
         c.AddCampo("c", QDateTime(), true, opDiferente);
         c.AddCampo("d", 5, true, opMenorIgual);
     },
     dmlUpdate, "T", QStringLiteral("UPDATE T SET a = 1 WHERE b IS NULL AND c IS NULL AND d <= 5")},
    {"delete takes every entry as a condition",
     [](TComandoDML &c) {
         // Even an entry added with the condition flag false becomes a WHERE term in a DELETE.
         c.AddCampo("a", "x'y");
         c.AddCampo("b", 2, true, opMaiorIgual);
         c.AddCampo("c", "", false);
     },
     dmlDelete, "T", QStringLiteral("DELETE FROM T WHERE a = 'x''y' AND b >= 2 AND c IS NULL")},
    {"tag without value is left out",
     [](TComandoDML &c) {
         // A tag is a column waiting for its value. Until ReplaceTagValor gives it one, the tag is
         // left out of the statement.
         c.AddTag("id_Planilha", "%id_Planilha");
         c.AddCampo("pla_Nome", "Ana");
     },
     dmlInsert, "<%CAMP>.PLANILHA", QStringLiteral("INSERT INTO <%CAMP>.PLANILHA (pla_Nome) VALUES ('Ana')")},
    {"tag with a replaced value",
     [](TComandoDML &c) {
         c.AddTag("id_Planilha", "%id_Planilha");
         c.AddCampo("pla_Nome", "Ana");
         c.AddTag("pla_Doc", "%doc");
         // Tags are looked up by their exact text, and their values are quoted like any field. The
         // uppercase lookup matches nothing, so 41 stays.
         c.ReplaceTagValor("%id_Planilha", Q_INT64_C(41));
         c.ReplaceTagValor("%doc", "1'2");
         c.ReplaceTagValor("%ID_PLANILHA", Q_INT64_C(99)); // tags match exactly
     },
     dmlInsert, "<%CAMP>.PLANILHA",
     QStringLiteral("INSERT INTO <%CAMP>.PLANILHA (id_Planilha, pla_Nome, pla_Doc) VALUES (41, 'Ana', '1''2')")},
    {"backslashes are left for the connection to double",
     [](TComandoDML &c) {
         // The rendered text keeps single backslashes. Doubling them is left to the connection's
         // ReplaceSQLSchema.
         c.AddCampo("caminho", "C:\\Temp\\");
         c.AddCampo("id", 1, true);
     },
     dmlUpdate, "T", QStringLiteral("UPDATE T SET caminho = 'C:\\Temp\\' WHERE id = 1")},
};

// gtest parameter names may hold only letters, digits and underscores, so the index is used
// instead of the descriptive nome.
INSTANTIATE_TEST_SUITE_P(Casos, ComandoDMLRenderTest, ::testing::ValuesIn(CasosRender),
                         [](const auto &info) { return std::to_string(info.index); });

TEST(ComandoDMLTest, StatementsThatWouldTouchEveryRowAreRefused)
{
    const std::function<void(TComandoDML &)> casos[] = {
        [](TComandoDML &c) {
            // Each lambda replaces the whole command by assignment. The dmlInsert command the loop
            // builds is only overwritten.
            c = TComandoDML(dmlUpdate, QStringLiteral("T"));
            // An UPDATE with no condition at all.
            c.AddCampo("a", 1);
        },
        [](TComandoDML &c) {
            c = TComandoDML(dmlUpdate, QStringLiteral("T"));
            c.AddCampo("a", 1);
            // The only condition is a tag without a value, which is left out, so nothing would
            // limit the rows.
            c.AddTag("id", "%id", true);
        },
        // A condition still waiting for its value would leave the others to
        // pick the rows: wider than asked, like the DELETE below.
        [](TComandoDML &c) {
            c = TComandoDML(dmlUpdate, QStringLiteral("T"));
            c.AddCampo("a", 1);
            c.AddCampo("grupo", 5, true);
            c.AddTag("id", "%id", true);
        },
        [](TComandoDML &c) { c = TComandoDML(dmlDelete, QStringLiteral("T")); },
        [](TComandoDML &c) {
            c = TComandoDML(dmlDelete, QStringLiteral("T"));
            c.AddCampo("a", 1);
            // A tag without a value beside a real condition is refused as well.
            c.AddTag("b", "%b");
        },
    };
    for (const auto &montar : casos) {
        TComandoDML cmd(dmlInsert, QString());
        montar(cmd);
        // The refusal comes as an EErroBanco when the command is rendered, not when the entries
        // are added.
        EXPECT_THROW(cmd.getComando(sbMySql), EErroBanco);
    }
}

TEST(ComandoDMLTest, DecimalsUseAPointWhateverTheLocale)
{
    // A default-constructed QLocale copies the current default, so it can be put back at the end.
    const QLocale anterior;
    // Brazilian Portuguese writes a comma as the decimal separator, which must not reach the SQL.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TComandoDML cmd(dmlInsert, QStringLiteral("T"));
    cmd.AddCampo("v", 1234.5);
    EXPECT_EQ(cmd.getComando(sbMySql), QStringLiteral("INSERT INTO T (v) VALUES (1234.50)"));
    QLocale::setDefault(anterior);
}

TEST(ComandoDMLTest, OracleDatesAndConnectionTags)
{
    TComandoDML cmd(dmlInsert, QStringLiteral("<%DOM>.T"));
    cmd.AddCampo("d", Data20160309);
    cmd.AddCampo("z", QDateTime());
    // The Oracle dialect wraps a date in TO_DATE with a day-first format. An invalid date is still
    // NULL.
    EXPECT_EQ(cmd.getComando(sbOracle),
              QStringLiteral("INSERT INTO <%DOM>.T (d, z) VALUES (TO_DATE('09/03/2016 14:05:00', 'DD/MM/RRRR HH24:MI:SS'), NULL)"));

    TDataModuleConexao dm(sbMySql, false, false);
    dm.addSchema(QStringLiteral("<%DOM>"), QStringLiteral("dominiox"));
    // Given a connection, getComando takes that connection's dialect and replaces the schema tags
    // registered with addSchema.
    EXPECT_EQ(cmd.getComando(&dm), QStringLiteral("INSERT INTO dominiox.T (d, z) VALUES ('2016-03-09 14:05:00', NULL)"));
}

TEST(ComandoDMLTest, StreamParametersAreCollectedOncePerRendering)
{
    TComandoDML cmd(dmlUpdate, QStringLiteral("T"));
    cmd.AddCampo("foto", QByteArray("abc"));
    cmd.AddCampo("id", 1, true);
    EXPECT_EQ(cmd.getComando(sbMySql), QStringLiteral("UPDATE T SET foto = :V_foto WHERE id = 1"));
    // A second rendering must not add the stream parameter again, so the list still holds exactly
    // one entry.
    cmd.getComando(sbMySql);
    ASSERT_EQ(cmd.getListaParams().size(), 1);
    EXPECT_EQ(cmd.getListaParams()[0].first, QStringLiteral("V_foto"));
    EXPECT_EQ(cmd.getListaParams()[0].second, QByteArray("abc"));

    QList<QByteArray> valores;
    // The positional form writes ? in place of :V_foto and fills valores in the order the markers
    // appear.
    EXPECT_EQ(cmd.getComandoPosicional(sbMySql, valores), QStringLiteral("UPDATE T SET foto = ? WHERE id = 1"));
    EXPECT_EQ(valores, QList<QByteArray>{QByteArray("abc")});
}

TEST(ComandoDMLTest, KindsOperatorsAndFlags)
{
    // Each statement kind maps to its kind of change.
    EXPECT_EQ(TComandoDML(dmlInsert, {}).getTipoModificacao(), tmCriado);
    EXPECT_EQ(TComandoDML(dmlUpdate, {}).getTipoModificacao(), tmModificado);
    EXPECT_EQ(TComandoDML(dmlDelete, {}).getTipoModificacao(), tmExcluido);

    const struct
    {
        TEnumOperadorDao op;
        const char *texto;
    } operadores[] = {{opNulo, ""},       {opIgual, "="},     {opIn, "IN"},          {opDiferente, "<>"},
                      {opMaior, ">"},     {opMenor, "<"},     {opMaiorIgual, ">="},  {opMenorIgual, "<="},
                      {opBetween, "BETWEEN"}};
    for (const auto &o : operadores) {
        EXPECT_EQ(TEnumOperadorDaoHelper::ToStr(o.op), QLatin1String(o.texto));
        EXPECT_EQ(TEnumOperadorDaoHelper::ToStrEntreEspacos(o.op), QStringLiteral(" %1 ").arg(QLatin1String(o.texto)));
        // StrToOperadorDao ignores surrounding spaces and case. For opNulo the text is empty, so
        // only spaces are parsed, and that gives opNulo back.
        EXPECT_EQ(StrToOperadorDao(QStringLiteral("  %1 ").arg(QString::fromLatin1(o.texto).toLower())), o.op);
    }
    // Any text that is not one of the listed operators gives opNulo.
    EXPECT_EQ(StrToOperadorDao(QStringLiteral("LIKE")), opNulo);
    EXPECT_EQ(StrToOperadorDao(QStringLiteral("==")), opNulo);

    const struct
    {
        TQueryBoolean valor;
        bool booleano;
        const char *texto;
        const char *entreAspas;
    } flags[] = {{boNenhum, false, "", "''"}, {boTrue, true, "S", "'S'"}, {boFalse, false, "N", "'N'"}};
    for (const auto &f : flags) {
        EXPECT_EQ(TQueryBooleanHelper::ToBoolean(f.valor), f.booleano);
        EXPECT_EQ(TQueryBooleanHelper::ToString(f.valor, false), QLatin1String(f.texto));
        EXPECT_EQ(TQueryBooleanHelper::ToString(f.valor, true), QLatin1String(f.entreAspas));
    }
}

// ---------------------------------------------------------------- on the server

class ComandoDMLBancoTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        QString erro;
        // criarTabelaRascunho returns the table's name, or an empty name with erro filled in when
        // the table could not be made.
        tabela = criarTabelaRascunho(QStringLiteral("CMD_DML_VALORES"),
                                        QStringLiteral("id BIGINT AUTO_INCREMENT PRIMARY KEY, texto TEXT NULL, "
                                                       "quando DATETIME NULL, flag CHAR(1) NULL, num DECIMAL(12,2) NULL, "
                                                       "grande BIGINT NULL, bin LONGBLOB NULL"),
                                        &erro);
        ASSERT_FALSE(tabela.isEmpty()) << erro.toStdString();
        dm = amb.novoModulo();
        ASSERT_TRUE(dm->Conectar());
    }
    // Reads one column of one row with plain SQL, so the check does not depend on TComandoDML.
    QVariant ler(const char *coluna, qint64 id)
    {
        return dm->ConsultarValor(QStringLiteral("SELECT %1 FROM %2 WHERE id = %3")
                                      .arg(QLatin1String(coluna), tabela)
                                      .arg(id),
                                  QStringLiteral("Teste"));
    }

    TAmbienteConexao amb;
    QString tabela;
    std::unique_ptr<TDataModuleConexao> dm;
};

// These texts are meant to break quoting. They hold quotes, backslashes (one at the end, one
// before a quote), an embedded NUL, line breaks and a tab, accents, CJK text, a four-byte emoji
// that needs utf8mb4, SQL comment and wildcard characters, and a lowercase tag that must not be
// replaced.
const QString TextosDificeis[] = {
    QStringLiteral("O'Neil"),
    QStringLiteral("a\\b"),
    QStringLiteral("termina com \\"),
    QStringLiteral("\\'"),
    QStringLiteral("''\\\\''"),
    QString::fromUtf8("antes\0depois", 12),
    QStringLiteral("linha1\r\nlinha2\ttab"),
    QStringLiteral("São Conceição"),
    QStringLiteral("日本語"),
    QStringLiteral("emoji 😀 fim"),
    QStringLiteral("\"aspas\" ; -- /* */ %_ ?"),
    QStringLiteral("<%dom> minúsculo"),
};

TEST_F(ComandoDMLBancoTest, HardTextsComeBackIdenticalThroughInsertUpdateAndDelete)
{
    for (const QString &texto : TextosDificeis) {
        SCOPED_TRACE(texto.toStdString());
        TComandoDML inserir(dmlInsert, tabela);
        inserir.AddCampo("texto", texto);
        EXPECT_EQ(dm->ExecutarComando(inserir, QStringLiteral("Teste")), 1);
        // getLastId returns the AUTO_INCREMENT id of the row just inserted.
        const qint64 id = dm->getLastId();
        EXPECT_EQ(ler("texto", id).toString(), texto);

        // The same text as a condition finds the row.
        TComandoDML alterar(dmlUpdate, tabela);
        alterar.AddCampo("flag", true);
        // The text is also a condition, so its quoting in WHERE must match the stored value.
        // Adding id limits the update to this row.
        alterar.AddCampo("texto", texto, true);
        alterar.AddCampo("id", id, true);
        // The rendered MySQL text is run as plain SQL, so this route is checked as well as
        // ExecutarComando.
        EXPECT_EQ(dm->ExecutarSQL(alterar.getComando(sbMySql), QStringLiteral("Teste")), 1);
        EXPECT_EQ(ler("flag", id).toString(), QStringLiteral("S"));

        TComandoDML apagar(dmlDelete, tabela);
        // A DELETE by text alone must hit exactly one row, which also shows the earlier texts were
        // already deleted.
        apagar.AddCampo("texto", texto);
        EXPECT_EQ(dm->ExecutarComando(apagar, QStringLiteral("Teste")), 1);
    }
}

TEST_F(ComandoDMLBancoTest, TypedValuesAndBinaryParametersRoundTrip)
{
    QByteArray todos;
    // Every byte value is followed by a quote, a backslash, a ? and the parameter's own name. The
    // binary must travel as a parameter and never be spliced into the text.
    for (int i = 0; i < 256; ++i)
        todos.append(char(i));
    todos += "'\\?:V_bin";

    TComandoDML inserir(dmlInsert, tabela);
    // A ? and a backslash inside a literal must not be taken as a positional marker.
    inserir.AddCampo("texto", "? não é marcador: 'C:\\?'");
    inserir.AddCampo("quando", Data20160309);
    inserir.AddCampo("flag", false);
    inserir.AddCampo("num", 1234.5);
    inserir.AddCampo("grande", Q_INT64_C(9007199254740993));
    inserir.AddCampo("bin", todos);
    EXPECT_EQ(dm->ExecutarComando(inserir, QStringLiteral("Teste")), 1);
    const qint64 id = dm->getLastId();

    EXPECT_EQ(ler("texto", id).toString(), QStringLiteral("? não é marcador: 'C:\\?'"));
    EXPECT_EQ(ler("quando", id).toDateTime(), Data20160309);
    EXPECT_EQ(ler("flag", id).toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(ler("num", id).toDouble(), 1234.5);
    EXPECT_EQ(ler("grande", id).toLongLong(), Q_INT64_C(9007199254740993));
    EXPECT_EQ(ler("bin", id).toByteArray(), todos);

    TComandoDML alterar(dmlUpdate, tabela);
    // An empty QByteArray comes back as an empty array, and an invalid date comes back as NULL.
    alterar.AddCampo("bin", QByteArray());
    alterar.AddCampo("quando", QDateTime());
    alterar.AddCampo("id", id, true);
    EXPECT_EQ(dm->ExecutarComando(alterar, QStringLiteral("Teste")), 1);
    EXPECT_EQ(ler("bin", id).toByteArray(), QByteArray());
    EXPECT_TRUE(ler("quando", id).isNull());
}

TEST_F(ComandoDMLBancoTest, FailedCommandIsRaisedWithTheCallersMethod)
{
    TComandoDML inserir(dmlInsert, tabela);
    inserir.AddCampo("coluna_que_nao_existe", 1);
    // The binary makes the failing command go through the parameter route.
    inserir.AddCampo("bin", QByteArray("x"));
    try {
        dm->ExecutarComando(inserir, QStringLiteral("TTeste.Gravar"));
        ADD_FAILURE() << "no error";
    } catch (const EErroBanco &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("TTeste.Gravar: "))) << e.what();
        // 1054 is the MySQL code for an unknown column. The method name given to ExecutarComando
        // prefixes the message.
        EXPECT_EQ(e.codigo(), 1054u);
    }
}

} // namespace
