/*
 * Checks that TConteudoXMLImportacao, given columns, a CSV source and the inconsistent line
 * numbers, hands out XML in pieces through Proxima until it returns false. It also checks that the
 * joined pieces form one well-formed packet whose size Tamanho predicts without building it.
 */
#include "app/ConteudoXMLImportacao.h"
#include "app/FonteArquivoImportacao.h"
#include "foundation/ArquivoCSV.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

namespace {

TColunaImportacao Coluna(const char *desc, int numero)
{
    TColunaImportacao c;
    c.ColunaDesc = QString::fromUtf8(desc);
    c.Numero = numero;
    return c;
}

struct TPacote
{
    QByteArray xml;
    int pecas = 0;
};

TPacote Montar(const std::vector<TColunaImportacao> &colunas, const TFonteArquivoImportacao &fonte,
               const QList<int> &inconsistentes)
{
    TConteudoXMLImportacao conteudo(colunas, fonte, inconsistentes);
    TPacote p;
    QByteArray parte;
    // Pulls every piece, joining them and counting how many there were.
    while (conteudo.Proxima(parte)) {
        p.xml += parte;
        ++p.pecas;
    }
    return p;
}

} // namespace

// A preview of several megabytes comes in pieces that join into one
// well-formed packet: every data line once, in order, with its values and
// its inconsistency mark, blank lines left out; the size is the packet's.
TEST(ConteudoXMLImportacaoTest, PecasFormamUmPacoteCompleto)
{
    QByteArray texto = "Nome;Telefone;Obs\r\n";
    const int linhas = 40000;
    for (int i = 1; i <= linhas; ++i)
        texto += i == 7 ? QByteArray("\r\n")
                        : "Cliente " + QByteArray::number(i) + " <&> \"\xe7\";" + QByteArray::number(11900000000LL + i)
                + ";" + QByteArray(40, 'x') + "\x01\r\n";
    TArquivoCSV arquivo;
    arquivo.CarregarTexto(texto);
    TFonteArquivoImportacao fonte(arquivo, QLatin1Char(';'), true);
    const std::vector<TColunaImportacao> colunas{Coluna("NOME", 1), Coluna("TELEFONE", 2), Coluna("OBS", 3)};
    const QList<int> inconsistentes{2, 39999};

    const TPacote p = Montar(colunas, fonte, inconsistentes);
    // More than two pieces shows the packet really was split.
    EXPECT_GT(p.pecas, 2);
    EXPECT_EQ(TConteudoXMLImportacao::Tamanho(colunas, fonte, inconsistentes), p.xml.size());

    QXmlStreamReader leitor(p.xml);
    int esperada = 0, marcadas = 0;
    bool cabecalho = false;
    while (!leitor.atEnd()) {
        if (leitor.readNext() != QXmlStreamReader::StartElement || leitor.name() != QLatin1String("ROW"))
            continue;
        const auto a = leitor.attributes();
        // The header row is the one without a Linha attribute.
        if (!a.hasAttribute(QStringLiteral("Linha"))) {
            cabecalho = a.value(QStringLiteral("C1")) == QLatin1String("Nome");
            continue;
        }
        esperada += esperada + 1 == 7 ? 2 : 1;
        ASSERT_EQ(a.value(QStringLiteral("Linha")).toInt(), esperada);
        EXPECT_EQ(a.value(QStringLiteral("C1")).toString(),
                  QStringLiteral("Cliente %1 <&> \"ç\"").arg(esperada));
        EXPECT_EQ(a.value(QStringLiteral("C3")).toString(), QString(40, QLatin1Char('x')) + QChar(0xFFFD));
        if (a.value(QStringLiteral("Inconsist")) == QLatin1String("S"))
            ++marcadas;
    }
    EXPECT_FALSE(leitor.hasError()) << leitor.errorString().toStdString();
    EXPECT_TRUE(cabecalho);
    EXPECT_EQ(esperada, linhas);
    EXPECT_EQ(marcadas, 2);
}
