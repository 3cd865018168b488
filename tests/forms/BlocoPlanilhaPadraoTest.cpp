/*
 * Drives the standard client-data block of a lead form against a database. It loads a seeded
 * lead's CRM row into the panel, validates and saves name, e-mail and birth date, and opens the
 * stored address. It also loads a campaign's blocks through TCarregadorBlocosPlanilha.
 * TNavegadorTeste takes over QDesktopServices for http, https and file, so addresses are recorded
 * instead of launched. TPrompterTeste collects the messages shown. Each test builds a fresh panel
 * through painel(), and compares what it sees with the values written in SetUp.
 */
#include "support/PlanilhaTeste.h"

#include "support/PrompterTeste.h"

#include "data/leads/DaoCRMPlanilha.h"
#include "data/leads/DaoFormulario.h"
#include "forms/CampoTela.h"
#include "foundation/Funcoes.h"
#include "frames/BlocoPlanilhaPadrao01.h"
#include "frames/CarregadorBlocosPlanilha.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

// Records the addresses the desktop was asked to open.
class TNavegadorTeste : public QObject
{
    Q_OBJECT

public:
    // setUrlHandler sends openUrl calls for each scheme to the slot named "abrir" on this object.
    // The slot must therefore keep that exact name and stay a slot.
    TNavegadorTeste()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "abrir");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "abrir");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abrir");
    }
    // Removes the handlers when the recorder is destroyed, so a later openUrl never reaches a
    // deleted object.
    ~TNavegadorTeste() override
    {
        for (const char *esquema : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(esquema));
    }

    // Each address that was asked to open, as text, in call order.
    QStringList abertas;

public slots:
    void abrir(const QUrl &url) { abertas << url.toString(); }
};

namespace {

class BlocoPlanilhaPadraoTest : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        // The base SetUp may skip the test (no database) or fail. The lead is then not seeded, and
        // idLead stays 0.
        if (IsSkipped() || HasFatalFailure())
            return;
        idLead = lead(QStringLiteral("Ana Souza"));
        // The e-mail is stored with padding and mixed case so that the panel's trimming and
        // lower-casing can be seen. The other columns give the save test values that must survive
        // unchanged.
        executar(*dm, QStringLiteral("UPDATE <%CAMP>.CRMPlanilha SET crm_Codigo = 'C-77',"
                                     " crm_Email = ' Ana.Souza@Exemplo.COM ', crm_DataNascimento = '1990-06-10',"
                                     " crm_Detalhes = 'Cliente desde 2010', crm_URL = 'https://cliente.exemplo.com.br/77',"
                                     " crm_Obs = 'observação', crm_Info0 = 'info zero', crm_Valor1 = 12.5"
                                     " WHERE id_Planilha = %1")
                                  .arg(idLead));
    }

    std::unique_ptr<TFBlocoPlanilha_Padrao01> painel()
    {
        // The context must be set before IniciarBloco, because it names the lead, block, form,
        // title and connection the block loads from.
        auto p = std::make_unique<TFBlocoPlanilha_Padrao01>();
        TContextoBlocoPlanilha ctx;
        ctx.idPlanilha = idLead;
        ctx.idBloco = 1;
        ctx.idFormulario = 1;
        ctx.Titulo = QStringLiteral("Dados do Cliente");
        ctx.Conexao = dm.get();
        p->setContexto(ctx);
        p->IniciarBloco();
        return p;
    }

    QString coluna(const QString &campo)
    {
        // `campo` goes into the SQL as is, so callers can pass expressions such as DATE_FORMAT or
        // CAST instead of a plain column.
        return valor(*dm, QStringLiteral("SELECT %1 FROM <%CAMP>.CRMPlanilha WHERE id_Planilha = %2").arg(campo).arg(idLead))
            .toString();
    }

    // Set in SetUp to the seeded lead and used by every panel and column read.
    qint64 idLead = 0;
};

