// Cutting the received byte stream into messages, and splitting one message
// into its name and parameters.
#include "telephony/ComandoRecebido.h"
#include "telephony/ControleMsgRead.h"

#include <gtest/gtest.h>

namespace {

// Feeds the blocks in order to one reader and joins what each call returns. A message whose bytes
// span several blocks therefore appears once, from the call that completes its line.
QList<TLinhaRecebida> lerBlocos(TControleMsgRead &leitor, const QList<QByteArray> &blocos)
{
    QList<TLinhaRecebida> saida;
    for (const QByteArray &b : blocos)
        saida += leitor.Ler(b);
    return saida;
}

// Builds an expected message from the command text and, when xml is given, its attached XML.
// Messages without an XMLData prefix are expected to carry a null QString as their XML.
TLinhaRecebida msg(const char *comando, const char *xml = nullptr)
{
    return {QString::fromUtf8(comando), xml ? QString::fromUtf8(xml) : QString()};
}

TEST(ControleMsgRead, CortesDeBlocoNaoMudamAsMensagens)
{
    struct Caso
    {
        const char *descricao;
        QList<QByteArray> blocos;
        QList<TLinhaRecebida> esperado;
    };
    // Each case lists the blocks as they arrive and every message expected from them. Only CR and
    // LF together end a line, and an unfinished trailing line is held back rather than returned. A
    // line starting with XMLData: takes the whole next line as its XML, and the test expects
    // incoming bytes to be read as Windows-1252.
    const Caso casos[] = {
        {"uma linha num bloco", {"A(1)\r\n"}, {msg("A(1)")}},
        {"duas linhas num bloco, em ordem", {"A(1)\r\nB(2)\r\n"}, {msg("A(1)"), msg("B(2)")}},
        {"linha em dois blocos só sai com o CR LF", {"A(1", ")\r\n"}, {msg("A(1)")}},
        {"CR LF partido entre blocos", {"A(1)\r", "\nB\r\n"}, {msg("A(1)"), msg("B")}},
        {"linha sem fim fica guardada", {"A(1)\r\nB(2"}, {msg("A(1)")}},
        {"CR ou LF sozinhos não terminam a linha", {"A\rB\nC\r\n"}, {msg("A\rB\nC")}},
        {"linha vazia é uma mensagem vazia", {"\r\n"}, {msg("")}},
        {"XMLData no início: a linha seguinte é o XML",
         {"XMLData:DadosChamada(1;2)\r\n<x/>\r\nB\r\n"}, {msg("DadosChamada(1;2)", "<x/>"), msg("B")}},
        {"XMLData com o XML em outro bloco", {"XMLData:A(1)\r\n<x", "/>\r\n"}, {msg("A(1)", "<x/>")}},
        {"XMLData no meio da linha não é anexo", {"A(XMLData:1)\r\nB\r\n"}, {msg("A(XMLData:1)"), msg("B")}},
        {"Windows-1252 vira texto", {"A(Jos\xE9;\x80)\r\n"}, {msg("A(José;€)")}},
    };
    for (const auto &caso : casos) {
        // A fresh reader per case keeps bytes held back by one case out of the next.
        TControleMsgRead leitor;
        EXPECT_EQ(lerBlocos(leitor, caso.blocos), caso.esperado) << caso.descricao;
    }
}

TEST(ControleMsgRead, ByteAByteDaOMesmoResultado)
{
    // Four lines give three messages, because the XMLData line and the XML line after it form a
    // single message.
    const QByteArray fluxo = "ConexaoAceita(1.2.3.4)\r\nXMLData:Atendimento(a)\r\n<x/>\r\nFimChamada(;;1)\r\n";
    TControleMsgRead inteiro;
    TControleMsgRead aos_poucos;
    QList<TLinhaRecebida> pedacos;
    // One byte per call splits every line and every CR LF pair at every possible point, so all
    // state kept between calls is exercised.
    for (char c : fluxo)
        pedacos += aos_poucos.Ler(QByteArray(1, c));
    EXPECT_EQ(pedacos, inteiro.Ler(fluxo));
    EXPECT_EQ(pedacos.size(), 3);
}

TEST(ControleMsgRead, LinhaLongaDemaisEDescartadaEOBufferNaoCresce)
{
    const qsizetype limite = TControleMsgRead::TamanhoMaximoLinha;
    TControleMsgRead leitor;
    // An over-long line that arrives in many blocks is dropped without holding it all.
    const QByteArray pedaco(4096, 'x');
    // Forty blocks of 4096 bytes make 163840 bytes with no CR LF. The pending count must stay
    // within the limit after every block, so the reader drops bytes instead of buffering the whole
    // line.
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(leitor.Ler(pedaco).isEmpty());
        EXPECT_LE(leitor.getPendente(), limite);
    }
    // The rest of the long line, up to its CR LF, is discarded too, and reading resumes cleanly at
    // the next line.
    EXPECT_EQ(leitor.Ler("fim da linha longa\r\nB(1)\r\n"), QList<TLinhaRecebida>{msg("B(1)")});

