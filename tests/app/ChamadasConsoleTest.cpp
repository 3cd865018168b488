/*
 * Exercises the console's call handling against a PABX simulator and the campaign's call tables.
 * The fixture creates a lot and a lead with its phone, and plugs into the console's environment a
 * worksheet that records derivation ids and saves. It also plugs in a closing hook, the group
 * configuration held in `conf` and a stubbed restrictive-list lookup. Tests drive the console
 * through lines the simulator sends on the operator's extension or through console methods, then
 * read call, derivation and lock rows back by SQL. A CTI subscriber writes each call event as one
 * string into `eventos`. Two tests outside the fixture cover per-lead manual-call limits and the
 * CTI event list.
 */
#include "support/ConsoleTeste.h"

#include "support/PlanilhaTeste.h"

#include "data/calls/DaoLigacao.h"
#include "data/leads/DaoLockPlan.h"
#include "data/leads/DaoRTelefonePlanilha.h"

#include <QPointer>

namespace {

using TD = TRegTipoDiscagem;
using TO = TOrigemExibicaoPlan;

// The worksheet as the console sees it, recording what the console did to it.
class TPlanilhaTeste final : public TPlanilhaAberta
{
public:
    // Records each derivation id the console sets. getIdDerivacao returns the last one set, or an
    // empty string before any.
    explicit TPlanilhaTeste(const TContextoPlanilha &contexto) : Contexto(contexto) {}
    ~TPlanilhaTeste() override
    {
        // Lets a test learn when the console deletes the worksheet.
        if (AoDestruir)
            AoDestruir();
    }
    qint64 getIdPlanilha() const override { return Contexto.idPlanilha; }
    TOrigemExibicaoPlan getOrigemExibicaoPlan() const override { return Contexto.Origem; }
    QString getIdDerivacao() const override { return Derivacoes.isEmpty() ? QString() : Derivacoes.last(); }
    void setIdDerivacao(const QString &idDerivacao) override { Derivacoes << idDerivacao; }
    bool isTabulacaoPendente() const override { return Pendente; }
    // Counts the call and runs AoSalvar before deciding the outcome, so a hook sees the console's
    // state at save time. A failed save leaves the tabulation pending.
    bool SalvarAutomatico() override
    {
        ++Salvamentos;
        if (AoSalvar)
            AoSalvar();
        Pendente = !SalvarOk;
        return SalvarOk;
    }

    TContextoPlanilha Contexto;
    QStringList Derivacoes;
    bool Pendente = false;
    bool SalvarOk = true;
    int Salvamentos = 0;
    std::function<void()> AoSalvar;
    std::function<void()> AoDestruir;
};

// A worksheet that is a QObject, for a console left without the window's
// closing hook.
class TPlanilhaObjetoTeste final : public QObject, public TPlanilhaAberta
{
public:
    // A QObject, so a QPointer can tell when the console has deleted it. Encerrar only sets a
    // flag.
    explicit TPlanilhaObjetoTeste(const TContextoPlanilha &contexto) : Contexto(contexto) {}
    qint64 getIdPlanilha() const override { return Contexto.idPlanilha; }
    TOrigemExibicaoPlan getOrigemExibicaoPlan() const override { return Contexto.Origem; }
    QString getIdDerivacao() const override { return {}; }
    void setIdDerivacao(const QString &) override {}
    bool isTabulacaoPendente() const override { return false; }
    bool SalvarAutomatico() override { return true; }
    void Encerrar() override { Encerrada = true; }

    TContextoPlanilha Contexto;
    bool Encerrada = false;
};

// The console's call side against the simulator and the demo campaign's
// call tables: one lead with one phone per test (more when a test asks).
class ChamadasConsoleTest : public TTesteConsole, public TBaseLeads
{
protected:
    void SetUp() override
    {
        TTesteConsole::SetUp();
        // Stops when the base fixture skipped or failed, before any lead is created.
        if (IsSkipped() || HasFatalFailure())
            return;
        dm = novaConexao();
        ASSERT_TRUE(dm);
        // The console runs on this same connection; the delivered-call test checks that the
        // worksheet context carries it.
        conexaoConsole = dm.get();
        idLote = novoLote(*dm);
        lead = novoLead(*dm, idLote, int(operador), unico(QStringLiteral("Cliente")));
        TDaoRTelefonePlanilha fone(dm.get());
        // Exactly one phone row is expected for the new lead. Its phone id and the phone-worksheet
        // row id are kept for checks and manual calls.
        ASSERT_EQ(fone.Selecionar({}, QString::number(lead), {}, false), 1);
        telefone = fone.id_Telefone;
        telefonePlanilha = fone.id_TelefonePlanilha;
    }

    void TearDown() override
    {
        TTesteConsole::TearDown();
        // Lock rows of both users go, so a lead a test left locked does not affect the next test;
        // outroUsuario is 0 when a test did not create that user.
        if (dm)
            executar(*dm, QStringLiteral("DELETE FROM <%CAMP>.LockPlan WHERE id_Usuario IN (%1, %2)")
                              .arg(operador)
                              .arg(outroUsuario));
    }

    void ajustarAmbiente(TAmbienteConsole &ambiente) override
    {
        // Returns the fixture's `conf` with the requested group id, so a test changes `conf`
        // before logging in.
        ambiente.LerConfGrupo = [this](qint64 idGrupo) {
            TConfGrupoUsuario r = conf;
            r.idGrupoUsuario = idGrupo;
            return r;
        };
        // A non-empty erroAoCriar makes the creation throw, which drives the undo path of
        // doAbrirPlanilha. With semGanchoFechar the QObject worksheet is returned and no Fechar
        // hook is installed. Otherwise the lead id is recorded in `abertas`.
        ambiente.Planilha.Criar = [this](const TContextoPlanilha &contexto) -> TPlanilhaAberta * {
            if (!erroAoCriar.isEmpty())
                throw std::runtime_error(erroAoCriar.toStdString());
            if (semGanchoFechar)
                return planilhaObjeto = new TPlanilhaObjetoTeste(contexto);
            planilha = new TPlanilhaTeste(contexto);
            abertas << contexto.idPlanilha;
            return planilha;
        };
        if (!semGanchoFechar)
            ambiente.Planilha.Fechar = [this](TPlanilhaAberta *p) {
                fechadas << p->getIdPlanilha();
                EXPECT_EQ(p, planilha);
                delete p;
                planilha = nullptr;
            };
        // listaReal keeps the console's own lookup, which reads the database lists.
        if (listaReal) {
            ambiente.ConsultarListaRestritiva = TAmbienteConsole::Padrao().ConsultarListaRestritiva;
            return;
        }
        // Records each lookup as "campaign ddd number" followed by "todas" or "black", and answers
        // with `restricao`: empty means no restriction.
        ambiente.ConsultarListaRestritiva = [this](qint64 idCampanha, const QString &ddd, const QString &numero,
                                                   bool todas) -> std::optional<QString> {
            consultas << QStringLiteral("%1 %2 %3 %4").arg(idCampanha).arg(ddd, numero, todas ? "todas" : "black");
            return restricao;
        };
    }

    // Logged in, with a subscriber that writes down every call event.
    void logarAssinando()
    {
        logar();
        if (HasFatalFailure())
            return;
        TDadosEventosCTI d;
        // ObjetoRef identifies this subscriber in the event list.
        d.ObjetoRef = this;
        d.OnDiscando = [this](qint64 tel, const TRecRespFazerChamada &r) {
            eventos << QStringLiteral("discando %1 %2").arg(tel).arg(r.idDiscagem);
        };
        d.OnRingando = [this](const TRecDestinoRingando &r) { eventos << QStringLiteral("ringando %1").arg(r.idDiscagem); };
        d.OnAtendimento = [this](qint64 tel, const TRecAtendimentoDerivacao &r) {
            eventos << QStringLiteral("atendimento %1 %2").arg(tel).arg(r.idDiscagem);
        };
        d.OnFimChamada = [this](qint64 tel, int status, const QString &desc, const TRecFimChamada &r) {
            eventos << QStringLiteral("fim %1 %2 %3 %4").arg(tel).arg(status).arg(desc, r.idDiscagem);
        };
        console->AssociarEventosCTI(d);
        // Marks the lines sent so far as read, so later checks see only lines sent after login.
        novasLinhas();
    }

