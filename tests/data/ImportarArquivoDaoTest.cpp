/*
 * Runs TDaoImportarArquivo against a real database and checks the rows it leaves behind. An
 * in-memory line source feeds the DAO, which is built with a fixed eight-column layout. Preparar
 * always runs first and fills the log, and ExecutarScripts then writes the leads inside a
 * transaction that the fixture commits. SetUp creates a layout and a file row for the fixture's
 * lot and derives a per-process digit string, so phones and CPFs of parallel runs do not meet.
 * Helpers fold a lead's initial tabulation and its phones' statuses into one string, so each case
 * compares a single value.
 */
#include "support/PlanilhaTeste.h"

#include "data/import/DaoImportarArquivo.h"

#include <gtest/gtest.h>

#include <QHash>

namespace {

// Lines of a file in memory; an empty list is a blank line.
class TFonteMemoria : public TFonteLinhasImportacao
{
public:
    explicit TFonteMemoria(QList<QStringList> linhas) : Linhas(std::move(linhas)) {}
    void Reiniciar() override { Proxima_ = 0; }
    // Hands out lines in order with 1-based numbers: on the first call Proxima_ becomes 1, Linha
    // is 1 and Campos is element 0. It returns false once every line has been given.
    bool Proxima(int &Linha, QStringList &Campos, bool &EmBranco) override
    {
        if (Proxima_ >= Linhas.size())
            return false;
        Linha = int(++Proxima_);
        Campos = Linhas.at(Proxima_ - 1);
        // Only an empty field list counts as blank. A line such as {name, {}} has elements, so it
        // is imported even if its fields are empty strings.
        EmBranco = Campos.isEmpty();
        return true;
    }
    // Blank lines are counted too, since they keep their line numbers.
    int getQtdeLinhas() const override { return int(Linhas.size()); }

private:
    QList<QStringList> Linhas;
    qsizetype Proxima_ = 0;
};

// The description is read as UTF-8, while the table and field names are read as Latin-1.
TColunaImportacao Coluna(int id, const char *desc, const char *tabela, const char *campo, TRegTipoCampo tipo,
                         double maximo, int numero)
{
    TColunaImportacao c;
    c.idImportacaoCampo = id;
    c.ColunaDesc = QString::fromUtf8(desc);
    c.Tabela = QString::fromLatin1(tabela);
    c.Campo = QString::fromLatin1(campo);
    c.TipoCampo = tipo;
    c.TamanhoMax = maximo;
    c.Numero = numero;
    return c;
}

// Columns: name, CPF, area code, phone, phone (own area code), notes, priority, date.
std::vector<TColunaImportacao> ColunasTeste()
{
    const auto texto = TRegTipoCampo::tcCaracter;
    // Numero runs 1 to 8 in vector order and matches the field positions in each test line. Two
    // columns share field 101, so one line can carry two phones.
    std::vector<TColunaImportacao> c{
        Coluna(2, "NOME", "<%CAMP>.CRMPLANILHA", "CRM_NOME", texto, 200, 1),
        Coluna(3, "CPF", "<%CAMP>.CRMPLANILHA", "CRM_CPFCNPJ", texto, 20, 2),
        Coluna(100, "DDD", "<%CAMP>.R_TELEFONEPLANILHA", "ID_DDD", TRegTipoCampo::tcInteiro, 3, 3),
        Coluna(101, "TELEFONE", "<%CAMP>.R_TELEFONEPLANILHA", "ID_TELEFONE", texto, 20, 4),
        Coluna(101, "TELEFONE 2", "<%CAMP>.R_TELEFONEPLANILHA", "ID_TELEFONE", texto, 20, 5),
        Coluna(11, "OBS", "<%CAMP>.CRMPLANILHA", "CRM_OBS", texto, 4000, 6),
        Coluna(60, "PRIORIDADE", "<%CAMP>.PLANILHA", "PLAN_PRIORIDADEASC", TRegTipoCampo::tcInteiro, 9, 7),
        Coluna(40, "DATA 0", "<%CAMP>.CRMPLANILHA", "CRM_DATA0", TRegTipoCampo::tcDataHora, 19, 8),
    };
    // c[7] is the only date column. With this format "31/12/2020" converts, while "2020-12-31" is
    // refused and logged.
    c[7].Formato = QStringLiteral("DD/MM/YYYY");
    return c;
}

class ImportarArquivoDaoTest : public TTesteLeads
{
protected:
    void SetUp() override
    {
        TTesteLeads::SetUp();
        // A skipped base setup leaves dm unusable, so no layout or file is created.
        if (IsSkipped())
            return;
        // The layout id feeds novoArquivo, so every file of the fixture names this layout.
        idLayout = inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Layout (lay_Desc) VALUES ('%1')")
                                     .arg(unico(QStringLiteral("LAYOUT"))));
        idArquivo = novoArquivo(idLote);
        // Numbers of this process only: tests run side by side on one database.
        base = QString::number(10000000 + QCoreApplication::applicationPid() % 9000000 * 10).right(7);
    }

