/*
 * Tests the management of import files and lots: which operation each import status allows, the
 * lot form's defaults, the order in which it reports the first bad field, and the predicates that
 * pick rows to paint. Against a database, it runs OperacoesArquivo::Executar, which checks the
 * operation against the status of the row the DAO holds. Executar then asks through the prompter,
 * changes the file's status and its leads' situation, and reports the outcome as messages the test
 * prompter records. The database tests load the row with Abrir before each call, because the check
 * uses that loaded row.
 */
#include "support/ImportacaoTeste.h"
#include "support/PrompterTeste.h"

#include "app/GestaoImportacao.h"
#include "data/import/DaoLote.h"

#include <gtest/gtest.h>

#include <vector>

// Liberar is allowed from not released and from discontinued, Descontinuar only from released, and
// Excluir from all three; siNenhum is refused by Liberar and Excluir.
TEST(GestaoImportacaoTest, EachOperationIsAllowedOnlyInItsStatuses)
{
    using O = TOperacaoArquivo;
    using S = TRegStatusImportacao;
    struct Caso
    {
        O operacao;
        S status;
        bool permitida;
    };
    const std::vector<Caso> casos = {
        {O::Liberar, S::siNaoLiberado, true},       {O::Liberar, S::siLiberado, false},
        {O::Liberar, S::siDescontinuado, true},     {O::Liberar, S::siNenhum, false},
        {O::Descontinuar, S::siNaoLiberado, false}, {O::Descontinuar, S::siLiberado, true},
        {O::Descontinuar, S::siDescontinuado, false}, {O::Excluir, S::siNaoLiberado, true},
        {O::Excluir, S::siLiberado, true},          {O::Excluir, S::siDescontinuado, true},
        {O::Excluir, S::siNenhum, false},
    };
    // On failure, the message gives the operation and status as numbers.
    for (const Caso &c : casos)
        EXPECT_EQ(OperacoesArquivo::isPermitida(c.operacao, c.status), c.permitida)
            << int(c.operacao) << " " << int(c.status);
}

TEST(GestaoImportacaoTest, ANewLotStartsTodayAndFieldsAreValidatedInTheFormsOrder)
{
    const QDateTime agora(QDate(2024, 5, 17), QTime(15, 42, 10));
    // A new form takes the given moment as its creation time and starts active, with the
    // restrictive-list lookup on and no end.
    const TCadastroLote novo(agora);
    EXPECT_EQ(novo.DataCriacao, agora);
    EXPECT_EQ(novo.Ativo, TRegAtivo::atAtivo);
    EXPECT_TRUE(novo.ConsultaListaRestritiva);
    // The start is the creation day at 00:00, as dd/MM/yyyy HH:mm text like the form's field.
    EXPECT_EQ(novo.Inicio, QStringLiteral("17/05/2024 00:00"));
    EXPECT_TRUE(novo.Fim.isEmpty());

    TCadastroLote valido(agora);
    valido.Descricao = QStringLiteral("Lote de maio");
    valido.idSkill = 3;
    valido.Fim = QStringLiteral("31/05/2024 23:59");
    // An empty answer means every field passed.
    EXPECT_EQ(valido.Validar(), QString());

    struct Caso
    {
        std::function<void(TCadastroLote &)> alterar;
        QString campo;
    };
    // Each case breaks the named field and also changes a later one, so the answer shows which
    // field Validar checks first: Ativo, then Descrição (blank spaces count as empty), Skill, Data
    // Inicio (the bare mask "//  :" counts as empty) and Data Fim, where a day that does not exist
    // is refused.
    const std::vector<Caso> casos = {
        {[](TCadastroLote &c) { c.Ativo = TRegAtivo::atNenhum; c.Descricao.clear(); }, "Ativo/Inativo"},
        {[](TCadastroLote &c) { c.Descricao = QStringLiteral("   "); c.idSkill = 0; }, QStringLiteral("Descrição")},
        {[](TCadastroLote &c) { c.idSkill = 0; c.Inicio = QStringLiteral("//  :"); }, "Skill"},
        {[](TCadastroLote &c) { c.Inicio = QStringLiteral("//  :"); c.Fim.clear(); }, "Data Inicio"},
        {[](TCadastroLote &c) { c.Fim = QStringLiteral("31/02/2024 10:00"); }, "Data Fim"},
    };
    for (const Caso &c : casos) {
        // A copy of the valid form, so each case starts from one known good state.
        TCadastroLote cadastro = valido;
        c.alterar(cadastro);
        EXPECT_EQ(cadastro.Validar(), c.campo);
    }

}

