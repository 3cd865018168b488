/*
 * Opens each selection dialog over the live database and checks which of the rows made here it
 * offers and in what order, plus its title, column headers and descriptions. SetUp builds a
 * telephony scenario; tests create users, campaigns, profiles, skills, numbers and pauses through
 * it, and oferecidos shows a dialog, keeps only the test's own keys from its dataset and closes it
 * again. Skills inserted directly are collected in Skills, and TearDown deletes them together with
 * their group links.
 */
#include "support/PabxTeste.h"

#include "support/PrompterTeste.h"

#include "forms/FSelecaoCampanha.h"
#include "forms/FSelecaoDAC.h"
#include "forms/FSelecaoPausa.h"
#include "forms/FSelecaoSkill.h"
#include "forms/FSelecaoUsuarioCampanha.h"
#include "forms/FSelecaoUsuarioGenerico.h"

#include <QCheckBox>
#include <QTableView>

namespace {

// Each selection dialog over the real database: the rows it offers, among
// the rows this test made.
class SelecoesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        c = std::make_unique<TCenarioTelefonia>();
    }

    void TearDown() override
    {
        // Nothing to clean up when SetUp stopped before building the scenario.
        if (!c)
            return;
        // Group links go before the skills they reference; each delete runs on its own and errors
        // are swallowed, so cleanup cannot fail the test.
        for (const QString &limpeza :
             {QStringLiteral("DELETE FROM campanha_demo.R_GrupoSkill WHERE id_Skill IN ") + TesteSql::lista(Skills),
              QStringLiteral("DELETE FROM campanha_demo.Skill WHERE id_Skill IN ") + TesteSql::lista(Skills)}) {
            try {
                c->Login.sql(limpeza);
            } catch (const std::exception &) {
            }
        }
    }

    // The keys the dialog offers once shown, in order, among `meus`.
    static QList<qint64> oferecidos(TFSelecao &dialogo, const QString &campo, const QList<qint64> &meus)
    {
        // The dialog is shown before its dataset is read; rows are walked by index, so the result
        // keeps the dialog's order and drops every row the test did not create.
        dialogo.show();
        QList<qint64> ids;
        TDataSet *ds = dialogo.getDataSet();
        for (int linha = 0; linha < ds->RecordCount(); ++linha) {
            const qint64 id = ds->getValor(linha, ds->IndiceCampo(campo)).toLongLong();
            if (meus.contains(id))
                ids << id;
        }
        dialogo.close();
        return ids;
    }

    qint64 NovoSkill(const QString &desc)
    {
        c->Login.sql(QStringLiteral("INSERT INTO campanha_demo.Skill (skl_Desc) VALUES ('%1')").arg(desc));
        // The id comes from getLastId right after the insert and is kept for TearDown.
        return Skills.emplace_back(c->Login.Admin->getLastId());
    }

    QString titulo(TFSelecao &dialogo, const QString &campo)
    {
        QAbstractItemModel *m = dialogo.getGrade()->model();
        // Maps the dataset field to its model column and reads that column's horizontal header,
        // which is the caption the grid shows.
        return m->headerData(dialogo.getSelecao().getDao().getModel()->getColunaModelo(campo), Qt::Horizontal).toString();
    }

    std::unique_ptr<TCenarioTelefonia> c;
    TPrompterTeste prompter;
    QList<qint64> Skills;
};

