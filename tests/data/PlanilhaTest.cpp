/*
 * Tests the lead DAOs against a campaign schema through the TTesteLeads fixture, which provides
 * dm, lead(), unico(), valor(), inserir(), idLote, idOperador and nomeOperador. A lead made with
 * lead() must show up in the lead view with its client, address, phone and first history row. A
 * lead missing a joined row, or in an excluded situation, must not be found. A search uses only
 * the filters it is given and returns nothing without one. A failed creation must leave nothing
 * behind, a newly inserted history must become the lead's current one, and the client's email must
 * be trimmed and lowercased.
 */
#include "support/PlanilhaTeste.h"

#include "data/leads/DaoCRMPlanilha.h"
#include "data/leads/DaoPlanilha.h"
#include "data/leads/DaoRTelefonePlanilha.h"

namespace {

using PlanilhaTest = TTesteLeads;

TEST_F(PlanilhaTest, LeadCriadoAMaoApareceNasVisoesComSeuTelefoneEHistorico)
{
    const QString nome = unico(QStringLiteral("Maria D'Ávila"));
    // The arguments are the client name, area code 21 and a nine-digit mobile number, which the
    // phone checks below expect formatted.
    const qint64 id = lead(nome, 21, QStringLiteral("987654321"));
    ASSERT_GT(id, 0);

    TDaoPlanilha planilha(dm.get());
    // The lead id is passed as text, and Selecionar returns the number of matching leads.
    ASSERT_EQ(planilha.Selecionar(QString::number(id)), 1);
    EXPECT_EQ(planilha.id_Planilha, id);
    EXPECT_EQ(planilha.crm_Nome, nome);
    EXPECT_EQ(planilha.id_SituacaoPlanilha, TRegSituacaoPlanilha::stpAtivo);
    EXPECT_EQ(planilha.id_OrigemPlanilha, TRegOrigemPlanilha::opOperador);
    EXPECT_EQ(planilha.usu_NomeSituacaoPlanilha, nomeOperador);
    EXPECT_EQ(planilha.usu_Nome, nomeOperador);
    // A fresh lead made by an operator is active, not yet tabulated, under the new agenda, with no
    // temperature, an unexpired lot and no returns.
    EXPECT_EQ(planilha.TAB_DESC_GERAL, QStringLiteral("NT - NÃO TABULADO"));
    EXPECT_EQ(planilha.id_TipoAgenda, TRegTipoAgenda::taNovo);
    EXPECT_EQ(planilha.age_Desc, QStringLiteral("NOVOS"));
    EXPECT_EQ(planilha.id_TemperaturaLead, TRegTemperaturaLead::tplNenhum);
    EXPECT_FALSE(planilha.LOTE_VENCIDO);
    EXPECT_EQ(planilha.plan_QtdeRetorno, 0);
    // The database pointed the lead at its one history row.
    EXPECT_EQ(planilha.id_HistoricoTab,
              valor(*dm, QStringLiteral("SELECT id_HistoricoTab FROM <%CAMP>.HistoricoTab WHERE his_TabInicial = 'S' "
                                        "AND id_Planilha = %1")
                             .arg(id))
                  .toLongLong());
    // Creation also wrote exactly one address row for the lead.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.CRMEndereco WHERE id_Planilha = %1").arg(id)).toInt(), 1);

    TDaoRTelefonePlanilha telefones(dm.get());
    // The phone is found by the lead id alone. The DDD and number are formatted as "(21)
    // 98765-4321", which splits the nine digits into five and four.
    ASSERT_EQ(telefones.Selecionar({}, QString::number(id), {}, false), 1);
    EXPECT_EQ(telefones.DDD_TELEFONE_DESC, QStringLiteral("(21) 98765-4321"));
    EXPECT_EQ(telefones.DDD_TELEFONE_STATUS_DESC, QStringLiteral("(21) 98765-4321"));
    EXPECT_EQ(telefones.id_StatusTelefone, TRegStatusTelefone::stLivre);
    EXPECT_TRUE(telefones.ptel_Novo);
    EXPECT_FALSE(telefones.ptel_Prioridade);
    EXPECT_TRUE(telefones.tel_Movel);
    EXPECT_EQ(telefones.id_StatusAtendimento, 1);
    EXPECT_EQ(telefones.QTDE_CONTATODECISOR, 0);
}

TEST_F(PlanilhaTest, LeadSemUmaDasLinhasUnidasOuForaDeSituacaoNaoEEncontrado)
{
    struct Caso
    {
        const char *nome;
        const char *sql; // %1: the lead
        bool encontrado;
    };
    // Each case takes a new lead and breaks one thing about it. Only the "bloqueado" situation
    // keeps it findable, while the other situations, a missing client row, a null current history
    // or an unknown user on either side hide it.
    const Caso casos[] = {
        {"bloqueado", "UPDATE <%CAMP>.Planilha SET id_SituacaoPlanilha = 3 WHERE id_Planilha = %1", true},
        {"em importação", "UPDATE <%CAMP>.Planilha SET id_SituacaoPlanilha = 1 WHERE id_Planilha = %1", false},
        {"descontinuado", "UPDATE <%CAMP>.Planilha SET id_SituacaoPlanilha = 4 WHERE id_Planilha = %1", false},
        {"sem cliente", "DELETE FROM <%CAMP>.CRMPlanilha WHERE id_Planilha = %1", false},
        {"sem histórico atual", "UPDATE <%CAMP>.Planilha SET id_HistoricoTab = NULL WHERE id_Planilha = %1", false},
        {"usuário da situação desconhecido",
         "UPDATE <%CAMP>.Planilha SET id_Usuario_SituacaoPlanilha = 2000000000 WHERE id_Planilha = %1", false},
        {"usuário da tabulação desconhecido",
         "UPDATE <%CAMP>.HistoricoTab SET id_Usuario = 2000000000 WHERE id_Planilha = %1", false},
    };
    TDaoPlanilha planilha(dm.get());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const qint64 id = lead();
        // The keys refuse an unknown user; rows written around them (old
        // data, an outside process) must not break the search either.
        dm->ExecutarSQL(QStringLiteral("SET SESSION foreign_key_checks = 0"), QStringLiteral("teste"));
        dm->ExecutarSQL(QString::fromUtf8(caso.sql).arg(id), QStringLiteral("teste"));
        dm->ExecutarSQL(QStringLiteral("SET SESSION foreign_key_checks = 1"), QStringLiteral("teste"));
        // Lookup by id and search by a filter holding the id must agree on every case.
        EXPECT_EQ(planilha.Selecionar(QString::number(id)), caso.encontrado ? 1 : 0);
        TFiltroPesquisaLead filtro;
        filtro.idPlanilha = QString::number(id);
        EXPECT_EQ(planilha.Selecionar(filtro), caso.encontrado ? 1 : 0);
    }
}