TEST(GestaoImportacaoTest, OnlyRowsThatAreNotActiveArePainted)
{
    // ATIVO is not painted; VENCIDO and INATIVO are.
    EXPECT_FALSE(TFiltroLotes::isVencidoOuInativo(QStringLiteral("ATIVO")));
    EXPECT_TRUE(TFiltroLotes::isVencidoOuInativo(QStringLiteral("VENCIDO")));
    EXPECT_TRUE(TFiltroLotes::isVencidoOuInativo(QStringLiteral("INATIVO")));
    // 5 counts as finished and 1 does not; no other value is checked here.
    EXPECT_TRUE(isResumoFinalizado(5));
    EXPECT_FALSE(isResumoFinalizado(1));
}

class OperacoesArquivoTest : public TTesteImportacao
{
protected:
    // The file's row as the screens hold it.
    void Abrir(qint64 idArquivo) { ASSERT_EQ(Arquivo->Selecionar(idArquivo, 0), 1); }

    void SetUp() override
    {
        TTesteImportacao::SetUp();
        // The DAO is created only when the base set-up opened a data module.
        if (!dm)
            return;
        Arquivo = std::make_unique<TDaoArquivo>(dm.get());
    }

    // Holds the file row the operations act on.
    std::unique_ptr<TDaoArquivo> Arquivo;
    TPrompterTeste prompter;
};

TEST_F(OperacoesArquivoTest, ReleaseAsksFirstAndTellsWhenDone)
{
    const qint64 arquivo = novoArquivo();
    const qint64 lead = leadDoArquivo(arquivo);
    Abrir(arquivo);

    // Answering no makes Executar return false and leaves the status at 1; only the question was
    // shown, under the operation's title.
    prompter.respostasPergunta = {false};
    EXPECT_FALSE(OperacoesArquivo::Executar(TOperacaoArquivo::Liberar, *Arquivo, idOperador));
    EXPECT_EQ(statusArquivo(arquivo), 1) << "answering no changes nothing";
    EXPECT_EQ(prompter.textos(),
              QStringList({"Confirma a operação para LIBERAR o arquivo e seus respectivos leads para produção?"}));
    EXPECT_EQ(prompter.mensagens.value(0).titulo, QStringLiteral("Liberar Arquivo"));

    // Cleared so the next run's messages start at index 0: the question, then the result.
    prompter.mensagens.clear();
    prompter.respostasPergunta = {true};
    EXPECT_TRUE(OperacoesArquivo::Executar(TOperacaoArquivo::Liberar, *Arquivo, idOperador));
    // The file goes from status 1 to 2, and its lead's situation becomes 2.
    EXPECT_EQ(statusArquivo(arquivo), 2);
    EXPECT_EQ(situacao(lead), 2);
    ASSERT_EQ(prompter.mensagens.size(), 2);
    EXPECT_EQ(prompter.mensagens.at(1).texto,
              QStringLiteral("O arquivo e os respectivos leads foram liberados para produção."));
    EXPECT_EQ(prompter.mensagens.at(1).icone, TIconeMsg::Informacao);
}

TEST_F(OperacoesArquivoTest, AnOperationTheStatusDoesNotAllowIsRefusedWithoutAsking)
{
    const qint64 arquivo = novoArquivo();
    leadDoArquivo(arquivo);
    Abrir(arquivo);
    prompter.respostasPergunta = {true};
    // Descontinuar is not allowed from status 1, so the only message is the refusal and no
    // question is asked, although an answer is ready.
    EXPECT_FALSE(OperacoesArquivo::Executar(TOperacaoArquivo::Descontinuar, *Arquivo, idOperador));
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens.at(0).texto,
              QStringLiteral("Operação não permitida. Verifique o Status de Importação do arquivo."));
    EXPECT_EQ(prompter.mensagens.at(0).titulo, QStringLiteral("Descontinuar Arquivo"));
    EXPECT_EQ(statusArquivo(arquivo), 1);
}

