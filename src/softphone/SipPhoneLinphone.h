#pragma once

#include "softphone/RegistroSoftphone.h"
#include "softphone/SipPhone.h"

#include <QTimer>

#include <functional>

struct _LinphoneCore;
struct _LinphoneAccount;
struct _LinphoneCall;
struct _LinphoneErrorInfo;
struct _LinphoneCoreCbs;

// The SIP phone over the SIP stack's C library. The core runs without a
// sound card (files instead of devices), listens on MeuIP at a SIP port of
// its own and registers the extension with digest authentication; its calls
// carry audio on an RTP port of its own (G.729, PCMA, PCMU), with DTMF as
// RTP events. A 10 ms timer drives the stack; its registration outcomes
// reach OnEventoRegistro, and its call changes OnEstadoChamada, on the
// thread that owns this object.
class TSipPhoneLinphone : public TSipPhone
{
public:
    static constexpr int PortaSipPadrao = 5060;
    static constexpr int PortaRtpPadrao = 6000;

    explicit TSipPhoneLinphone(int PortaLocal = PortaSipPadrao, int PortaRtp = PortaRtpPadrao);
    ~TSipPhoneLinphone() override;
    TSipPhoneLinphone(const TSipPhoneLinphone &) = delete;
    TSipPhoneLinphone &operator=(const TSipPhoneLinphone &) = delete;

    bool Inicializar(const TDadosRegistroSip &Dados) override;
    bool Registrar(int SegExpiracao) override;
    void ConfigurarMidia() override;
    void Finalizar() override;
    QString getMeuIP() const override;
    QString getUltimoErro() const override;

    // One turn of the stack (the timer's job; tests may call it directly).
    void Iterar();

    // The file that receives what the peer says (no sound card here); it
    // takes effect from the next call on. Empty: the peer's audio is dropped.
    void setArquivoGravacao(const QString &Arquivo);
    // Sound through the machine's sound devices instead of files, from the
    // next Inicializar on (files by default: tests and machines without sound).
    void setUsarPlacaSom(bool Valor) { FUsarPlacaSom = Valor; }

    // The running core (null before Inicializar and after Finalizar), for
    // the call line and the sound side.
    _LinphoneCore *getCore() const { return FCore; }
    // Counts the cores started: a new one knows nothing of earlier settings.
    int getSessao() const { return FSessao; }

    // A failure as the phone reports it: "number - description".
    static QString TextoErro(int Numero, const QString &Descricao);
    static QString TextoErro(const _LinphoneErrorInfo *Erro);

    std::function<void(TVaxEventoRegistro)> OnEventoRegistro;
    // A call's state changed (a LinphoneCallState).
    std::function<void(_LinphoneCall *, int)> OnEstadoChamada;

private:
    friend struct TRetornosLinphone;
    void MudouRegistro(_LinphoneAccount *Conta, int Estado);
    void ConfigurarChamadas();

    int FPortaLocal;
    int FPortaRtp;
    QString FArquivoGravacao;
    bool FUsarPlacaSom = false;
    TDadosRegistroSip FDados;
    _LinphoneCore *FCore = nullptr;
    int FSessao = 0;
    _LinphoneCoreCbs *FCbs = nullptr;
    _LinphoneAccount *FConta = nullptr;
    QString FUltimoErro;
    QTimer FTimer;
};
