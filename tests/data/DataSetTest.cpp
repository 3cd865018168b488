/*
 * Tests an in-memory data set loaded row by row, and the Qt item model that displays it: cursor
 * movement with BOF and EOF flags, Locate, bookmarks, filters, sorting by column and by header
 * clicks, mark check boxes, conversion of database text into typed values, and display formats. A
 * set is filled by IniciarCarga with the columns, then adicionarLinha or adicionarLinhaTexto per
 * row, then ConcluirCarga, in that order. The fixture loads five rows into its member before each
 * fixture test, while the table-driven test loads a fresh local set per case so no case sees the
 * state another left behind. Signal spies check which cursor moves notify listeners and how nested
 * DisableControls calls hold back the model's notifications.
 */
#include "data/DataSet.h"
#include "data/DataSetModel.h"
#include "data/ErroBanco.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Five rows in query order; nulls in nome, valor and nascimento.
class DataSetTest : public ::testing::Test
{
protected:
    // Calling SetUp again reloads the same member from scratch, which BookmarkDeOutraCargaNaoVale
    // uses to get a second load.
    void SetUp() override { carregar(ds); }

    // Static so the table-driven test can fill a new local TDataSet per case with the same five
    // rows.
    static void carregar(TDataSet &ds)
    {
        // Field lookups ignore case, so these lowercase names are also found as "ID", "NOME" or
        // "mark". The Inteiro column named Mark holds the check marks; MarcasEmMemoria shows that
        // a set without it ignores marking.
        ds.IniciarCarga({{"id", TTipoCampo::InteiroLongo},
                         {"nome", TTipoCampo::Texto},
                         {"valor", TTipoCampo::Real},
                         {"nascimento", TTipoCampo::Data},
                         {"Mark", TTipoCampo::Inteiro}});
        // Values follow the column order id, nome, valor, nascimento, Mark, and ids 2 and 5 start
        // marked. Because "ana" and "carla silva" are lowercase, the case-insensitive order
        // differs from a plain byte order: there Silva would come before ana, here it sorts last.
        ds.adicionarLinha({1, "Silva", 10.5, QDate(2020, 1, 2), 0});
        ds.adicionarLinha({2, "ana", 3.0, QVariant(), 1});
        ds.adicionarLinha({3, "Bruno", QVariant(), QDate(2019, 5, 5), 0});
        ds.adicionarLinha({4, "carla silva", 7.25, QDate(2021, 3, 3), 0});
        ds.adicionarLinha({5, QVariant(), 1.0, QDate(2018, 1, 1), 1});
        ds.ConcluirCarga();
    }

    QList<qint64> ids() const { return ids(ds); }
    // Reads column 0 by position for each visible row, so the list shows the current order and
    // filter without moving the cursor. RecordCount counts only the rows the filter lets through,
    // for example 2 after filtering on "silva".
    static QList<qint64> ids(const TDataSet &ds)
    {
        QList<qint64> lista;
        for (int pos = 0; pos < ds.RecordCount(); ++pos)
            lista << ds.getValor(pos, 0).toLongLong();
        return lista;
    }
    // The upper-case name relies on case-insensitive field lookup.
    qint64 idAtual() { return ds.FieldByName("ID").asInteger(); }

    TDataSet ds;
};

// One row of the cursor table: a name for SCOPED_TRACE, the steps run on a freshly loaded set, and
// the expected current id, BOF and EOF flags and visible id order after those steps.
struct CasoDataSet
{
    const char *nome;
    std::function<void(TDataSet &)> passos;
    qint64 idAtual; // 0: no current row
    bool bof;
    bool eof;
    QList<qint64> ordem;
};

// Builds a filter from several conditions. The cases show how the junction works: E keeps the rows
// that meet all conditions, and Ou keeps the rows that meet any.
TFiltroDataSet filtro(TFiltroDataSet::TJuncao juncao, QList<TCondicaoFiltro> condicoes)
{
    TFiltroDataSet f;
    f.Juncao = juncao;
    f.Condicoes = condicoes;
    return f;
}

// The load order, which is also what the set shows with no sort and no filter.
const QList<qint64> Consulta{1, 2, 3, 4, 5};