    // Inserts an Arquivo row tied to the fixture's layout and to the lot given. Passing another
    // lot yields a file whose leads are outside this fixture's lot.
    qint64 novoArquivo(int lote)
    {
        return inserir(*dm, QStringLiteral("INSERT INTO <%CAMP>.Arquivo (arq_DataImportacao, arq_Nome, id_Layout, "
                                           "id_TipoArquivoLayout, id_Lote) VALUES (SYSDATE(), '%1', %2, 2, %3)")
                                .arg(unico(QStringLiteral("arquivo.csv")))
                                .arg(idLayout)
                                .arg(lote));
    }

    // A mobile number of this test: "9" + the process's digits + `n`.
    QString telefone(int n) const { return QStringLiteral("9") + base + QString::number(n); }

    // Runs the import in the order the DAO needs: Preparar first, then ExecutarScripts on the same
    // source. The log is copied right after Preparar, which already holds the refusals and blank
    // lines. The return value is ExecutarScripts' count of imported lines.
    int importar(const QList<QStringList> &linhas, const TRecParamTratamentoImp &tratamento = {},
                 std::vector<TRegLogImportacao> *log = nullptr)
    {
        TFonteMemoria fonte(linhas);
        TDaoImportarArquivo dao(dm.get(), ColunasTeste());
        dao.Preparar(fonte);
        if (log)
            *log = dao.getLog();
        // The transaction opens after Preparar, so only ExecutarScripts' writes fall inside it,
        // and the commit is expected to succeed.
        dm->StartTransaction();
        const int n = dao.ExecutarScripts(fonte, 1, idLote, idArquivo, tratamento);
        EXPECT_TRUE(dm->Commit());
        return n;
    }

    // The lead of this file whose name is `nome` (upper case as imported).
    qint64 leadDe(const QString &nome)
    {
        // The join is restricted to this fixture's file, so a lead with the same name in another
        // file is never picked.
        return valor(*dm, QStringLiteral("SELECT P.id_Planilha FROM <%CAMP>.Planilha P INNER JOIN <%CAMP>.CRMPlanilha C "
                                          "ON C.id_Planilha = P.id_Planilha WHERE P.id_Arquivo = %1 AND C.crm_Nome = '%2'")
                                   .arg(idArquivo)
                                   .arg(nome))
            .toLongLong();
    }