    // A call row as the dialer writes it for a lead's first phone.
    qint64 novaLigacao(qint64 idPlanilha, TD tipo = TD::tdPreditivo)
    {
        // The first phone row of the given lead supplies the phone and phone-worksheet ids.
        TDaoRTelefonePlanilha fone(dm.get());
        fone.Selecionar({}, QString::number(idPlanilha), {}, false);
        TRecNovaDiscagem d;
        d.idTelefone = fone.id_Telefone;
        d.idTelefonePlanilha = fone.id_TelefonePlanilha;
        d.idPlanilha = idPlanilha;
        // One type is used for both the dial and the DID. PABX, DID, route and group come from the
        // campaign's configuration. NovaDiscagem returns the new call id.
        d.idTipoDiscagem = tipo;
        d.idTipoDiscagemDID = tipo;
        d.idPabx = int(c->Pabxs.first());
        d.idDID = int(did);
        d.idRota = int(c->Rota);
        d.idGrupoUsuario = int(grupo);
        d.idTipoAgenda = TRegTipoAgenda::taNovo;
        d.Telefone = QStringLiteral("11987654321");
        return TDaoLigacao(dm.get()).NovaDiscagem(d);
    }

    // The predictive call delivered by the simulator, answered and recorded.
    void entregar(qint64 idLigacao)
    {
        // Counts the events first, because the wait below needs at least one event beyond those
        // already there.
        const int antes = int(eventos.size());
        ASSERT_GT(sim.EntregarChamada(Ramal, QString::number(idLigacao), TFormaEntrega::DadosChamada), 0);
        // On a timeout, the messages the console showed are printed to explain why.
        ASSERT_TRUE(esperar([&] { return eventos.size() > antes; })) << prompter.textos().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(esperarStatus(S::suoFalando));
    }

    // A raw line of the PABX, and a marker after it: the line was handled
    // once the marker's end-of-call event arrives.
    void enviarEEsperar(const QString &linha)
    {
        // The simulator passes lines in order, so a FimChamada for a made-up id "marcaN" sent
        // after the line tells when that line was handled. Its end event is then removed so tests
        // see only their own events.
        sim.EnviarLinha(Ramal, linha);
        const QString marca = QStringLiteral("marca%1").arg(++marcas);
        sim.EnviarLinha(Ramal, linhaFimChamada(marca, 0));
        ASSERT_TRUE(esperar([&] { return !eventos.isEmpty() && eventos.last().endsWith(marca); }));
        eventos.removeLast();
    }

    static QString linha(const char *nome, const QStringList &campos)
    {
        // Lets TComandoPabx format the command text from the name and the fields in order.
        TComandoPabx c;
        c.Nome = QString::fromLatin1(nome);
        for (const QString &campo : campos)
            c.Parametros.Add(campo);
        return c.getTexto();
    }

    // "DadosChamada" for a call id (not a number, unknown or real).
    QString linhaDadosChamada(const QString &idDiscagem, int idMakeCall = 4242) const
    {
        // The fourth field is the call id and the fifth the PABX's dial id. "PA01" becomes the
        // derivation's host, and "ref-x" and the fixed date-time are what an answer recorded from
        // this line stores.
        return linha("DadosChamada", {Ramal, QStringLiteral("3001"), QStringLiteral("11987654321"), idDiscagem,
                                      QString::number(idMakeCall), QStringLiteral("4000"), QStringLiteral("3001"),
                                      QStringLiteral("PA01"), Ramal, {}, {}, QStringLiteral("ref-x"), {},
                                      QStringLiteral("13/12/2026 10:00:00"), {}, QStringLiteral("0")});
    }

    static QString linhaFimChamada(const QString &idDiscagem, int codigo)
    {
        // The fourth field is the PABX end code and the fifth the call id. The call row's end time
        // is taken from the last date-time field.
        return linha("FimChamada", {{}, QStringLiteral("tronco-1"), QStringLiteral("4242"), QString::number(codigo),
                                    idDiscagem, {}, {}, QStringLiteral("13/12/2026 10:00:00"),
                                    QStringLiteral("13/12/2026 10:01:00"), QStringLiteral("21"), QStringLiteral("200"),
                                    QStringLiteral("OK"), QStringLiteral("16"), QStringLiteral("Normal Clearing"),
                                    QStringLiteral("ref-x"), QStringLiteral("13/12/2026 10:01:00")});
    }

    QVariant campo(const QString &sql) { return valor(*dm, sql); }
    qint64 numero(const QString &sql) { return campo(sql).toLongLong(); }

