/*
 * Tests the operator's dialogs for adding a phone to a lead and for creating a new lead, plus the
 * phone-field editing they share. The fixture context points at the test connection, the operator
 * and campaign 1, with the new-lead origin. Each test sets the lead or group, arms the dialog
 * handler with aoAbrir, then calls the static Executar, whose result tells whether anything was
 * saved. novoGrupo builds a campaign and user group, with or without a new-lead configuration row,
 * and telefones counts a lead's phones to prove what was written.
 */
#include "support/PlanilhaTeste.h"

#include "support/DialogoModalTeste.h"
#include "support/PrompterTeste.h"

#include "app/NovaPlanilha.h"
#include "data/leads/DaoPlanilha.h"
#include "data/leads/DaoRTelefonePlanilha.h"
#include "forms/CampoTela.h"
#include "forms/EdicaoTelefone.h"
#include "forms/FLancamentoNovaPlanilha.h"
#include "forms/FNovoTelefonePlanilha.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class NovoTelefoneNovoLeadTest : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        // The base setup may have skipped or failed, and in that case the context is left unset.
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx.Conexao = dm.get();
        ctx.idUsuario = idOperador;
        // Campaign 1 is the value a created lead is expected to carry.
        ctx.idCampanha = 1;
        ctx.Origem = TOrigemExibicaoPlan::oepNovaPlan;
    }

    int telefones(qint64 idPlanilha)
    {
        return valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.R_TelefonePlanilha WHERE id_Planilha = %1")
                              .arg(idPlanilha))
            .toInt();
    }

    // A group of its own campaign, with a new-lead row when asked.
    qint64 novoGrupo(bool comConfiguracao, int ativo = 1)
    {
        const qint64 campanha = inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.CAMPANHA (camp_Desc) VALUES ('%1')")
                                                 .arg(unico(QStringLiteral("CAMP"))));
        const qint64 grupo = inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.GRUPOUSUARIO (id_Campanha, grp_Desc)"
                                                         " VALUES (%1, '%2')")
                                              .arg(campanha)
                                              .arg(unico(QStringLiteral("GRUPO"))));
        // The row points at the fixture lot and uses 1 for both the schedule kind and the
        // tabulation; ativo sets its active state.
        if (comConfiguracao)
            executar(*dm, QStringLiteral("INSERT INTO <%CAMP>.ConfIncluirPlan (id_GrupoUsuario, id_Ativo, id_Lote,"
                                         " id_TipoAgenda, id_Tabulacao) VALUES (%1, %2, %3, 1, 1)")
                              .arg(grupo)
                              .arg(ativo)
                              .arg(idLote));
        return grupo;
    }

    TContextoPlanilha ctx;
};

