/*
 * Checks the import screen's rules. Validar takes a screen state and returns either nothing or one
 * refusal with a message and the field to focus. The table shows that it reports the first failed
 * check in screen order. Completo builds a state that passes, and each case changes only what it
 * names. The remaining test covers the period and record-count texts, the file type read from the
 * extension, and the parameter records built from a state.
 */
#include "app/RegrasImportarArquivo.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using E = TEstadoImportarArquivo;
using C = TCampoImportarArquivo;

// A screen filled in completely for a new lot from a CSV file.
E Completo()
{
    E e;
    e.idLayout = 1;
    e.Arquivo = QStringLiteral("/tmp/leads.CSV");
    e.Tipo = TRegTipoArquivoLayout::talCSV;
    e.IndiceSeparador = 0;
    e.Lote = E::TLote::Novo;
    e.DescricaoLote = QStringLiteral("LOTE");
    e.idSkillLote = 3;
    // The phone rest rule is on with 30 days, so the complete state also passes the rest checks.
    e.Tratamento.DescansoTelefone = true;
    e.Tratamento.DiasDescanso = 30;
    e.BuscaSkill = E::TBuscaSkill::ApenasLote;
    return e;
}

struct CasoValidacao
{
    const char *nome;
    std::function<void(E &)> alterar;
    // The field is ignored for accepted cases.
    const char *mensagem; // nullptr: accepted
    C campo;
};

// With both layout and file empty, only the layout is reported. An Excel type against a .CSV file
// is refused on the file field, so the extension check ignores case.
const CasoValidacao Casos[] = {
    {"completo", [](E &) {}, nullptr, C::Layout},
    {"sem layout e sem arquivo", [](E &e) { e.idLayout = 0; e.Arquivo.clear(); }, "Campo \"Layout\" é obrigatório",
     C::Layout},
    {"arquivo em branco", [](E &e) { e.Arquivo = QStringLiteral("   "); }, "Campo \"Arquivo\" é obrigatório",
     C::Arquivo},
    {"sem tipo", [](E &e) { e.Tipo = TRegTipoArquivoLayout::talNenhum; },
     "O tipo do arquivo não foi definido. Verifique.", C::Tipo},
    {"excel com arquivo csv", [](E &e) { e.Tipo = TRegTipoArquivoLayout::talExcel; },
     "O arquivo carregado esta diferente do tipo do arquivo selecionado. Verifique.", C::Arquivo},
    {"csv sem separador", [](E &e) { e.IndiceSeparador = -1; },
     "Para o tipo CSV é obrigatório a seleção do caracter separador de coluna. Verifique.", C::Separador},
    {"excel dispensa separador",
     [](E &e) {
         // Excel with an xlsx file and no separator passes, since the separator is required only
         // for CSV.
         e.Arquivo = QStringLiteral("a.xlsx");
         e.Tipo = TRegTipoArquivoLayout::talExcel;
         e.IndiceSeparador = -1;
     },
     nullptr, C::Layout},
    {"lote sem descrição", [](E &e) { e.DescricaoLote = QStringLiteral(" "); },
     "Campo \"Descrição\" do novo lote é obrigatório.", C::DescricaoLote},
    {"lote sem skill", [](E &e) { e.idSkillLote = 0; }, "Campo \"Skill\" do novo lote é obrigatório.", C::SkillLote},
    {"vigência invertida", [](E &e) { e.VigenciaFim = e.VigenciaInicio.addDays(-1); },
     "Campo \"Vigencia Inicio / Fim\" do novo lote esta inválido.", C::Vigencia},
    {"complemento sem lote", [](E &e) { e.Lote = E::TLote::Complemento; }, "Selecione o lote de complemento.",
     C::LoteComplemento},
    {"nenhum lote", [](E &e) { e.Lote = E::TLote::Nenhum; },
     "Escolha entre criar um novo lote ou complementar um lote já existente", C::EscolhaLote},
    {"descanso sem dias", [](E &e) { e.Tratamento.DiasDescanso = 0; },
     "Escolha a quantidade de dias para aplicar a regra de descanso.", C::DiasDescanso},
    {"descanso sem opção de skill", [](E &e) { e.BuscaSkill = E::TBuscaSkill::Nenhuma; },
     "Regra de Descanso: selecione entre \"Buscar em Todos os Skills\" ou \"Buscar Apenas no Skill do Lote a "
     "Importar\".",
     C::BuscaSkill},
    {"sem descanso a opção de skill é livre",
     [](E &e) {
         // With the rest rule off, neither the days nor the skill search option is checked.
         e.Tratamento.DescansoTelefone = false;
         e.Tratamento.DiasDescanso = 0;
         e.BuscaSkill = E::TBuscaSkill::Nenhuma;
     },
     nullptr, C::Layout},
};

