// The operator's summary frame, offscreen over the test database: its two
// category panels, the three choices of the last tabulations with the rows
// each shows, and the grid of the operator's own individual callbacks.
#include "support/PlanilhaTeste.h"

#include "frames/AgendasIndividuais.h"
#include "frames/PainelCategoria.h"
#include "frames/SumarioOperacional.h"
#include "frames/UltimasTabulacoes.h"
#include "support/ImpressaoQt.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Fixture over TTesteLeads, whose dm, idOperador and lead helpers build the rows each test reads;
// its two helpers read a grid as a user sees it, so expectations are stated by column title
// instead of model position.
class SumarioOperacionalTest : public TTesteLeads
{
protected:
    // The titles the grid shows, left to right.
    static QStringList titulos(QTableView *grade)
    {
        QStringList r;
        QHeaderView *cabecalho = grade->horizontalHeader();
        // Walks the sections in visual order and maps each to its logical index, so a moved column
        // is reported where it is displayed; hidden sections are skipped, so only the shown layout
        // is compared.
        for (int visual = 0; visual < cabecalho->count(); ++visual) {
            const int logica = cabecalho->logicalIndex(visual);
            if (!cabecalho->isSectionHidden(logica))
                r << grade->model()->headerData(logica, Qt::Horizontal).toString();
        }
        return r;
    }

    // The text of one shown column (by title) in each row.
    static QStringList coluna(QTableView *grade, const QString &titulo)
    {
        QAbstractItemModel *modelo = grade->model();
        int logica = -1;
        // Only shown columns count, and the last shown one with a matching title wins; a title
        // that matches nothing leaves logica at -1.
        for (int c = 0; c < modelo->columnCount(); ++c)
            if (!grade->isColumnHidden(c) && modelo->headerData(c, Qt::Horizontal).toString() == titulo)
                logica = c;
        QStringList r;
        // With logica at -1 the loop never runs and an empty list comes back, so an expectation on
        // a missing column fails on the list instead of reading an invalid index.
        for (int linha = 0; logica >= 0 && linha < modelo->rowCount(); ++linha)
            r << modelo->index(linha, logica).data().toString();
        return r;
    }

};