    // "tabulation/schedule kind" of the lead's initial row and its phones' statuses in key order.
    QString situacao(const QString &nome)
    {
        const qint64 lead = leadDe(nome);
        // Only the row marked his_TabInicial = 'S' is read, giving a value such as "1/1".
        const QString tab = valor(*dm, QStringLiteral("SELECT CONCAT(id_Tabulacao, '/', id_TipoAgenda) FROM "
                                                       "<%CAMP>.HistoricoTab WHERE id_Planilha = %1 AND his_TabInicial = 'S'")
                                           .arg(lead))
                                .toString();
        // IFNULL turns a lead without phones into an empty list, so the result ends in a bare
        // space, as in "18/5 ".
        const QString fones = valor(*dm, QStringLiteral("SELECT IFNULL(GROUP_CONCAT(id_StatusTelefone ORDER BY "
                                                         "id_TelefonePlanilha), '') FROM <%CAMP>.R_TelefonePlanilha "
                                                         "WHERE id_Planilha = %1")
                                             .arg(lead))
                                  .toString();
        // Example: tabulation 3, kind 5 and one phone with status 10 give "3/5 10".
        return tab + QLatin1Char(' ') + fones;
    }

    qint64 idLayout = 0;
    qint64 idArquivo = 0;
    // Seven digits set in SetUp. A pid of 1234 gives 10000000 + 12340 = 10012340, trimmed to
    // "0012340". telefone(1) is then "900123401" and the CPF base + "0001" is "00123400001".
    QString base;
};

