// Lots and imported files: creating and selecting lots, the file record with
// its stored file, and the file's release, discontinue and delete with their
// effects on the file's leads.
#include "support/ImportacaoTeste.h"

#include "data/import/DaoLote.h"
#include "data/import/DaoResumoLote.h"

#include <QRandomGenerator>

namespace {

// Adds helpers over the import-test base, whose connection, lot, skill and operator the tests use.
class LoteArquivoTest : public TTesteImportacao
{
protected:
    // The refusal raised by `operacao`, empty when it went through.
    template <typename F>
    QString falha(F operacao)
    {
        // Only EErroBanco is caught; any other exception still ends the test.
        try {
            operacao();
        } catch (const EErroBanco &e) {
            return e.mensagem();
        }
        return {};
    }

    // A NULL column gives an invalid QDateTime, and the tests use that to tell whether the file
    // was ever released.
    QDateTime dataLiberacao(qint64 idArquivo)
    {
        return valor(*dm, QStringLiteral("SELECT arq_DataLiberacao FROM <%CAMP>.Arquivo WHERE id_Arquivo = %1")
                              .arg(idArquivo))
            .toDateTime();
    }

    // The ids a lot selection lists, of this test's skill.
    QList<qint64> lotes(bool naoVencidos, int dias, TRegAtivo ativo)
    {
        // Selecionar takes the not-expired flag, a number of days, the skill and the active state.
        TDaoLote dao(dm.get());
        dao.Selecionar(naoVencidos, dias, int(idSkill()), ativo);
        QList<qint64> ids;
        for (dao.First(); !dao.isEOF(); dao.Next())
            ids << dao.id_Lote;
        // Sorting makes the comparison independent of the order the query returns.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // A lot of this test's skill whose validity is given as SQL expressions.
    qint64 loteValido(const QString &inicio, const QString &fim, int ativo = 1)
    {
        // inicio and fim are inserted as raw SQL, so callers pass expressions such as NOW() -
        // INTERVAL 1 DAY; ativo 2 stores an inactive lot.
        return inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Lote (id_Skill, lot_Data, lot_Desc, lot_Inicio, lot_Fim,"
                                           " id_Ativo) VALUES (%1, SYSDATE(), 'JANELA', %2, %3, %4)")
                                .arg(idSkill())
                                .arg(inicio, fim)
                                .arg(ativo));
    }
};

} // namespace