    int derivacoesDe(qint64 idPlanilha)
    {
        return int(numero(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Derivacao WHERE id_Planilha = %1").arg(idPlanilha)));
    }
    int statusLigacao(qint64 idLigacao)
    {
        return int(numero(QStringLiteral("SELECT id_StatusLigacao FROM <%CAMP>.Ligacao WHERE id_Ligacao = %1").arg(idLigacao)));
    }
    // Who answered the call and when: user|answer time|call id of the PABX.
    QString atendimento(qint64 idLigacao)
    {
        // COALESCE turns a missing user into 0 and a missing time or call id into '-', so an
        // unanswered call reads "0|-|-".
        return campo(QStringLiteral("SELECT CONCAT_WS('|', COALESCE(id_Usuario, 0), "
                                    "COALESCE(DATE_FORMAT(lig_DataSinalizacao, '%d/%m/%Y %H:%i:%s'), '-'), "
                                    "COALESCE(lig_CallID, '-')) FROM <%CAMP>.Ligacao WHERE id_Ligacao = %1")
                           .arg(idLigacao))
            .toString();
    }
    // The lead's lock holder (0: none).
    qint64 detentor(qint64 idPlanilha)
    {
        // MAX ignores rows whose user is NULL, so a dialer lock with no user reads as 0.
        return numero(QStringLiteral("SELECT COALESCE(MAX(id_Usuario), 0) FROM <%CAMP>.LockPlan WHERE id_Planilha = %1")
                          .arg(idPlanilha));
    }

    qint64 novoLeadComFone(const QString &fone = QStringLiteral("987654321"))
    {
        return novoLead(*dm, idLote, int(operador), unico(QStringLiteral("Cliente")), 11, fone);
    }

    std::unique_ptr<TDataModuleConexao> dm;
    int idLote = 0;
    qint64 lead = 0, telefone = 0, telefonePlanilha = 0;
    int outroUsuario = 0;
    TConfGrupoUsuario conf;
    TPlanilhaTeste *planilha = nullptr;
    bool semGanchoFechar = false;
    TPlanilhaObjetoTeste *planilhaObjeto = nullptr;
    QList<qint64> abertas, fechadas;
    QString erroAoCriar;
    std::optional<QString> restricao;
    QStringList consultas, eventos;
    int marcas = 0;
    bool listaReal = false;
};

TEST_F(ChamadasConsoleTest, ADeliveredCallOpensItsLeadUnderTheLockWithDerivationLinkAnswerAndRecordings)
{
    logarAssinando();
    const qint64 idLigacao = novaLigacao(lead);
    entregar(idLigacao);
    ASSERT_TRUE(planilha);
    const int idMakeCall = sim.getAgente(Ramal)->idMakeCall;

    EXPECT_EQ(abertas, QList<qint64>{lead});
    // The worksheet was created for a derivation of a predictive call, for this operator,
    // campaign, console, connection and group.
    const TContextoPlanilha &ctx = planilha->Contexto;
    EXPECT_EQ(ctx.Origem, TO::oepDerivacao);
    EXPECT_EQ(ctx.TipoDiscagemOrigem, TD::tdPreditivo);
    EXPECT_EQ(ctx.idUsuario, operador);
    EXPECT_EQ(ctx.idCampanha, c->Campanha);
    EXPECT_EQ(ctx.Servicos, console.get());
    EXPECT_EQ(ctx.Conexao, dm.get());
    EXPECT_EQ(ctx.Conf.idGrupoUsuario, grupo);

    const qint64 idDerivacao =
        numero(QStringLiteral("SELECT MAX(id_Derivacao) FROM <%CAMP>.Derivacao WHERE id_Planilha = %1").arg(lead));
    EXPECT_EQ(derivacoesDe(lead), 1);
    // Exactly one derivation row exists, and its id is the only one handed to the worksheet.
    EXPECT_EQ(planilha->Derivacoes, QStringList{QString::number(idDerivacao)});
    EXPECT_EQ(campo(QStringLiteral("SELECT CONCAT(id_Usuario, ' ', der_Host_PA) FROM <%CAMP>.Derivacao "
                                   "WHERE id_Derivacao = %1").arg(idDerivacao)).toString(),
              QStringLiteral("%1 PA01").arg(operador)) << "the host name the PABX reported";
    EXPECT_EQ(numero(QStringLiteral("SELECT id_Derivacao FROM <%CAMP>.LigacaoDerivacao WHERE id_Ligacao = %1").arg(idLigacao)),
              idDerivacao);
    // Status 1 with the operator's id marks the call answered; the simulator's reference is "ref-"
    // followed by the dial id.
    EXPECT_EQ(campo(QStringLiteral("SELECT CONCAT(id_StatusLigacao, ' ', id_Usuario, ' ', lig_CallID) "
                                   "FROM <%CAMP>.Ligacao WHERE id_Ligacao = %1").arg(idLigacao)).toString(),
              QStringLiteral("1 %1 ref-%2").arg(operador).arg(idMakeCall)) << "answered by the operator";
    EXPECT_EQ(detentor(lead), operador);
    // The lock row carries the call that took it.
    EXPECT_EQ(numero(QStringLiteral("SELECT id_Ligacao FROM <%CAMP>.LockPlan WHERE id_Planilha = %1").arg(lead)), idLigacao);

    const TRecDadosUltimoAtt att = console->getDadosUltimoAtt();
    EXPECT_EQ(att.idLigacao, QString::number(idLigacao));
    // For the first call of an attendance, the reference call is the call itself.
    EXPECT_EQ(att.idLigacaoRef, QString::number(idLigacao));
    EXPECT_EQ(att.idDerivacao, QString::number(idDerivacao));
    EXPECT_EQ(att.idPlanilha, QString::number(lead));
    EXPECT_EQ(att.idTelefone, QString::number(telefone));
    EXPECT_EQ(att.TipoDiscagem, TD::tdPreditivo);
    EXPECT_EQ(att.idTipoAgenda, TRegTipoAgenda::taNovo);
    EXPECT_EQ(att.DadosDerivacao.idMakeCall, idMakeCall);
    // Only the answer event, carrying the lead's phone and the call id.
    EXPECT_EQ(eventos, QStringList{QStringLiteral("atendimento %1 %2").arg(telefone).arg(idLigacao)});
    EXPECT_TRUE(console->isEmAtendimento());
    EXPECT_TRUE(console->isEmAtendimentoOuDiscando());
    EXPECT_FALSE(console->isResumoVisivel()) << "the worksheet tab is shown";

    const QString gravacao = QStringLiteral("SELECT CONCAT_WS('|', gra_PastaInicial, gra_Arquivo, gra_Pre_Arquivo) "
                                            "FROM <%CAMP>.LigacaoGravacao WHERE id_Ligacao = %1").arg(idLigacao);
    // CONCAT_WS skips NULLs, and a missing row gives an empty string, so three parts appear only
    // once all three recording fields are written.
    ASSERT_TRUE(esperar([&] { return campo(gravacao).toString().split(QLatin1Char('|')).size() == 3; }));
    // Both file names are built from the call id and the PABX dial id, and the pre-recording name
    // adds "pre_".
    EXPECT_EQ(campo(gravacao).toString(), QStringLiteral("\\\\gravacoes\\|%1_%2.ump|pre_%1_%2.ump").arg(idLigacao).arg(idMakeCall));
}

TEST_F(ChamadasConsoleTest, ASecondCallOfTheOpenLeadKeepsTheDerivationAndTheFirstCall)
{
    logarAssinando();
    const qint64 primeira = novaLigacao(lead);
    entregar(primeira);
    ASSERT_TRUE(planilha);
    const qint64 segunda = novaLigacao(lead);
    // Sent as a raw line because the worksheet is already open and the operator is talking.
    enviarEEsperar(linhaDadosChamada(QString::number(segunda)));

    EXPECT_EQ(abertas.size(), 1) << "the worksheet is not opened again";
    ASSERT_EQ(planilha->Derivacoes.size(), 2);
    // The console sets the derivation again, but with the same id.
    EXPECT_EQ(planilha->Derivacoes[1], planilha->Derivacoes[0]);
    EXPECT_EQ(derivacoesDe(lead), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(DISTINCT id_Derivacao) FROM <%CAMP>.LigacaoDerivacao "
                                    "WHERE id_Ligacao IN (%1, %2)").arg(primeira).arg(segunda)),
              1);
    EXPECT_EQ(statusLigacao(segunda), 1);
    const TRecDadosUltimoAtt att = console->getDadosUltimoAtt();
    EXPECT_EQ(att.idLigacao, QString::number(segunda));
    // The new call becomes the last call, while the reference stays with the first call of the
    // attendance.
    EXPECT_EQ(att.idLigacaoRef, QString::number(primeira));
}

TEST_F(ChamadasConsoleTest, ACallOfAnotherLeadWhileOneIsOpenIsRefused)
{
    logarAssinando();
    entregar(novaLigacao(lead));
    ASSERT_TRUE(planilha);
    const TRecDadosUltimoAtt antes = console->getDadosUltimoAtt();
    // A second lead with a different phone number.
    const qint64 outro = novoLeadComFone(QStringLiteral("987650000"));
    const qint64 ligacao = novaLigacao(outro);
    enviarEEsperar(linhaDadosChamada(QString::number(ligacao)));

    EXPECT_EQ(abertas, QList<qint64>{lead});
    EXPECT_EQ(planilha->Derivacoes.size(), 1);
    EXPECT_EQ(derivacoesDe(outro), 0);
    EXPECT_EQ(statusLigacao(ligacao), 1) << "the operator answered it all the same";
    // The answer is recorded from the raw line: the operator, the line's answer time and the
    // line's reference.
    EXPECT_EQ(atendimento(ligacao), QStringLiteral("%1|13/12/2026 10:00:00|ref-x").arg(operador));
    EXPECT_EQ(detentor(outro), 0);
    EXPECT_EQ(console->getDadosUltimoAtt().idLigacao, antes.idLigacao);
    EXPECT_EQ(console->getDadosUltimoAtt().idPlanilha, antes.idPlanilha);
    // No answer event is sent for the refused lead.
    EXPECT_TRUE(eventos.filter(QStringLiteral("atendimento")).size() == 1);
}

// An id the PABX sends reaches SQL only as a number: anything else names no call.
TEST_F(ChamadasConsoleTest, ACallIdThatNamesNoCallChangesNothing)
{
    logarAssinando();
    const qint64 ligacao = novaLigacao(lead);
    for (const QString &id : {QStringLiteral("999999999999"), QStringLiteral("abc"),
                              QStringLiteral("%1 OR 1=1").arg(ligacao), QStringLiteral("-%1").arg(ligacao), QString()}) {
        SCOPED_TRACE(id.toStdString());
        enviarEEsperar(linhaDadosChamada(id));
        EXPECT_FALSE(planilha);
        EXPECT_EQ(derivacoesDe(lead), 0);
        // The real call keeps the status it was written with, so no id here touched it.
        EXPECT_EQ(statusLigacao(ligacao), 16);
        eventos.clear();
        sim.EnviarLinha(Ramal, linhaFimChamada(id, 0));
        ASSERT_TRUE(esperar([&] { return !eventos.isEmpty(); }));
        // The end of a call no row matches still notifies subscribers, with phone 0 and status 35
        // "Retorno Desconhecido".
        EXPECT_EQ(eventos, QStringList{QStringLiteral("fim 0 35 Retorno Desconhecido %1").arg(id)});
        eventos.clear();
    }
    // No end time was written for the real call by any of these lines.
    EXPECT_TRUE(campo(QStringLiteral("SELECT lig_DataFimLigacao FROM <%CAMP>.Ligacao WHERE id_Ligacao = %1")
                          .arg(ligacao))
                    .isNull());
}

TEST_F(ChamadasConsoleTest, ALeadHeldByAnotherOperatorIsNotOpenedButTheAnswerIsRecorded)
{
    const QString nome = unico(QStringLiteral("Outro"));
    outroUsuario = novoUsuario(*dm, nome);
    // The other operator holds the lead before this operator logs in.
    ASSERT_TRUE(TDaoLockPlan(dm.get()).BloquearPlanilhaPA(lead, outroUsuario, int(did), 0, int(grupo)).Resultado);
    logarAssinando();
    const qint64 ligacao = novaLigacao(lead);
    ASSERT_GT(sim.EntregarChamada(Ramal, QString::number(ligacao), TFormaEntrega::DadosChamada), 0);
    // No CTI event comes for a refused lead, so the test waits for the message instead.
    ASSERT_TRUE(esperar([&] { return !prompter.mensagens.isEmpty(); }));

    EXPECT_EQ(prompter.mensagens.value(0).texto,
              QStringLiteral("Este lead esta sendo utilizada por outro usuário.\r\n\r\nNr. Lead: %1\r\nUsuário: %2")
                  .arg(lead)
                  .arg(nome));
    EXPECT_EQ(prompter.mensagens.value(0).titulo, QStringLiteral("Lead em Uso"));
    EXPECT_FALSE(planilha);
    EXPECT_EQ(derivacoesDe(lead), 0) << "no attendance begins";
    EXPECT_EQ(statusLigacao(ligacao), 1) << "the operator answered it all the same";
    // Only the user part is checked; the answer time comes from the simulator.
    EXPECT_TRUE(atendimento(ligacao).startsWith(QString::number(operador) + QLatin1Char('|'))) << atendimento(ligacao).toStdString();
    EXPECT_EQ(detentor(lead), outroUsuario);
    EXPECT_TRUE(console->getDadosUltimoAtt().idLigacao.isEmpty());
    EXPECT_TRUE(eventos.isEmpty());
}

// The final status comes from the PABX's end code through the call-result
// tables; subscribers get it in normal case with the call's phone.
TEST_F(ChamadasConsoleTest, TheEndOfACallClosesItWithTheResolvedStatus)
{
    logarAssinando();
    struct TCaso
    {
        int Codigo;
        int Status;
        const char *Texto;
    };
    // End code 0 resolves to status 1 "Atendimento", code 2 to status 3 "Não Atende", and the
    // unknown code 77 to status 35 "Retorno Desconhecido".
    for (const TCaso &caso : {TCaso{0, 1, "Atendimento"}, TCaso{2, 3, "Não Atende"}, TCaso{77, 35, "Retorno Desconhecido"}}) {
        SCOPED_TRACE(caso.Codigo);
        const qint64 ligacao = novaLigacao(lead);
        eventos.clear();
        sim.EnviarLinha(Ramal, linhaFimChamada(QString::number(ligacao), caso.Codigo));
        ASSERT_TRUE(esperar([&] { return !eventos.isEmpty(); }));
        EXPECT_EQ(eventos, QStringList{QStringLiteral("fim %1 %2 %3 %4").arg(telefone).arg(caso.Status)
                                           .arg(QString::fromUtf8(caso.Texto)).arg(ligacao)});
        EXPECT_EQ(statusLigacao(ligacao), caso.Status);
        // The end time is taken from the line's end time.
        EXPECT_EQ(campo(QStringLiteral("SELECT lig_DataFimLigacao FROM <%CAMP>.Ligacao WHERE id_Ligacao = %1")
                            .arg(ligacao))
                      .toDateTime(),
                  QDateTime(QDate(2026, 12, 13), QTime(10, 1)));
    }
}

TEST_F(ChamadasConsoleTest, ClosingTheLeadReleasesItsLockAndSendsTheOperatorBackToFree)
{
    logarAssinando();
    entregar(novaLigacao(lead));
    ASSERT_TRUE(sim.EncerrarChamada(Ramal, 0));
    ASSERT_TRUE(esperarStatus(S::suoClerical));
    EXPECT_TRUE(console->isEmPosChamada());
    // Ten seconds on the test clock pass without FinalizarClerical, because the worksheet is still
    // open.
    relogio.Avancar(10'000);
    QTest::qWait(50);
    EXPECT_FALSE(linhas().contains(QStringLiteral("FinalizarClerical(7001)"))) << "not while the worksheet is open";
    novasLinhas();

    // Closing releases the lock, clears the last-attendance data (dial id back to -1) and shows
    // the tabulations once. Only then is after-call work finished on the PABX.
    console->doFecharPlanilhaAberta();
    EXPECT_EQ(fechadas, QList<qint64>{lead});
    EXPECT_FALSE(console->getPlanilhaAberta());
    EXPECT_EQ(detentor(lead), 0);
    EXPECT_TRUE(console->getDadosUltimoAtt().idLigacao.isEmpty());
    EXPECT_EQ(console->getDadosUltimoAtt().DadosDerivacao.idMakeCall, -1);
    EXPECT_EQ(visao.UltimasTabulacoes, 1);
    ASSERT_TRUE(esperarStatus(S::suoLivre));
    EXPECT_EQ(novasLinhas(), QStringList{QStringLiteral("FinalizarClerical(7001)")});
}

TEST_F(ChamadasConsoleTest, OpeningIsRefusedWhileAnotherLeadIsOpenAndUndoneWhenTheWorksheetFails)
{
    logar();
    ASSERT_TRUE(console->doAbrirPlanilha(lead, 0, TO::oepPesquisa, TD::tdManual, {}));
    const qint64 outro = novoLeadComFone(QStringLiteral("987650001"));
    // Refused while the first lead is open, and no lock is taken for the second lead.
    EXPECT_FALSE(console->doAbrirPlanilha(outro, 0, TO::oepPesquisa, TD::tdManual, {}));
    EXPECT_EQ(prompter.mensagens.value(0).texto,
              QStringLiteral("Não foi possível abrir o lead%1 pois já existe um outro aberta. Lead aberto: %2").arg(outro).arg(lead));
    EXPECT_EQ(prompter.mensagens.value(0).titulo, QStringLiteral("Lead ja aberto"));
    EXPECT_EQ(detentor(outro), 0);

    // The console refuses to close while a lead is open, and tells the operator why.
    EXPECT_FALSE(console->doFechar());
    EXPECT_EQ(prompter.mensagens.value(1).texto, QStringLiteral("Feche o lead aberto para encerrar o sistema!"));
    console->doFecharPlanilhaAberta();

    // The next worksheet creation throws with this text. The console shows it and releases the
    // lock it had just taken.
    erroAoCriar = QStringLiteral("campo inexistente");
    EXPECT_FALSE(console->doAbrirPlanilha(outro, 0, TO::oepPesquisa, TD::tdManual, {}));
    EXPECT_EQ(prompter.mensagens.value(2).texto, QStringLiteral("Erro ao abrir lead: campo inexistente"));
    EXPECT_EQ(prompter.mensagens.value(2).titulo, QStringLiteral("Erro"));
    EXPECT_EQ(detentor(outro), 0) << "the lock taken for it is released";
    EXPECT_FALSE(console->getPlanilhaAberta());
    // With nothing open, closing is allowed again.
    EXPECT_TRUE(console->doFechar());
}

// "Novo Lead": the PABX puts the operator busy, the window shows the dialog;
// a lead created there opens under the lock, a cancelled dialog frees the agent.
TEST_F(ChamadasConsoleTest, ANewLeadOpensWhenCreatedAndACancelledDialogFreesTheAgent)
{
    // The new-lead action is enabled for the operator's group.
    conf.NovoLeadAtivo = true;
    logar();
    console->btnNovaPlanClick();
    ASSERT_TRUE(esperarStatus(S::suoOcupado));
    EXPECT_EQ(visao.NovosLeads, 1);

    // 0 means the dialog was cancelled: the agent is made free and no worksheet opens.
    console->doConcluirNovoLead(0);
    ASSERT_TRUE(esperarStatus(S::suoLivre));
    EXPECT_FALSE(console->getPlanilhaAberta());

    console->btnNovaPlanClick();
    ASSERT_TRUE(esperarStatus(S::suoOcupado));
    // The created lead opens with origin NovaPlan and the lock, and the "Novo Lead" button stays
    // pressed while it is open.
    console->doConcluirNovoLead(lead);
    ASSERT_TRUE(console->getPlanilhaAberta());
    EXPECT_EQ(abertas, QList<qint64>{lead});
    EXPECT_EQ(console->getPlanilhaAberta()->getOrigemExibicaoPlan(), TO::oepNovaPlan);
    EXPECT_EQ(detentor(lead), operador);
    EXPECT_TRUE(console->getBotoes().NovaPlan.Pressionado);
}

// The new-lead action that cannot be completed leaves the agent free, not
// busy with "Novo Lead" down and every other button off.
TEST_F(ChamadasConsoleTest, ANewLeadActionThatFailsHalfWayFreesTheAgent)
{
    conf.NovoLeadAtivo = true;
    // The dialog throws on opening, so the agent has already been made busy when the failure
    // arrives.
    visao.AoAbrirNovoLead = [] { throw std::runtime_error("falha ao ler os DDDs"); };
    logar();
    novasLinhas();
    console->btnNovaPlanClick();
    // SairOcupado must reach the PABX; the failure message shows the console's lines.
    ASSERT_TRUE(esperarLinha(QStringLiteral("SairOcupado(7001)"))) << linhas().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(esperarStatus(S::suoLivre));
    EXPECT_EQ(prompter.mensagens.value(0).texto, QStringLiteral("falha ao ler os DDDs"));
    EXPECT_EQ(prompter.mensagens.value(0).titulo, QStringLiteral("Novo Lead"));
    EXPECT_FALSE(console->getBotoes().NovaPlan.Pressionado);
    // The other actions are enabled again.
    EXPECT_TRUE(console->getBotoes().Preditivo.Habilitado);

    // The dialog created a lead that another operator took before it opened.
    visao.AoAbrirNovoLead = nullptr;
    outroUsuario = novoUsuario(*dm, unico(QStringLiteral("Outro")));
    // The lead the dialog returns is already locked by another user, so opening it fails with
    // "Lead em Uso" and the agent leaves busy exactly once.
    ASSERT_TRUE(TDaoLockPlan(dm.get()).BloquearPlanilhaPA(lead, outroUsuario, int(did), 0, int(grupo)).Resultado);
    console->btnNovaPlanClick();
    ASSERT_TRUE(esperarStatus(S::suoOcupado));
    novasLinhas();
    console->doConcluirNovoLead(lead);
    EXPECT_FALSE(console->getPlanilhaAberta());
    EXPECT_EQ(prompter.mensagens.value(1).titulo, QStringLiteral("Lead em Uso"));
    ASSERT_TRUE(esperarStatus(S::suoLivre));
    EXPECT_EQ(novasLinhas(), QStringList{QStringLiteral("SairOcupado(7001)")});
    EXPECT_FALSE(console->getBotoes().NovaPlan.Pressionado);
}

// Closing deletes the operator's own lock row of the lead; a lock someone
// else took on it meanwhile stays.
TEST_F(ChamadasConsoleTest, ClosingReleasesOnlyTheOperatorsOwnLock)
{
    logar();
    ASSERT_TRUE(console->doAbrirPlanilha(lead, 0, TO::oepPesquisa, TD::tdManual, {}));
    // A dialer's lock on the same lead, with no user.
    executar(*dm, QStringLiteral("INSERT INTO <%CAMP>.LockPlan (id_Planilha, lck_Data, id_Usuario, lck_Discador, "
                                 "id_GrupoUsuario, id_TipoDiscagem, id_DID) VALUES (%1, SYSDATE(), NULL, 'S', %2, 2, %3)")
                      .arg(lead)
                      .arg(grupo)
                      .arg(did));
    console->doFecharPlanilhaAberta();
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.LockPlan WHERE id_Planilha = %1 AND id_Usuario = %2")
                         .arg(lead)
                         .arg(operador)),
              0);
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.LockPlan WHERE id_Planilha = %1 AND lck_Discador = 'S'")
                         .arg(lead)),
              1)
        << "the dialer's lock stays";
    // Removed here because TearDown deletes lock rows only by user.
    executar(*dm, QStringLiteral("DELETE FROM <%CAMP>.LockPlan WHERE id_Planilha = %1").arg(lead));
}