TEST_F(SelecoesTest, UsersToLinkAreActiveOrdinaryAndNotInTheCampaign)
{
    TCenarioLogin &l = c->Login;
    const qint64 perfil = l.NovoPerfil(QStringLiteral("P"), false);
    const qint64 outra = l.NovaCampanha(QStringLiteral("OUTRA "), false);
    const qint64 daqui = l.NovoUsuario(QStringLiteral("daqui"), QStringLiteral("s1"));
    const qint64 deOutra = l.NovoUsuario(QStringLiteral("deoutra"), QStringLiteral("s1"));
    const qint64 semNenhuma = l.NovoUsuario(QStringLiteral("semnenhuma"), QStringLiteral("s1"));
    const qint64 inativo = l.NovoUsuario(QStringLiteral("inativo"), QStringLiteral("s1"), {.Ativo = false});
    const qint64 sistema = l.NovoUsuario(QStringLiteral("sistema"), QStringLiteral("s1"));
    // Marked as a system user directly in the table.
    l.sql(QStringLiteral("UPDATE dominiox.USUARIO SET usu_Sistema = 'S' WHERE id_Usuario = %1").arg(sistema));
    l.Vincular(daqui, c->Campanha, perfil);
    l.Vincular(deOutra, outra, perfil);
    // Id 1 is also watched and must not be offered.
    const QList<qint64> meus{daqui, deOutra, semNenhuma, inativo, sistema, 1};

    TFSelecaoUsuarioCampanha dialogo(c->Campanha);
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Vincular Usuário na Campanha"));
    // Only active, non-system users outside this campaign: one linked elsewhere and one linked
    // nowhere.
    EXPECT_EQ(oferecidos(dialogo, QStringLiteral("id_Usuario"), meus), (QList<qint64>{deOutra, semNenhuma}));
    ASSERT_TRUE(dialogo.getDataSet()->Locate(QStringLiteral("id_Usuario"), deOutra));
    // QTDE is 1 for the user linked to one other campaign and null for the user with none.
    EXPECT_EQ(dialogo.FieldByName(QStringLiteral("QTDE")).asInteger(), 1);
    ASSERT_TRUE(dialogo.getDataSet()->Locate(QStringLiteral("id_Usuario"), semNenhuma));
    EXPECT_TRUE(dialogo.FieldByName(QStringLiteral("QTDE")).isNull());

    // The box narrows the list to users with no campaign; clearing it brings both back.
    dialogo.chkSemCampanha->setChecked(true);
    EXPECT_EQ(dialogo.chkSemCampanha->text(), QStringLiteral("Exibir usuários sem nenhuma campanha vinculada"));
    EXPECT_EQ(oferecidos(dialogo, QStringLiteral("id_Usuario"), meus), QList<qint64>{semNenhuma});
    dialogo.chkSemCampanha->setChecked(false);
    EXPECT_EQ(oferecidos(dialogo, QStringLiteral("id_Usuario"), meus).size(), 2);
}

TEST_F(SelecoesTest, SupervisorsAndOperatorsAreTheCampaignsUsersByProfile)
{
    TCenarioLogin &l = c->Login;
    const qint64 supervisor = l.NovoPerfil(QStringLiteral("SUP"), false, true);
    const qint64 operador = l.NovoPerfil(QStringLiteral("OPR"), true);
    const qint64 outra = l.NovaCampanha(QStringLiteral("OUTRA "), false);
    const qint64 sup = l.NovoUsuario(QStringLiteral("sup"), QStringLiteral("s1"));
    const qint64 op = l.NovoUsuario(QStringLiteral("op"), QStringLiteral("s1"));
    const qint64 virtualOp = l.NovoUsuario(QStringLiteral("virtual"), QStringLiteral("s1"));
    const qint64 opOutra = l.NovoUsuario(QStringLiteral("opoutra"), QStringLiteral("s1"));
    // A virtual operator, linked to the campaign but expected not to be offered.
    l.sql(QStringLiteral("UPDATE dominiox.USUARIO SET usu_Virtual = 'S' WHERE id_Usuario = %1").arg(virtualOp));
    l.Vincular(sup, c->Campanha, supervisor);
    l.Vincular(op, c->Campanha, operador);
    l.Vincular(virtualOp, c->Campanha, operador);
    l.Vincular(opOutra, outra, operador);
    const QList<qint64> meus{sup, op, virtualOp, opOutra};

    const auto supervisores = TFSelecaoUsuarioGenerico::Create_SelecaoSupervisor(c->Campanha);
    EXPECT_EQ(supervisores->windowTitle(), QStringLiteral("Selecione o Usuário Supervisor"));
    // Only the user holding the supervisor profile in this campaign.
    EXPECT_EQ(oferecidos(*supervisores, QStringLiteral("id_Usuario"), meus), QList<qint64>{sup});
    EXPECT_EQ(titulo(*supervisores, QStringLiteral("usu_Nome")), QStringLiteral("Usuário Supervisor"));

    const auto operadores = TFSelecaoUsuarioGenerico::Create_SelecaoOperadorCampanha(c->Campanha);
    EXPECT_EQ(operadores->windowTitle(), QStringLiteral("Selecione o Operador"));
    // Only the ordinary operator: the virtual one and the one from the other campaign are left
    // out.
    EXPECT_EQ(oferecidos(*operadores, QStringLiteral("id_Usuario"), meus), QList<qint64>{op});
    EXPECT_EQ(titulo(*operadores, QStringLiteral("usu_Nome")), QStringLiteral("Operador"));
    // Shown again because oferecidos closed it.
    operadores->show();
    ASSERT_TRUE(operadores->getDataSet()->Locate(QStringLiteral("id_Usuario"), op));
    EXPECT_EQ(operadores->getID(), QString::number(op));
    // The description is the NOME prefix followed by the generated user name.
    EXPECT_EQ(operadores->getDesc(), QStringLiteral("NOME ") + l.nome(QStringLiteral("op")));
}