TEST_F(LoteArquivoTest, NewLotKeepsItsValidityToTheSecondAndAnswersMinusOneWhenNotSaved)
{
    // The window runs from midnight today to 23:59:59 twenty-nine days on, so reading it back
    // checks that seconds are stored.
    const QDateTime inicio(QDate::currentDate(), QTime(0, 0, 0));
    const QDateTime fim(QDate::currentDate().addDays(29), QTime(23, 59, 59));
    TDaoLote dao(dm.get());
    const qint64 id = dao.CriarNovoLote(QStringLiteral("lote de março"), int(idSkill()), inicio, fim, true, false,
                                        QStringLiteral("WS-1"), 3);
    ASSERT_GT(id, 0);

    ASSERT_EQ(dao.Selecionar(id), 1);
    // The description is stored upper-cased, accented letters included.
    EXPECT_EQ(dao.lot_Desc, QStringLiteral("LOTE DE MARÇO"));
    EXPECT_EQ(dao.lot_Inicio, inicio);
    EXPECT_EQ(dao.lot_Fim, fim);
    EXPECT_EQ(dao.id_Ativo, TRegAtivo::atAtivo);
    EXPECT_TRUE(dao.lot_Producao);
    EXPECT_FALSE(dao.lot_ConsultaListaRestritiva);
    // The false passed for lot_ConsultaListaRestritiva shows as "NÃO" in the computed CLREST_CALC
    // column.
    EXPECT_EQ(dao.CLREST_CALC, QStringLiteral("NÃO"));
    EXPECT_EQ(dao.lot_WSRef, QStringLiteral("WS-1"));
    EXPECT_EQ(dao.lot_Prioridade, 3);
    EXPECT_EQ(dao.STATUS_GERAL, QStringLiteral("ATIVO"));
    // The general description is the lot's date in dd/MM/yyyy, then " - ", then the upper-cased
    // description.
    EXPECT_EQ(dao.LOTE_DESC_GERAL,
              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - LOTE DE MARÇO"));

    // A skill that does not exist: nothing saved.
    EXPECT_EQ(dao.CriarNovoLote(QStringLiteral("SEM SKILL"), 0, inicio, fim, true, true, {}, 0), -1);
    // Skill 0 makes CriarNovoLote return -1, and no transaction is left open on the connection.
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
}

TEST_F(LoteArquivoTest, LotSelectionsByValidityCountDaysFromToday)
{
    // One lot per boundary of the day window; the lot's own id is kept only where an expectation
    // names it.
    const qint64 valido = loteValido(QStringLiteral("NOW() - INTERVAL 1 DAY"), QStringLiteral("NOW() + INTERVAL 1 DAY"));
    // This lot ends exactly 30 days before today's midnight, so it is still inside a 30-day
    // window.
    const qint64 venceuHoje30 = loteValido(QStringLiteral("CURDATE() - INTERVAL 60 DAY"),
                                           QStringLiteral("CURDATE() - INTERVAL 30 DAY"));
    // This lot ends one second before that boundary, so no selection lists it.
    loteValido(QStringLiteral("CURDATE() - INTERVAL 60 DAY"),
               QStringLiteral("CURDATE() - INTERVAL 30 DAY - INTERVAL 1 SECOND")); // a day too old
    const qint64 venceu5 = loteValido(QStringLiteral("CURDATE() - INTERVAL 60 DAY"),
                                      QStringLiteral("NOW() - INTERVAL 5 DAY"));
    loteValido(QStringLiteral("NOW() + INTERVAL 1 DAY"), QStringLiteral("NOW() + INTERVAL 9 DAY")); // not yet
    // Same window as valido, but inactive, so only an atInativo selection lists it.
    const qint64 inativo = loteValido(QStringLiteral("NOW() - INTERVAL 1 DAY"), QStringLiteral("NOW() + INTERVAL 1 DAY"), 2);

    // Not expired with 30 days gives the lots valid now (the base fixture's lot and valido) plus
    // those that ended within the last 30 days.
    EXPECT_EQ(lotes(true, 30, TRegAtivo::atAtivo), (QList<qint64>{idLote, valido, venceuHoje30, venceu5}));
    // -1 days drops every expired lot, and the not-yet-started lot appears in no selection.
    EXPECT_EQ(lotes(true, -1, TRegAtivo::atAtivo), (QList<qint64>{idLote, valido}));
    // Without the not-expired flag, only the lots expired within the window are listed.
    EXPECT_EQ(lotes(false, 30, TRegAtivo::atAtivo), (QList<qint64>{venceuHoje30, venceu5}));
    // A 10-day window keeps the lot that ended 5 days ago and drops the one that ended 30 days
    // ago.
    EXPECT_EQ(lotes(false, 10, TRegAtivo::atAtivo), (QList<qint64>{venceu5}));
    EXPECT_EQ(lotes(true, -1, TRegAtivo::atInativo), (QList<qint64>{inativo}));

    TDaoLote dao(dm.get());
    ASSERT_EQ(dao.Selecionar(venceu5), 1);
    // The computed status tells an expired lot from an inactive one.
    EXPECT_EQ(dao.STATUS_GERAL, QStringLiteral("VENCIDO"));
    ASSERT_EQ(dao.Selecionar(inativo), 1);
    EXPECT_EQ(dao.STATUS_GERAL, QStringLiteral("INATIVO"));
}

TEST_F(LoteArquivoTest, LotHoldingLeadsIsNotDeleted)
{
    // Puts a lead in the base fixture's lot, so deleting that lot must be refused.
    lead();
    TDaoLote dao(dm.get());
    ASSERT_EQ(dao.Selecionar(qint64(idLote)), 1);
    // The refusal comes as an EErroBanco carrying TDaoLote::MsgLoteEmUso, and the lot row stays.
    EXPECT_EQ(falha([&] { dao.Excluir(); }), TDaoLote::MsgLoteEmUso);
    EXPECT_TRUE(existe(QStringLiteral("Lote"), QStringLiteral("id_Lote"), idLote));

    // A lot without leads is deleted without an error.
    const qint64 vazio = loteValido(QStringLiteral("NOW()"), QStringLiteral("NOW() + INTERVAL 1 DAY"));
    ASSERT_EQ(dao.Selecionar(vazio), 1);
    EXPECT_EQ(falha([&] { dao.Excluir(); }), QString());
    EXPECT_FALSE(existe(QStringLiteral("Lote"), QStringLiteral("id_Lote"), vazio));
}

TEST_F(LoteArquivoTest, FileRecordKeepsTheNameWithoutFolderAndItsBytesExactly)
{
    const qint64 layout = novoLayout();
    TDaoArquivo dao(dm.get());
    // The path has Windows separators and a non-ASCII folder; only the last segment is kept as the
    // name.
    const qint64 id = dao.CriarNovoArquivo(QStringLiteral("C:\\Leads\\março\\clientes.csv"), int(layout),
                                           TRegTipoArquivoLayout::talCSV, idLote, true, QLatin1Char('\t'), false,
                                           true, false, true, false, 45, 101);
    ASSERT_GT(id, 0);
    ASSERT_EQ(dao.Selecionar(id, 0), 1);
    EXPECT_EQ(dao.arq_Nome, QStringLiteral("clientes.csv"));
    EXPECT_EQ(dao.id_StatusImportacao, TRegStatusImportacao::siNaoLiberado);
    EXPECT_EQ(dao.sta_Desc, QStringLiteral("NÃO LIBERADO"));
    EXPECT_EQ(dao.tpa_Desc, QStringLiteral("CSV"));
    EXPECT_EQ(dao.arq_SeparadorCSV, QStringLiteral("\t"));
    EXPECT_TRUE(dao.arq_Complemento);
    EXPECT_FALSE(dao.arq_RegraDescansoTel);
    EXPECT_TRUE(dao.arq_RegraDescansoCPF);
    EXPECT_TRUE(dao.arq_RegraLeadAbertoCPF);
    EXPECT_FALSE(dao.arq_RegraBuscarTodosSkills);
    EXPECT_EQ(dao.arq_RegraDescansoDias, 45);
    EXPECT_EQ(dao.arq_QtdeTotal, 101);
    // -1 means the valid leads have not been counted yet; AtualizarQtdeValidos fills it in.
    EXPECT_EQ(dao.arq_QtdeValidos, -1);
    EXPECT_FALSE(dao.arq_DataLiberacao.isValid());
    EXPECT_EQ(dao.id_Lote, idLote);
    // Selecting with file id 0 and the lot id lists the lot's only file.
    EXPECT_EQ(dao.Selecionar(0, idLote), 1);

    // Every byte value, quotes and backslashes included, and a file of tens of
    // megabytes come back as they went.
    QByteArray todos;
    // 1024 bytes that run through every value 0 to 255 four times, followed by quote, backslash,
    // double quote, semicolon and dashes.
    for (int i = 0; i < 256 * 4; ++i)
        todos.append(char(i % 256));
    todos.append("'\\\";--");
    // 40 MiB is a multiple of 4, so size()/4 random 32-bit words fill it exactly; the fixed seed
    // gives the same content on every run.
    QByteArray grande(40 * 1024 * 1024, '\0');
    QRandomGenerator gerador(42);
    gerador.fillRange(reinterpret_cast<quint32 *>(grande.data()), grande.size() / 4);

    dao.UploadArquivo(id, todos);
    dao.UploadConteudoArquivoXML(id, grande);
    EXPECT_EQ(dao.getArquivoFisico(id), todos);
    EXPECT_EQ(dao.getConteudoArquivoXML(id), grande);
    // A second upload replaces the stored file rather than adding to it.
    dao.UploadArquivo(id, grande);
    EXPECT_EQ(dao.getArquivoFisico(id), grande);
}

TEST_F(LoteArquivoTest, ValidLeadsAreThoseStillOnTheirOpenInitialRow)
{
    const qint64 arquivo = novoArquivo();
    leadDoArquivo(arquivo);
    leadDoArquivo(arquivo);
    leadDoArquivo(arquivo, 18, 5); // no phone to dial
    const qint64 tabulado = leadDoArquivo(arquivo);
    // Gives the lead a later history row, so it no longer sits on its initial row even though the
    // tabulation is again 1.
    novaTabulacao(tabulado, idOperador, 1, TRegTipoAgenda::taNovo);

    TDaoArquivo dao(dm.get());
    dao.AtualizarQtdeValidos(arquivo);
    ASSERT_EQ(dao.Selecionar(arquivo, 0), 1);
    // Of four leads, the one with no phone and the one with a later row are left out, so 2 are
    // counted.
    EXPECT_EQ(dao.arq_QtdeValidos, 2);
}

TEST_F(LoteArquivoTest, ReleaseDiscontinueAndReleaseAgain)
{
    const qint64 arquivo = novoArquivo();
    const qint64 aberto = leadDoArquivo(arquivo);
    const qint64 semTelefone = leadDoArquivo(arquivo, 18, 5);
    const qint64 outroArquivo = novoArquivo();
    const qint64 deOutroArquivo = leadDoArquivo(outroArquivo);
    TDaoArquivo dao(dm.get());

    // Release moves the file from status 1 to 2 and every lead of the file to situation 2, the one
    // with no phone included; the other file's lead stays at 1.
    dao.LiberarArquivo(arquivo, idOperador, false);
    EXPECT_EQ(statusArquivo(arquivo), 2);
    EXPECT_EQ(situacao(aberto), 2);
    EXPECT_EQ(situacao(semTelefone), 2);
    EXPECT_EQ(situacao(deOutroArquivo), 1);
    ASSERT_TRUE(dataLiberacao(arquivo).isValid());

    // A second release of a released file is refused and changes nothing.
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.Arquivo SET arq_DataLiberacao = '2020-01-02 03:04:05' WHERE id_Arquivo = %1")
                      .arg(arquivo));
    // The release date is overwritten with a known value, so the test can later show that a second
    // release keeps the first date.
    const QDateTime primeira(QDate(2020, 1, 2), QTime(3, 4, 5));
    EXPECT_EQ(falha([&] { dao.LiberarArquivo(arquivo, idOperador, false); }), TDaoArquivo::MsgLiberarNaoPermitido);

    dao.DescontinuarArquivo(arquivo, idOperador);
    EXPECT_EQ(statusArquivo(arquivo), 3);
    // Discontinuing puts the open lead on tabulation 22 and situation 4, and leaves the finished
    // lead as it was.
    EXPECT_EQ(tabulacaoAtual(aberto), 22);
    EXPECT_EQ(situacao(aberto), 4);
    EXPECT_EQ(tabulacaoAtual(semTelefone), 18); // already finished: untouched
    EXPECT_EQ(situacao(semTelefone), 2);
    EXPECT_EQ(falha([&] { dao.DescontinuarArquivo(arquivo, idOperador); }),
              TDaoArquivo::MsgDescontinuarNaoPermitido);

    // The caller's list may say anything: the stored status decides.
    dao.LiberarArquivo(arquivo, idOperador, false);
    EXPECT_EQ(statusArquivo(arquivo), 2);
    // Releasing a discontinued file is allowed: it brings the open lead back to tabulation 1 and
    // situation 2, keeps the first release date and touches no other file.
    EXPECT_EQ(tabulacaoAtual(aberto), 1);
    EXPECT_EQ(situacao(aberto), 2);
    EXPECT_EQ(tabulacaoAtual(semTelefone), 18);
    EXPECT_EQ(dataLiberacao(arquivo), primeira);
    EXPECT_EQ(tabulacaoAtual(deOutroArquivo), 1);
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
}