// The treatments on a small file whose expected rows are worked out by hand.
TEST_F(ImportarArquivoDaoTest, TratamentosSeparamDuplicadosAbertosEDescansados)
{
    // Another file's leads in a lot valid now: open leads with phones 3, 7
    // and 0 (the first with CPF 7); leads whose phones 4 and 8 (the first
    // with CPF 8) an operator finalised days ago.
    const int outroLote = novoLote(*dm);
    // The other file belongs to outroLote, so its leads sit in another file and lot while still
    // sharing this test's phones.
    const qint64 outroArquivo = novoArquivo(outroLote);
    // Each lead gets area code 11 and one of this test's phones, so only the phone digit tells the
    // leads apart.
    auto lead = [&](const char *nome, int fone) {
        return novoLead(*dm, outroLote, idOperador, unico(QString::fromLatin1(nome)), 11, telefone(fone));
    };
    const qint64 aberto = lead("ABERTO", 3), finalizado = lead("FINAL", 4);
    // outros.last() is FINAL8, which the loop below finalises together with FINAL.
    const QList<qint64> outros{aberto, finalizado, lead("ABERTO7", 7), lead("ABERTO0", 0), lead("FINAL8", 8)};
    QStringList ids;
    for (qint64 id : outros)
        ids << QString::number(id);
    const QString cpf7 = base + QStringLiteral("0007"), cpf8 = base + QStringLiteral("0008");
    // arg fills the lowest remaining placeholder. outroArquivo and the id list take %1 and %2,
    // aberto and cpf7 take %3 and %4, and finalizado and cpf8 take %5 and %6.
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.Planilha SET id_Arquivo = %1, id_SituacaoPlanilha = 2 WHERE "
                                 "id_Planilha IN (%2); "
                                 "UPDATE <%CAMP>.CRMPlanilha SET crm_CpfCnpj = '%4' WHERE id_Planilha = %3; "
                                 "UPDATE <%CAMP>.CRMPlanilha SET crm_CpfCnpj = '%6' WHERE id_Planilha = %5")
                      .arg(outroArquivo)
                      .arg(ids.join(QLatin1Char(',')))
                      .arg(aberto)
                      .arg(cpf7)
                      .arg(finalizado)
                      .arg(cpf8));
    // Both finalised leads get tabulation 18, and then their origin-4 history rows are moved 5
    // days back. That falls inside the 30-day rest set below, so phones 4 and 8 and CPF 8 count as
    // resting.
    for (qint64 id : {finalizado, outros.last()}) {
        novaTabulacao(id, idOperador, 18, TRegTipoAgenda::taFinalizado);
        executar(*dm, QStringLiteral("UPDATE <%CAMP>.HistoricoTab SET his_DataEvento = NOW() - INTERVAL 5 DAY WHERE "
                                     "id_Planilha = %1 AND id_OrigemTabulacao = 4")
                          .arg(id));
    }

    // The pid suffix keeps names unique across processes, which leadDe needs to find one lead per
    // name.
    const QString sufixo = QString::number(QCoreApplication::applicationPid());
    auto nome = [&](const char *n) { return QString::fromLatin1(n) + sufixo; };
    // Fields follow ColunasTeste: name, CPF, area code, phone and second phone. BIA's "011" is
    // padded, DUDA's "10" is the unknown area code, and ANA's second phone carries its own "21".
    const QList<QStringList> linhas{
        {nome("ANA"), base + QStringLiteral("0001"), QStringLiteral("11"), telefone(1), QStringLiteral("21") + telefone(2)},
        {nome("BIA"), base + QStringLiteral("0002"), QStringLiteral("011"), telefone(1)},
        {nome("CAIO"), base + QStringLiteral("0003")},
        {nome("DUDA"), base + QStringLiteral("0004"), QStringLiteral("10"), telefone(9)},
        {nome("EVA"), base + QStringLiteral("0005"), QStringLiteral("11"), telefone(3)},
        {nome("FABIO"), base + QStringLiteral("0006"), QStringLiteral("11"), telefone(4)},
        {nome("GIL"), cpf7, QStringLiteral("11"), telefone(5)},
        {nome("HUGO"), cpf8, QStringLiteral("11"), telefone(6)},
        {nome("IARA"), {}, QStringLiteral("11"), telefone(1), QStringLiteral("11") + telefone(7)},
        {nome("JOAO"), {}, QStringLiteral("11"), telefone(0), QStringLiteral("11") + telefone(8)},
    };
    // All four treatments are on, with a 30-day rest.
    TRecParamTratamentoImp todos;
    todos.DescansoTelefone = todos.DescansoCPF = todos.LeadAbertoTelefone = todos.LeadAbertoCPF = true;
    todos.DiasDescanso = 30;
    // All 10 lines become leads, including those whose phones or CPF were set aside.
    ASSERT_EQ(importar(linhas, todos), 10);

    EXPECT_EQ(situacao(nome("ANA")), QStringLiteral("1/1 1,1"));   // two free phones
    EXPECT_EQ(situacao(nome("BIA")), QStringLiteral("3/5 10"));    // duplicate of ANA's phone
    EXPECT_EQ(situacao(nome("CAIO")), QStringLiteral("18/5 "));    // no phone at all
    EXPECT_EQ(situacao(nome("DUDA")), QStringLiteral("18/5 "));    // unknown area code: phone dropped
    EXPECT_EQ(situacao(nome("EVA")), QStringLiteral("19/5 12"));   // open in another file
    EXPECT_EQ(situacao(nome("FABIO")), QStringLiteral("5/5 11"));  // rests
    EXPECT_EQ(situacao(nome("GIL")), QStringLiteral("20/5 1"));    // CPF open elsewhere
    EXPECT_EQ(situacao(nome("HUGO")), QStringLiteral("4/5 1"));    // CPF rests
    // A lead takes the tabulation of the step that took its last free phone.
    EXPECT_EQ(situacao(nome("IARA")), QStringLiteral("19/5 10,12"));
    // Phone 0 is open under ABERTO0 and phone 8 rests under FINAL8. JOAO ends with the rest step's
    // 5/5, so that step took his last free phone.
    EXPECT_EQ(situacao(nome("JOAO")), QStringLiteral("5/5 12,11"));
    // An area code column wins over the one written in the phone.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT GROUP_CONCAT(D.ddd_Numero ORDER BY TP.id_TelefonePlanilha) FROM "
                                         "<%CAMP>.R_TelefonePlanilha TP INNER JOIN <%DOM>.Telefone T ON T.id_Telefone = "
                                         "TP.id_Telefone INNER JOIN <%COMUM>.DDD D ON D.id_DDD = T.id_DDD WHERE "
                                         "TP.id_Planilha = %1")
                             .arg(leadDe(nome("ANA"))))
                  .toString(),
              QStringLiteral("11,21"));
}