    // An over-long line in one block, between two good ones.
    EXPECT_EQ(leitor.Ler("A\r\n" + QByteArray(limite + 1, 'y') + "\r\nC\r\n"),
              (QList<TLinhaRecebida>{msg("A"), msg("C")}));
    // A line of exactly the limit passes.
    EXPECT_EQ(leitor.Ler(QByteArray(limite, 'z') + "\r\n").size(), 1);

    // An over-long XML line takes its message with it.
    EXPECT_TRUE(leitor.Ler("XMLData:A(1)\r\n" + QByteArray(limite + 10, 'w') + "\r\n").isEmpty());
    // Once the oversized XML line is dropped, the reader is no longer waiting for XML, so the
    // following D line comes out as its own message.
    EXPECT_FALSE(leitor.isAguardandoXML());
    EXPECT_EQ(leitor.Ler("D\r\n"), QList<TLinhaRecebida>{msg("D")});
}

TEST(ComandoRecebido, NomeEParametros)
{
    struct Caso
    {
        const char *linha;
        const char *nome;
        QStringList parametros;
    };
    // Fields are split on semicolons, and only one closing parenthesis at the very end is removed.
    // A missing close still keeps the last field. Quotes protect semicolons, and a doubled quote
    // inside quotes gives one quote character.
    const Caso casos[] = {
        {"Nome(a;b;c)", "Nome", {"a", "b", "c"}},
        {"Nome", "Nome", {}},
        {"Nome()", "Nome", {}},
        {"Nome(", "Nome", {}},
        {"Nome(;)", "Nome", {"", ""}},
        {"Nome(a;)", "Nome", {"a", ""}},
        {"Nome(;a)", "Nome", {"", "a"}},
        {"Nome(a b; c )", "Nome", {"a b", " c "}},
        {"Nome(a(b);c))", "Nome", {"a(b)", "c)"}},
        {"Nome(a;b", "Nome", {"a", "b"}},
        {"Nome(\"a;b\";c)", "Nome", {"a;b", "c"}},
        {"Nome(\"a\"\"b\";c)", "Nome", {"a\"b", "c"}},
        // Text after a closing quote stays in its field: nothing moves.
        {"Nome(\"ab\"cd;e)", "Nome", {"abcd", "e"}},
        // An unclosed quote is read as it stands.
        {"Nome(\"ab;c)", "Nome", {"\"ab", "c"}},
        {"Nome(a\"b;c)", "Nome", {"a\"b", "c"}},
    };
    for (const auto &caso : casos) {
        const TComandoRecebido c(QString::fromUtf8(caso.linha));
        EXPECT_EQ(c.getNomeComando(), QString::fromUtf8(caso.nome)) << caso.linha;
        EXPECT_EQ(c.getParametrosCount(), caso.parametros.size()) << caso.linha;
        for (int i = 0; i < caso.parametros.size(); ++i)
            EXPECT_EQ(c.getParametro(i), caso.parametros.at(i)) << caso.linha << " #" << i;
        // Both an index one past the last parameter and a negative index give a null QString
        // rather than failing.
        EXPECT_EQ(c.getParametro(int(caso.parametros.size())), QString()) << caso.linha;
        EXPECT_EQ(c.getParametro(-1), QString()) << caso.linha;
    }
}

TEST(ComandoRecebido, LeiturasTipadasComPadrao)
{
    // Positions hold: 0 "12", 1 "-7", 2 "abc", 3 empty, 4 " 5 ", 5 "1", 6 "0", 7 "S", 8
    // 4294967295, 9 4294967296, 10 2147483648.
    const TComandoRecebido c("X(12;-7;abc;; 5 ;1;0;S;4294967295;4294967296;2147483648)");
    EXPECT_EQ(c.getInteiro(0, -1), 12);
    EXPECT_EQ(c.getInteiro(1, -1), -7);
    // Non-numeric and empty fields fall back to the given default. Position 4 shows that
    // surrounding spaces are accepted.
    EXPECT_EQ(c.getInteiro(2, -1), -1);
    EXPECT_EQ(c.getInteiro(3, 0), 0);
    EXPECT_EQ(c.getInteiro(4, -1), 5);
    // 2147483648 is one past the largest signed 32-bit value, so it yields the default.
    EXPECT_EQ(c.getInteiro(10, -1), -1); // out of range
    EXPECT_EQ(c.getInteiro(99, -1), -1);
    // Only "1" reads as true; "0", "S" and an absent field all read as false.
    EXPECT_TRUE(c.getBooleano(5));
    EXPECT_FALSE(c.getBooleano(6));
    EXPECT_FALSE(c.getBooleano(7));
    EXPECT_FALSE(c.getBooleano(99));
    // 4294967295 is the largest unsigned 32-bit value and is accepted. 4294967296 is one past it
    // and falls back to the default, and so does the negative "-7".
    EXPECT_EQ(c.getInteiroSemSinal(8, 0), 4294967295u);
    EXPECT_EQ(c.getInteiroSemSinal(9, 0), 0u);
    EXPECT_EQ(c.getInteiroSemSinal(1, 3), 3u);
}

} // namespace