TEST_F(SelecoesTest, CampaignsAreOfferedOutsideAListOrWhereTheVersionIsNotActive)
{
    TCenarioLogin &l = c->Login;
    const qint64 a = c->Campanha;
    const qint64 b = l.NovaCampanha(QStringLiteral("B "), false);
    const qint64 inativaNaVersao = l.NovaCampanha(QStringLiteral("C "), false);
    const QList<qint64> meus{a, b, inativaNaVersao};

    // Offers the campaigns not in the given list; an empty list offers all three.
    const auto fora = TFSelecaoCampanha::Create_CampanhaUsuario({a});
    EXPECT_EQ(fora->windowTitle(), QStringLiteral("Selecione a Campanha"));
    const QList<qint64> semA = oferecidos(*fora, QStringLiteral("id_Campanha"), meus);
    EXPECT_EQ(semA.size(), 2);
    EXPECT_FALSE(semA.contains(a));
    EXPECT_EQ(oferecidos(*TFSelecaoCampanha::Create_CampanhaUsuario({}), QStringLiteral("id_Campanha"), meus).size(), 3);

    const qint64 versao = l.NovaVersaoAtiva(l.nome(QStringLiteral("9.9.")), a);
    // Campaign a, active in this version, is not offered; the campaign linked with id_Ativo 2
    // still is.
    l.sql(QStringLiteral("INSERT INTO dominiox.VERSAOOPERACAO (id_VersaoSistema, id_Campanha, id_Ativo) "
                         "VALUES (%1, %2, 2)")
              .arg(versao)
              .arg(inativaNaVersao));
    const auto semVersao = TFSelecaoCampanha::Create_CampanhaVersao(versao);
    const QList<qint64> oferecidas = oferecidos(*semVersao, QStringLiteral("id_Campanha"), meus);
    EXPECT_EQ(oferecidas.size(), 2);
    EXPECT_FALSE(oferecidas.contains(a));
    EXPECT_TRUE(oferecidas.contains(inativaNaVersao));
    semVersao->show();
    // This dialog selects many rows and puts the SELECAO column first, while isPossuiMultiSelecao
    // reports false.
    EXPECT_TRUE(semVersao->getSelecao().isMultiSelecao());
    EXPECT_EQ(semVersao->getSelecao().getDao().getModel()->getColunaModelo(QStringLiteral("SELECAO")), 0);
    EXPECT_FALSE(semVersao->isPossuiMultiSelecao());
}

TEST_F(SelecoesTest, SkillsOfTheCampaignAndThoseTheGroupDoesNotServe)
{
    const auto login = EntrarComoAdministrador(c->Login, {c->Campanha}); // the campaign's schema
    ASSERT_NE(login, nullptr);
    const qint64 vendas = NovoSkill(QStringLiteral("VENDAS"));
    const qint64 cobranca = NovoSkill(QStringLiteral("COBRANÇA"));
    const qint64 grupo = c->NovoGrupo(QStringLiteral("G"));
    // The group serves VENDAS but not COBRANÇA.
    c->Login.sql(QStringLiteral("INSERT INTO campanha_demo.R_GrupoSkill (id_Skill, id_GrupoUsuario) VALUES (%1, %2)")
                     .arg(vendas)
                     .arg(grupo));

    const auto todos = TFSelecaoSkill::Create();
    EXPECT_EQ(todos->windowTitle(), QStringLiteral("Selecionar Skill"));
    // COBRANÇA comes first although it was inserted after VENDAS, so the order is not by id.
    EXPECT_EQ(oferecidos(*todos, QStringLiteral("id_Skill"), Skills), (QList<qint64>{cobranca, vendas}));
    const auto doGrupo = TFSelecaoSkill::Create_GrupoUsuario(grupo);
    // Only skills the group does not already serve.
    EXPECT_EQ(oferecidos(*doGrupo, QStringLiteral("id_Skill"), Skills), QList<qint64>{cobranca});
    EXPECT_TRUE(prompter.mensagens.isEmpty());
}

