// The predictive settings of a group as stored for the dialer, and the page's
// fields written through them.
#include "support/ConfPreditivoTeste.h"

#include "app/ConfiguracaoDiscador.h"
#include "data/dialer/DaoConfGrupoUsuarioPreditivo.h"

namespace {

using ConfGrupoPreditivoTest = TTesteConfPreditivo;

// Every column the defaults write, as the database returns it.
const QList<QPair<const char *, const char *>> Padroes = {
    {"pred_Estoque_MinMax_Manual", "N"}, {"pred_Multi_EstoqueMin", "2.5"}, {"pred_Multi_EstoqueMax", "7.5"},
    {"pred_Agressividade_Livre", "3"},   {"pred_Agressividade_PosCham", "2"}, {"pred_Min_VerificarAGI", "5"},
    {"pred_PosCham_Discar", "S"},        {"pred_PosCham_Seg_MinimoDiscar", "10"}, {"pred_Intervalo_TipoAgenda", "3"},
    {"pred_TimeOut", "90"},              {"pred_Discar_Horizontal", "S"},      {"pred_Priorizar_AgendaProxima", "N"},
    {"pred_Priorizar_ImportacaoRecente", "N"}};

// With no row for the group, Selecionar finds nothing and RestaurarConfDefault must insert one;
// once a changed row exists, restoring must overwrite only the columns in Padroes and keep the
// stock limits and operator count.
TEST_F(ConfGrupoPreditivoTest, DefaultsAreWrittenForAGroupWithoutSettingsAndKeepStockAndOperatorCount)
{
    TDaoConfGrupoUsuarioPreditivo conf(dm.get());
    EXPECT_EQ(conf.Selecionar(idGrupo), 0);
    conf.RestaurarConfDefault(idGrupo);
    for (const auto &[nome, esperado] : Padroes)
        EXPECT_EQ(coluna(QString::fromLatin1(nome)), QString::fromLatin1(esperado)) << nome;
    // Padroes has no stock limit columns, so a freshly inserted row leaves pred_Estoque_Min NULL,
    // which coluna reports as the text "NULL".
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Min")), QStringLiteral("NULL"));

    // Changed settings, stock limits and operator count; restoring resets
    // only the settings.
    executar(*dm, QStringLiteral("UPDATE <%DOM>.ConfGrupoUsuarioPreditivo SET pred_Estoque_MinMax_Manual = 'S',"
                                 " pred_Multi_EstoqueMin = 9, pred_Agressividade_Livre = 4.5, pred_TimeOut = 300,"
                                 " pred_Discar_Horizontal = 'N', pred_Estoque_Min = 12, pred_Estoque_Max = 40,"
                                 " pred_UltimoQtdeOperLogado = 7 WHERE id_GrupoUsuario = %1")
                      .arg(idGrupo));
    // Loading the changed row first puts 4.5 and 'N' into the object, so the checks after the
    // restore show that restoring also refreshes the object's fields.
    ASSERT_EQ(conf.Selecionar(idGrupo), 1);
    conf.RestaurarConfDefault(idGrupo);
    for (const auto &[nome, esperado] : Padroes)
        EXPECT_EQ(coluna(QString::fromLatin1(nome)), QString::fromLatin1(esperado)) << nome;
    // The 12, 40 and 7 written by the UPDATE survive the restore because they are not among the
    // defaults.
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Min")), QStringLiteral("12"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Max")), QStringLiteral("40"));
    EXPECT_EQ(coluna(QStringLiteral("pred_UltimoQtdeOperLogado")), QStringLiteral("7"));
    // The object holding the group shows the restored row.
    EXPECT_DOUBLE_EQ(conf.pred_Agressividade_Livre, 3.0);
    EXPECT_TRUE(conf.pred_Discar_Horizontal);
    EXPECT_EQ(conf.pred_Estoque_Min, 12);
    // Both restores work on one row: the second one updates rather than inserting again.
    EXPECT_EQ(linhas(), 1);
}