TEST_F(BlocoPlanilhaPadraoTest, MostraOClienteDoLead)
{
    auto p = painel();
    EXPECT_EQ(p->edtCodigo->text(), QStringLiteral("C-77"));
    EXPECT_EQ(p->edtNome->text(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(p->edtEmail->text(), QStringLiteral("ana.souza@exemplo.com"));
    EXPECT_FALSE(TCampoTela::isPintadoInvalido(p->edtEmail));
    EXPECT_EQ(p->edtNascimento->text(), QStringLiteral("10/06/1990"));
    // The expected age comes from TFuncoes::getIdade with today's date, so the check does not
    // depend on when the test runs.
    EXPECT_EQ(p->lblIdade->text(),
              QString::number(TFuncoes::getIdade(QDate::currentDate(), QDate(1990, 6, 10))) + QStringLiteral(" anos"));
    EXPECT_EQ(p->memDetalhes->toPlainText(), QStringLiteral("Cliente desde 2010"));
    EXPECT_EQ(p->edtURL->text(), QStringLiteral("https://cliente.exemplo.com.br/77"));

    // The copy button puts the code, C-77, on the system clipboard.
    p->btnCopiarCodigo->click();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("C-77"));

    // "ana@exemplo" gets the invalid mark. An empty box does not, so clearing the e-mail clears
    // the mark.
    p->edtEmail->setText(QStringLiteral("ana@exemplo"));
    EXPECT_TRUE(TCampoTela::isPintadoInvalido(p->edtEmail));
    p->edtEmail->setText(QString());
    EXPECT_FALSE(TCampoTela::isPintadoInvalido(p->edtEmail));
    // Clearing the birth date also clears the age label.
    p->edtNascimento->setText(QString());
    EXPECT_EQ(p->lblIdade->text(), QString());
}

TEST_F(BlocoPlanilhaPadraoTest, SemNomeNaoGravaSalvoTempoExcedido)
{
    auto p = painel();
    p->edtNome->setText(QStringLiteral("   "));
    TPrompterTeste prompter;
    // A name that is only spaces blocks the save and shows one message naming the field. With the
    // second argument true (the post-call time ran out), the save goes ahead without adding a
    // message, so the count stays at 1.
    EXPECT_FALSE(p->ExecutaAntesGravarPlanilha({}, false));
    EXPECT_EQ(prompter.textos(), QStringList{QStringLiteral("Campo \"Nome\" é obrigatório.")});
    EXPECT_TRUE(p->ExecutaAntesGravarPlanilha({}, true));
    EXPECT_EQ(prompter.mensagens.size(), 1);
}

// The save writes name, e-mail (lower case) and birth date, and keeps every
// other column as stored, even one changed after the panel loaded.
TEST_F(BlocoPlanilhaPadraoTest, GravaNomeEmailNascimentoNaLinhaDoCliente)
{
    auto p = painel();
    // The row changes after the panel has loaded. This proves the save rewrites only its own
    // columns and does not write back stale values.
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.CRMPlanilha SET crm_Obs = 'mudou depois' WHERE id_Planilha = %1")
                      .arg(idLead));
    p->edtNome->setText(QStringLiteral(" Ana Souza Lima "));
    p->edtEmail->setText(QStringLiteral("ANA.LIMA@EXEMPLO.COM.BR"));
    p->edtNascimento->setText(QStringLiteral("02/03/1985"));
    // ExecutaAntesGravarPlanilha validates and must accept; ExecutaAposGravarPlanilha does the
    // writing checked below.
    ASSERT_TRUE(p->ExecutaAntesGravarPlanilha({}, false));
    p->ExecutaAposGravarPlanilha({}, false);

    EXPECT_EQ(coluna(QStringLiteral("crm_Nome")), QStringLiteral("Ana Souza Lima"));
    EXPECT_EQ(coluna(QStringLiteral("crm_Email")), QStringLiteral("ana.lima@exemplo.com.br"));
    EXPECT_EQ(coluna(QStringLiteral("DATE_FORMAT(crm_DataNascimento, '%d/%m/%Y %H:%i')")),
              QStringLiteral("02/03/1985 00:00"));
    EXPECT_EQ(coluna(QStringLiteral("crm_Codigo")), QStringLiteral("C-77"));
    EXPECT_EQ(coluna(QStringLiteral("crm_Obs")), QStringLiteral("mudou depois"));
    EXPECT_EQ(coluna(QStringLiteral("crm_Info0")), QStringLiteral("info zero"));
    // crm_Valor1 is compared in hundredths, 12.5 × 100 = 1250, so no decimal string formatting is
    // involved.
    EXPECT_EQ(coluna(QStringLiteral("CAST(crm_Valor1 * 100 AS SIGNED)")), QStringLiteral("1250"));

    // A cleared birth date is cleared; an impossible one (only when the
    // post-call time ran out) keeps the stored date.
    p->edtNascimento->setText(QStringLiteral("31/02/1985"));
    // 31/02/1985 cannot be a date. With the time run out the save still proceeds, and it keeps the
    // stored 02/03/1985.
    p->ExecutaAposGravarPlanilha({}, true);
    EXPECT_EQ(coluna(QStringLiteral("DATE_FORMAT(crm_DataNascimento, '%d/%m/%Y')")), QStringLiteral("02/03/1985"));
    p->edtNascimento->setText(QString());
    p->ExecutaAposGravarPlanilha({}, true);
    // A cleared birth date is stored as NULL, which IFNULL turns into 'vazio'.
    EXPECT_EQ(coluna(QStringLiteral("IFNULL(crm_DataNascimento, 'vazio')")), QStringLiteral("vazio"));
}