TEST_F(SumarioOperacionalTest, TheLastTabulationsShowEachChoicesRowsInTheirColumns)
{
    // A uniquely described category and its tabulation VD; the third choice later lists only the
    // leads tabulated with venda.
    const qint64 cat = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Categoria (cat_Desc, id_TipoCategoria)"
                                                   " VALUES ('%1', 11)")
                                        .arg(unico(QStringLiteral("VENDA"))));
    const int venda = int(inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Tabulacao (id_Categoria, tab_Sigla, tab_Desc)"
                                                      " VALUES (%1, 'VD', 'VENDEU')")
                                           .arg(cat)));
    const QString nome = unico(QStringLiteral("Cliente Recente"));
    // Only recente carries a known name; the other two leads are told apart by their numbers in
    // the Nr. Lead column.
    const qint64 recente = lead(nome), haUmaHora = lead(), vendido = lead();
    // recente is tabulated with tabulation 2 and a group callback a day ahead, which the grid
    // later shows as AGENDA GRUPO.
    novaTabulacao(recente, idOperador, 2, TRegTipoAgenda::taAgendaGrupo, emHoras(24));
    novaTabulacao(vendido, idOperador, venda, TRegTipoAgenda::taFinalizado);
    // Moving haUmaHora 60 minutes and vendido 300 minutes back keeps both out of the 30-minute
    // choice; the 3-hour choice reaches haUmaHora, while vendido stays beyond it.
    lancadoHa(haUmaHora, 60);
    lancadoHa(vendido, 5 * 60);

    // Shown at a fixed size so the frame lays out its panels before the grids and titles are read.
    TFSumarioOperacional sumario(idOperador, 1, dm.get());
    sumario.resize(1000, 600);
    sumario.show();
    EXPECT_EQ(sumario.getPainelUltimasTabulacoes()->getTitulo()->text(), QStringLiteral("Últimas Tabulações"));
    TFUltimasTabulacoes *ultimas = sumario.getUltimasTabulacoes();
    const QList<QRadioButton *> opcoes{ultimas->findChild<QRadioButton *>(QStringLiteral("rbOpcao0")),
                                       ultimas->findChild<QRadioButton *>(QStringLiteral("rbOpcao1")),
                                       ultimas->findChild<QRadioButton *>(QStringLiteral("rbOpcao2"))};
    // The choices are found by object name; the ASSERT stops the test before any null button is
    // dereferenced.
    ASSERT_TRUE(opcoes[0] && opcoes[1] && opcoes[2]);
    EXPECT_EQ(opcoes[0]->text(), QStringLiteral("Exibir as tabulações dos últimos 30 min."));
    EXPECT_EQ(opcoes[1]->text(), QStringLiteral("Exibir as tabulações das últimas 3 horas"));
    EXPECT_EQ(opcoes[2]->text(), QStringLiteral("Exibir tabulações de sucesso - hoje"));
    // The first choice is the one selected when the frame opens, so the rows checked below are
    // those of the last 30 minutes.
    EXPECT_TRUE(opcoes[0]->isChecked());

    QTableView *grade = ultimas->getGrade();
    EXPECT_EQ(titulos(grade), (QStringList{QStringLiteral("Data/Hora"), QStringLiteral("Nr. Lead"),
                                           QStringLiteral("Tipo Agenda"), QStringLiteral("Tabulação"),
                                           QStringLiteral("Nome")}));
    // Both rows of the 30-minute window belong to recente: the TPC row with its group callback
    // first, then a NT row shown as NOVOS, in the order the next columns assert.
    EXPECT_EQ(coluna(grade, QStringLiteral("Nr. Lead")), (QStringList{QString::number(recente), QString::number(recente)}));
    EXPECT_EQ(coluna(grade, QStringLiteral("Tabulação")),
              (QStringList{QStringLiteral("TPC - TEMPO PÓS-CHAMADA EXCEDIDO"), QStringLiteral("NT - NÃO TABULADO")}));
    EXPECT_EQ(coluna(grade, QStringLiteral("Tipo Agenda")),
              (QStringList{QStringLiteral("AGENDA GRUPO"), QStringLiteral("NOVOS")}));
    EXPECT_EQ(coluna(grade, QStringLiteral("Nome")), (QStringList{nome, nome}));

    // Clicking a choice re-runs the query at once: the 3-hour window adds haUmaHora's single row
    // after recente's two.
    opcoes[1]->click();
    EXPECT_EQ(coluna(grade, QStringLiteral("Nr. Lead")),
              (QStringList{QString::number(recente), QString::number(recente), QString::number(haUmaHora)}));
    // The success choice ignores the time windows above and keeps only vendido's VD row, although
    // it was placed 300 minutes back.
    opcoes[2]->click();
    EXPECT_EQ(coluna(grade, QStringLiteral("Nr. Lead")), QStringList{QString::number(vendido)});
    EXPECT_EQ(coluna(grade, QStringLiteral("Tabulação")), QStringList{QStringLiteral("VD - VENDEU")});
    EXPECT_EQ(titulos(grade).size(), 5) << "the columns stay laid out after each new query";

    // A worksheet closed: the chosen option is read again.
    const qint64 outraVenda = lead();
    // outraVenda is tabulated after the frame was built, so it can only appear through the
    // refresh.
    novaTabulacao(outraVenda, idOperador, venda, TRegTipoAgenda::taFinalizado);
    // The refresh keeps the selected choice and re-reads it, listing the newer sale before
    // vendido.
    sumario.AtualizarUltimasTabulacoes();
    EXPECT_TRUE(opcoes[2]->isChecked());
    EXPECT_EQ(coluna(grade, QStringLiteral("Nr. Lead")),
              (QStringList{QString::number(outraVenda), QString::number(vendido)}));
}

