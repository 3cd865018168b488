/*
 * Checks the conversions between enumeration members and the string keys stored for them, in both
 * directions, together with their descriptions, display tables, predicates and combo-box
 * positions. The generic ToID and IDToReg<E> give the same results as the per-type functions such
 * as RegTipoAgendaToID and IDToRegAtivo. A key that matches no member falls back to a member of
 * that type, while a null key gives tabNenhum for tabulations, which is not a finishing
 * tabulation.
 */
#include "data/Enumeracoes.h"

#include <gtest/gtest.h>

namespace {

// Pairs a member with the key it must convert to.
template <typename E>
struct CasoEnum
{
    E valor;
    const char *id;
};

// Every member with a key converts to it and back.
template <typename E>
void conferirIdaEVolta(std::initializer_list<CasoEnum<E>> casos)
{
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.id);
        EXPECT_EQ(ToID(caso.valor), QString::fromLatin1(caso.id));
        // A member written as an empty key is checked one way only; no member is read back from an
        // empty key here.
        if (*caso.id) {
            EXPECT_EQ(IDToReg<E>(QString::fromLatin1(caso.id)), caso.valor);
        }
    }
}

TEST(Enumeracoes, ChavesFixasNosDoisSentidos)
{
    // The none members differ by type: atNenhum and slOutros are written as empty keys, while
    // tplNenhum and sxNenhum are written as 999999.
    conferirIdaEVolta<TRegAtivo>({{TRegAtivo::atNenhum, ""}, {TRegAtivo::atAtivo, "1"}, {TRegAtivo::atInativo, "2"}});
    conferirIdaEVolta<TRegTipoAgenda>({{TRegTipoAgenda::taNovo, "1"}, {TRegTipoAgenda::taFinalizado, "5"}});
    conferirIdaEVolta<TRegStatusTelefone>({{TRegStatusTelefone::stBloqueadoBlackList, "5"},
                                           {TRegStatusTelefone::stImpDuplicidadeArquivo, "10"},
                                           {TRegStatusTelefone::stImpOutroLeadAberto, "12"}});
    conferirIdaEVolta<TRegTemperaturaLead>({{TRegTemperaturaLead::tplNenhum, "999999"},
                                            {TRegTemperaturaLead::tplMuitoFrio, "5"}});
    conferirIdaEVolta<TRegSexo>({{TRegSexo::sxNenhum, "999999"}, {TRegSexo::sxMasculino, "2"}});
    conferirIdaEVolta<TRegTipoCategoria>({{TRegTipoCategoria::tcatAgendamento, "1"},
                                          {TRegTipoCategoria::tcatFinalizadoSucessoCancelado, "14"}});
    conferirIdaEVolta<TRecUsuarioEspec>({{TRecUsuarioEspec::usuNaoInformado, "13"},
                                         {TRecUsuarioEspec::usuWebService, "10"}});
    conferirIdaEVolta<TRegStatusLigacaoEspec>({{TRegStatusLigacaoEspec::slOutros, ""},
                                               {TRegStatusLigacaoEspec::slBlockList, "49"},
                                               {TRegStatusLigacaoEspec::slAtendimento, "1"}});
    conferirIdaEVolta<TRegTabulacaoEspec>({{TRegTabulacaoEspec::tabRegraDesncasoTelefone, "5"},
                                           {TRegTabulacaoEspec::tabLeadDescontinuado, "22"}});
    conferirIdaEVolta<TRegImportacaoCampoEspec>({{TRegImportacaoCampoEspec::impcDDD, "100"},
                                                 {TRegImportacaoCampoEspec::impCPFCNPJ, "3"}});
    // The named per-type functions agree with the generic ToID and IDToReg.
    EXPECT_EQ(RegTipoAgendaToID(TRegTipoAgenda::taFinalizado), QStringLiteral("5"));
    EXPECT_EQ(IDToRegTipoAgenda(QStringLiteral("5")), TRegTipoAgenda::taFinalizado);
}

