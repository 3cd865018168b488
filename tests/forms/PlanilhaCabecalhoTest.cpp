/*
 * Tests the lead worksheet's header frame (TFPlanilhaCabecalho). A lead is made through the
 * TTesteCabecalho fixture, possibly tabulated, and the frame is then built from a context for it.
 * Widgets are reached by object name. One test shows a scheduled lead opened from the search; the
 * other drives the category, tabulation and schedule boxes and checks what the frame reports.
 */
#include "support/CabecalhoPlanilhaTeste.h"

#include "data/tabulation/DaoCategoria.h"
#include "frames/PlanilhaCabecalho.h"

#include "support/ImpressaoQt.h"
#include "support/PrompterTeste.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

class PlanilhaCabecalhoTest : public TTesteCabecalho
{
protected:
    // Looks a child up by object name. A missing name is reported through EXPECT_NE, and the
    // pointer is returned as found.
    template <typename T>
    T *filho(TFPlanilhaCabecalho &f, const char *nome)
    {
        T *w = f.findChild<T *>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }

    TPrompterTeste prompter;
};

TEST_F(PlanilhaCabecalhoTest, LeadAgendadoAbertoDaPesquisa)
{
    const qint64 id = lead();
    const QDateTime agenda = emDias(2);
    // The tabulation, group schedule, date and hot temperature set here are what the boxes, labels
    // and radio buttons must show.
    tabular(id, tabRetornar, TRegTipoAgenda::taAgendaGrupo, agenda, TRegTemperaturaLead::tplQuente);
    // These flags make the lot line visible in the header.
    conf.VerLotePlanilha = true;
    conf.VerSkillPlanilha = true;
    TFPlanilhaCabecalho f(contexto(id, TOrigemExibicaoPlan::oepPesquisa));
    f.show();

    // The combos show the descriptions held by the worksheet's DAO.
    EXPECT_EQ(filho<QComboBox>(f, "cbxCategoria")->currentText(), f.getLogica().getDaoPlanilha().cat_Desc);
    EXPECT_EQ(filho<QComboBox>(f, "cbxTabulacao")->currentText(), f.getLogica().getDaoPlanilha().TAB_DESC_GERAL);
    EXPECT_EQ(filho<QComboBox>(f, "cbxTipoAgenda")->currentText(), QStringLiteral("AGENDA GRUPO"));
    EXPECT_EQ(filho<QLineEdit>(f, "edtData")->text(), agenda.date().toString("dd/MM/yyyy"));
    EXPECT_EQ(filho<QLineEdit>(f, "edtHora")->text(), agenda.time().toString("hh:mm"));
    EXPECT_EQ(filho<QLabel>(f, "lblAlerta")->text(), QStringLiteral("Tabulação preenchida corretamente."));

    QLabel *agendaLinha = filho<QLabel>(f, "lblAgenda");
    // The schedule line starts with the formatted lead number and the schedule kind.
    EXPECT_TRUE(agendaLinha->text().startsWith(QStringLiteral("Nr. Lead: ") + TApresentacaoCabecalho::NumeroLead(id)
                                               + " - AGENDA GRUPO - "));
    EXPECT_TRUE(filho<QLabel>(f, "lblLote")->text().startsWith(QStringLiteral("Lote: SKILL_")));
    EXPECT_TRUE(filho<QLabel>(f, "lblLote")->isVisible());
    EXPECT_FALSE(filho<QLabel>(f, "lblRegrava")->isVisible());
    EXPECT_TRUE(filho<QRadioButton>(f, "rbQuente")->isChecked());
    // The chosen temperature is shown in bold, and the others are not.
    EXPECT_TRUE(filho<QRadioButton>(f, "rbQuente")->font().bold());
    EXPECT_FALSE(filho<QRadioButton>(f, "rbFrio")->font().bold());

    // Double-clicking the schedule line copies the plain lead id to the clipboard.
    QTest::mouseDClick(agendaLinha, Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), QString::number(id));
}

TEST_F(PlanilhaCabecalhoTest, EscolhasNasCaixasSeguemAsRegras)
{
    TFPlanilhaCabecalho f(contexto(lead()));
    QSignalSpy alterada(&f, &TFPlanilhaCabecalho::TabulacaoAlterada);
    QComboBox *categoria = filho<QComboBox>(f, "cbxCategoria");
    QComboBox *tabulacao = filho<QComboBox>(f, "cbxTabulacao");
    QComboBox *tipo = filho<QComboBox>(f, "cbxTipoAgenda");
    // No tabulation is listed until a category is chosen.
    EXPECT_EQ(tabulacao->count(), 0);

    // A category with one tabulation: chosen, with the kind it imposes locked.
    ASSERT_TRUE(f.getLogica().getDaoCategoria().Locate("id_Categoria", catUnica));
    // The combo index equals the category's record number in the DAO.
    categoria->setCurrentIndex(f.getLogica().getDaoCategoria().getDataSet()->getRecNo());
    // A category with one tabulation gets it chosen at once, and the schedule kind it imposes is
    // locked.
    EXPECT_EQ(f.getDadosTabulacao().idTabulacao, tabUnica);
    EXPECT_EQ(tabulacao->count(), 1);
    EXPECT_EQ(tabulacao->currentIndex(), 0);
    EXPECT_EQ(tipo->currentText(), QStringLiteral("AGENDA GRUPO"));
    EXPECT_FALSE(tipo->isEnabled());
    EXPECT_GE(alterada.count(), 1);

    QLineEdit *data = filho<QLineEdit>(f, "edtData");
    QLineEdit *hora = filho<QLineEdit>(f, "edtHora");
    const QDateTime agenda = emDias(1);
    // Digits are typed from position 0 into the date and hour boxes, and the frame must report the
    // same date and time.
    for (const auto &[caixa, texto] : {std::pair{data, agenda.date().toString("ddMMyyyy")},
                                       std::pair{hora, agenda.time().toString("hhmm")}}) {
        caixa->setCursorPosition(0);
        QTest::keyClicks(caixa, texto);
    }
    EXPECT_EQ(f.getDadosTabulacao().DataHoraAgenda, agenda);
    EXPECT_EQ(filho<QLabel>(f, "lblAlerta")->text(), QStringLiteral("Tabulação preenchida corretamente."));

    // Clearing removes the category, empties the tabulations and leaves only the separators in the
    // date box.
    f.LimparTabulacao();
    EXPECT_EQ(categoria->currentIndex(), -1);
    EXPECT_EQ(tabulacao->count(), 0);
    EXPECT_EQ(data->text(), QStringLiteral("//"));

    f.setSomenteLeitura(true);
    EXPECT_FALSE(categoria->isEnabled());
    EXPECT_FALSE(filho<QToolButton>(f, "btnCalendario")->isEnabled());
}

} // namespace