class RegrasImportarArquivoTest : public ::testing::TestWithParam<CasoValidacao>
{
};

TEST_P(RegrasImportarArquivoTest, ValidaNaOrdemDaTela)
{
    E e = Completo();
    GetParam().alterar(e);
    const auto recusa = RegrasImportarArquivo::Validar(e);
    if (!GetParam().mensagem) {
        // Google Test streams the message only when the expectation fails, so the refusal is read
        // only when it exists.
        EXPECT_FALSE(recusa) << recusa->Mensagem.toStdString();
        return;
    }
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->Mensagem.toStdString(), GetParam().mensagem);
    EXPECT_EQ(recusa->Campo, GetParam().campo);
}

INSTANTIATE_TEST_SUITE_P(Tabela, RegrasImportarArquivoTest, ::testing::ValuesIn(Casos),
                         [](const auto &info) { return "caso" + std::to_string(info.index); });

TEST(RegrasImportarArquivoTextosTest, VigenciaRegistrosEParametros)
{
    // A fixed date keeps the expected texts independent of today.
    const QDate hoje(2026, 3, 1);
    // Both ends count: 89 days later gives 90, the same day gives 1, and an end before the start
    // gives "Inválido".
    EXPECT_EQ(RegrasImportarArquivo::TextoVigencia(hoje, hoje.addDays(89)), QStringLiteral("90 Dias"));
    EXPECT_EQ(RegrasImportarArquivo::TextoVigencia(hoje, hoje), QStringLiteral("1 Dias"));
    EXPECT_EQ(RegrasImportarArquivo::TextoVigencia(hoje, hoje.addDays(-1)), QStringLiteral("Inválido"));
    // With the flag set, 101 is shown as 100 while 0 stays 0.
    EXPECT_EQ(RegrasImportarArquivo::TextoQtdeRegistros(101, true), QStringLiteral("100 Registros"));
    EXPECT_EQ(RegrasImportarArquivo::TextoQtdeRegistros(0, true), QStringLiteral("0 Registros"));
    // The type is read from the extension alone, ignoring case and path. Unknown extensions give
    // no type.
    EXPECT_EQ(RegrasImportarArquivo::TipoPelaExtensao(QStringLiteral("/x/LEADS.CSV")), TRegTipoArquivoLayout::talCSV);
    EXPECT_EQ(RegrasImportarArquivo::TipoPelaExtensao(QStringLiteral("a.Xlsx")), TRegTipoArquivoLayout::talExcel);
    EXPECT_EQ(RegrasImportarArquivo::TipoPelaExtensao(QStringLiteral("a.txt")), TRegTipoArquivoLayout::talNenhum);

    E e = Completo();
    e.IndiceSeparador = 2;
    e.VigenciaInicio = hoje;
    e.VigenciaFim = hoje.addDays(89);
    // Separator index 2 maps to a tab.
    EXPECT_EQ(RegrasImportarArquivo::ParamArquivo(e).SeparadorCSV, QChar(QLatin1Char('\t')));
    const auto lote = RegrasImportarArquivo::ParamNovoLote(e);
    // The period runs from 00:00:00 on the first day to 23:59:59 on the last, so the whole last
    // day is included.
    EXPECT_EQ(lote.VigenciaInicio, QDateTime(hoje, QTime(0, 0, 0)));
    EXPECT_EQ(lote.VigenciaFim, QDateTime(hoje.addDays(89), QTime(23, 59, 59)));
    // The searches keep to the lot's skill only when asked.
    EXPECT_EQ(RegrasImportarArquivo::ParamTratamento(e).idSkill, QStringLiteral("3"));
    e.BuscaSkill = E::TBuscaSkill::Todos;
    // Searching all skills leaves the skill id empty.
    EXPECT_TRUE(RegrasImportarArquivo::ParamTratamento(e).idSkill.isEmpty());
    e.BuscaSkill = E::TBuscaSkill::ApenasLote;
    e.Lote = E::TLote::Complemento;
    e.idSkillLoteComplemento = 7;
    // For a complement lot, the complement's skill (7) is used instead of the new lot's (3).
    EXPECT_EQ(RegrasImportarArquivo::ParamTratamento(e).idSkill, QStringLiteral("7"));
}

} // namespace