TEST_F(OperacoesArquivoTest, DiscontinueAndDeleteRunOnTheFileOfTheCurrentRow)
{
    const qint64 arquivo = novoArquivo();
    const qint64 lead = leadDoArquivo(arquivo);
    Abrir(arquivo);
    // One yes for each of the three operations.
    prompter.respostasPergunta = {true, true, true};
    ASSERT_TRUE(OperacoesArquivo::Executar(TOperacaoArquivo::Liberar, *Arquivo, idOperador));
    // Reloaded so the check sees the status Liberar wrote; the row loaded before still shows
    // status 1.
    Abrir(arquivo);
    ASSERT_TRUE(OperacoesArquivo::Executar(TOperacaoArquivo::Descontinuar, *Arquivo, idOperador));
    EXPECT_EQ(statusArquivo(arquivo), 3);
    // Discontinuing sets status 3 and the lead's situation 4.
    EXPECT_EQ(situacao(lead), 4);
    Abrir(arquivo);
    ASSERT_TRUE(OperacoesArquivo::Executar(TOperacaoArquivo::Excluir, *Arquivo, idOperador));
    // Deleting removes both the file row and its lead's row.
    EXPECT_FALSE(existe(QStringLiteral("Arquivo"), QStringLiteral("id_Arquivo"), arquivo));
    EXPECT_FALSE(existe(QStringLiteral("Planilha"), QStringLiteral("id_Planilha"), lead));
    EXPECT_EQ(prompter.textos().last(), QStringLiteral("O arquivo e os respectivos leads foram excluídos."));
}

TEST_F(OperacoesArquivoTest, AFileChangedMeanwhileIsRefusedByTheDatabaseAndReported)
{
    const qint64 arquivo = novoArquivo();
    leadDoArquivo(arquivo);
    Abrir(arquivo); // the screen shows it not released
    TDaoArquivo(dm.get()).LiberarArquivo(arquivo, idOperador, false); // another user released it
    prompter.respostasPergunta = {true};
    // The stale row passes the check and the question is asked; the database then refuses, and the
    // second message is an error holding the DAO's refusal text.
    EXPECT_FALSE(OperacoesArquivo::Executar(TOperacaoArquivo::Liberar, *Arquivo, idOperador));
    ASSERT_EQ(prompter.mensagens.size(), 2);
    EXPECT_EQ(prompter.mensagens.at(1).icone, TIconeMsg::Erro);
    EXPECT_TRUE(prompter.mensagens.at(1).texto.contains(TDaoArquivo::MsgLiberarNaoPermitido))
        << prompter.mensagens.at(1).texto.toStdString();
}

TEST_F(OperacoesArquivoTest, TheLotFormIsSavedAsTyped)
{
    TCadastroLote cadastro;
    cadastro.Descricao = unico(QStringLiteral("Lote de maio"));
    cadastro.idSkill = int(idSkill());
    cadastro.Inicio = QStringLiteral("17/05/2024 00:00");
    cadastro.Fim = QStringLiteral("31/05/2024 23:59");
    cadastro.Prioridade = 4;
    cadastro.ConsultaListaRestritiva = false;
    ASSERT_EQ(cadastro.Validar(), QString());
    TDaoLote lote(dm.get());
    // Aplicar copies the form into the DAO, and Salvar inserts it, giving a new id_Lote.
    cadastro.Aplicar(lote);
    ASSERT_TRUE(lote.Salvar());
    ASSERT_GT(lote.id_Lote, 0);

    TDaoLote lido(dm.get());
    ASSERT_EQ(lido.Selecionar(lote.id_Lote), 1);
    TCadastroLote relido;
    // Carregar fills a form back from the DAO, so the pair makes a round trip.
    relido.Carregar(lido);
    EXPECT_EQ(relido.Codigo, lote.id_Lote);
    // The description comes back in upper case; the other fields come back as typed.
    EXPECT_EQ(relido.Descricao, cadastro.Descricao.toUpper());
    EXPECT_EQ(relido.idSkill, cadastro.idSkill);
    EXPECT_EQ(relido.Inicio, cadastro.Inicio);
    EXPECT_EQ(relido.Fim, cadastro.Fim);
    EXPECT_EQ(relido.Prioridade, 4);
    EXPECT_FALSE(relido.ConsultaListaRestritiva);
    // Ativo was never set on the form, yet the lot reads back active.
    EXPECT_EQ(relido.Ativo, TRegAtivo::atAtivo);
}