TEST_F(NovoTelefoneNovoLeadTest, NovoTelefoneSoComDDDConhecidoEUmaVez)
{
    ctx.idPlanilha = lead(); // phone (11) 98765-4321
    TPrompterTeste prompter;
    // Area code 20 is refused with MsgDDDInvalido and the dialog stays open; 21 is accepted and
    // closes it.
    aoAbrir<TFNovoTelefonePlanilha>([](TFNovoTelefonePlanilha *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Novo Telefone"));
        d->edtDDD->setText(QStringLiteral("20"));
        d->edtTelefone->setText(QStringLiteral("3333-4444"));
        confirmar(d);
        EXPECT_TRUE(d->isVisible());
        d->edtDDD->setText(QStringLiteral("21"));
        confirmar(d);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_TRUE(TFNovoTelefonePlanilha::Executar(ctx, nullptr));
    EXPECT_EQ(prompter.textos(), QStringList{TCamposTelefone::MsgDDDInvalido});

    TDaoRTelefonePlanilha fones(dm.get());
    // Stored under 21 as bare digits, marked new and free. The lead now has its original phone
    // plus this one.
    ASSERT_EQ(fones.Selecionar(QString::number(ctx.idPlanilha), 21, QStringLiteral("33334444")), 1);
    EXPECT_TRUE(fones.ptel_Novo);
    EXPECT_EQ(fones.id_StatusTelefone, TRegStatusTelefone::stLivre);
    EXPECT_EQ(telefones(ctx.idPlanilha), 2);

    // The same number again is refused by the database layer; the dialog
    // stays open with the message and nothing is written.
    prompter.mensagens.clear();
    aoAbrir<TFNovoTelefonePlanilha>([](TFNovoTelefonePlanilha *d) {
        d->edtDDD->setText(QStringLiteral("11"));
        // Under 11, 8765-4321 gets the leading 9 and becomes the lead's existing 98765-4321, hence
        // the duplicate.
        d->edtTelefone->setText(QStringLiteral("8765-4321"));
        confirmar(d);
        EXPECT_TRUE(d->isVisible());
    });
    EXPECT_FALSE(TFNovoTelefonePlanilha::Executar(ctx, nullptr));
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Novo Telefone: telefone já cadastrado para este Lead.")});
    EXPECT_EQ(telefones(ctx.idPlanilha), 2);
}

TEST_F(NovoTelefoneNovoLeadTest, NovoLeadSoParaGrupoConfigurado)
{
    TPrompterTeste prompter;
    // Group 0 and a group without a configuration row are refused alike. novoGrupo runs once, when
    // the list is built.
    for (const qint64 grupo : {qint64(0), novoGrupo(false)}) {
        SCOPED_TRACE(grupo);
        // Cleared for each case so that each case must raise exactly one message.
        prompter.mensagens.clear();
        ctx.Conf.idGrupoUsuario = grupo;
        EXPECT_EQ(TFLancamentoNovaPlanilha::Executar(ctx, nullptr), 0);
        ASSERT_EQ(prompter.mensagens.size(), 1);
        EXPECT_EQ(prompter.mensagens[0].texto, TNovaPlanilha::MsgNaoConfigurado);
        EXPECT_EQ(prompter.mensagens[0].titulo, QStringLiteral("Novo Lead"));
    }
}

// An inactive configuration row still lets the group create leads; the
// lead gets the row's lot, schedule kind and tabulation, the typed name and
// the phone under the typed area code.
TEST_F(NovoTelefoneNovoLeadTest, NovoLeadCriaComAConfiguracaoDoGrupo)
{
    ctx.Conf.idGrupoUsuario = novoGrupo(true, 2);
    TPrompterTeste prompter;
    const QString nome = unico(QStringLiteral("Carlos Lima"));
    aoAbrir<TFLancamentoNovaPlanilha>([nome](TFLancamentoNovaPlanilha *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Novo Lead"));
        d->edtDDD->setText(QStringLiteral("21"));
        // The typed (21) prefix is dropped and the eight-digit number gets its leading 9, so the
        // phone is stored as 987654321 under 21.
        d->edtTelefone->setText(QStringLiteral("(21) 8765-4321"));
        // Without a name the dialog stays open, and the only message is the name rule.
        confirmar(d);
        EXPECT_TRUE(d->isVisible());
        d->edtNome->setText(nome);
        confirmar(d);
        EXPECT_FALSE(d->isVisible());
    });
    // Executar returns the new lead's id, or 0 when nothing was created.
    const qint64 id = TFLancamentoNovaPlanilha::Executar(ctx, nullptr);
    ASSERT_GT(id, 0);
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Campo \"Nome\" é obrigatório.")});

    TDaoPlanilha plan(dm.get());
    ASSERT_EQ(plan.Selecionar(QString::number(id)), 1);
    EXPECT_EQ(plan.crm_Nome, nome);
    // The lot and tabulation come from the group's configuration row; the campaign comes from the
    // context.
    EXPECT_EQ(plan.id_Lote, idLote);
    EXPECT_EQ(plan.id_Campanha, 1);
    EXPECT_EQ(plan.id_OrigemPlanilha, TRegOrigemPlanilha::opOperador);
    EXPECT_EQ(plan.id_Tabulacao, 1);
    EXPECT_EQ(plan.id_TipoAgenda, TRegTipoAgenda::taNovo);
    TDaoRTelefonePlanilha fones(dm.get());
    EXPECT_EQ(fones.Selecionar(QString::number(id), 21, QStringLiteral("987654321")), 1);
    EXPECT_EQ(telefones(id), 1);

    // Cancelling creates nothing.
    aoAbrir<TFLancamentoNovaPlanilha>([](TFLancamentoNovaPlanilha *d) { d->reject(); });
    EXPECT_EQ(TFLancamentoNovaPlanilha::Executar(ctx, nullptr), 0);
}

// Leaving the fields: the area code is painted by whether it is known; the
// phone shows its bare digits while edited and its mask once valid.
TEST_F(NovoTelefoneNovoLeadTest, CamposDeTelefoneAoEntrarESair)
{
    QWidget tela;
    auto *ddd = new QLineEdit(&tela);
    auto *fone = new QLineEdit(&tela);
    const TCamposTelefone campos = TCamposTelefone::Carregar(dm.get());
    // The editing helper works on plain line edits, so no dialog is needed.
    TEdicaoTelefone edicao(ddd, fone, campos, &tela);

    struct CasoDDD
    {
        const char *ddd;
        bool invalido;
    };
    // The known codes 11 and 99 stay unpainted; 20 is unknown, and a single digit is not a code.
    for (const CasoDDD &c : {CasoDDD{"11", false}, CasoDDD{"20", true}, CasoDDD{"1", true}, CasoDDD{"99", false}}) {
        SCOPED_TRACE(c.ddd);
        ddd->setText(QString::fromUtf8(c.ddd));
        edicao.SairDDD();
        EXPECT_EQ(TCampoTela::isPintadoInvalido(ddd), c.invalido);
    }

    struct CasoFone
    {
        const char *digitado;
        const char *exibido;
        bool invalido;
    };
    // Traces: eight digits get a leading 9 and the mask, while a typed area code is stripped and a
    // landline is left as is. Three digits stay unmasked and are painted invalid. The area-code
    // field still holds 99 from the last case above.
    const CasoFone casos[] = {
        {"8765-4321", "98765-4321", false},
        {"(11) 3333-4444", "3333-4444", false},
        {"123", "123", true},
        {"987654321", "98765-4321", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        // Entering removes the mask, so the field holds only digits while it is edited.
        edicao.EntrarTelefone();
        EXPECT_TRUE(fone->inputMask().isEmpty());
        fone->setText(QString::fromUtf8(c.digitado));
        edicao.SairTelefone();
        EXPECT_EQ(fone->text(), QString::fromUtf8(c.exibido));
        EXPECT_EQ(TCampoTela::isPintadoInvalido(fone), c.invalido);
        edicao.EntrarTelefone();
        // Re-entering shows the digits of the displayed number; for example, 98765-4321 becomes
        // 987654321.
        EXPECT_EQ(fone->text(), TFuncoes::getSomenteNumeros(QString::fromUtf8(c.exibido)));
    }
}

} // namespace
