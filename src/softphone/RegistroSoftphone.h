#pragma once

#include "softphone/SipPhone.h"

#include <QString>

#include <functional>

enum class TStatusRegistro { srNaoRegistrado, srCapturandoSTUN, srEnviandoRegistro, srRegistrado };

// The registration outcomes the SIP agent reports, kept until the
// softphone's timer applies them on the main thread.
enum class TVaxEventoRegistro { vaxNenhum, vaxTryingToRegister, vaxSuccessToRegister, vaxFailToRegister };

enum class TCorStatusRegistro { Normal, Vermelho, Verde };

// What the "Registro" tab shows in a state.
struct TExibicaoRegistro
{
    QString Texto;
    TCorStatusRegistro Cor = TCorStatusRegistro::Normal;
    bool RegistrarHabilitado = false;
    bool DesfazerHabilitado = false;
    bool CamposEditaveis = false;
    bool MeuIPHabilitado = false;
    bool operator==(const TExibicaoRegistro &) const = default;
};

// The connection fields of the settings panel.
struct TDadosConexaoSoftphone
{
    QString Servidor;
    QString Porta = QStringLiteral("5060");
    QString Usuario;
    QString Senha;
    QString MeuIP;
    bool CapturarMeuIPAutomatico = true;
    bool operator==(const TDadosConexaoSoftphone &) const = default;
};

// The softphone's registration: learning the workstation's address from the
// PABX when asked (the address probe), starting the SIP agent, sending the
// REGISTER (expiry 3600 s) and following its outcome. Losing a registration
// raises OnNaoRegistrado; a failed attempt raises OnFalhaRegistrando.
class TRegistroSoftphone
{
public:
    static constexpr int SegExpiracao = 3600;

    explicit TRegistroSoftphone(TSipPhone &Sip);

    void setDadosConexao(const TDadosConexaoSoftphone &Dados) { FDados = Dados; }
    const TDadosConexaoSoftphone &getDadosConexao() const { return FDados; }

    // Starts a registration; nothing while registering or registered.
    // Raises std::runtime_error when the server, port or user is missing.
    void RegistrarUsuario();
    void DesfazerRegistro();

    // The address probe (through a PABX session of the softphone's own).
    void AoCapturarMeuIP(const QString &MeuIP);
    void AoFalharCaptura();

    // The SIP agent's registration events (any thread's flow) are only kept;
    // AplicarEventoRegistro (the 10 ms timer) applies the last one.
    void setEventoRegistro(TVaxEventoRegistro Evento) { FEvento = Evento; }
    void AplicarEventoRegistro();

    TStatusRegistro getStatus() const { return FStatus; }
    TExibicaoRegistro getExibicao() const;

    // Starts the address probe at the server.
    std::function<void(const QString &Servidor)> CapturarMeuIP;
    std::function<void()> OnNaoRegistrado;
    std::function<void()> OnFalhaRegistrando;
    // The registration succeeded (the screen loads the audio devices).
    std::function<void()> OnRegistrado;

private:
    void EnviarRegistro();
    void setStatus(TStatusRegistro Status);

    TSipPhone &FSip;
    TDadosConexaoSoftphone FDados;
    TStatusRegistro FStatus = TStatusRegistro::srNaoRegistrado;
    TStatusRegistro FStatusAnterior = TStatusRegistro::srNaoRegistrado;
    TVaxEventoRegistro FEvento = TVaxEventoRegistro::vaxNenhum;
};