// The post-call time and campaign hours are never written by this test, so they show what
// Selecionar reads beyond the predictive row's own columns.
TEST_F(ConfGrupoPreditivoTest, LoadsTheRowWithTheGroupsPostCallTimeAndCampaignHours)
{
    TDaoConfGrupoUsuarioPreditivo(dm.get()).RestaurarConfDefault(idGrupo);
    gravarColuna(QStringLiteral("pred_Multi_EstoqueMax"), QStringLiteral("8.25"));
    // gravarColuna takes the value as SQL text, so the character flag needs its own quotes, while
    // the number above goes in bare.
    gravarColuna(QStringLiteral("pred_Priorizar_ImportacaoRecente"), QStringLiteral("'S'"));
    TDaoConfGrupoUsuarioPreditivo conf(dm.get());
    ASSERT_EQ(conf.Selecionar(idGrupo), 1);
    EXPECT_EQ(conf.id_GrupoUsuario, idGrupo);
    EXPECT_DOUBLE_EQ(conf.pred_Multi_EstoqueMax, 8.25);
    EXPECT_TRUE(conf.pred_Priorizar_ImportacaoRecente);
    EXPECT_EQ(conf.cfg_SegTempo_PosChamada, 45);
    EXPECT_EQ(conf.camp_HrDisc_SegSex_Inicio, QTime(8, 0));
    EXPECT_EQ(conf.camp_HrDisc_SegSex_Fim, QTime(20, 30));
    // A day with no campaign hours loads as an invalid QTime rather than midnight.
    EXPECT_FALSE(conf.camp_HrDisc_Domingo_Inicio.isValid());
}

// pred_TimeOut is raised to 90 both when a stored value is read and when the object's value is
// saved.
TEST_F(ConfGrupoPreditivoTest, TimeOutIsNeverBelowNinetyLoadedOrStored)
{
    TDaoConfGrupoUsuarioPreditivo conf(dm.get());
    conf.RestaurarConfDefault(idGrupo);
    struct Caso
    {
        int guardado, esperadoAoLer;
    };
    // 30 is raised to 90; 90 is the boundary and stays; 91 shows that values above it pass
    // unchanged; 3600 shows that no upper cap applies in this range.
    for (const Caso c : {Caso{30, 90}, Caso{90, 90}, Caso{91, 91}, Caso{3600, 3600}}) {
        gravarColuna(QStringLiteral("pred_TimeOut"), QString::number(c.guardado));
        ASSERT_EQ(conf.Selecionar(idGrupo), 1);
        EXPECT_EQ(conf.pred_TimeOut, c.esperadoAoLer) << c.guardado;
    }
    // A low value is raised to 90 before it is stored, and Salvar still reports success.
    for (const Caso c : {Caso{45, 90}, Caso{0, 90}, Caso{120, 120}}) {
        conf.pred_TimeOut = c.guardado;
        EXPECT_TRUE(conf.Salvar(idGrupo));
        EXPECT_EQ(coluna(QStringLiteral("pred_TimeOut")), QString::number(c.esperadoAoLer)) << c.guardado;
    }
}