// Without the window's closing hook the console frees the worksheet once the
// handler that closed it has returned, and takes it off its events at once.
TEST_F(ChamadasConsoleTest, WithoutTheWindowsHookAClosedWorksheetIsFreedLater)
{
    // No Fechar hook is installed, so the console disposes of the worksheet itself.
    semGanchoFechar = true;
    logar();
    ASSERT_TRUE(console->doAbrirPlanilha(lead, 0, TO::oepPesquisa, TD::tdManual, {}));
    QPointer<TPlanilhaObjetoTeste> aberta = planilhaObjeto;
    ASSERT_TRUE(aberta);
    console->doFecharPlanilhaAberta();
    // The QPointer is still set right after the close: the worksheet was ended but not yet
    // deleted.
    ASSERT_TRUE(aberta) << "still alive inside the handler that closed it";
    EXPECT_TRUE(aberta->Encerrada);
    EXPECT_FALSE(console->getPlanilhaAberta());
    // Delivering the pending deferred deletes frees the worksheet, which nulls the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(aberta);
}

TEST_F(ChamadasConsoleTest, AConsoleEndingWithALeadOpenReleasesItsLockAndFreesTheWorksheet)
{
    logar();
    ASSERT_TRUE(console->doAbrirPlanilha(lead, 0, TO::oepPesquisa, TD::tdManual, {}));
    ASSERT_EQ(detentor(lead), operador);
    bool liberada = false;
    // The hook shows that the console's destruction deleted the worksheet.
    planilha->AoDestruir = [&] { liberada = true; };
    planilha = nullptr;
    // Destroying the console with the lead open must release its lock.
    console.reset();
    EXPECT_TRUE(liberada);
    EXPECT_EQ(detentor(lead), 0);
}