TEST_F(LoteArquivoTest, OperationsTheStoredStatusNoLongerAllowsWriteNothing)
{
    const qint64 arquivo = novoArquivo();
    const qint64 lead = leadDoArquivo(arquivo);
    TDaoArquivo dao(dm.get());
    // A file still at status 1 cannot be discontinued, and neither the file nor its lead changes.
    EXPECT_EQ(falha([&] { dao.DescontinuarArquivo(arquivo, idOperador); }), TDaoArquivo::MsgDescontinuarNaoPermitido);
    EXPECT_EQ(statusArquivo(arquivo), 1);
    EXPECT_EQ(tabulacaoAtual(lead), 1);
    EXPECT_EQ(situacao(lead), 1);

    const qint64 excluido = novoArquivo();
    dao.ExcluirArquivo(excluido, idLote);
    // Once a file is deleted, releasing it reports MsgArquivoNaoEncontrado, and no transaction is
    // left open.
    EXPECT_EQ(falha([&] { dao.LiberarArquivo(excluido, idOperador, false); }), TDaoArquivo::MsgArquivoNaoEncontrado);
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
}

TEST_F(LoteArquivoTest, DeletingTheLastFileRemovesItsLeadsAndTheLotUnlessTheLotHoldsMore)
{
    const struct
    {
        const char *caso;
        bool leadManual;   // the lot also holds a lead created by hand
        bool outroArquivo; // the lot also holds a file without leads
        bool loteFica;
    } casos[] = {
        {"só o arquivo", false, false, false},
        {"lead manual", true, false, true},
        {"outro arquivo", false, true, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Each case starts with a new lot, so deleting that lot or keeping it does not affect the
        // next case.
        idLote = novoLote(*dm);
        const qint64 arquivo = novoArquivo();
        const qint64 a = leadDoArquivo(arquivo);
        const qint64 b = leadDoArquivo(arquivo, 18, 5);
        // Gives lead a a lock row and a dialer agenda row; the two statements go through one
        // executar, separated by a semicolon.
        executar(*dm, QStringLiteral("INSERT INTO <%CAMP>.LockPlan (id_Planilha, lck_Data, lck_Discador) VALUES (%1, SYSDATE(), 'S');"
                                     "INSERT INTO <%CAMP>.AgendaDiscador (id_Planilha, agd_Data) VALUES (%1, SYSDATE())")
                          .arg(a));
        // The manual lead is created after the file's leads, in the same lot, and it must survive
        // the delete.
        const qint64 manual = caso.leadManual ? lead() : 0;
        if (caso.outroArquivo)
            novoArquivo();

        // Deleting the lot's last file takes every lead of the file, with its rows in each table
        // checked below, and deletes the lot unless the lot holds another lead or file.
        TDaoArquivo(dm.get()).ExcluirArquivo(arquivo, idLote);

        EXPECT_FALSE(existe(QStringLiteral("Arquivo"), QStringLiteral("id_Arquivo"), arquivo));
        for (const qint64 lead : {a, b}) {
            for (const char *tabela : {"Planilha", "CRMPlanilha", "CRMEndereco", "R_TelefonePlanilha", "HistoricoTab",
                                       "AgendaDiscador", "LockPlan"}) {
                EXPECT_FALSE(existe(QLatin1String(tabela), QStringLiteral("id_Planilha"), lead)) << tabela;
            }
        }
        EXPECT_EQ(existe(QStringLiteral("Lote"), QStringLiteral("id_Lote"), idLote), caso.loteFica);
        if (manual > 0) {
            EXPECT_EQ(tabulacaoAtual(manual), 1);
        }
        EXPECT_EQ(dm->getTransacoesAbertas(), 0);
    }
}

TEST_F(LoteArquivoTest, FileWhoseLeadsWereWorkedIsNotDeleted)
{
    const struct
    {
        const char *trabalho;
        const char *sql; // :lead, :telefonePlanilha (its phone row), :telefone, :operador
    } casos[] = {
        {"ligação", "INSERT INTO <%CAMP>.Ligacao (id_Planilha, id_Telefone, id_TelefonePlanilha, lig_DataEnvio,"
                    " id_StatusLigacao, id_TipoDiscagem) VALUES (:lead, :telefone, :telefonePlanilha, SYSDATE(), 3, 2)"},
        {"tabulação de operador", "INSERT INTO <%CAMP>.HistoricoTab (id_Planilha, id_OrigemTabulacao, his_DataEvento,"
                                  " his_DataLancamento, id_Usuario_Lancamento, id_Usuario, id_Tabulacao, id_TipoAgenda)"
                                  " VALUES (:lead, 4, SYSDATE(), SYSDATE(), :operador, :operador, 2, 3)"},
        {"auditoria", "INSERT INTO <%CAMP>.Auditoria (id_Planilha, id_HistoricoTab_Lancamento, aud_DataLancamento,"
                      " id_TipoAuditoria, id_StatusAuditoria) SELECT id_Planilha, id_HistoricoTab, SYSDATE(), 3, 2"
                      " FROM <%CAMP>.Planilha WHERE id_Planilha = :lead"},
        {"bloqueio", "INSERT INTO <%CAMP>.Log_BloqueioPlanilha (id_Planilha, log_DataBloqueio, id_Usuario_Bloqueio)"
                     " VALUES (:lead, SYSDATE(), :operador)"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.trabalho);
        idLote = novoLote(*dm);
        const qint64 arquivo = novoArquivo();
        // Only this lead gets the case's work; the second lead stays unworked, yet the delete must
        // still be refused as a whole.
        const qint64 trabalhado = leadDoArquivo(arquivo);
        leadDoArquivo(arquivo);
        // The shared FROM clause gives the lead's phone row, so the two queries below read its
        // id_TelefonePlanilha and id_Telefone through contar.
        const QString telefone = QStringLiteral(" FROM <%CAMP>.R_TelefonePlanilha WHERE id_Planilha = %1").arg(trabalhado);
        // :telefonePlanilha has to be replaced before :telefone, which is its prefix; in the other
        // order it would become the phone id followed by "Planilha".
        executar(*dm, QString::fromUtf8(caso.sql)
                          .replace(QStringLiteral(":lead"), QString::number(trabalhado))
                          .replace(QStringLiteral(":telefonePlanilha"),
                                   QString::number(contar(QStringLiteral("SELECT id_TelefonePlanilha") + telefone)))
                          .replace(QStringLiteral(":telefone"),
                                   QString::number(contar(QStringLiteral("SELECT id_Telefone") + telefone)))
                          .replace(QStringLiteral(":operador"), QString::number(idOperador)));
        // Counted before the attempt, so the check after the refusal shows that no history row was
        // removed.
        const qint64 historicos = contar(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.HistoricoTab HT INNER JOIN"
                                                        " <%CAMP>.Planilha P ON P.id_Planilha = HT.id_Planilha"
                                                        " WHERE P.id_Arquivo = %1").arg(arquivo));

        TDaoArquivo dao(dm.get());
        // The refusal leaves the file, both leads, their CRM rows, their history links and the lot
        // exactly as they were.
        EXPECT_EQ(falha([&] { dao.ExcluirArquivo(arquivo, idLote); }), TDaoArquivo::MsgExcluirLeadsTrabalhados);
        EXPECT_TRUE(existe(QStringLiteral("Arquivo"), QStringLiteral("id_Arquivo"), arquivo));
        EXPECT_EQ(leadsDoArquivo(arquivo), 2);
        EXPECT_EQ(leadsDoArquivo(arquivo, QStringLiteral("P.id_HistoricoTab IS NOT NULL")), 2);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.CRMPlanilha C INNER JOIN <%CAMP>.Planilha P"
                                        " ON P.id_Planilha = C.id_Planilha WHERE P.id_Arquivo = %1").arg(arquivo)),
                  2);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.HistoricoTab HT INNER JOIN <%CAMP>.Planilha P"
                                        " ON P.id_Planilha = HT.id_Planilha WHERE P.id_Arquivo = %1").arg(arquivo)),
                  historicos);
        EXPECT_TRUE(existe(QStringLiteral("Lote"), QStringLiteral("id_Lote"), idLote));

        // Nor is the lot that holds them.
        TDaoLote lote(dm.get());
        // The lot that holds the worked leads cannot be deleted either.
        ASSERT_EQ(lote.Selecionar(qint64(idLote)), 1);
        EXPECT_EQ(falha([&] { lote.Excluir(); }), TDaoLote::MsgLoteEmUso);
        EXPECT_EQ(dm->getTransacoesAbertas(), 0);
    }
}