TEST_F(DataSetTest, CursorBookmarkLocateFiltroOrdenacao)
{
    using J = TFiltroDataSet::TJuncao;
    // BOF and EOF here mean the cursor is on the first or last row, not beyond it. An opened set
    // is on id 1 with BOF set, and Last lands on id 5 with EOF set. Next or Prior past an end
    // stays put. A failed Locate leaves the cursor where it was. Locate ignores case only when its
    // third argument is true. Locate of a null value finds id 5, whose nome is null. Ascending
    // sorts put nulls first and descending sorts put them last: valor descending, 10.5, 7.25, 3.0,
    // 1.0, null, gives ids 1, 4, 2, 5, 3. After a sort BOF stays unset even when the current row
    // ends up first, so the sort cases call First.
    const CasoDataSet casos[] = {
        {"aberto no primeiro", [](TDataSet &) {}, 1, true, false, Consulta},
        {"Next sai do BOF", [](TDataSet &d) { d.Next(); }, 2, false, false, Consulta},
        {"Last marca EOF", [](TDataSet &d) { d.Last(); }, 5, false, true, Consulta},
        {"Next no ultimo nao move", [](TDataSet &d) { d.Last(); d.Next(); }, 5, false, true, Consulta},
        {"Next ate o fim", [](TDataSet &d) { for (int i = 0; i < 7; ++i) d.Next(); }, 5, false, true, Consulta},
        {"Prior no primeiro marca BOF", [](TDataSet &d) { d.Next(); d.Prior(); d.Prior(); }, 1, true, false, Consulta},
        {"Prior depois de Last", [](TDataSet &d) { d.Last(); d.Prior(); }, 4, false, false, Consulta},
        {"First depois de Last", [](TDataSet &d) { d.Last(); d.First(); }, 1, true, false, Consulta},
        {"Locate por chave", [](TDataSet &d) { EXPECT_TRUE(d.Locate("id", 3)); }, 3, false, false, Consulta},
        {"Locate sem caixa", [](TDataSet &d) { EXPECT_TRUE(d.Locate("NOME", "ANA", true)); }, 2, false, false, Consulta},
        {"Locate com caixa nao acha", [](TDataSet &d) { EXPECT_FALSE(d.Locate("nome", "ANA")); }, 1, true, false, Consulta},
        {"Locate de chave ausente nao move",
         [](TDataSet &d) { d.Last(); EXPECT_FALSE(d.Locate("id", 99)); }, 5, false, true, Consulta},
        {"Locate de nulo", [](TDataSet &d) { EXPECT_TRUE(d.Locate("nome", QVariant())); }, 5, false, false, Consulta},
        {"ordem por texto sem caixa, nulos primeiro", [](TDataSet &d) { d.setOrdenacao(1, false); d.First(); },
         5, true, false, {5, 2, 3, 4, 1}},
        {"ordem por real descendente", [](TDataSet &d) { d.setOrdenacao(2, true); d.First(); },
         1, true, false, {1, 4, 2, 5, 3}},
        {"ordem por data", [](TDataSet &d) { d.setOrdenacao(3, false); d.First(); }, 2, true, false, {2, 5, 3, 1, 4}},
        {"ordenar mantem o registro atual",
         [](TDataSet &d) { d.Locate("id", 4); d.setOrdenacao(1, true); }, 4, false, false, {1, 4, 3, 2, 5}},
        {"bookmark sobrevive a ordenacao",
         [](TDataSet &d) {
             d.Locate("id", 3);
             // After the descending sort and Last the cursor is on id 1, and GotoBookmark still
             // brings it back to id 3.
             const TBookmark b = d.getBookmark();
             d.setOrdenacao(0, true);
             d.Last();
             EXPECT_TRUE(d.GotoBookmark(b));
         },
         3, false, false, {5, 4, 3, 2, 1}},
        {"bookmark de linha filtrada nao move",
         [](TDataSet &d) {
             d.Locate("id", 2);
             // Id 2 ("ana") does not contain "silva", so the filter hides it. GotoBookmark then
             // returns false, and the cursor stays on id 1, the first visible row, where setFiltro
             // put it.
             const TBookmark b = d.getBookmark();
             d.setFiltro(TFiltroDataSet::ContemEmQualquer({"nome"}, "silva"));
             EXPECT_FALSE(d.GotoBookmark(b));
         },
         1, true, false, {1, 4}},
        {"bookmark vazio e invalido", [](TDataSet &d) { d.Next(); EXPECT_FALSE(d.GotoBookmark({})); }, 2, false, false,
         Consulta},
        {"filtro contem sem caixa", [](TDataSet &d) { d.setFiltro(TFiltroDataSet::ContemEmQualquer({"nome"}, "SILVA")); },
         1, true, false, {1, 4}},
        {"filtro com aspas nao quebra", [](TDataSet &d) { d.setFiltro(TFiltroDataSet::ContemEmQualquer({"nome"}, "O'Neil")); },
         0, true, true, {}},
        {"filtro nulo ou igual",
         [](TDataSet &d) {
             // Ou keeps id 3 (null valor) and id 5 (valor 1.0). The integer 1 matches the real
             // 1.0, and "VALOR" matches the column regardless of case.
             d.setFiltro(filtro(J::Ou, {{"valor", TOperadorFiltro::Nulo, {}}, {"VALOR", TOperadorFiltro::Igual, 1}}));
         },
         3, true, false, {3, 5}},
        {"filtro e com maior e menor",
         [](TDataSet &d) {
             // E keeps values strictly between 1.0 and 10: 3.0 (id 2) and 7.25 (id 4). It drops
             // 10.5, the boundary value 1.0 and the null.
             d.setFiltro(filtro(J::E, {{"valor", TOperadorFiltro::Maior, 1.0}, {"valor", TOperadorFiltro::Menor, 10}}));
         },
         2, true, false, {2, 4}},
        {"filtro igual de texto sem caixa",
         [](TDataSet &d) { d.setFiltro(filtro(J::E, {{"nome", TOperadorFiltro::Igual, "BRUNO"}})); }, 3, true, false, {3}},
        {"filtro vazio devolve tudo",
         [](TDataSet &d) { d.setFiltro(TFiltroDataSet::ContemEmQualquer({"nome"}, "x")); d.setFiltro({}); },
         1, true, false, Consulta},
        {"filtro e ordem juntos",
         [](TDataSet &d) {
             // The sort set before the filter still holds after it. The names containing "a",
             // ignoring case, are Silva, ana and carla silva, shown by id descending as 4, 2, 1.
             // Bruno and the null name are dropped.
             d.setOrdenacao(0, true);
             d.setFiltro(TFiltroDataSet::ContemEmQualquer({"nome"}, "a"));
         },
         4, true, false, {4, 2, 1}},
        {"tres cliques no titulo",
         [](TDataSet &d) {
             // Each click on the same title cycles ascending, descending, then unsorted. The title
             // gains "↓" or "↑", and the active index name gets a D suffix when descending. After
             // the third click both are plain again and the load order returns.
             d.CliqueTitulo(1);
             EXPECT_EQ(d.getTituloExibicao(1), QStringLiteral("↓ nome"));
             EXPECT_EQ(d.getIndiceAtivo(), QStringLiteral("TC_nome"));
             d.CliqueTitulo(1);
             EXPECT_EQ(d.getTituloExibicao(1), QStringLiteral("↑ nome"));
             EXPECT_EQ(d.getIndiceAtivo(), QStringLiteral("TC_nomeD"));
             d.CliqueTitulo(1);
             EXPECT_EQ(d.getTituloExibicao(1), QStringLiteral("nome"));
             EXPECT_EQ(d.getIndiceAtivo(), QString());
         },
         1, false, false, Consulta},
        {"clique em outra coluna recomeca ascendente",
         [](TDataSet &d) {
             // A click on another column drops the first column's arrow and starts the new column
             // ascending: valor null, 1.0, 3.0, 7.25, 10.5 gives ids 3, 5, 2, 4, 1.
             d.CliqueTitulo(1);
             d.CliqueTitulo(1);
             d.CliqueTitulo(2);
             EXPECT_EQ(d.getTituloExibicao(1), QStringLiteral("nome"));
             EXPECT_EQ(d.getTituloExibicao(2), QStringLiteral("↓ valor"));
             d.First();
         },
         3, true, false, {3, 5, 2, 4, 1}},
    };
    // Each case runs on its own set, so the fixture member is not used here.
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TDataSet d;
        carregar(d);
        caso.passos(d);
        EXPECT_EQ(ids(d), caso.ordem);
        // A negative getLinhaAtual means there is no current row, as after the "O'Neil" filter
        // matches nothing and both BOF and EOF are set. Such a case expects 0 instead of reading
        // the id.
        EXPECT_EQ(d.getLinhaAtual() < 0 ? 0 : d.FieldByName("ID").asInteger(), caso.idAtual);
        EXPECT_EQ(d.isBOF(), caso.bof);
        EXPECT_EQ(d.isEOF(), caso.eof);
    }
}