// Where closing a lead leaves the operator, by why it was opened.
TEST_F(ChamadasConsoleTest, TheNextScreenFollowsTheOriginTheConnectionAndTheGroup)
{
    struct TCaso
    {
        TO Origem;
        TD TipoDID;
        bool VoltarLivre;
        // Pesquisa holds the flag the console passes when returning to the search; empty means the
        // operator is sent to free.
        std::optional<bool> Pesquisa;   // back to the search (reusing its filter), or none: to free
    };
    // A lead opened from a search on a manual DID goes back to the search whatever VoltarLivre
    // says. On a predictive DID it goes back to the search only without VoltarLivre, and with
    // false in that case. New leads and derivations always go to free.
    const QList<TCaso> casos{{TO::oepPesquisa, TD::tdManual, false, true},  {TO::oepPesquisa, TD::tdManual, true, true},
                             {TO::oepPesquisa, TD::tdPreditivo, false, false}, {TO::oepPesquisa, TD::tdPreditivo, true, {}},
                             {TO::oepNovaPlan, TD::tdPreditivo, false, {}},     {TO::oepDerivacao, TD::tdManual, false, {}}};
    for (int i = 0; i < casos.size(); ++i) {
        const TCaso &caso = casos[i];
        SCOPED_TRACE(i);
        // The DID's dial type is changed before logging in, so the console reads it at login.
        c->Login.sql(QStringLiteral("UPDATE dominiox.DID SET id_TipoDiscagem = %1 WHERE id_DID = %2")
                         .arg(RegTipoDiscagemToID(caso.TipoDID))
                         .arg(did));
        conf.VoltarLivreAposPesquisa = caso.VoltarLivre;
        // Resets the window's counters, so each case sees only its own returns to the search.
        visao = {};
        logar();
        ASSERT_TRUE(console->doAbrirPlanilha(lead, 0, caso.Origem, TD::tdManual, {}));
        novasLinhas();
        console->doFecharPlanilhaAberta();
        if (caso.Pesquisa) {
            EXPECT_EQ(visao.VoltasPesquisa, QList<bool>{*caso.Pesquisa});
            QTest::qWait(50);
            // Going back to the search sends nothing to the PABX.
            EXPECT_TRUE(novasLinhas().isEmpty());
        } else {
            EXPECT_TRUE(visao.VoltasPesquisa.isEmpty());
            EXPECT_TRUE(esperarLinha(QStringLiteral("FinalizarClerical(7001)")));
        }
        // Each case ends with a full logout, so the next login starts clean: the console is
        // destroyed, the session is dropped, the simulator's lines are cleared and `lidas` is
        // reset.
        console.reset();
        sessao.Desconectar();
        ASSERT_TRUE(esperar([&] { return sim.getAgente(Ramal)->Status == S::suoDeslogado; }));
        sim.LimparLinhas();
        lidas = 0;
    }
}