TEST_F(SelecoesTest, AGroupIsOfferedOneManualNumberAndOneOfTheOtherKindsOnActiveRoutes)
{
    const qint64 grupo = c->NovoGrupo(QStringLiteral("G"));
    const qint64 outroGrupo = c->NovoGrupo(QStringLiteral("OUTRO"));
    c->NovoPabx(4811);
    const qint64 manualLivre = c->NovoDID(QStringLiteral("4000"), TRegTipoDiscagem::tdManual);
    const qint64 manualDeOutro = c->NovoDID(QStringLiteral("4001"), TRegTipoDiscagem::tdManual);
    const qint64 preditivoLivre = c->NovoDID(QStringLiteral("4002"), TRegTipoDiscagem::tdPreditivo);
    const qint64 preditivoDeOutro = c->NovoDID(QStringLiteral("4003"), TRegTipoDiscagem::tdPreditivo);
    const qint64 receptivoLivre = c->NovoDID(QStringLiteral("4004"), TRegTipoDiscagem::tdReceptivo);
    c->Conceder(outroGrupo, manualDeOutro, 0);
    c->Conceder(outroGrupo, preditivoDeOutro, 1);
    c->Login.sql(QStringLiteral("INSERT INTO dominiox.ROTA (id_PABX, rot_Numero, rot_Desc, id_Ativo) "
                                "VALUES (%1, 8, 'INATIVA', 2)")
                     .arg(c->Pabxs.last()));
    // The new inactive route's id becomes c->Rota before the next number is made; that number must
    // never be offered.
    c->Rota = c->Login.Admin->getLastId();
    const qint64 rotaInativa = c->NovoDID(QStringLiteral("4005"), TRegTipoDiscagem::tdPreditivo);
    const QList<qint64> meus{manualLivre, manualDeOutro, preditivoLivre, preditivoDeOutro, receptivoLivre, rotaInativa};

    const auto dacs = TFSelecaoDAC::Create_GrupoUsuario(grupo);
    EXPECT_EQ(dacs->windowTitle(), QStringLiteral("Selecionar DAC"));
    // Non-manual numbers another group holds are left out, manual ones are offered even when held
    // elsewhere, and the inactive-route number never appears.
    EXPECT_EQ(oferecidos(*dacs, QStringLiteral("id_DID"), meus),
              (QList<qint64>{receptivoLivre, preditivoLivre, manualLivre, manualDeOutro}))
        << "by dialling type, descending";
    dacs->show();
    ASSERT_TRUE(dacs->getDataSet()->Locate(QStringLiteral("id_DID"), preditivoLivre));
    EXPECT_EQ(dacs->getDesc(), QStringLiteral("PABX 4811 - DAC: 4002 - AUTOMÁTICO - PREDITIVO"));
    dacs->close();

    // Once the group holds a predictive number, no other non-manual number is offered; once it
    // also holds a manual one, nothing is.
    c->Conceder(grupo, preditivoLivre, 0);
    EXPECT_EQ(oferecidos(*TFSelecaoDAC::Create_GrupoUsuario(grupo), QStringLiteral("id_DID"), meus),
              (QList<qint64>{manualLivre, manualDeOutro}));
    c->Conceder(grupo, manualLivre, 1);
    EXPECT_TRUE(oferecidos(*TFSelecaoDAC::Create_GrupoUsuario(grupo), QStringLiteral("id_DID"), meus).isEmpty());
}

TEST_F(SelecoesTest, PausesToLinkAreActiveAndNotYetInTheCampaign)
{
    const qint64 livre = c->NovaPausa({.Desc = QStringLiteral("B LIVRE")});
    const qint64 vinculada = c->NovaPausa({.Desc = QStringLiteral("VINCULADA")});
    const qint64 inativa = c->NovaPausa({.Desc = QStringLiteral("INATIVA"), .Ativa = false});
    const qint64 deOutra = c->NovaPausa({.Desc = QStringLiteral("A DE OUTRA")});
    // Linked to this campaign, so it is not offered.
    c->Vincular(vinculada, {});
    // Linked only to another campaign, so it is still offered.
    c->Vincular(deOutra, {}, c->Login.NovaCampanha(QStringLiteral("OUTRA "), false));

    const auto pausas = TFSelecaoPausa::Create_PausaCampanha(c->Campanha);
    EXPECT_EQ(pausas->windowTitle(), QStringLiteral("Selecione a Pausa"));
    // Active pauses not yet linked here; A DE OUTRA comes before B LIVRE.
    EXPECT_EQ(oferecidos(*pausas, QStringLiteral("id_Pausa"), {livre, vinculada, inativa, deOutra}),
              (QList<qint64>{deOutra, livre}));
    pausas->show();
    EXPECT_FALSE(pausas->getSelecao().isMultiSelecao());
    ASSERT_TRUE(pausas->getDataSet()->Locate(QStringLiteral("id_Pausa"), livre));
    EXPECT_EQ(pausas->getDesc(), QStringLiteral("B LIVRE"));
    // The pause type's description is available as a field of the chosen row.
    EXPECT_EQ(pausas->FieldByName(QStringLiteral("tpp_Desc")).asString(), QStringLiteral("IMPRODUTIVA"));
}

} // namespace