TEST_F(DataSetTest, BookmarkDeOutraCargaNaoVale)
{
    ds.Locate("id", 3);
    const TBookmark b = ds.getBookmark();
    // The bookmark comes from the first load. After the reload GotoBookmark rejects it even though
    // id 3 exists again, and the cursor stays on id 5.
    SetUp();
    ds.Last();
    EXPECT_FALSE(ds.GotoBookmark(b));
    EXPECT_EQ(idAtual(), 5);
}

TEST_F(DataSetTest, ResultadoVazioEFechado)
{
    // A set that was never loaded is both BOF and EOF and has no rows.
    TDataSet vazio;
    EXPECT_TRUE(vazio.isBOF());
    EXPECT_TRUE(vazio.isEOF());
    EXPECT_EQ(vazio.RecordCount(), 0);
    vazio.IniciarCarga({{"Mark", TTipoCampo::Inteiro}});
    vazio.ConcluirCarga();
    // Loading only a Mark column and no rows keeps both flags set through Next and Prior.
    // isMarkAll stays false with zero rows.
    vazio.Next();
    vazio.Prior();
    EXPECT_TRUE(vazio.isBOF() && vazio.isEOF());
    EXPECT_FALSE(vazio.isMarkAll());
    EXPECT_EQ(vazio.getQtdeMark(), 0);
    // FieldByName on an existing column with no current row gives a null field rather than
    // throwing.
    EXPECT_TRUE(vazio.FieldByName("mark").isNull());

    // Close empties the set as well: afterwards it reports closed, no rows, and both BOF and EOF.
    ds.Close();
    EXPECT_FALSE(ds.isAberto());
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_TRUE(ds.isBOF() && ds.isEOF());
}