TEST_F(SumarioOperacionalTest, TheCallbacksPanelListsTheOperatorsOwnIndividualCallbacks)
{
    using T = TRegTipoAgenda;
    // A second user, so a callback of the same kind owned by someone else can be shown to be left
    // out.
    const int outro = novoUsuario(*dm, unico(QStringLiteral("Outro")));
    const QString nome = unico(QStringLiteral("Cliente Retorno"));
    // Three leads separate the filters: meu passes both, grupo fails on the individual kind,
    // deOutro fails on the owner.
    const qint64 meu = lead(nome), grupo = lead(), deOutro = lead();
    // Kept so the date column can be checked against the moment the callback was set for.
    const QDateTime quando = emHoras(26);
    novaTabulacao(meu, idOperador, 2, T::taAgendaIndividual, quando);
    novaTabulacao(grupo, idOperador, 2, T::taAgendaGrupo, emHoras(2));
    novaTabulacao(deOutro, outro, 2, T::taAgendaIndividual, emHoras(2));

    TFSumarioOperacional sumario(idOperador, 1, dm.get());
    sumario.resize(1000, 600);
    sumario.show();
    TFPainelCategoria *painel = sumario.getPainelAgendasIndividuais();
    EXPECT_EQ(painel->getTitulo()->text(), QStringLiteral("Agendas Individuais"));
    QTableView *grade = sumario.getAgendasIndividuais()->getGrade();
    // Sorted by the callback's date, the soonest first.
    const QString agendouPara = QStringLiteral("↓ Agendou Para");
    // The arrow in the first title marks the sort column; the full title, arrow included, is what
    // coluna must be given.
    EXPECT_EQ(titulos(grade), (QStringList{agendouPara, QStringLiteral("Nr. Lead"),
                                           QStringLiteral("Nome do Cliente"), QStringLiteral("Tabulado Como"),
                                           QStringLiteral("Lote")}));
    EXPECT_EQ(coluna(grade, QStringLiteral("Nr. Lead")), QStringList{QString::number(meu)});
    EXPECT_EQ(coluna(grade, QStringLiteral("Nome do Cliente")), QStringList{nome});
    EXPECT_EQ(coluna(grade, QStringLiteral("Tabulado Como")), QStringList{QStringLiteral("TPC - TEMPO PÓS-CHAMADA EXCEDIDO")});
    ASSERT_EQ(coluna(grade, agendouPara).size(), 1);
    // Only the dd/MM/yyyy part is matched, so the check does not depend on how the cell formats
    // the time; the streamed text shows the cell when it fails.
    EXPECT_TRUE(coluna(grade, agendouPara).first().contains(quando.toString(QStringLiteral("dd/MM/yyyy"))))
        << coluna(grade, agendouPara).first().toStdString();

    // A worksheet closed with a new callback of the operator: it shows.
    const qint64 novo = lead();
    // Three hours ahead is sooner than meu's 26, so with the soonest-first order novo must come
    // first.
    novaTabulacao(novo, idOperador, 2, T::taAgendaIndividual, emHoras(3));
    // The same refresh used for the last tabulations also reloads this grid.
    sumario.AtualizarUltimasTabulacoes();
    EXPECT_EQ(coluna(grade, QStringLiteral("Nr. Lead")), (QStringList{QString::number(novo), QString::number(meu)}));

    // The callbacks close and open; the last tabulations always re-open.
    painel->getTitulo()->click();
    // Closing hides the grid as well as clearing isAberto; the second click shows it again.
    EXPECT_FALSE(painel->isAberto());
    EXPECT_FALSE(grade->isVisible());
    painel->getTitulo()->click();
    EXPECT_TRUE(grade->isVisible());
    TFPainelCategoria *ultimas = sumario.getPainelUltimasTabulacoes();
    // Clicking the last tabulations title is expected to leave that panel open with its frame
    // visible.
    ultimas->getTitulo()->click();
    EXPECT_TRUE(ultimas->isAberto());
    EXPECT_TRUE(sumario.getUltimasTabulacoes()->isVisible());
}

} // namespace