TEST_F(PlanilhaTest, PesquisaUsaSoOsFiltrosDadosENadaSemFiltro)
{
    const QString nome = unico(QStringLiteral("Pesquisa Cliente"));
    // The process id, padded on the left with '7' to 11 characters, gives a document number. For
    // example, pid 12345 gives "77777712345".
    const QString cpf = QString::number(QCoreApplication::applicationPid()).rightJustified(11, QLatin1Char('7'));
    // A landline number of this process (generated campaigns use other prefixes).
    const QString numero = QStringLiteral("2") + QString::number(QCoreApplication::applicationPid()).rightJustified(7, QLatin1Char('0'));
    const qint64 id = lead(nome, 31, numero);
    dm->ExecutarSQL(QStringLiteral("UPDATE <%CAMP>.CRMPlanilha SET crm_CpfCnpj = '%1' WHERE id_Planilha = %2").arg(cpf).arg(id),
                    QStringLiteral("teste"));

    struct Caso
    {
        const char *nome;
        std::function<void(TFiltroPesquisaLead &)> preencher;
        int linhas;
    };
    const QDateTime agora = QDateTime::currentDateTime();
    // The cases cover an empty filter and a non-numeric id, which both give 0, and a name prefix
    // with its last character dropped, which gives 1. Quote text in the name matches nothing. The
    // number must match with DDD 31 but not with 32. The lot with a creation window of one hour on
    // each side of now gives 1. The lead tabulated by the operator gives 1, while an import origin
    // gives 0.
    const Caso casos[] = {
        {"nenhum filtro", [](TFiltroPesquisaLead &) {}, 0},
        {"id não numérico", [](TFiltroPesquisaLead &f) { f.idPlanilha = QStringLiteral("1 OR 1=1"); }, 0},
        {"documento", [&](TFiltroPesquisaLead &f) { f.crmCpfCnpj = cpf; }, 1},
        {"começo do nome", [&](TFiltroPesquisaLead &f) { f.crmNome = nome.left(nome.size() - 1); }, 1},
        {"nome com aspas", [&](TFiltroPesquisaLead &f) { f.crmNome = QStringLiteral("x' OR '1'='1"); }, 0},
        {"DDD e número", [&](TFiltroPesquisaLead &f) { f.ContemDDD = QStringLiteral("31"); f.ContemTelefone = numero; }, 1},
        {"número com outro DDD", [&](TFiltroPesquisaLead &f) { f.ContemDDD = QStringLiteral("32"); f.ContemTelefone = numero; }, 0},
        {"lote e período de criação",
         [&](TFiltroPesquisaLead &f) {
             f.idLote = QString::number(idLote);
             f.ImpPeriodoIni = agora.addSecs(-3600);
             f.ImpPeriodoFim = agora.addSecs(3600);
         },
         1},
        {"tabulação pelo operador",
         [&](TFiltroPesquisaLead &f) {
             f.idPlanilha = QString::number(id);
             f.TabIdUsuario = QString::number(idOperador);
         },
         1},
        {"origem diferente",
         [&](TFiltroPesquisaLead &f) {
             f.idPlanilha = QString::number(id);
             f.idOrigemPlanilha = TRegOrigemPlanilha::opImportacao;
         },
         0},
    };
    TDaoPlanilha planilha(dm.get());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        TFiltroPesquisaLead filtro;
        caso.preencher(filtro);
        EXPECT_EQ(planilha.Selecionar(filtro), caso.linhas);
        // On a single match the cursor is on that row, and it must be the test's lead.
        if (caso.linhas == 1) {
            EXPECT_EQ(planilha.id_Planilha, id);
        }
    }

    // A phone set aside by the import does not count.
    dm->ExecutarSQL(QStringLiteral("UPDATE <%CAMP>.R_TelefonePlanilha SET id_StatusTelefone = 10 WHERE id_Planilha = %1").arg(id),
                    QStringLiteral("teste"));
    TFiltroPesquisaLead filtro;
    filtro.ContemDDD = QStringLiteral("31");
    filtro.ContemTelefone = numero;
    // The same DDD and number that matched before now find nothing, because only the phone's
    // status changed.
    EXPECT_EQ(planilha.Selecionar(filtro), 0);
}