// Free, paused or logged out while a delivered call was never tabulated:
// the automatic tabulation is written before the worksheet closes.
TEST_F(ChamadasConsoleTest, AStatusThatEndsTheAttendanceSavesAnUntabulatedCallThenCloses)
{
    logarAssinando();
    struct TCaso
    {
        S Status;
        bool Pendente;
        bool SalvarOk;
    };
    // Each user event the simulator sends carries a rising order, so the test can wait until the
    // session has processed that exact event.
    int ordem = 500;
    // Logged out last: the console logs in again from there.
    for (const TCaso &caso : {TCaso{S::suoLivre, true, true}, TCaso{S::suoPausa, true, true},
                              TCaso{S::suoLivre, false, true}, TCaso{S::suoLivre, true, false},
                              TCaso{S::suoDeslogado, true, true}}) {
        SCOPED_TRACE(StatusUsuarioOperador::ToInt(caso.Status));
        SCOPED_TRACE(caso.Pendente);
        // A closed worksheet is reopened for the next case; a worksheet whose save failed is
        // closed by hand below.
        if (!planilha) {
            ASSERT_TRUE(console->doAbrirPlanilha(lead, 0, TO::oepDerivacao, TD::tdPreditivo, {}));
        }
        TPlanilhaTeste *aberta = planilha;
        aberta->Pendente = caso.Pendente;
        aberta->SalvarOk = caso.SalvarOk;
        int salvos = 0;
        bool abertaAoSalvar = false;
        aberta->AoSalvar = [&] {
            ++salvos;
            // Captured during the save: the worksheet must still be open and locked by the
            // operator.
            abertaAoSalvar = console->getPlanilhaAberta() == aberta && detentor(lead) == operador;
        };
        const int fechadasAntes = int(fechadas.size());
        sim.EnviarLinha(Ramal, eventoUsuario(StatusUsuarioOperador::ToInt(caso.Status), ++ordem));
        ASSERT_TRUE(esperar([&] { return sessao.getDadosLogado().UltimoEventoUsuario.Ordem == ordem; }));
        EXPECT_EQ(salvos, caso.Pendente ? 1 : 0);
        if (caso.Pendente) {
            EXPECT_TRUE(abertaAoSalvar) << "saved while still open and locked";
        }
        // When the save fails, the worksheet and its lock stay with the operator.
        if (!caso.SalvarOk) {
            EXPECT_EQ(console->getPlanilhaAberta(), aberta) << "nothing is lost: it stays open";
            EXPECT_EQ(detentor(lead), operador);
            aberta->AoSalvar = nullptr;
            console->doFecharPlanilhaAberta();
            continue;
        }
        EXPECT_EQ(fechadas.size(), fechadasAntes + 1);
        EXPECT_FALSE(console->getPlanilhaAberta());
        EXPECT_EQ(detentor(lead), 0);
    }
}