TEST(Enumeracoes, ChavesDesconhecidas)
{
    // Both an unused number and non-numeric text give the type's fallback member.
    EXPECT_EQ(IDToRegAtivo(QStringLiteral("3")), TRegAtivo::atNenhum);
    EXPECT_EQ(IDToRegAtivo(QStringLiteral("abc")), TRegAtivo::atNenhum);
    // slOutros is the fallback for unknown keys such as "2", while "49" still reads as
    // slBlockList.
    EXPECT_EQ(IDToRegStatusLigacaoEspec(QStringLiteral("2")), TRegStatusLigacaoEspec::slOutros);
    EXPECT_EQ(IDToRegStatusLigacaoEspec(QStringLiteral("49")), TRegStatusLigacaoEspec::slBlockList);
    // Unknown tabulation, category and import-field keys go to their Outros members, which are
    // distinct from the Nenhum members.
    EXPECT_EQ(IDToRegTabulacaoEspec(QStringLiteral("77")), TRegTabulacaoEspec::tabOutros);
    EXPECT_EQ(IDToRegCategoriaEspec(QStringLiteral("9")), TRegCategoriaEspec::catOutros);
    EXPECT_EQ(IDToRegImportacaoCampoEspec(QStringLiteral("7")), TRegImportacaoCampoEspec::impcOutros);
    // No key at all (a null column) is no value, not an ordinary row.
    EXPECT_EQ(IDToRegTabulacaoEspec(QString()), TRegTabulacaoEspec::tabNenhum);
    // An unknown key gives tabOutros, which counts as finishing, while a null key gives tabNenhum,
    // which does not.
    EXPECT_FALSE(isTabFinalizadora(IDToRegTabulacaoEspec(QString())));
    // Two members share 999999; reading it back gives the none member.
    EXPECT_EQ(ToID(TRegTipoStatusAtendimento::tsaNaoInformado), QStringLiteral("999999"));
    // So a tsaNaoInformado that is written and read back returns as tsaNenhum. IDToRegSexo
    // likewise reads 999999 as sxNenhum.
    EXPECT_EQ(IDToRegTipoStatusAtendimento(QStringLiteral("999999")), TRegTipoStatusAtendimento::tsaNenhum);
    EXPECT_EQ(IDToRegSexo(QStringLiteral("999999")), TRegSexo::sxNenhum);
}

TEST(Enumeracoes, DescricoesTextosEPredicados)
{
    // Descriptions are fixed texts per member; slOutros has none and gives an empty string.
    EXPECT_EQ(ToDesc(TRegStaOcupado::stoPesqLead), QStringLiteral("Pesquisando Lead"));
    EXPECT_EQ(RegStatusTelefoneDesc(TRegStatusTelefone::stImpRegraDescanso), QStringLiteral("Imp. Regra Descanso"));
    EXPECT_EQ(ToDesc(TRegStatusLigacaoEspec::slLigacaoEmCurso), QStringLiteral("Ligação em Curso"));
    EXPECT_EQ(ToDesc(TRegStatusLigacaoEspec::slOutros), QString());
    EXPECT_EQ(ToDesc(TRegStatusSucesso::ssuCancelado), QStringLiteral("CANCELADO"));
    EXPECT_EQ(ToDesc(TRegTipoStatusAtendimento::tsaDecisorAusente), QStringLiteral("DECISOR AUDENTE"));

    // getItensComTexto lists only the members that carry display text: four for TRegTipoDiscagem
    // and four for TRegTipoStatusAtendimento. Texto holds UTF-8 bytes, hence fromUtf8.
    const auto discagem = TabelaEnum<TRegTipoDiscagem>().getItensComTexto();
    ASSERT_EQ(discagem.size(), 4);
    EXPECT_EQ(QString::fromUtf8(discagem[1].Texto), QStringLiteral("AUTOMÁTICO - PREDITIVO"));
    EXPECT_EQ(TabelaEnum<TRegTipoStatusAtendimento>().getItensComTexto().size(), 4);

    // tcatNenhum and tcatAgendamento are not finishing categories; tcatFinalizadoOffTarget is.
    for (auto c : {TRegTipoCategoria::tcatNenhum, TRegTipoCategoria::tcatAgendamento})
        EXPECT_FALSE(isCatFinalizadora(c));
    EXPECT_TRUE(isCatFinalizadora(TRegTipoCategoria::tcatFinalizadoOffTarget));
    // tabNenhum, tabNaoTabulado and tabTempoPosChamadaExcedido are not finishing. tabOutros, the
    // member that unknown keys map to, and tabBloqueadoBlackList are.
    for (auto t : {TRegTabulacaoEspec::tabNenhum, TRegTabulacaoEspec::tabNaoTabulado,
                   TRegTabulacaoEspec::tabTempoPosChamadaExcedido})
        EXPECT_FALSE(isTabFinalizadora(t));
    EXPECT_TRUE(isTabFinalizadora(TRegTabulacaoEspec::tabOutros));
    EXPECT_TRUE(isTabFinalizadora(TRegTabulacaoEspec::tabBloqueadoBlackList));

    // atInativo is combo item 1, and atNenhum has no item (-1). Going back, item 0 is atAtivo, and
    // an index past the items, such as 5, gives atNenhum.
    EXPECT_EQ(getItemIndexCombo(TRegAtivo::atInativo), 1);
    EXPECT_EQ(getItemIndexCombo(TRegAtivo::atNenhum), -1);
    EXPECT_EQ(setItemIndexCombo(0), TRegAtivo::atAtivo);
    EXPECT_EQ(setItemIndexCombo(5), TRegAtivo::atNenhum);
}

} // namespace