TEST_F(BlocoPlanilhaPadraoTest, BotaoURLAbreSoEnderecoWeb)
{
    auto p = painel();
    TNavegadorTeste navegador;
    TPrompterTeste prompter;
    // The stored https address is opened once, and no message is shown.
    p->btnAbrirURL->click();
    EXPECT_EQ(navegador.abertas, QStringList{QStringLiteral("https://cliente.exemplo.com.br/77")});
    EXPECT_TRUE(prompter.mensagens.isEmpty());

    // A file address is not opened: the recorded count stays at 1, and one message with the URL
    // caption is shown instead.
    p->edtURL->setText(QStringLiteral("file:///etc/passwd"));
    p->btnAbrirURL->click();
    EXPECT_EQ(navegador.abertas.size(), 1);
    ASSERT_EQ(prompter.mensagens.size(), 1);
    EXPECT_EQ(prompter.mensagens[0].titulo, TDadosClientePlanilha::CaptionURL);
}

// The campaign's active blocks, in order, each of its class, loaded and
// read-only as asked; a block of an unknown class stops the loading there.
// Everything is written inside a transaction that is rolled back, so other
// tests never see these blocks.
TEST_F(BlocoPlanilhaPadraoTest, CarregaBlocosAtivosEmOrdemAteClasseDesconhecida)
{
    TDaoFormulario formulario(dm.get());
    // Finds the standard block's form by its class name, and exactly one must exist. Its id is
    // used for every block inserted below.
    ASSERT_EQ(formulario.Selecionar({}, TFBlocoPlanilha_Padrao01::NomeClasse), 1);
    const qint64 padrao = formulario.id_Formulario;
    // Started before the inserts and rolled back after loading, so neither the blocks nor the form
    // with an unknown class outlive the test.
    dm->StartTransaction();
    // A unique prefix for the block titles and the class name, so this test's blocks stand apart
    // from any the campaign already has.
    const QString prefixo = unico(QStringLiteral("BLOCO"));
    const qint64 desconhecido = inserir(*dm, QStringLiteral("INSERT INTO <%DOM>.Formulario (for_ClassName, for_Desc)"
                                                            " VALUES ('%1', 'teste')")
                                                 .arg(prefixo + QStringLiteral("_Classe")));
    auto bloco = [&](qint64 formulario, const QString &titulo, int ordem, int ativo) {
        return inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.BlocoPlanilha (id_Formulario, blo_Desc, blo_Ordem,"
                                           " id_Ativo) VALUES (%1, '%2', %3, %4)")
                                .arg(formulario)
                                .arg(prefixo + titulo)
                                .arg(ordem)
                                .arg(ativo));
    };
    // Orders 1000 to 1040. The block titled inativo (id_Ativo 2) is not loaded. A (1010) comes
    // before B (1020) even though it was inserted later. Loading stops at the unknown class
    // (1030), so "depois" (1040) is never created.
    bloco(padrao, QStringLiteral(" inativo"), 1000, 2);
    const qint64 idB = bloco(padrao, QStringLiteral(" B"), 1020, 1);
    bloco(padrao, QStringLiteral(" A"), 1010, 1);
    bloco(desconhecido, QStringLiteral(" desconhecido"), 1030, 1);
    bloco(padrao, QStringLiteral(" depois"), 1040, 1);

    QWidget dono;
    QList<TFBlocoPlanilha *> criados;
    QString erro;
    try {
        // True asks for read-only blocks, parented to `dono`. Each created block is handed to the
        // callback, which only collects it.
        TCarregadorBlocosPlanilha::Carregar(dm.get(), idLead, true, &dono,
                                            [&](TFBlocoPlanilha *b) { criados << b; });
    } catch (const std::runtime_error &e) {
        erro = QString::fromUtf8(e.what());
    }
    dm->RollBack();

    EXPECT_TRUE(erro.contains(prefixo + QStringLiteral("_Classe"))) << erro.toStdString();
    QStringList titulos;
    for (TFBlocoPlanilha *b : criados) {
        EXPECT_EQ(b->parent(), &dono);
        // Blocks without the prefix are still checked for their parent, but not for the title
        // order.
        if (!b->getContexto().Titulo.startsWith(prefixo))
            continue; // the campaign's own blocks, if it has any
        titulos << b->getContexto().Titulo.mid(prefixo.size());
        EXPECT_TRUE(b->isSomenteLeitura());
        EXPECT_EQ(b->getContexto().idPlanilha, idLead);
        EXPECT_EQ(b->getContexto().idFormulario, padrao);
        auto *p = qobject_cast<TFBlocoPlanilha_Padrao01 *>(b);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->edtNome->text(), QStringLiteral("Ana Souza"));
        EXPECT_FALSE(p->edtNome->isEnabled());
        // The block's title label shows the read-only suffix.
        EXPECT_TRUE(p->findChild<QLabel *>(QStringLiteral("lblTituloBloco"))->text().endsWith(" - Somente Leitura"));
    }
    EXPECT_EQ(titulos, (QStringList{QStringLiteral(" A"), QStringLiteral(" B")}));
    // B is found again by its idBloco, which confirms it was loaded from the row inserted for it.
    const auto b = std::find_if(criados.begin(), criados.end(),
                                [&](TFBlocoPlanilha *x) { return x->getContexto().idBloco == idB; });
    EXPECT_NE(b, criados.end());
}

} // namespace

#include "BlocoPlanilhaPadraoTest.moc"