TEST_F(LoteArquivoTest, SummaryGivesEachTabulationItsShare)
{
    const qint64 arquivo = novoArquivo();
    for (int i = 0; i < 3; ++i)
        leadDoArquivo(arquivo);
    const qint64 semTelefone = leadDoArquivo(arquivo, 18, 5);
    // Tabulation 2 on the lead with no phone is a later history row, so the filtered summary
    // counts the lead under its tabulation 18 row.
    novaTabulacao(semTelefone, idOperador, 2, TRegTipoAgenda::taAgendaGrupo); // a later row

    TDaoResumoLote resumo(dm.get());
    // With the filter, the four leads give two rows: tabulation 1 with 3 leads, 3 of 4 = 75%, and
    // tabulation 18 with 1 lead, 25%.
    ASSERT_EQ(resumo.Selecionar(arquivo, 0, true), 2);
    struct TLinha
    {
        int tabulacao;
        qint64 qtde;
        double perc;
    };
    QList<TLinha> linhas;
    for (resumo.First(); !resumo.isEOF(); resumo.Next())
        linhas.append({resumo.id_Tabulacao, resumo.Qtde, resumo.Perc});
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0].tabulacao, 1);
    EXPECT_EQ(linhas[0].qtde, 3);
    EXPECT_DOUBLE_EQ(linhas[0].perc, 75.0);
    EXPECT_EQ(linhas[1].tabulacao, 18);
    EXPECT_DOUBLE_EQ(linhas[1].perc, 25.0);

    // Every history row of the lot's leads counts without the filter; the shares add up to 100.
    ASSERT_EQ(resumo.Selecionar(0, idLote, false), 3);
    // Without the filter, the lot's three tabulations 1, 18 and 2 each get a row; a tolerance is
    // used because the percentages are floating point.
    double soma = 0;
    for (resumo.First(); !resumo.isEOF(); resumo.Next())
        soma += resumo.Perc;
    EXPECT_NEAR(soma, 100.0, 1e-9);

    // A file with no leads gives no summary rows.
    EXPECT_EQ(resumo.Selecionar(novoArquivo(), 0, false), 0);
}

