#pragma once

#include "app/DadosConexaoTelefonia.h"
#include "data/Enumeracoes.h"
#include "data/users/ConfGrupoUsuario.h"
#include "foundation/Tipos.h"
#include "telephony/InterfaceComandos.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class TDataModuleConexao;

// Why a worksheet was opened.
enum class TOrigemExibicaoPlan { oepDerivacao, oepPesquisa, oepNovaPlan, oepAdministrativo };

// What the worksheet header reports to the data panels and the buttons: the
// chosen tabulation (all zero when none) and schedule.
struct TRecDadosTabulacao
{
    int idCategoria = 0;
    int idTabulacao = 0;
    TRegTipoCategoria idTipoCategoria = TRegTipoCategoria::tcatNenhum;
    TRegTipoAuditoria idTipoAuditoria = TRegTipoAuditoria::taudNenhum;
    TRegStatusSucesso idStatusSucesso = TRegStatusSucesso::ssuNenhum;
    TRegTipoAgenda idTipoAgenda = TRegTipoAgenda::taNenhum;
    QDateTime DataHoraAgenda;
};

// Manual calls made to one phone of one lead during the current attendance.
struct TRecDadosDiscAvulsa
{
    qint64 idPlanilha = 0;
    qint64 idTelefone = 0;
    int QtdeLigTel = 0;
};

// The attendance in progress: from the first call delivered while no lead is
// open until the lead is closed. Ids are text, empty when none.
struct TRecDadosUltimoAtt
{
    QString idLigacao;
    QString idLigacaoRef;   // the first call of the attendance
    QString idDerivacao;
    TRegTipoDiscagem TipoDiscagem = TRegTipoDiscagem::tdNenhum;
    QString idTelefone;
    QString idPlanilha;
    TRegTipoAgenda idTipoAgenda = TRegTipoAgenda::taNenhum;
    QString idLogDistribuicaoGeral;
    QString Protocolo;
    TRecAtendimentoDerivacao DadosDerivacao;
};

// One subscriber to the call events of the console's PABX session. Handlers
// may be empty. The phone id is that of the event's call (0 when unknown).
struct TDadosEventosCTI
{
    const void *ObjetoRef = nullptr;
    std::function<void(qint64 idTelefone, const TRecRespFazerChamada &)> OnDiscando;
    std::function<void(const TRecDestinoRingando &)> OnRingando;
    std::function<void(qint64 idTelefone, const TRecAtendimentoDerivacao &)> OnAtendimento;
    std::function<void(qint64 idTelefone, int idStatusLigacao, const QString &StatusLigDesc, const TRecFimChamada &)>
        OnFimChamada;
};

// The open worksheet as the console sees it. The window creates it (through
// TAmbienteConsole::CriarPlanilha) and the console frees it when it closes.
class TPlanilhaAberta
{
public:
    virtual ~TPlanilhaAberta() = default;
    virtual qint64 getIdPlanilha() const = 0;
    virtual TOrigemExibicaoPlan getOrigemExibicaoPlan() const = 0;
    virtual QString getIdDerivacao() const = 0;
    virtual void setIdDerivacao(const QString &idDerivacao) = 0;
    // A delivered call's attendance still has no history row.
    virtual bool isTabulacaoPendente() const = 0;
    // Writes the automatic tabulation the post-call timeout writes (the agent
    // left the call without saving). True when a row was written.
    virtual bool SalvarAutomatico() = 0;
    // The console lets it go: it leaves the call events and stops its timers
    // now, before it is freed.
    virtual void Encerrar() {}
};

// What the worksheet and its frames ask of the operator console.
class TServicosPlanilha
{
public:
    virtual ~TServicosPlanilha() = default;
    virtual TRecDadosConexaoTelefonia getDadosConexao() const = 0;
    virtual TRecDadosUltimoAtt getDadosUltimoAtt() const = 0;
    virtual const TConfGrupoUsuario &getConfGrupo() const = 0;
    // The agent state reported by the PABX (suoDeslogado when not logged in).
    virtual TStatusUsuarioOperador getStatusAgente() const = 0;
    // Places a manual call to a phone of the open lead.
    virtual TRetornoMsg DiscarAvulsa(qint64 idPlanilha, qint64 idTelefone) = 0;
    // Hangs up or aborts the current call.
    virtual void Desligar() = 0;
    virtual bool isEmAtendimentoOuDiscando() const = 0;
    virtual bool isEmAtendimento() const = 0;
    virtual bool isEmPosChamada() const = 0;
    // A callback date counted from the database clock (see the console).
    virtual QDateTime getCalcDataHoraAgenda(int incDias, int incHoras, int incMinutos, bool ManterDentroHorario,
                                            bool RetornarZeroQuandoNaoCalculado) = 0;
    virtual void AssociarEventosCTI(const TDadosEventosCTI &Dados) = 0;
    // Removes every subscriber of the object; nullptr removes all.
    virtual void DesasociarEventosCTI(const void *ObjetoRef) = 0;
    // Closes the open worksheet (lock released, next screen chosen).
    virtual void doFecharPlanilhaAberta() = 0;
};

// What every part of an open worksheet (header, phone list, data panels) is
// given: the lead, why it was opened, who works it and through what.
struct TContextoPlanilha
{
    TDataModuleConexao *Conexao = nullptr;   // the lead's connection (the campaign's)
    TServicosPlanilha *Servicos = nullptr;   // the operator console; nullptr outside the operator desktop
    qint64 idPlanilha = 0;
    TOrigemExibicaoPlan Origem = TOrigemExibicaoPlan::oepDerivacao;
    TRegTipoDiscagem TipoDiscagemOrigem = TRegTipoDiscagem::tdManual;
    qint64 idUsuario = 0;     // the logged user
    qint64 idCampanha = 0;    // the login campaign
    TConfGrupoUsuario Conf;   // the operator's group settings (defaults outside the operator desktop)

    bool isOrigemTelefonia() const { return Origem != TOrigemExibicaoPlan::oepAdministrativo; }
};
