#pragma once

#include "app/AtendimentoConsole.h"
#include "app/DadosConexaoTelefonia.h"
#include "app/DiscagemAvulsa.h"
#include "app/EventosCTI.h"
#include "app/LigacoesConsole.h"
#include "app/PausaRegras.h"
#include "app/PlanilhaConsole.h"
#include "app/Relogio.h"
#include "app/ServicosPlanilha.h"
#include "data/pauses/DaoPausaCampanha.h"
#include "data/telephony/DaoConexaoTelefonia.h"
#include "softphone/RegistroSoftphone.h"
#include "telephony/InterfacePabx.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

// What the operator console shows in its status label.
enum class TModoTelaTelefonia {
    mttNenhum,
    mttDeslogado,
    mttErroConexao,
    mttForaHorario,
    mttConectando,
    mttLogando,
    mttAbrindoSoftPhone,
    mttRegistrandoSoftPhone,
    mttStatusOperador
};

// The status label of a mode ("-" for none; the agent status comes from the PABX).
QString DescModoTela(TModoTelaTelefonia modo);

// One button of the console's top bar.
struct TEstadoBotao
{
    bool Habilitado = false;
    bool Pressionado = false;
    bool operator==(const TEstadoBotao &) const = default;
};

// The attendance channels of the operator window, each with its button in
// the (hidden) channel panel; "Ligações" is down at start.
enum class TCanalAtendimento { caLigacoes, caWhatsapp, caEmails, caWebChat };

// Which pages of the operator window are shown.
struct TPaginasConsole
{
    bool Resumo = false;         // "Resumo dos Atendimentos"
    bool WhatsApp = false;
    bool WebChat = false;
    bool CaixaEntrada = false;
    bool Pesquisa = false;
    bool Planilha = false;
    bool operator==(const TPaginasConsole &) const = default;
};

struct TBotoesConsole
{
    TEstadoBotao Preditivo;
    TEstadoBotao Manual;
    TEstadoBotao Pausar;
    TEstadoBotao Pesquisar;
    TEstadoBotao NovaPlan;
    TEstadoBotao Sair;
    // The DID each login button connects through (0: none of that type).
    qint64 TagPreditivo = 0;
    qint64 TagManual = 0;
};

// What the console needs from the rest of the program. Every hook may be left
// empty; Padrao() fills the ones the program always has.
struct TAmbienteConsole
{
    QString HostName;
    QString OSUser;
    QString Versao;
    // The version of the softphone built into the console, sent at login.
    QString VersaoSP = QStringLiteral("1.1");
    // Releases every lead lock the operator holds.
    std::function<void(qint64 idUsuario)> LiberarPlanilhasUsuario;
    // The group's settings (defaults when empty).
    std::function<TConfGrupoUsuario(qint64 idGrupoUsuario)> LerConfGrupo;
    // Shows the worksheet of a lead in the "Planilha" tab ("Nr. Lead: " +
    // lead) and frees it again; the console releases the lock when showing
    // fails.
    TExibicaoPlanilha Planilha;
    // The restrictive lists a manual call is checked against (none when empty).
    TConsultaListaRestritiva ConsultarListaRestritiva;
    // The softphone: registers the operator's extension at the PABX's SIP
    // server (given after each PABX login), or unregisters.
    std::function<void(const TDadosConexaoSoftphone &Dados)> RegistrarSoftphone;
    std::function<void()> DesregistrarSoftphone;
    // Ends the program (the operator gave up on missing connection settings).
    std::function<void()> EncerrarAplicacao;

    // The workstation's names and this program's version; locks released
    // through the lead locks table, the group's settings and the restrictive
    // lists read from the database. The worksheet hooks are the window's.
    static TAmbienteConsole Padrao();
};

// What the window does for the console. Every method does nothing by default.
class TConsoleOperadorVisao
{
public:
    virtual ~TConsoleOperadorVisao() = default;
    // The mode, label, time, colours, buttons or pause menu changed.
    virtual void Atualizar() {}
    // The search was closed: the window shows the pages as they now are,
    // the summary active when it is shown.
    virtual void ExibirResumo() {}
    // The PABX put the operator busy searching leads / creating a lead. An
    // error raised here ends the action: the agent is sent back to free.
    virtual void AbrirPesquisa() {}
    virtual void AbrirNovoLead() {}
    // A lead was closed and the operator goes back to the search, with the
    // filter of the last search or a fresh one.
    virtual void VoltarPesquisa(bool ReutilizarFiltro) { (void)ReutilizarFiltro; }
    // A lead was closed: the operator's last tabulations changed.
    virtual void AtualizarUltimasTabulacoes() {}
};