// The status is read under the file's row lock: while another user's
// operation holds the file, a second one waits for it instead of acting on
// a status that is about to change.
TEST_F(LoteArquivoTest, OperationsWaitForTheFileAnotherUserHolds)
{
    const qint64 arquivo = novoArquivo();
    leadDoArquivo(arquivo);
    auto outro = novaConexao();
    ASSERT_TRUE(outro);
    // The other connection locks the file row with FOR UPDATE inside a transaction and holds the
    // lock until RollBack.
    outro->StartTransaction();
    outro->ConsultarValor(QStringLiteral("SELECT id_StatusImportacao FROM <%CAMP>.Arquivo WHERE id_Arquivo = %1 FOR UPDATE")
                              .arg(arquivo),
                          QStringLiteral("teste"));
    // InnoDB's wait is set in seconds, so the blocked release gives up after one second instead of
    // hanging.
    executar(*dm, QStringLiteral("SET SESSION innodb_lock_wait_timeout = 1"));

    // The timeout comes back as an EErroBanco, and the file status and the lead's situation 1 stay
    // as they were.
    const QString recusa = falha([&] { TDaoArquivo(dm.get()).LiberarArquivo(arquivo, idOperador, false); });
    EXPECT_TRUE(recusa.contains(QStringLiteral("Lock wait timeout"))) << recusa.toStdString();
    EXPECT_EQ(statusArquivo(arquivo), 1);
    EXPECT_EQ(leadsDoArquivo(arquivo, QStringLiteral("P.id_SituacaoPlanilha = 1")), 1);
    // With the lock released, the same release goes through and no transaction is left open.
    outro->RollBack();

    TDaoArquivo(dm.get()).LiberarArquivo(arquivo, idOperador, false);
    EXPECT_EQ(statusArquivo(arquivo), 2);
    EXPECT_EQ(dm->getTransacoesAbertas(), 0);
}