// The worksheet of a call whose connection dropped stays with the operator,
// who closes it; only then does the console connect again.
TEST_F(ChamadasConsoleTest, ALostConnectionKeepsTheLeadOpenUntilTheOperatorClosesIt)
{
    logarAssinando();
    entregar(novaLigacao(lead));
    ASSERT_TRUE(planilha);
    // Dropping the console's connection on the simulator side.
    sim.FecharConexao(sim.getConexoes().first());
    ASSERT_TRUE(esperar([&] { return console->getModoTela() == M::mttErroConexao; }));
    EXPECT_TRUE(planilha) << "the worksheet stays";
    EXPECT_EQ(detentor(lead), operador) << "and so does its lock";
    EXPECT_FALSE(console->isEmAtendimentoOuDiscando());
    // No manual call is allowed without the connection.
    EXPECT_EQ(console->DiscarAvulsa(lead, telefone).Mensagem, QStringLiteral("Usuário não esta conectado."));
    console->Desligar();
    relogio.Avancar(20'000);
    QTest::qWait(50);
    // No reconnection is tried while the worksheet is open, even after 20 seconds on the test
    // clock.
    EXPECT_TRUE(sim.getConexoes().isEmpty()) << "no reconnection under an open worksheet";

    console->doFecharPlanilhaAberta();
    EXPECT_FALSE(planilha);
    EXPECT_EQ(detentor(lead), 0);
    relogio.Avancar(20'000);
    // Once the worksheet is closed, the next 20 seconds bring a new connection and login.
    ASSERT_TRUE(esperarStatus(S::suoLivre));
}

// A pause asked during a call or its after-call work waits until the operator
// is free: the lead stays open, nothing is saved for the operator, and the
// pause starts once the operator has saved and closed it.
TEST_F(ChamadasConsoleTest, APauseAskedDuringACallStartsWhenTheOperatorIsFree)
{
    const qint64 idPausa = c->NovaPausa({.Desc = QStringLiteral("CAFÉ")});
    // Links the pause for use; the returned id is what doPausar takes.
    const qint64 link = c->Vincular(idPausa, {});
    logarAssinando();
    for (const bool emPosChamada : {false, true}) {
        SCOPED_TRACE(emPosChamada ? "asked in after-call work" : "asked while talking");
        entregar(novaLigacao(lead));
        ASSERT_TRUE(planilha);
        TPlanilhaTeste *aberta = planilha;
        aberta->Pendente = true;
        if (emPosChamada) {
            ASSERT_TRUE(sim.EncerrarChamada(Ramal));
            ASSERT_TRUE(esperarStatus(S::suoClerical));
        }
        // Counts "Pausar" requests for the operator's extension in the whole line log.
        const auto pedidos = [&] { return linhas().filter(QStringLiteral("Pausar(7001;")).size(); };
        const qsizetype antes = pedidos();
        console->doPausar(link);
        // The pause request is sent at once, whether the operator is talking or in after-call
        // work.
        ASSERT_TRUE(esperar([&] { return pedidos() > antes; }));
        if (!emPosChamada) {
            ASSERT_TRUE(sim.EncerrarChamada(Ramal));
            ASSERT_TRUE(esperarStatus(S::suoClerical));
        }
        relogio.Avancar(10'000);
        QTest::qWait(100);
        EXPECT_EQ(console->getPlanilhaAberta(), aberta) << "the lead waits for its operator";
        // No automatic save, although the tabulation is pending.
        EXPECT_EQ(aberta->Salvamentos, 0);
        EXPECT_EQ(sim.getAgente(Ramal)->Status, S::suoClerical);

        aberta->Pendente = false;
        console->doFecharPlanilhaAberta();
        // Closing the saved worksheet lets the requested pause start.
        ASSERT_TRUE(esperarStatus(S::suoPausa));
        EXPECT_EQ(sessao.getDadosLogado().CodPausa, QString::number(idPausa));
        // The status text becomes the pause's description.
        EXPECT_EQ(console->getTextoStatus(), QStringLiteral("CAFÉ"));
        // Pressing the pause button again ends the pause and frees the agent for the next pass.
        console->btnPausarClick();
        ASSERT_TRUE(esperarStatus(S::suoLivre));
    }
}

// The PABX stops during a call: the connection fails, the lead stays with the
// operator, who saves it by hand; the call ends by the database clock; the
// console retries and logs in again once the PABX is back.
TEST_F(ChamadasConsoleTest, ThePabxStoppingDuringACallLeavesTheLeadToTheOperatorUntilItReturns)
{
    logarAssinando();
    const qint64 idLigacao = novaLigacao(lead);
    entregar(idLigacao);
    ASSERT_TRUE(planilha);
    TPlanilhaTeste *aberta = planilha;
    aberta->Pendente = true;
    // Kept so the simulator can start again on the same port.
    const quint16 porta = sim.getPorta();
    // The database clock bounds the end time written below.
    const QDateTime antes = campo(QStringLiteral("SELECT SYSDATE()")).toDateTime();
    const int statusAtendida = statusLigacao(idLigacao);
    eventos.clear();

    sim.Parar();
    ASSERT_TRUE(esperar([&] { return console->getModoTela() == M::mttErroConexao; }));
    EXPECT_EQ(console->getTextoStatus(), QStringLiteral("Falha Conexão"));
    EXPECT_EQ(console->getPlanilhaAberta(), aberta) << "the worksheet stays";
    EXPECT_EQ(aberta->Salvamentos, 0) << "nothing is saved for the operator";
    EXPECT_EQ(detentor(lead), operador);
    const QDateTime fim =
        campo(QStringLiteral("SELECT lig_DataFimLigacao FROM <%CAMP>.Ligacao WHERE id_Ligacao = %1").arg(idLigacao))
            .toDateTime();
    ASSERT_TRUE(fim.isValid()) << "the call row ends";
    // The call row's end time lies between these two database readings.
    EXPECT_GE(fim, antes);
    EXPECT_LE(fim, campo(QStringLiteral("SELECT SYSDATE()")).toDateTime());
    EXPECT_EQ(statusLigacao(idLigacao), statusAtendida) << "an answered call stays answered";
    EXPECT_EQ(eventos.size(), 1);
    // The single end event carries the lead's phone and the call id.
    EXPECT_TRUE(eventos.value(0).startsWith(QStringLiteral("fim %1 ").arg(telefone))) << eventos.join('|').toStdString();
    EXPECT_TRUE(eventos.value(0).endsWith(QString::number(idLigacao)));
    EXPECT_FALSE(console->isEmAtendimentoOuDiscando());

    relogio.Avancar(40'000);
    QTest::qWait(50);
    // After 40 seconds on the test clock the screen is still in the connection error, and its
    // seconds counter has kept running.
    EXPECT_EQ(console->getModoTela(), M::mttErroConexao) << "no retry under an open worksheet";
    EXPECT_EQ(console->getModoTelaSegundos(), 40);

    // Saved by hand: the worksheet closes itself.
    aberta->Pendente = false;
    console->doFecharPlanilhaAberta();
    EXPECT_FALSE(planilha);
    EXPECT_EQ(detentor(lead), 0);
    // After the close the summary tab is shown.
    EXPECT_TRUE(console->isResumoVisivel());
    relogio.Avancar(20'000);
    // The retry fails while the PABX is down and restarts the screen's seconds counter.
    ASSERT_TRUE(esperar([&] { return console->getModoTela() == M::mttErroConexao && console->getModoTelaSegundos() == 0; }))
        << "a retry, refused while the PABX is down";

    novasLinhas();
    ASSERT_TRUE(sim.Iniciar(porta)) << sim.getErro().toStdString();
    relogio.Avancar(20'000);
    ASSERT_TRUE(esperarStatus(S::suoLivre)) << console->getTextoStatus().toStdString();
    ASSERT_NE(sim.getAgente(Ramal), nullptr);
    EXPECT_EQ(sim.getAgente(Ramal)->Status, S::suoLivre);
    const QStringList novas = novasLinhas();
    // The first line after the restart is the login.
    EXPECT_TRUE(novas.value(0).startsWith(QStringLiteral("Logar(7001;"))) << novas.join('|').toStdString();
}

TEST_F(ChamadasConsoleTest, AManualCallIsRefusedAtEachCheckWithItsMessage)
{
    const qint64 ocupado = novoLeadComFone(QStringLiteral("987650002"));
    // Status 2 on this lead's phones is what the call check reports as "Tentativas Excedidas".
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.R_TelefonePlanilha SET id_StatusTelefone = 2 WHERE id_Planilha = %1")
                      .arg(ocupado));
    TDaoRTelefonePlanilha fone(dm.get());
    fone.Selecionar({}, QString::number(ocupado), {}, false);
    const qint64 telefoneOcupado = fone.id_Telefone;
    logar();

    struct TCaso
    {
        qint64 Planilha;
        qint64 Telefone;
        std::optional<QString> Restricao;
        QString Mensagem;
    };
    // An unknown phone id, and a real phone that belongs to another lead, are both "not found".
    // The occupied phone hits the attempt check, and only a phone that passes every check reaches
    // the list lookup.
    const QList<TCaso> casos{
        {lead, telefone + 1000000, {}, QStringLiteral("Telefone não encontrado, Verifique.")},
        {ocupado, telefone, {}, QStringLiteral("Telefone não encontrado, Verifique.")},
        {ocupado, telefoneOcupado, {}, QStringLiteral("Tentativas Excedidas")},
        {lead, telefone, QStringLiteral("PROCON SP"), QStringLiteral("Restrição: PROCON SP")},
    };
    for (const TCaso &caso : casos) {
        SCOPED_TRACE(caso.Mensagem.toStdString());
        restricao = caso.Restricao;
        const TRetornoMsg r = console->DiscarAvulsa(caso.Planilha, caso.Telefone);
        EXPECT_FALSE(r.Resultado);
        EXPECT_EQ(r.Mensagem, caso.Mensagem);
    }
    // Only the last case reached the lookup, and it asked for the black list only.
    EXPECT_EQ(consultas, QStringList{QStringLiteral("%1 11 987654321 black").arg(c->Campanha)})
        << "only the black list unless the lot asks for every list";
    // No refused call left a call row or a dial line.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Ligacao WHERE id_Planilha IN (%1, %2)").arg(lead).arg(ocupado)),
              0);
    QTest::qWait(50);
    EXPECT_TRUE(linhas().filter(QStringLiteral("Discar")).isEmpty());

    // Pressing the login button while logged in logs the operator out, after which manual calls
    // are refused.
    console->btnLogarClick(did);
    ASSERT_TRUE(esperar([&] { return console->getModoTela() == M::mttDeslogado; }));
    EXPECT_EQ(console->DiscarAvulsa(lead, telefone).Mensagem, QStringLiteral("Usuário não esta conectado."));
}

// The lists of the database: a do-not-call entry stops a manual call only
// when the lead's lot asks for every list.
TEST_F(ChamadasConsoleTest, TheRestrictiveListsOfTheDatabaseFollowTheLotsChoice)
{
    listaReal = true;
    // A list entry for the lead's phone in this campaign.
    c->Login.sql(QStringLiteral("INSERT INTO dominiox.LISTARESTRITIVA (id_TipoListaRestritiva, id_Campanha, res_DDD, "
                                "res_Telefone) VALUES (1, %1, '11', '987654321')")
                     .arg(c->Campanha));
    logar();
    const TRetornoMsg livre = console->DiscarAvulsa(lead, telefone);
    EXPECT_TRUE(livre.Resultado) << livre.Mensagem.toStdString();
    // The lot now asks for every list, so the same call is refused with the entry's list name.
    executar(*dm, QStringLiteral("UPDATE <%CAMP>.Lote SET lot_ConsultaListaRestritiva = 'S' WHERE id_Lote = %1").arg(idLote));
    const TRetornoMsg restrito = console->DiscarAvulsa(lead, telefone);
    EXPECT_FALSE(restrito.Resultado);
    EXPECT_EQ(restrito.Mensagem, QStringLiteral("Restrição: PROCON"));
    // Cleans up the campaign's list entries.
    c->Login.sql(QStringLiteral("DELETE FROM dominiox.LISTARESTRITIVA WHERE id_Campanha = %1").arg(c->Campanha));
}

// The group's per-lead limits, by the kind of call the lead was opened from.
TEST(LimiteLigacoesAvulsas, EachKindOfCallHasItsLimitBelowZeroUnlimitedZeroDisabled)
{
    using TA = TRegTipoAgenda;
    const QString recDes = QStringLiteral("Ligações avulsas no receptivo esta desabilitada. Verifique com o supervisor.");
    const QString recLim =
        QStringLiteral("Limite de ligações avulsas no receptivo atingido para este lead. Verifique com o supervisor.");
    const QString predDes = QStringLiteral("Ligações avulsas no preditivo esta desabilitada. Verifique com o supervisor.");
    const QString predLim =
        QStringLiteral("Limite de ligações avulsas no preditivo atingido para este lead. Verifique com o supervisor.");
    const QString agiDes = QStringLiteral("Ligações avulsas no preditivo (AGI) esta desabilitada. Verifique com o supervisor.");
    const QString agiLim =
        QStringLiteral("Limite de ligações avulsas no preditivo (AGI) atingido para este lead. Verifique com o supervisor.");
    struct TCaso
    {
        TD Origem;
        TA Agenda;
        int Recep, Pred, Agi;
        QStringList Resultados;   // three attempts in a row; empty: placed
    };
    // Receptive origin uses the receptive limit unless the schedule is individual, which is
    // unlimited here because that limit is -1. Preview counts as predictive. A predictive lead on
    // an individual schedule uses the AGI limit only while the predictive limit is not 0, and
    // otherwise reports predictive as disabled. Group schedules and manual origin were never
    // stopped.
    const QList<TCaso> casos{
        {TD::tdReceptivo, TA::taNovo, 2, 0, 0, {{}, {}, recLim}},
        {TD::tdReceptivo, TA::taNovo, 0, -1, -1, {recDes, recDes, recDes}},
        {TD::tdReceptivo, TA::taAgendaIndividual, -1, 0, 0, {{}, {}, {}}},
        {TD::tdPreditivo, TA::taNovo, 0, 1, 0, {{}, predLim, predLim}},
        {TD::tdPreview, TA::taNovo, 0, 0, -1, {predDes, predDes, predDes}},
        {TD::tdPreditivo, TA::taAgendaIndividual, 0, -1, 2, {{}, {}, agiLim}},
        {TD::tdPreditivo, TA::taAgendaIndividual, 0, -1, 0, {agiDes, agiDes, agiDes}},
        {TD::tdPreditivo, TA::taAgendaIndividual, 0, 0, 0, {predDes, predDes, predDes}},
        {TD::tdPreditivo, TA::taAgendaGrupo, 0, -1, 0, {{}, {}, {}}},
        {TD::tdManual, TA::taAgendaIndividual, 0, 0, 0, {{}, {}, {}}},
    };
    for (int i = 0; i < casos.size(); ++i) {
        const TCaso &caso = casos[i];
        SCOPED_TRACE(i);
        TConfGrupoUsuario conf;
        conf.LimLigAvulsaPlanRecep = caso.Recep;
        conf.LimLigAvulsaPlanPred = caso.Pred;
        conf.LimLigAvulsaPlanPredAGI = caso.Agi;
        QStringList obtidos;
        int feitas = 0;
        for (int tentativa = 0; tentativa < 3; ++tentativa) {
            // Only placed attempts count toward the limit, so a refused attempt does not raise
            // `feitas`.
            const TRetornoMsg r = VerificarLimiteAvulsas(caso.Origem, caso.Agenda, feitas, conf);
            obtidos << (r.Resultado ? QString() : r.Mensagem);
            feitas += r.Resultado ? 1 : 0;
        }
        EXPECT_EQ(obtidos, caso.Resultados);
    }
}

TEST_F(ChamadasConsoleTest, ManualCallsOfAReceptiveLeadStopAtTheGroupsLimit)
{
    conf.LimLigAvulsaPlanRecep = 2;
    // The mobile number's dial timeout comes from this value. A non-numeric ringing timeout is
    // sent as -1, and the fixed-line value is unused for a mobile number.
    conf.CelNaoAtendeDiscando = QStringLiteral("15000");
    conf.CelNaoAtendeChamando = QStringLiteral("x");
    conf.FixoNaoAtendeDiscando = QStringLiteral("9000");
    logarAssinando();
    ASSERT_TRUE(console->doAbrirPlanilha(lead, 0, TO::oepDerivacao, TD::tdReceptivo, {}));

    const TRetornoMsg primeira = console->DiscarAvulsa(lead, telefone);
    ASSERT_TRUE(primeira.Resultado) << primeira.Mensagem.toStdString();
    const qint64 idPrimeira =
        numero(QStringLiteral("SELECT MAX(id_Ligacao) FROM <%CAMP>.Ligacao WHERE id_Planilha = %1").arg(lead));
    // The call id leads the dial line, then the area code and the number, with the operator's
    // extension and the timeouts near the end.
    ASSERT_TRUE(esperarLinha(QStringLiteral("Discar(%1;11;987654321;;7;3001;;;;;7001;;15000;-1)").arg(idPrimeira)));
    ASSERT_TRUE(esperar([&] { return eventos.size() >= 2; }));
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("discando %1 %2").arg(telefone).arg(idPrimeira),
                                    QStringLiteral("ringando %1").arg(idPrimeira)}));
    // The first manual call is its own principal call and records the DID, the group and the
    // ringback.
    EXPECT_EQ(campo(QStringLiteral("SELECT CONCAT_WS('|', id_TipoDiscagem, id_Usuario, id_Telefone, lig_Telefone, "
                                   "id_Ligacao_Principal, id_DID, id_GrupoUsuario, lig_DataRingBack IS NOT NULL) "
                                   "FROM <%CAMP>.Ligacao WHERE id_Ligacao = %1").arg(idPrimeira)).toString(),
              QStringLiteral("1|%1|%2|11987654321|%3|%4|%5|1").arg(operador).arg(telefone).arg(idPrimeira).arg(did).arg(grupo));
    EXPECT_EQ(console->getDadosUltimoAtt().idLigacaoRef, QString::number(idPrimeira));
    ASSERT_TRUE(esperarStatus(S::suoDiscandoAvulsa));

    // Hanging up while dialling aborts the dial by its PABX id.
    const int idMakeCall = sessao.getDadosLogado().UltimoEventoUsuario.idMakeCall;
    novasLinhas();
    console->Desligar();
    // Hanging up while dialling aborts the dial by the PABX's dial id, and nothing else is sent.
    ASSERT_TRUE(esperarLinha(QStringLiteral("AbortarSaida(%1)").arg(idMakeCall)));
    EXPECT_EQ(novasLinhas(), QStringList{QStringLiteral("AbortarSaida(%1)").arg(idMakeCall)});
    ASSERT_TRUE(esperar([&] { return eventos.filter(QStringLiteral("fim")).size() == 1; }));

    ASSERT_TRUE(console->DiscarAvulsa(lead, telefone).Resultado);
    // Counts both calls: the first one is its own principal, and the second one points to it.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Ligacao WHERE id_Planilha = %1 "
                                    "AND id_Ligacao_Principal = %2").arg(lead).arg(idPrimeira)),
              2) << "the second call belongs to the first";
    const TRetornoMsg terceira = console->DiscarAvulsa(lead, telefone);
    EXPECT_FALSE(terceira.Resultado);
    EXPECT_EQ(terceira.Mensagem,
              QStringLiteral("Limite de ligações avulsas no receptivo atingido para este lead. Verifique com o supervisor."));
    // The refused third call left no row.
    EXPECT_EQ(numero(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Ligacao WHERE id_Planilha = %1").arg(lead)), 2);

    console->doFecharPlanilhaAberta();
    ASSERT_TRUE(console->doAbrirPlanilha(lead, 0, TO::oepDerivacao, TD::tdReceptivo, {}));
    // Reopening the lead starts a new attendance, so the limit counts from zero again.
    EXPECT_TRUE(console->DiscarAvulsa(lead, telefone).Resultado) << "a new attendance counts again";
}

TEST_F(ChamadasConsoleTest, HangingUpATalkingCallSendsTheOperatorsExtension)
{
    logarAssinando();
    entregar(novaLigacao(lead));
    novasLinhas();
    console->Desligar();
    ASSERT_TRUE(esperarStatus(S::suoClerical));
    // Hanging up while talking sends only this line and leaves the agent in after-call work.
    EXPECT_EQ(novasLinhas(), QStringList{QStringLiteral("DesligarChamada(7001)")});
}

TEST_F(ChamadasConsoleTest, CallbackDatesCountFromTheDatabaseClockAndSkipTheClosedHours)
{
    logar();
    // Every expectation is measured from the database clock, not the machine's.
    const QDateTime agora = console->getConexoes().getDataHoraBanco();
    if (agora.time() > QTime(23, 50))
        GTEST_SKIP() << "too close to midnight";
    // All-zero offsets with both flags set give an invalid date.
    EXPECT_FALSE(console->getCalcDataHoraAgenda(0, 0, 0, true, true).isValid());
    EXPECT_LE(agora.secsTo(console->getCalcDataHoraAgenda(0, -1, 0, true, false)), 5);
    // Ten minutes ahead, within a few seconds of slack.
    const QDateTime dezMinutos = console->getCalcDataHoraAgenda(0, 0, 10, true, true);
    EXPECT_GE(agora.secsTo(dezMinutos), 600);
    EXPECT_LE(agora.secsTo(dezMinutos), 605) << "before today's closing: nothing added";
    // Past today's closing at 23:59:59 the one closed second until 00:00:00 is added.
    const QDateTime amanha = console->getCalcDataHoraAgenda(1, 0, 0, false, true);
    EXPECT_GE(agora.secsTo(amanha), 86400 + 1);
    EXPECT_LE(agora.secsTo(amanha), 86400 + 6);
}

TEST(ListaEventosCTI, NotifiesInOrderAndForgetsWhoLeavesEvenDuringANotification)
{
    TListaEventosCTI lista;
    QStringList chamadas;
    int a = 0, b = 0, c = 0;
    // Each subscriber writes its name when ringing is notified; one that is told to leave removes
    // c during the notification.
    auto assinar = [&](const void *ref, const QString &nome, bool sair) {
        TDadosEventosCTI d;
        d.ObjetoRef = ref;
        d.OnRingando = [&, ref, nome, sair](const TRecDestinoRingando &) {
            chamadas << nome;
            if (sair)
                lista.Desassociar(&c);
            (void)ref;
        };
        lista.Associar(d);
    };
    assinar(&a, QStringLiteral("a1"), false);
    assinar(&b, QStringLiteral("b"), true);
    assinar(&a, QStringLiteral("a2"), false);
    assinar(&c, QStringLiteral("c"), false);
    // a1, b and a2 are called in subscription order, and c is skipped because b removed it before
    // its turn.
    lista.NotificarRingando({});
    EXPECT_EQ(chamadas, (QStringList{QStringLiteral("a1"), QStringLiteral("b"), QStringLiteral("a2")}));
    // Removes both of a's entries.
    lista.Desassociar(&a);
    chamadas.clear();
    lista.NotificarRingando({});
    EXPECT_EQ(chamadas, QStringList{QStringLiteral("b")});
    // Desassociar(nullptr) leaves the list empty here.
    lista.Desassociar(nullptr);
    EXPECT_EQ(lista.getQtde(), 0);
}

} // namespace