// Without the optional treatments only duplicates and leads without phones are set aside.
TEST_F(ImportarArquivoDaoTest, SemOpcoesApenasDuplicidadeESemTelefone)
{
    // The pid suffix keeps these names unique, as in the test above.
    const QString sufixo = QString::number(QCoreApplication::applicationPid());
    // UM repeats phone 1 in its own second column, and DOIS has a single phone.
    const QList<QStringList> linhas{
        {QStringLiteral("UM") + sufixo, {}, QStringLiteral("11"), telefone(1), QStringLiteral("11") + telefone(1)},
        {QStringLiteral("DOIS") + sufixo, {}, QStringLiteral("11"), telefone(2)},
    };
    // The default TRecParamTratamentoImp is used, with no rest or open-lead treatment.
    ASSERT_EQ(importar(linhas), 2);
    // The second phone of the same line repeats the first: it is set aside, the lead keeps one.
    EXPECT_EQ(situacao(QStringLiteral("UM") + sufixo), QStringLiteral("1/1 1,10"));
    EXPECT_EQ(situacao(QStringLiteral("DOIS") + sufixo), QStringLiteral("1/1 1"));
    // Both leads land in the fixture's lot with situation 1 and user 12.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Planilha WHERE id_Arquivo = %1 AND "
                                         "id_SituacaoPlanilha = 1 AND id_Lote = %2 AND id_Usuario_SituacaoPlanilha = 12")
                             .arg(idArquivo)
                             .arg(idLote))
                  .toInt(),
              2);
}

// Values from the file reach the lead rows byte for byte, whatever they hold.
TEST_F(ImportarArquivoDaoTest, ValoresHostisChegamIntactos)
{
    // The entries hold quotes, backslashes (one trailing), NUL, CR, a character outside the BMP,
    // the schema placeholders the query layer substitutes, and SQL text.
    const QStringList corpus{
        QStringLiteral("O'Brien \"aspas\""),
        QStringLiteral("barra\\no meio"),
        QStringLiteral("termina em barra\\"),
        QStringLiteral("nul") + QChar(0) + QStringLiteral("no meio"),
        QStringLiteral("cr\rno meio"),
        QStringLiteral("emoji \U0001F600 e acentuação ÇÃÕ"),
        QStringLiteral("<%CAMP>.Planilha <%DOM> <%COMUM>"),
        QStringLiteral("'); DROP TABLE x; --"),
        QStringLiteral("\\'"),
    };
    QList<QStringList> linhas;
    // Each value goes into column 6 (OBS). Area code and phones stay empty, so no phone rows are
    // made.
    for (qsizetype i = 0; i < corpus.size(); ++i)
        linhas.append({QStringLiteral("HOSTIL%1_%2").arg(i).arg(QCoreApplication::applicationPid()), {}, {}, {}, {},
                       corpus.at(i)});
    ASSERT_EQ(importar(linhas), int(corpus.size()));
    for (qsizetype i = 0; i < corpus.size(); ++i) {
        const qint64 lead = leadDe(QStringLiteral("HOSTIL%1_%2").arg(i).arg(QCoreApplication::applicationPid()));
        // The value must match exactly, and << i names the entry that failed.
        EXPECT_EQ(valor(*dm, QStringLiteral("SELECT crm_Obs FROM <%CAMP>.CRMPlanilha WHERE id_Planilha = %1").arg(lead))
                      .toString(),
                  corpus.at(i))
            << i;
    }
}