// The operator console: connects and logs the operator into the PABX through
// the first active DID of the connection list, mirrors the agent state that
// the PABX reports in "EventoUsuario" (it never sets it itself), counts the
// time in each state, retries the connection after failures and outside
// working hours, applies the rules of the pause in progress every second,
// and sends the operator's pause, unpause, busy, free and logout requests.
//
// Calls: it writes the call rows of its session's call events, keeps the
// attendance in progress, opens the lead of a delivered call (or one the
// operator chose) through its worksheet (TPlanilhaConsole: the worksheet and
// the lead's lock), decides which screen follows a closed lead, and serves
// the worksheet (manual calls, hang-up, call-event subscriptions, callback
// dates).
//
// Timers: tmrStatus (1 s, the clock), tmrStatusAviso (500 ms, ends the status
// flash) and tmrAutoLogar (one-shot: 500 ms after start, then the retries),
// all from the TRelogio given.
class TConsoleOperador : public TServicosPlanilha
{
public:
    TConsoleOperador(qint64 idUsuario, qint64 idCampanha, TInterfacePabx &Sessao, TRelogio &Relogio,
                     TAmbienteConsole Ambiente = TAmbienteConsole::Padrao(), TDataModuleConexao *Conexao = nullptr);
    ~TConsoleOperador() override;
    TConsoleOperador(const TConsoleOperador &) = delete;
    TConsoleOperador &operator=(const TConsoleOperador &) = delete;

    void setVisao(TConsoleOperadorVisao *Visao);

    // Reads the connections and arms the first connection 500 ms later.
    void Iniciar();

    // ---- the operator's actions
    // A login button: logs out when logged in, else connects through that DID.
    // Nothing while a worksheet is open or while paused.
    void btnLogarClick(qint64 Tag);
    // Paused: asks to unpause (when the rules allow). Otherwise true when the
    // pause menu should be shown (a message tells when it is empty).
    bool btnPausarClick();
    void doPausar(qint64 idPausaCampanha);
    void btnPesquisarClick();
    void btnNovaPlanClick();
    void doOcupado(TRegStaOcupado Motivo);
    void doVoltarLivre();
    // Hangs up or aborts the current call.
    void Desligar() override;
    // Closing the window: refused while a worksheet is open; otherwise logs
    // out and closes the connection. True when the window may close.
    bool doFechar();
    // The softphone could not register: the PABX connection is closed (the
    // operator ends logged out).
    void AoFalharRegistroSoftphone();
    // A channel button of the channel panel: its page follows it.
    void setCanalPressionado(TCanalAtendimento Canal, bool Pressionado);

    // ---- what the window shows
    TModoTelaTelefonia getModoTela() const { return FModoTela; }
    qint64 getModoTelaSegundos() const { return FModoTelaSegundos; }
    QString getTextoStatus() const { return FTextoStatus; }
    QString getTextoTempo() const { return FTextoTempo; }
    // The pause's maximum was exceeded: both labels in maroon.
    bool isTempoAtrasado() const { return FTempoAtrasado; }
    // The status panel flashes for 500 ms on every change.
    bool isPiscando() const { return FPiscando; }
    const TBotoesConsole &getBotoes() const { return FBotoes; }
    QList<TItemMenuPausa> getMenuPausas() const { return FMenuPausas; }
    // The pages the window shows: the summary only while its channel button
    // is down and neither the search nor a worksheet is open; the search
    // while the operator searches and no worksheet is open; the worksheet
    // whenever the console holds one; each other channel by its button.
    TPaginasConsole getPaginas() const;
    bool isResumoVisivel() const { return getPaginas().Resumo; }
    bool isPesquisaAberta() const { return FPesquisaAberta; }
    TPlanilhaAberta *getPlanilhaAberta() const { return FPlanilha.getAberta(); }
    TDataModuleConexao *getConexao() const { return FConexao; }

    // ---- the lead worksheet
    // What a worksheet (or the new-lead dialog) of this console is given.
    TContextoPlanilha getContextoPlanilha(qint64 idPlanilha, TOrigemExibicaoPlan Origem,
                                          TRegTipoDiscagem TipoDiscagemOrigem) const;
    // The new-lead dialog ended: a created lead (id above 0) opens with the
    // connection's dialling type; a cancelled dialog returns the agent to free.
    void doConcluirNovoLead(qint64 idPlanilha);
    // Opens the lead under its lock: refused (with a message) while another
    // lead is open or when another operator holds it. True when it opened.
    bool doAbrirPlanilha(qint64 idPlanilha, qint64 idLigacao, TOrigemExibicaoPlan Origem,
                         TRegTipoDiscagem TipoDiscagemOrigem, const QString &idDerivacao);

    // What the softphone registers with after a PABX login that reported `PeerIP`.
    TDadosConexaoSoftphone getDadosSoftphone(const QString &PeerIP) const;