TEST_F(DataSetTest, CamposPorNomeSemCaixa)
{
    // FieldByName reads the current row, the first one after loading, so this is id 1's name.
    EXPECT_EQ(ds.FieldByName("NoMe").asString(), QStringLiteral("Silva"));
    EXPECT_EQ(ds.IndiceCampo("VALOR"), 2);
    // FindField reports an unknown name through an invalid field, while FieldByName throws
    // EErroBanco with the name in its message.
    EXPECT_FALSE(ds.FindField("inexistente").isValido());
    try {
        ds.FieldByName("inexistente");
        FAIL() << "no exception";
    } catch (const EErroBanco &e) {
        EXPECT_TRUE(e.mensagem().contains("inexistente"));
    }
}

TEST_F(DataSetTest, MarcasEmMemoria)
{
    // Ids 2 and 5 were loaded with Mark = 1, so two rows start marked. The cursor goes to the
    // unmarked id 3 before setMarkUnmark toggles it.
    ds.Locate("id", 3);
    EXPECT_EQ(ds.getQtdeMark(), 2);
    EXPECT_FALSE(ds.isMark());
    ds.setMarkUnmark();
    EXPECT_TRUE(ds.isMark());
    EXPECT_EQ(ds.getQtdeMark(), 3);
    // setMarkAll marks every row without moving the cursor, and setMarkAll(false) clears them all.
    ds.setMarkAll(true);
    EXPECT_TRUE(ds.isMarkAll());
    EXPECT_EQ(idAtual(), 3);
    ds.setMarkAll(false);
    EXPECT_EQ(ds.getQtdeMark(), 0);
    // With the filter showing only ids 1 and 4, setMarkAll(true) marks just those two. The count
    // after the filter is cleared shows the hidden rows stayed unmarked.
    ds.setFiltro(TFiltroDataSet::ContemEmQualquer({"nome"}, "silva"));
    ds.setMarkAll(true);
    ds.setFiltro({});
    EXPECT_EQ(ds.getQtdeMark(), 2);

    TDataSet semMark;
    // Without a Mark column every mark call is ignored and the count stays 0.
    semMark.IniciarCarga({{"id", TTipoCampo::Inteiro}});
    semMark.adicionarLinha({1});
    semMark.ConcluirCarga();
    semMark.setMarkAll(true);
    semMark.setMark(true);
    EXPECT_FALSE(semMark.isMark());
    EXPECT_FALSE(semMark.isMarkAll());
    EXPECT_EQ(semMark.getQtdeMark(), 0);
}

