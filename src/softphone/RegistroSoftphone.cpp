/*
 * Runs the softphone's registration as a state machine: not registered, probing for the address,
 * sending the registration, registered. RegistrarUsuario starts it, optionally by running the
 * address probe first, whose result comes back through AoCapturarMeuIP or AoFalharCaptura.
 * EnviarRegistro starts the SIP agent and sends the REGISTER. The agent's outcome is stored by
 * setEventoRegistro and applied later by AplicarEventoRegistro. Every status change goes through
 * setStatus, which raises the callbacks for lost or failed registrations, and getExibicao turns
 * the current and previous status into what the tab shows.
 */
#include "softphone/RegistroSoftphone.h"

#include "foundation/Log.h"
#include "foundation/Prompter.h"
#include "softphone/LogSoftphone.h"

#include <stdexcept>
#include <utility>

namespace {

using S = TStatusRegistro;

} // namespace

TRegistroSoftphone::TRegistroSoftphone(TSipPhone &Sip) : FSip(Sip) {}

void TRegistroSoftphone::RegistrarUsuario()
{
    // Blank or whitespace-only fields count as missing. The exception comes before any change of
    // status.
    if (FDados.Servidor.trimmed().isEmpty() || FDados.Porta.trimmed().isEmpty()
        || FDados.Usuario.trimmed().isEmpty()) {
        const QString texto = QStringLiteral("Registrar Usuário: sem informações de servidor, porta ou ramal.");
        LogSoftphone(texto, QStringLiteral("Softphone"));
        throw std::runtime_error(("Registrar Usuário: " + texto).toStdString());
    }
    // Only a start from "not registered" runs the probe. When AoCapturarMeuIP calls this method
    // again, the status is srCapturandoSTUN, so this branch is skipped and the registration is
    // sent. With no CapturarMeuIP set, the status stays srCapturandoSTUN.
    if (FDados.CapturarMeuIPAutomatico && FStatus == S::srNaoRegistrado) {
        setStatus(S::srCapturandoSTUN);
        if (CapturarMeuIP)
            CapturarMeuIP(FDados.Servidor);
        return;
    }
    // In srEnviandoRegistro or srRegistrado nothing happens, so repeated clicks do not start a
    // second agent.
    if (FStatus == S::srCapturandoSTUN || FStatus == S::srNaoRegistrado)
        EnviarRegistro();
}

void TRegistroSoftphone::EnviarRegistro()
{
    setStatus(S::srEnviandoRegistro);
    // An address from the probe or the panel takes priority. Only an empty one is filled from the
    // agent.
    if (FDados.MeuIP.isEmpty())
        FDados.MeuIP = FSip.getMeuIP();
    LogSoftphone(QStringLiteral("Vai executar o VaxInitObject."), QStringLiteral("RegistrarUsuario"));
    TDadosRegistroSip sip;
    sip.Servidor = FDados.Servidor;
    // A port that is not a number becomes 0.
    sip.Porta = FDados.Porta.toInt();
    sip.Usuario = FDados.Usuario;
    sip.Senha = FDados.Senha;
    sip.MeuIP = FDados.MeuIP;
    if (!FSip.Inicializar(sip)) {
        const QString erro = FSip.getUltimoErro();
        LogSoftphone(QStringLiteral("VaxInitObject - ") + erro, QStringLiteral("RegistrarUsuario"));
        objPrompter().Informacao(QStringLiteral("VaxInitObject: ") + erro, QStringLiteral("Softphone"));
        // This goes from srEnviandoRegistro to srNaoRegistrado, so setStatus raises
        // OnFalhaRegistrando.
        setStatus(S::srNaoRegistrado);
        return;
    }
    LogSoftphone(QStringLiteral("VaxInitObject OK."), QStringLiteral("RegistrarUsuario"));
    if (!FSip.Registrar(SegExpiracao)) {
        const QString erro = FSip.getUltimoErro();
        LogSoftphone(QStringLiteral("RegisterToProxy - ") + erro, QStringLiteral("RegistrarUsuario"));
        objPrompter().Informacao(QStringLiteral("RegisterToProxy: ") + erro, QStringLiteral("Softphone"));
        // The agent was started, so it is stopped again before the status drops.
        FSip.Finalizar();
        setStatus(S::srNaoRegistrado);
        return;
    }
    LogSoftphone(QStringLiteral("RegisterToProxy OK."), QStringLiteral("RegistrarUsuario"));
    // On success the status stays srEnviandoRegistro. Only the agent's later success event moves
    // it to srRegistrado.
    FSip.ConfigurarMidia();
}