TEST_F(PlanilhaTest, FalhaAoCriarLeadDesfazTudo)
{
    const QString nome = unico(QStringLiteral("Sem Tabulacao"));
    // The creation throws EErroBanco. Afterwards no transaction is open on dm and no client row
    // with this name exists, so nothing of the partial lead remains.
    EXPECT_THROW(TDaoPlanilha(dm.get()).NovoLead(TRegOrigemPlanilha::opOperador, 1, idLote, idOperador, nome,
                                                 TRegTipoAgenda::taNovo, 2000000000, 11, QStringLiteral("912345678")),
                 EErroBanco);
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.CRMPlanilha WHERE crm_Nome = '%1'").arg(nome)).toInt(), 0);
}

TEST_F(PlanilhaTest, NovoHistoricoPassaASerOAtualDoLead)
{
    const qint64 id = lead();
    // inserir returns the new history id. The INSERT names no lot.
    const qint64 novo = inserir(
        *dm, QStringLiteral("INSERT INTO <%CAMP>.HistoricoTab (id_Planilha, id_OrigemTabulacao, his_DataEvento,"
                            " his_DataLancamento, id_Usuario_Lancamento, id_Usuario, id_Tabulacao, id_TipoAgenda)"
                            " VALUES (%1, 4, SYSDATE(), SYSDATE(), %2, %2, 18, 5)")
                 .arg(id)
                 .arg(idOperador));
    TDaoPlanilha planilha(dm.get());
    ASSERT_EQ(planilha.Selecionar(QString::number(id)), 1);
    // The lead's current history is now the inserted row, and the agenda type and category come
    // from it.
    EXPECT_EQ(planilha.id_HistoricoTab, novo);
    EXPECT_EQ(planilha.id_TipoAgenda, TRegTipoAgenda::taFinalizado);
    EXPECT_EQ(planilha.id_TipoCategoria, TRegTipoCategoria::tcatFinalizadoOutros);
    // The database filled in the lead's lot on the inserted row, although the INSERT gave no
    // id_Lote.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT id_Lote FROM <%CAMP>.HistoricoTab WHERE id_HistoricoTab = %1").arg(novo)).toInt(),
              idLote);
}

TEST_F(PlanilhaTest, EmailDoClienteSempreAparadoEMinusculo)
{
    const qint64 id = lead();
    TDaoCRMPlanilha crm(dm.get());
    // With neither key given, Selecionar reads nothing. The second argument selects by lead id,
    // and the first, used further down, also finds the lead.
    EXPECT_EQ(crm.Selecionar({}, {}), 0);
    ASSERT_EQ(crm.Selecionar({}, QString::number(id)), 1);
    crm.crm_Email = QStringLiteral("  Fulano.Silva@Exemplo.COM.br ");
    crm.crm_Info[3] = QStringLiteral("C:\\pasta\\arquivo 'x'");
    crm.crm_Valor[2] = 1234.5; // crm_Valor3
    // Salvar trims and lowercases the email before storing it, as the direct read below shows. The
    // backslashes and quotes in crm_Info must be stored unchanged.
    ASSERT_TRUE(crm.Salvar());
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT crm_Email FROM <%CAMP>.CRMPlanilha WHERE id_Planilha = %1").arg(id)).toString(),
              QStringLiteral("fulano.silva@exemplo.com.br"));

    // An email written straight into the table with a space and capitals is also trimmed and
    // lowercased when the DAO loads it.
    dm->ExecutarSQL(QStringLiteral("UPDATE <%CAMP>.CRMPlanilha SET crm_Email = ' OUTRO@X.COM' WHERE id_Planilha = %1").arg(id),
                    QStringLiteral("teste"));
    ASSERT_EQ(crm.Selecionar(QString::number(id), {}), 1);
    EXPECT_EQ(crm.crm_Email, QStringLiteral("outro@x.com"));
    EXPECT_EQ(crm.crm_Info[3], QStringLiteral("C:\\pasta\\arquivo 'x'"));
    ASSERT_TRUE(crm.crm_Valor[2].has_value());
    EXPECT_DOUBLE_EQ(*crm.crm_Valor[2], 1234.5);
    // crm_Valor entries are optional, so a value never set reads as empty rather than zero.
    EXPECT_FALSE(crm.crm_Valor[0].has_value());
}

} // namespace