// Refused values are logged with their line and left out; a blank line in the
// middle is logged and skipped, and later lines keep their numbers.
TEST_F(ImportarArquivoDaoTest, RecusasEBrancosVaoParaALista)
{
    const QString n1 = QStringLiteral("LOG1_%1").arg(QCoreApplication::applicationPid());
    const QString n3 = QStringLiteral("LOG3_%1").arg(QCoreApplication::applicationPid());
    std::vector<TRegLogImportacao> log;
    ASSERT_EQ(importar({{n1, {}, {}, {}, {}, {}, QStringLiteral("abc"), QStringLiteral("31/12/2020")},
                        {},
                        {n3, {}, {}, {}, {}, {}, QStringLiteral("7"), QStringLiteral("2020-12-31")}},
                       {}, &log),
              2);
    // The three entries are one per refused value plus the blank line, in line order.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].Linha, 1);
    EXPECT_EQ(log[0].ColunaDesc, QStringLiteral("PRIORIDADE"));
    EXPECT_EQ(log[0].Tabela, QStringLiteral("<%CAMP>.PLANILHA"));
    EXPECT_EQ(log[0].Campo, QStringLiteral("PLAN_PRIORIDADEASC"));
    EXPECT_EQ(log[0].TipoLog, QStringLiteral("Falha Conversão Inteiro"));
    EXPECT_EQ(log[1].Linha, 2);
    EXPECT_EQ(log[1].TipoLog, QStringLiteral("Linha em Branco"));
    EXPECT_EQ(log[2].Linha, 3);
    EXPECT_EQ(log[2].Mensagem,
              QStringLiteral("Não foi possível converter o campo para Data/Hora. Valor=\"2020-12-31\", Formato=\"DD/MM/YYYY\""));
    // The refused priority is stored as 0, while the valid date is kept at midnight.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT CONCAT(P.plan_PrioridadeASC, ' ', IFNULL(C.crm_Data0, '-')) FROM "
                                         "<%CAMP>.Planilha P INNER JOIN <%CAMP>.CRMPlanilha C ON C.id_Planilha = "
                                         "P.id_Planilha WHERE P.id_Planilha = %1")
                             .arg(leadDe(n1)))
                  .toString(),
              QStringLiteral("0 2020-12-31 00:00:00"));
    // The refused date stays NULL, which IFNULL shows as "-".
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT CONCAT(P.plan_PrioridadeASC, ' ', IFNULL(C.crm_Data0, '-')) FROM "
                                         "<%CAMP>.Planilha P INNER JOIN <%CAMP>.CRMPlanilha C ON C.id_Planilha = "
                                         "P.id_Planilha WHERE P.id_Planilha = %1")
                             .arg(leadDe(n3)))
                  .toString(),
              QStringLiteral("7 -"));
    // Every table got its one row per lead, under the same number.
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Planilha P INNER JOIN <%CAMP>.CRMEndereco E ON "
                                         "E.id_Planilha = P.id_Planilha INNER JOIN <%CAMP>.HistoricoTab H ON "
                                         "H.id_HistoricoTab = P.id_HistoricoTab WHERE P.id_Arquivo = %1")
                             .arg(idArquivo))
                  .toInt(),
              2);
}

// A failure inside the transaction leaves nothing of the file behind.
TEST_F(ImportarArquivoDaoTest, FalhaDesfazTudo)
{
    // A single line with a phone, so the failure comes from the lead rows themselves.
    TFonteMemoria fonte({{QStringLiteral("FALHA_%1").arg(QCoreApplication::applicationPid()), {}, QStringLiteral("11"),
                          telefone(1)}});
    TDaoImportarArquivo dao(dm.get(), ColunasTeste());
    dao.Preparar(fonte);
    // The transaction is opened by hand because importar would commit it.
    dm->StartTransaction();
    // A file that does not exist: the lead rows cannot point at it.
    EXPECT_THROW(dao.ExecutarScripts(fonte, 1, idLote, idArquivo + 1000000, {}), EErroBanco);
    // After the exception the rollback must remove every row written before it, which the count
    // below checks.
    dm->RollBack();
    EXPECT_EQ(valor(*dm, QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.CRMPlanilha WHERE crm_Nome = 'FALHA_%1'")
                             .arg(QCoreApplication::applicationPid()))
                  .toInt(),
              0);
}

} // namespace