TEST_F(DataSetTest, AvisaCadaMovimentoInclusiveFirstPriorLast)
{
    // registroAlterado fires once per actual move: Next, Prior, Last and First give four.
    QSignalSpy movimentos(&ds, &TDataSet::registroAlterado);
    ds.Next();
    ds.Prior();
    ds.Last();
    ds.First();
    ds.Prior(); // already on the first row: no move
    EXPECT_EQ(movimentos.count(), 4);
    // DisableControls does not silence registroAlterado. The model test shows that what it holds
    // back is linhaAtualAlterada.
    ds.DisableControls();
    ds.Next();
    EXPECT_EQ(movimentos.count(), 5); // the row's properties still follow the cursor
}

TEST(DataSetTexto, ValoresNoFormatoDoBanco)
{
    // Each case feeds one column of the given type through adicionarLinhaTexto, as raw text with a
    // byte length, and checks the typed value stored.
    struct Caso
    {
        TTipoCampo tipo;
        const char *texto;
        QVariant esperado;
    };
    // Whole numbers come back as qint64 for both integer types. All-zero dates and date-times
    // become null. A fraction of .250000 second is kept as 250 ms. A null pointer gives a null
    // value.
    const Caso casos[] = {
        {TTipoCampo::Inteiro, "-42", qint64(-42)},
        {TTipoCampo::InteiroLongo, "9000000000123", qint64(9000000000123)},
        {TTipoCampo::Real, "3.25", 3.25},
        {TTipoCampo::Texto, "ação", QStringLiteral("ação")},
        {TTipoCampo::Data, "2024-02-29", QDate(2024, 2, 29)},
        {TTipoCampo::Data, "0000-00-00", QVariant()},
        {TTipoCampo::DataHora, "2024-02-29 13:45:10", QDateTime(QDate(2024, 2, 29), QTime(13, 45, 10))},
        {TTipoCampo::DataHora, "1999-12-31 23:59:59.250000", QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 250))},
        {TTipoCampo::DataHora, "0000-00-00 00:00:00", QVariant()},
        {TTipoCampo::Hora, "08:30:05", QTime(8, 30, 5)},
        {TTipoCampo::Texto, nullptr, QVariant()},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto ? caso.texto : "NULL");
        TDataSet d;
        d.IniciarCarga({{"c", caso.tipo}});
        const char *valores[] = {caso.texto};
        // A null value gets length 0; otherwise strlen gives the byte length.
        const unsigned long tamanhos[] = {caso.texto ? static_cast<unsigned long>(strlen(caso.texto)) : 0UL};
        d.adicionarLinhaTexto(valores, tamanhos);
        d.ConcluirCarga();
        EXPECT_EQ(d.getValor(0, 0), caso.esperado);
        // isNull agrees with the stored value: it is true exactly for the cases that expect a null
        // QVariant.
        EXPECT_EQ(d.isNull(0, 0), caso.esperado.isNull());
    }
}

