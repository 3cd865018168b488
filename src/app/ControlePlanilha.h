#pragma once

#include "app/ContadorPosChamada.h"
#include "app/EstadoPlanilha.h"
#include "app/ServicosPlanilha.h"
#include "app/TabulacaoPlanilha.h"
#include "data/users/DaoUsuario.h"

#include <QString>

// The screen parts of an open worksheet as its controller drives them: the
// header (tabulation), the data panels and the form itself.
class TPartesPlanilha
{
public:
    virtual ~TPartesPlanilha() = default;
    virtual TRecDadosTabulacao getDadosTabulacao() const = 0;
    virtual bool isPlanFinalizada() const = 0;
    virtual bool isPlanRegrava() const = 0;
    // Closes another modal window of the program, if one is open (its result
    // cancel), and lets pending events run; true when one was closed.
    virtual bool FecharJanelaModal() = 0;
    // Locks header and panels (read-only), or gives them back their own state.
    virtual void setBloqueada(bool Valor) = 0;
    virtual void LimparTabulacao() = 0;
    // The panels in order; the first false vetoes the save.
    virtual bool ExecutaAntesGravar(const TRecDadosTabulacao &Dados, bool TempoPosChamadaExcedido) = 0;
    // What the header's save writes: its rule messages and questions come
    // here, before the save's transaction is opened.
    virtual TSalvarTabulacao PrepararTabulacao(bool TempoPosChamadaExcedido, qint64 idUsuarioAuditor,
                                               const QString &idDerivacao) = 0;
    // The header's tabulation transaction; true when it wrote a history row.
    virtual bool SalvarTabulacao(const TSalvarTabulacao &Dados) = 0;
    // The panels write their data inside the save's transaction.
    virtual void ExecutaAposGravar(const TRecDadosTabulacao &Dados, bool TempoPosChamadaExcedido) = 0;
    // Shows or hides the audit script.
    virtual void ExibirAuditoria(bool Valor) = 0;
    // A user of the given kinds authorises; the user's id, or -1 when refused.
    virtual qint64 Autenticar(const TSetTipoAutenticacao &Tipos, const QString &Titulo) = 0;
    // A worksheet shown from administration ends with the result cancel.
    virtual void FecharAdministrativo() = 0;
    // Buttons, countdown panel or state changed.
    virtual void Atualizar() = 0;
};

// The rules of an open worksheet without its widgets: its state from the
// agent's state and the call events, the post-call countdown, the buttons,
// the save (doSalvar) and the on-screen audit.
class TControlePlanilha
{
public:
    TControlePlanilha(TPartesPlanilha &Partes, TRelogio &Relogio, const TContextoPlanilha &Contexto,
                      const QString &idDerivacao);
    ~TControlePlanilha();
    TControlePlanilha(const TControlePlanilha &) = delete;
    TControlePlanilha &operator=(const TControlePlanilha &) = delete;

    // Subscribes to the console's call events (operator desktop only).
    void AssociarEventosCTI();
    void DesasociarEventosCTI();

    TEstadoPlanilha getEstadoPlanilha() const { return FEstadoPlanilha; }
    void setEstadoPlanilha(TEstadoPlanilha Novo);
    // The state the agent's present state gives.
    void AtualizarEstadoDoAgente();
    // Called whenever the console's display changes: when the agent enters
    // after-call work after the end of the call, the worksheet follows.
    void AcompanharAgente();

    TContadorPosChamada &getContador() { return FContador; }
    TEstadoTempoPosChamada getEstadoTempoPosChamada() const { return FContador.getEstado(); }
    // Double click on the countdown panel.
    void ReiniciarContador();

    TBotoesPlanilha getBotoes() const;

    // Saves the worksheet: "Salvar" and "Auditoria" pass false, the post-call
    // timeout true. True when a history row was written; the worksheet is
    // then closed, unless the caller closes it itself (FecharAoGravar false).
    bool doSalvar(bool TempoPosChamadaExcedido, bool FecharAoGravar = true);
    // "Cancelar": closes without writing.
    void doCancelar();

    bool isAuditoriaAberta() const { return FAuditoriaAberta; }
    void ConfirmarAuditoria();
    void CancelarAuditoria();

    QString getIdDerivacao() const { return FIdDerivacao; }
    void setIdDerivacao(const QString &idDerivacao) { FIdDerivacao = idDerivacao; }
    // A delivered call's attendance has no history row from this worksheet yet.
    bool isTabulacaoPendente() const { return !FIdDerivacao.isEmpty() && !FGravou; }

private:
    bool Gravar(bool TempoPosChamadaExcedido, qint64 idUsuarioAuditor, bool FecharAoGravar);
    void Fechar();
    void AbrirAuditoria();
    void FecharAuditoria();

    TPartesPlanilha &FPartes;
    TContextoPlanilha FContexto;
    QString FIdDerivacao;
    TContadorPosChamada FContador;
    TEstadoPlanilha FEstadoPlanilha = TEstadoPlanilha::epVisualizando;
    TStatusUsuarioOperador FUltimoStatusAgente = TStatusUsuarioOperador::suoReservado;
    bool FAssociado = false;
    bool FAuditoriaAberta = false;
    bool FContadorPausadoAuditoria = false;
    bool FGravou = false;
    bool FBloqueadaTempo = false;   // locked for the save after the timeout
    bool FFechada = false;
};
