/*
 * Tests of the category, tabulation and call-status dialogs: how a category's kind enables,
 * empties or fixes its audit, success-status and contacted settings, the order of validation, and
 * the rules for special categories. The database tests save through the DAOs and read the stored
 * columns back with SQL. The fixture records each category it saves and deletes the category and
 * its tabulations in TearDown. Rows with id 1 are opened to show that system rows are refused.
 */
#include "support/PlanilhaTeste.h"

#include "app/CadastroTabulacao.h"
#include "data/tabulation/DaoCategoria.h"
#include "data/tabulation/DaoStatusAtendimento.h"
#include "data/tabulation/DaoTabulacao.h"

#include <stdexcept>

namespace {

using TC = TRegTipoCategoria;

// The message an opening or a save raised; empty when none.
template <typename F>
QString erroDe(F &&acao)
{
    // Returns the what() text of a std::exception thrown by the action as a UTF-8 QString, or an
    // empty string when nothing is thrown; other exception types propagate.
    try {
        acao();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// The dialogs' rules, against the campaign's catalogue where they save.
class CadastroTabulacaoBancoTest : public TTesteLeads
{
protected:
    void TearDown() override
    {
        // With no connection nothing was saved, so there is nothing to delete.
        if (!dm)
            return;
        // The tabulations are deleted before their category, in one statement string for each
        // recorded id.
        for (int id : categorias)
            executar(*dm, QStringLiteral("DELETE FROM <%CAMP>.Tabulacao WHERE id_Categoria = %1;"
                                         "DELETE FROM <%CAMP>.Categoria WHERE id_Categoria = %1")
                              .arg(id));
    }

    int salvar(const TCadastroCategoria &c)
    {
        TDaoCategoria dao(dm.get());
        c.Aplicar(dao);
        dao.Salvar();
        // The id is recorded before returning, so TearDown removes the row even if a later
        // assertion fails.
        categorias << dao.id_Categoria;
        return dao.id_Categoria;
    }

    QList<int> categorias;
};

TEST_F(CadastroTabulacaoBancoTest, TheKindDecidesAuditSuccessStatusAndContacted)
{
    const struct
    {
        TC tipo;
        bool auditoria;
        bool contatadoFixo;
        bool efetivo; // effectively contacted when "Contatado" is ticked
    } casos[] = {
        {TC::tcatNenhum, false, false, false},
        {TC::tcatAgendamento, false, false, false},
        {TC::tcatFinalizadoOutros, false, false, true},
        {TC::tcatFinalizadoSucesso, true, true, true},
        {TC::tcatFinalizadoRecusa, false, true, true},
        {TC::tcatFinalizadoOffTarget, false, false, true},
        {TC::tcatFinalizadoSucessoCancelado, false, true, true},
    };
    // Each category first gets the success kind with audit and status chosen, then the schedule
    // kind with contacted unticked, and then the case's kind. This checks that a change of kind
    // empties the audit and recomputes contacted.
    for (const auto &caso : casos) {
        TCadastroCategoria c;
        c.Descricao = QStringLiteral("X");
        c.setTipo(TC::tcatFinalizadoSucesso);
        c.Auditoria = TRegTipoAuditoria::taudEmTela;
        c.StatusSucesso = TRegStatusSucesso::ssuAprovado;
        c.setTipo(TC::tcatAgendamento);
        c.setContatado(false);
        c.setTipo(caso.tipo);
        EXPECT_EQ(c.isAuditoriaHabilitada(), caso.auditoria) << int(caso.tipo);
        EXPECT_EQ(c.isContatadoHabilitado(), !caso.contatadoFixo) << int(caso.tipo);
        // For success, refusal and cancelled success, contacted is forced on and its box is
        // disabled.
        EXPECT_EQ(c.isContatado(), caso.contatadoFixo) << int(caso.tipo);
        c.setContatado(false);
        EXPECT_EQ(c.isContatado(), caso.contatadoFixo) << "cannot be unticked when fixed " << int(caso.tipo);
        c.setContatado(true);
        EXPECT_EQ(c.Auditoria, TRegTipoAuditoria::taudNenhum) << "emptied by the change of kind";
        TDaoCategoria dao(dm.get());
        c.Aplicar(dao);
        // The effective flag follows a ticked contacted only for the finishing kinds; none and
        // schedule store false although cat_Contatado is set.
        EXPECT_EQ(dao.cat_Contatado_Efetivo, caso.efetivo) << int(caso.tipo);
        EXPECT_TRUE(dao.cat_Contatado);
    }
}

TEST(CadastroCategoriaTest, ValidationInOrderAndTheKindIsNotRequired)
{
    TCadastroCategoria c;
    EXPECT_EQ(c.Validar(), QStringLiteral("Descrição"));
    c.Descricao = QStringLiteral("  ");
    EXPECT_EQ(c.Validar(), QStringLiteral("Descrição"));
    c.Descricao = QStringLiteral("VENDA");
    // A category with no kind validates, while the success kind then requires an audit and a
    // success status, in that order.
    EXPECT_EQ(c.Validar(), QString()) << "no kind chosen is accepted";
    c.setTipo(TC::tcatFinalizadoSucesso);
    EXPECT_EQ(c.Validar(), QStringLiteral("Tipo Auditoria"));
    c.Auditoria = TRegTipoAuditoria::taudBackoffice;
    EXPECT_EQ(c.Validar(), QStringLiteral("Status Sucesso"));
    c.StatusSucesso = TRegStatusSucesso::ssuPendente;
    EXPECT_EQ(c.Validar(), QString());
    EXPECT_TRUE(c.isTipoHabilitado()) << "a new category chooses its kind";
}

TEST(CadastroStatusAtendimentoTest, ValidationInOrder)
{
    TCadastroStatusAtendimento s;
    s.Ativo = TRegAtivo::atNenhum;
    EXPECT_EQ(s.Validar(), QStringLiteral("Ativo"));
    s.Ativo = TRegAtivo::atInativo;
    EXPECT_EQ(s.Validar(), QStringLiteral("Descrição"));
    s.Descricao = QStringLiteral("AUSENTE");
    EXPECT_EQ(s.Validar(), QStringLiteral("Tipo Status Atendimento"));
    s.Tipo = TRegTipoStatusAtendimento::tsaDecisorAusente;
    EXPECT_EQ(s.Validar(), QString());
}

TEST_F(CadastroTabulacaoBancoTest, SpecialCategoriesAndFinishingCategories)
{
    // Category 2 refuses new tabulations, and Novo throws the message shown.
    TCadastroTabulacao t;
    EXPECT_EQ(erroDe([&] { t.Novo(2, true, QStringLiteral("FINALIZADO IMPORTAÇÃO")); }),
              QStringLiteral("Cadastro Tabulação: não é possível incluir novas tabulações para esta categoria."));

    // Category 3, opened as finishing, disables visibility and schedule, and Aplicar drops the
    // values set on them anyway.
    t.Novo(3, true, QStringLiteral("FINALIZADO DISCADOR"));
    EXPECT_FALSE(t.isVisibilidadeHabilitada());
    EXPECT_FALSE(t.VisivelImportado || t.VisivelReceptivo || t.VisivelRegrava);
    EXPECT_FALSE(t.isTipoAgendaHabilitado());
    t.VisivelRegrava = true;
    t.TipoAgenda = TRegTipoAgenda::taAgendaGrupo;
    TDaoTabulacao dao(dm.get());
    t.Aplicar(dao);
    EXPECT_FALSE(dao.tab_Visivel_Regrava) << "the dialer's category is visible nowhere";
    EXPECT_EQ(dao.id_TipoAgenda, TRegTipoAgenda::taNenhum) << "a finishing category imposes no schedule";

    // An ordinary category starts a tabulation active, visible everywhere and with no schedule.
    t.Novo(4000, false, QStringLiteral("AGENDAR"));
    EXPECT_EQ(t.getTextoCategoria(), QStringLiteral("Categoria: AGENDAR"));
    EXPECT_TRUE(t.isVisibilidadeHabilitada());
    EXPECT_TRUE(t.VisivelImportado && t.VisivelReceptivo && t.VisivelRegrava);
    EXPECT_TRUE(t.isTipoAgendaHabilitado());
    EXPECT_EQ(t.Ativo, TRegAtivo::atAtivo);
    EXPECT_EQ(t.TipoAgenda, TRegTipoAgenda::taNenhum);

    // Validation names Ativo, then Sigla, then Descrição.
    t.Ativo = TRegAtivo::atNenhum;
    EXPECT_EQ(t.Validar(), QStringLiteral("Ativo"));
    t.Ativo = TRegAtivo::atAtivo;
    EXPECT_EQ(t.Validar(), QStringLiteral("Sigla"));
    t.Sigla = QStringLiteral("abc");
    EXPECT_EQ(t.Validar(), QStringLiteral("Descrição"));
    t.Descricao = QStringLiteral("X");
    EXPECT_EQ(t.Validar(), QString());
}

TEST_F(CadastroTabulacaoBancoTest, OthersKindWritesNoAuditNorSuccessStatusEvenIfChosenBefore)
{
    TCadastroCategoria c;
    c.Descricao = unico(QStringLiteral("OUTROS"));
    c.setTipo(TC::tcatFinalizadoSucesso);
    c.Auditoria = TRegTipoAuditoria::taudEmTela;
    c.StatusSucesso = TRegStatusSucesso::ssuAprovado;
    c.setTipo(TC::tcatFinalizadoOutros);
    const int id = salvar(c);
    // The chosen audit and success status are stored as NULL because the final kind is "others",
    // even though they were chosen under the success kind.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT CONCAT_WS('|', id_TipoCategoria, IFNULL(id_TipoAuditoria, 'NULL'), "
                                        "IFNULL(id_StatusSucesso, 'NULL')) FROM <%CAMP>.Categoria WHERE id_Categoria = %1")
                             .arg(id))
                  .toString(),
              QStringLiteral("10|NULL|NULL"));