void TRegistroSoftphone::DesfazerRegistro()
{
    LogSoftphone(QStringLiteral("Desfazer registro."), QStringLiteral("DesfazerRegistro"));
    FSip.Finalizar();
    // From srRegistrado this raises OnNaoRegistrado, and from a running attempt it raises
    // OnFalhaRegistrando. From srNaoRegistrado it raises neither.
    setStatus(S::srNaoRegistrado);
}

void TRegistroSoftphone::AoCapturarMeuIP(const QString &MeuIP)
{
    // The address is stored even when no probe is running, so it is used by the next
    // EnviarRegistro.
    FDados.MeuIP = MeuIP;
    if (FStatus == S::srCapturandoSTUN)
        RegistrarUsuario();
}

void TRegistroSoftphone::AoFalharCaptura()
{
    if (FStatus == S::srCapturandoSTUN)
        setStatus(S::srNaoRegistrado);
}

void TRegistroSoftphone::AplicarEventoRegistro()
{
    // The event is taken and reset in one step, so each stored event is applied once. An event
    // that was overwritten before the timer ran is never applied.
    const TVaxEventoRegistro evento = std::exchange(FEvento, TVaxEventoRegistro::vaxNenhum);
    switch (evento) {
    case TVaxEventoRegistro::vaxNenhum:
        return;
    case TVaxEventoRegistro::vaxTryingToRegister:
        setStatus(S::srEnviandoRegistro);
        return;
    case TVaxEventoRegistro::vaxSuccessToRegister:
        setStatus(S::srRegistrado);
        if (OnRegistrado)
            OnRegistrado();
        return;
    case TVaxEventoRegistro::vaxFailToRegister:
        // A failed registration stops the agent, so the next RegistrarUsuario starts from a fresh
        // one.
        FSip.Finalizar();
        setStatus(S::srNaoRegistrado);
        return;
    }
}

void TRegistroSoftphone::setStatus(TStatusRegistro Status)
{
    // The previous status is recorded on every call, even when the status does not change.
    // getExibicao reads it to word the failure text.
    FStatusAnterior = FStatus;
    FStatus = Status;
    if (Status != S::srNaoRegistrado)
        return;
    // Going to srNaoRegistrado twice in a row raises nothing the second time, because the previous
    // status is then srNaoRegistrado.
    if (FStatusAnterior == S::srRegistrado) {
        if (OnNaoRegistrado)
            OnNaoRegistrado();
    } else if (FStatusAnterior == S::srCapturandoSTUN || FStatusAnterior == S::srEnviandoRegistro) {
        if (OnFalhaRegistrando)
            OnFalhaRegistrando();
    }
}

TExibicaoRegistro TRegistroSoftphone::getExibicao() const
{
    TExibicaoRegistro e;
    switch (FStatus) {
    case S::srNaoRegistrado:
        // After a failed probe the tab names the address probe. Any other way into this state
        // shows "not registered".
        e.Texto = FStatusAnterior == S::srCapturandoSTUN ? QStringLiteral(" Falha ao capturar Meu IP")
                                                         : QStringLiteral(" Usuário não registrado");
        e.Cor = TCorStatusRegistro::Vermelho;
        e.RegistrarHabilitado = true;
        e.CamposEditaveis = true;
        e.MeuIPHabilitado = !FDados.CapturarMeuIPAutomatico;
        break;
    case S::srCapturandoSTUN:
        // While probing, every button and field stays disabled, because the struct's defaults are
        // all false.
        e.Texto = QStringLiteral(" Capturando Meu IP em: ") + FDados.Servidor;
        break;
    case S::srEnviandoRegistro:
        e.Texto = QStringLiteral(" Registrando usuário em: ") + FDados.Servidor;
        e.DesfazerHabilitado = true;
        break;
    case S::srRegistrado:
        e.Texto = QStringLiteral(" Usuário Registrado");
        e.Cor = TCorStatusRegistro::Verde;
        e.DesfazerHabilitado = true;
        break;
    }
    return e;
}