    // ---- TServicosPlanilha
    TRecDadosConexaoTelefonia getDadosConexao() const override;
    TRecDadosUltimoAtt getDadosUltimoAtt() const override { return FAtendimento.getDados(); }
    const TConfGrupoUsuario &getConfGrupo() const override { return FConfGrupo; }
    TStatusUsuarioOperador getStatusAgente() const override;
    TRetornoMsg DiscarAvulsa(qint64 idPlanilha, qint64 idTelefone) override;
    bool isEmAtendimentoOuDiscando() const override;
    bool isEmAtendimento() const override;
    bool isEmPosChamada() const override;
    // Days, hours and minutes after the database clock; a moment past the
    // campaign's closing today moves on by the closed interval that follows.
    // With nothing to add: null when RetornarZeroQuandoNaoCalculado, else the
    // database clock.
    QDateTime getCalcDataHoraAgenda(int incDias, int incHoras, int incMinutos, bool ManterDentroHorario,
                                    bool RetornarZeroQuandoNaoCalculado) override;
    void AssociarEventosCTI(const TDadosEventosCTI &Dados) override { FEventosCTI.Associar(Dados); }
    void DesasociarEventosCTI(const void *ObjetoRef) override { FEventosCTI.Desassociar(ObjetoRef); }
    void doFecharPlanilhaAberta() override;
    TDaoConexaoTelefonia &getConexoes() { return *oDaoConexaoTelefonia; }
    TInterfacePabx &getSessao() { return FSessao; }

    // Seconds after which the console stops retrying outside working hours.
    static constexpr qint64 SegLimiteForaHorario = 7200;

private:
    // connection
    void doAtualizarConexoesTelefonia();
    void doConectarTelefonia(qint64 idDID);
    void doLogar();
    void doDesconectarTelefonia();
    void CarregarMenuPausas();
    void LiberarLocks();
    void DesregistrarSoftphone();
    // screen
    void setModoTela(TModoTelaTelefonia Modo);
    void setModoTelaSegundos(qint64 Segundos);
    void ExibirStatusOperador();
    void ArranjarBotoesDeslogado(bool Logando);
    void ArranjarBotoesLogado(bool Pausado, bool Ocupado);
    void Piscar();
    void ExibirResumo();
    void AbrirPesquisa();
    void AbrirNovoLead();
    // Shows what the agent became busy for; when that fails the error is
    // shown and the agent returns to free. False on failure.
    bool ExibirOcupado(TRegStaOcupado Motivo, const std::function<void()> &Exibir);
    void Alterado();
    bool isPlanilhaAberta() const;
    bool isLogado() const;
    TStatusUsuarioOperador getStatus() const;
    TRegTipoDiscagem getTipoDiscagemAtual() const;
    void LerConfGrupo(qint64 idGrupoUsuario);
    // session events
    void AoConectar();
    void AoDesconectar();
    void AoFalharConexao();
    void AoResultLogar(const TRecResultLogar &r);
    void AoPrepararReceberChamada(const TRecPrepararReceberChamada &r);
    void AoEventoUsuario(const TRecEventoUsuario &r);
    void AoAtendimentoDerivacao(const TRecAtendimentoDerivacao &r);
    void AoFimChamada(const TRecFimChamada &r);
    // The connection ended without the end of the call in progress: the
    // call row ends by the database clock and the subscribers are told.
    void EncerrarLigacaoSemPabx();
    // worksheet
    TPostoBloqueio getPostoBloqueio() const;
    bool CriarPlanilha(qint64 idPlanilha, TOrigemExibicaoPlan Origem, TRegTipoDiscagem TipoDiscagemOrigem,
                       const QString &idDerivacao);
    void FecharPlanilha(bool ProximaTela);
    void ProximaTelaAposFechar(TOrigemExibicaoPlan Origem);
    bool isStatusEmChamada() const;

    qint64 FIdUsuario;
    qint64 FIdCampanha;
    TInterfacePabx &FSessao;
    TAmbienteConsole FAmbiente;
    TDataModuleConexao *FConexao;
    TConsoleOperadorVisao *FVisao = nullptr;
    std::unique_ptr<TDaoConexaoTelefonia> oDaoConexaoTelefonia;
    std::unique_ptr<TDaoConexaoTelefonia> oDaoConexaoBotoes;
    std::unique_ptr<TDaoPausaCampanha> oDaoPausaCampanha;
    std::unique_ptr<TDaoPausaCampanha> oDaoOperPausado;
    std::unique_ptr<TTemporizador> tmrStatus;
    std::unique_ptr<TTemporizador> tmrStatusAviso;
    std::unique_ptr<TTemporizador> tmrAutoLogar;

    TModoTelaTelefonia FModoTela = TModoTelaTelefonia::mttNenhum;
    qint64 FModoTelaSegundos = 0;
    QString FTextoStatus;
    QString FTextoTempo;
    bool FTempoAtrasado = false;
    bool FPiscando = false;
    // The operator is in the search (busy searching, or back to it after a lead).
    bool FPesquisaAberta = false;
    QList<TCanalAtendimento> FCanaisPressionados{TCanalAtendimento::caLigacoes};
    // The program itself closed or replaced the connection: its end is no failure.
    bool FDesconexaoSolicitada = false;
    TBotoesConsole FBotoes;
    QList<TItemMenuPausa> FMenuPausas;
    TConfGrupoUsuario FConfGrupo;
    // calls
    TLigacoesConsole FLigacoes;
    TAtendimentoConsole FAtendimento;
    TListaEventosCTI FEventosCTI;
    TPlanilhaConsole FPlanilha;
    // The call dialled or delivered whose end the PABX has not reported (0: none).
    qint64 FLigacaoEmCurso = 0;
};