    // A refusal stays "Contatado" and counts as effectively contacted.
    TCadastroCategoria r;
    r.Descricao = unico(QStringLiteral("RECUSA"));
    r.setTipo(TC::tcatFinalizadoRecusa);
    r.setContatado(false);
    const int recusa = salvar(r);
    // In order, the columns read contacted, effectively contacted and not a system row, although
    // contacted had been unticked.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT CONCAT(cat_Contatado, cat_Contatado_Efetivo, cat_Sistema) FROM "
                                        "<%CAMP>.Categoria WHERE id_Categoria = %1")
                             .arg(recusa))
                  .toString(),
              QStringLiteral("SSN"));

    // Opening it again: the kind is fixed.
    TDaoCategoria dao(dm.get());
    // Once the category is saved and reopened, its kind and contacted boxes are disabled.
    ASSERT_EQ(dao.Selecionar(QString::number(recusa)), 1);
    TCadastroCategoria aberta;
    aberta.Carregar(dao);
    EXPECT_FALSE(aberta.isTipoHabilitado());
    EXPECT_FALSE(aberta.isContatadoHabilitado());
}

TEST_F(CadastroTabulacaoBancoTest, AbbreviationUpperCaseSixCharactersAndSearchVisibilityKept)
{
    TCadastroCategoria c;
    c.Descricao = unico(QStringLiteral("AGENDA"));
    c.setTipo(TC::tcatAgendamento);
    const int categoria = salvar(c);

    TCadastroTabulacao t;
    t.Novo(categoria, false, c.Descricao);
    // On save the abbreviation is upper-cased and cut to six characters: "retornar" becomes
    // "RETORN".
    t.Sigla = QStringLiteral("retornar");
    t.Descricao = QStringLiteral("RETORNO");
    t.TipoAgenda = TRegTipoAgenda::taAgendaIndividual;
    TDaoTabulacao dao(dm.get());
    t.Aplicar(dao);
    dao.Salvar();
    const int id = dao.id_Tabulacao;
    const QString sql = QStringLiteral("SELECT CONCAT_WS('|', tab_Sigla, id_TipoAgenda, tab_Visivel_Importado, "
                                       "tab_Visivel_Receptivo, tab_Visivel_ReceptivoPesq, tab_Visivel_Regrava, tab_Sistema) "
                                       "FROM <%CAMP>.Tabulacao WHERE id_Tabulacao = %1")
                            .arg(id);
    EXPECT_EQ(valor(*dm, sql).toString(), QStringLiteral("RETORN|4|S|S|N|S|N"));

    // An edit keeps the stored search visibility, which the dialog does not show.
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.Tabulacao SET tab_Visivel_ReceptivoPesq = 'S' WHERE id_Tabulacao = %1")
                      .arg(id));
    ASSERT_EQ(dao.Selecionar(QString::number(id), {}, TRegAtivo::atNenhum), 1);
    TCadastroTabulacao aberta;
    aberta.Carregar(dao);
    EXPECT_EQ(aberta.getTextoCategoria(), QStringLiteral("Categoria: ") + c.Descricao);
    // Only the receptive visibility changes. The search visibility set to 'S' behind the dialog is
    // loaded and written back unchanged.
    aberta.VisivelReceptivo = false;
    aberta.Aplicar(dao);
    dao.Salvar();
    EXPECT_EQ(valor(*dm, sql).toString(), QStringLiteral("RETORN|4|S|N|S|S|N"));
}