TEST_F(ConfGrupoPreditivoTest, SaveInsertsThenUpdatesTheOneRowAndLeavesStockLimits)
{
    TDaoConfGrupoUsuarioPreditivo primeiro(dm.get());
    primeiro.pred_Agressividade_PosCham = 1.5;
    primeiro.pred_Min_VerificarAGI = 30;
    // The group has no row yet, so this save inserts one.
    EXPECT_TRUE(primeiro.Salvar(idGrupo));
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(coluna(QStringLiteral("pred_Agressividade_PosCham")), QStringLiteral("1.5"));
    // setEstoqueMinMax writes the stock limits on its own, and the later saves below must leave
    // them in place.
    primeiro.setEstoqueMinMax(idGrupo, 5, 25);

    // A second supervisor's object, loaded before the first one saved
    // again: both saves land on the one row.
    TDaoConfGrupoUsuarioPreditivo segundo(dm.get());
    ASSERT_EQ(segundo.Selecionar(idGrupo), 1);
    primeiro.pred_PosCham_Discar = false;
    EXPECT_TRUE(primeiro.Salvar(idGrupo));
    segundo.pred_Intervalo_TipoAgenda = 12;
    EXPECT_TRUE(segundo.Salvar(idGrupo));
    EXPECT_EQ(linhas(), 1);
    EXPECT_EQ(coluna(QStringLiteral("pred_Intervalo_TipoAgenda")), QStringLiteral("12"));
    // The 30 saved by the first object is kept because the second object loaded the row after that
    // save.
    EXPECT_EQ(coluna(QStringLiteral("pred_Min_VerificarAGI")), QStringLiteral("30"));
    // Neither Salvar writes the stock limits, so the 5 and 25 set through setEstoqueMinMax remain.
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Min")), QStringLiteral("5"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Max")), QStringLiteral("25"));
    // Excluir reports failure here and the row is not removed.
    EXPECT_FALSE(primeiro.Excluir());
    EXPECT_EQ(linhas(), 1);
}

TEST_F(ConfGrupoPreditivoTest, PageFieldsStoreStockLimitsOnlyUnderManualControl)
{
    TDaoConfGrupoUsuarioPreditivo conf(dm.get());
    conf.RestaurarConfDefault(idGrupo);
    conf.setEstoqueMinMax(idGrupo, 4, 10);
    ASSERT_EQ(conf.Selecionar(idGrupo), 1);
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);

    // De formats decimals with the given locale and one decimal place, so 2.5 becomes "2,5" and 3
    // becomes "3,0", and it turns the 'S'/'N' flags into 1 or 0.
    TCamposConfDiscador campos = TCamposConfDiscador::De(conf, br);
    EXPECT_EQ(campos.MultiMin, QStringLiteral("2,5"));
    EXPECT_EQ(campos.AgressividadeLivre, QStringLiteral("3,0"));
    EXPECT_EQ(campos.DiscarHorizontal, 1);
    EXPECT_EQ(campos.EstoqueMin, 4);
    campos.EstoqueMin = 50;
    campos.EstoqueMax = 90;
    campos.AgressividadeLivre = QStringLiteral("0,3");
    campos.PriorizarAgendaProxima = 1;
    campos.TimeOut = 45;
    // EstoqueManual is still false, as loaded from the default 'N', so 50 and 90 are ignored and
    // the row keeps 4 and 10. "0,3" is parsed with the Brazilian locale and stored as 0.3, and a
    // TimeOut of 45 is stored as 90.
    campos.Gravar(conf, idGrupo, br);
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Min")), QStringLiteral("4"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Max")), QStringLiteral("10"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Agressividade_Livre")), QStringLiteral("0.3"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Priorizar_AgendaProxima")), QStringLiteral("S"));
    EXPECT_EQ(coluna(QStringLiteral("pred_TimeOut")), QStringLiteral("90"));

    // Once manual control is on, Gravar stores the flag together with the stock fields.
    campos.EstoqueManual = true;
    campos.Gravar(conf, idGrupo, br);
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_MinMax_Manual")), QStringLiteral("S"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Min")), QStringLiteral("50"));
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Max")), QStringLiteral("90"));

    // A decimal field that is not a number stores nothing at all.
    campos.EstoqueMin = 1;
    campos.MultiMax = QStringLiteral("abc");
    // The conversion fails before anything is written, so the column and the object's field both
    // keep 50 rather than taking the new 1.
    EXPECT_THROW(campos.Gravar(conf, idGrupo, br), EConversaoNumero);
    EXPECT_EQ(coluna(QStringLiteral("pred_Estoque_Min")), QStringLiteral("50"));
    EXPECT_EQ(conf.pred_Estoque_Min, 50);
}

} // namespace