TEST(DataSetTexto, FormatosDeExibicao)
{
    TDataSet d;
    d.IniciarCarga({{"id_Planilha", TTipoCampo::InteiroLongo},
                    {"valor", TTipoCampo::Real},
                    {"quando", TTipoCampo::DataHora}});
    d.adicionarLinha({1234567, 1234.5, QDateTime(QDate(2016, 3, 9), QTime(14, 5))});
    d.adicionarLinha({0, 0.0, QVariant()});
    d.ConcluirCarga();
    // getTextoExibicao takes the row, then the column. With no format set, the integer shows as
    // plain digits.
    EXPECT_EQ(d.getTextoExibicao(0, 0), QStringLiteral("1234567"));
    // getColuna returns the column itself, so these assignments change how later calls format it.
    d.getColuna(0).FormatoExibicao = QStringLiteral("#,###");
    d.getColuna(1).FormatoExibicao = QStringLiteral("#,##0.00");
    // "#,###" groups thousands with dots and shows nothing for 0. "#,##0.00" uses a comma for
    // decimals and prints 0 as "0,00".
    EXPECT_EQ(d.getTextoExibicao(0, 0), QStringLiteral("1.234.567"));
    EXPECT_EQ(d.getTextoExibicao(1, 0), QString());
    EXPECT_EQ(d.getTextoExibicao(0, 1), QStringLiteral("1.234,50"));
    EXPECT_EQ(d.getTextoExibicao(1, 1), QStringLiteral("0,00"));
    // A date-time column without a format shows day/month/year with seconds, and a null shows as
    // an empty string.
    EXPECT_EQ(d.getTextoExibicao(0, 2), QStringLiteral("09/03/2016 14:05:00"));
    EXPECT_EQ(d.getTextoExibicao(1, 2), QString());
}

TEST_F(DataSetTest, ModeloMostraTitulosMarcasESegueOCursor)
{
    TDataSetModel modelo(&ds);
    modelo.setTituloClicavel(true);
    ASSERT_EQ(modelo.columnCount(), 5);
    EXPECT_EQ(modelo.getColunaModelo("mark"), 0); // check boxes come first
    // Model row 1 is id 2, which was loaded with Mark = 1.
    EXPECT_EQ(modelo.data(modelo.index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(modelo.data(modelo.index(0, modelo.getColunaModelo("nome"))).toString(), QStringLiteral("Silva"));

    QSignalSpy linhas(&modelo, &TDataSetModel::linhaAtualAlterada);
    // The cursor is on row 0, so checking that row's box marks the current row.
    EXPECT_TRUE(modelo.setData(modelo.index(0, 0), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_TRUE(ds.isMark());
    ds.Last();
    // linhaAtualAlterada carries the new row position: Last moves to row 4.
    EXPECT_EQ(linhas.last().at(0).toInt(), 4);
    // The model can move the cursor too: row 2 is id 3.
    modelo.setLinhaAtual(2);
    EXPECT_EQ(idAtual(), 3);

    const int colNome = modelo.getColunaModelo("nome");
    // CliqueTitulo takes the data set's column index, while headerData takes the model's. The
    // header gets the arrow, and the highlighted-title role reports true.
    ds.CliqueTitulo(1);
    EXPECT_EQ(modelo.headerData(colNome, Qt::Horizontal).toString(), QStringLiteral("↓ nome"));
    EXPECT_TRUE(modelo.headerData(colNome, Qt::Horizontal, TDataSetModel::PapelTituloDestacado).toBool());
    EXPECT_EQ(modelo.data(modelo.index(0, colNome)).toString(), QString()); // the null name sorts first

    // With valor hidden and an empty filter applied, the model has four columns, and
    // getColunaModelo returns -1 for the hidden one.
    ds.getColuna(2).Visivel = false;
    ds.setFiltro({});
    EXPECT_EQ(modelo.columnCount(), 4);
    EXPECT_EQ(modelo.getColunaModelo("valor"), -1);

    linhas.clear();
    // Disabling twice needs two EnableControls. The move made while disabled is not reported until
    // the last enable, which sends one linhaAtualAlterada.
    ds.DisableControls();
    ds.DisableControls();
    ds.Next();
    ds.EnableControls();
    EXPECT_EQ(linhas.count(), 0);
    ds.EnableControls();
    EXPECT_EQ(linhas.count(), 1);
}

} // namespace