TEST_F(CadastroTabulacaoBancoTest, SystemRowsAreRefusedWithTheirMessages)
{
    TDaoCategoria categoria(dm.get());
    // In each table the row with id 1 is a system row, and Carregar refuses it by throwing a
    // message of its own.
    ASSERT_EQ(categoria.Selecionar(QStringLiteral("1")), 1);
    TCadastroCategoria c;
    EXPECT_EQ(erroDe([&] { c.Carregar(categoria); }),
              QStringLiteral("Alterar Categoria: a categoria de sistema não pode ser alterada."));

    TDaoTabulacao tabulacao(dm.get());
    ASSERT_EQ(tabulacao.Selecionar(QStringLiteral("1"), {}, TRegAtivo::atNenhum), 1);
    TCadastroTabulacao t;
    EXPECT_EQ(erroDe([&] { t.Carregar(tabulacao); }),
              QStringLiteral("Alterar Tabulação: a tabulação de sistema não pode ser alterada."));

    TDaoStatusAtendimento status(dm.get());
    ASSERT_EQ(status.Selecionar(QStringLiteral("1"), boNenhum, TRegAtivo::atNenhum), 1);
    TCadastroStatusAtendimento s;
    EXPECT_EQ(erroDe([&] { s.Carregar(status); }),
              QStringLiteral("Alterar Status Atendimento: o registro de sistema não pode ser alterado."));
}

} // namespace
