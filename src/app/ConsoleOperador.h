#pragma once

#include "app/PausaRegras.h"
#include "app/Relogio.h"
#include "data/DaoConexaoTelefonia.h"
#include "data/DaoPausaCampanha.h"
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

// The operator group's settings the console follows.
struct TConfGrupoConsole
{
    // The operator may open the search outside manual dialling.
    bool PermiteAbrirPesquisa = false;
    // The group lets operators create leads.
    bool NovoLeadAtivo = false;
};

// The console's connection: who is logged in where, for the worksheet and reports.
struct TRecDadosConexaoTelefonia
{
    TRecDadosLogado DadosLogado;
    qint64 idUsuario = 0;
    QString HostPA;
    QString EnderecoIP;
    QString OSUser;
    qint64 idGrupoUsuario = 0;
    qint64 idCampanha = 0;
    QString RamalUsuario;
    qint64 idPabx = 0;
    qint64 idDID = 0;
    TRegTipoDiscagem idTipoDiscagem = TRegTipoDiscagem::tdNenhum;
    QString DIDNumero;
    qint64 idRota = 0;
    QString RotaNumero;

    bool isAutomatico() const;
    bool isSemiAutomatico() const { return idTipoDiscagem == TRegTipoDiscagem::tdManual; }
};

// What the console needs from the rest of the program. Every hook may be left
// empty; Padrao() fills the ones the program always has.
struct TAmbienteConsole
{
    QString HostName;
    QString OSUser;
    QString Versao;
    QString VersaoSP;
    // Releases every lead lock the operator holds.
    std::function<void(qint64 idUsuario)> LiberarPlanilhasUsuario;
    // The group's settings (defaults when empty).
    std::function<TConfGrupoConsole(qint64 idGrupoUsuario)> LerConfGrupo;
    // Whether a worksheet is open (none when empty).
    std::function<bool()> isPlanilhaAberta;
    // The softphone: registers with the PABX's SIP server, or unregisters.
    std::function<void(const TRecDadosConexaoTelefonia &dados, const QString &peerIP)> RegistrarSoftphone;
    std::function<void()> DesregistrarSoftphone;
    // Ends the program (the operator gave up on missing connection settings).
    std::function<void()> EncerrarAplicacao;

    // The workstation's names and this program's version; locks released through the lead locks table.
    static TAmbienteConsole Padrao();
};

// What the window does for the console. Every method does nothing by default.
class TConsoleOperadorVisao
{
public:
    virtual ~TConsoleOperadorVisao() = default;
    // The mode, label, time, colours, buttons or pause menu changed.
    virtual void Atualizar() {}
    // Closes any open worksheet and shows the summary tab.
    virtual void ExibirResumo() {}
    // The PABX put the operator busy searching leads / creating a lead.
    virtual void AbrirPesquisa() {}
    virtual void AbrirNovoLead() {}
};

// The operator console: connects and logs the operator into the PABX through
// the first active DID of the connection list, mirrors the agent state that
// the PABX reports in "EventoUsuario" (it never sets it itself), counts the
// time in each state, retries the connection after failures and outside
// working hours, applies the rules of the pause in progress every second,
// and sends the operator's pause, unpause, busy, free and logout requests.
//
// Timers: tmrStatus (1 s, the clock), tmrStatusAviso (500 ms, ends the status
// flash) and tmrAutoLogar (one-shot: 500 ms after start, then the retries),
// all from the TRelogio given.
class TConsoleOperador
{
public:
    TConsoleOperador(qint64 idUsuario, qint64 idCampanha, TInterfacePabx &Sessao, TRelogio &Relogio,
                     TAmbienteConsole Ambiente = TAmbienteConsole::Padrao(), TDataModuleConexao *Conexao = nullptr);
    ~TConsoleOperador();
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
    void Desligar();
    // Closing the window: refused while a worksheet is open; otherwise logs
    // out and closes the connection. True when the window may close.
    bool doFechar();
    // The summary tab was shown or hidden by the window.
    void setResumoVisivel(bool Visivel);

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
    bool isResumoVisivel() const { return FResumoVisivel; }
    TRecDadosConexaoTelefonia getDadosConexao() const;
    TConfGrupoConsole getConfGrupo() const { return FConfGrupo; }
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

    qint64 FIdUsuario;
    qint64 FIdCampanha;
    TInterfacePabx &FSessao;
    TAmbienteConsole FAmbiente;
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
    bool FResumoVisivel = true;
    // The program itself closed or replaced the connection: its end is no failure.
    bool FDesconexaoSolicitada = false;
    TBotoesConsole FBotoes;
    QList<TItemMenuPausa> FMenuPausas;
    TConfGrupoConsole FConfGrupo;
};
