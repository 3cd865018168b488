#pragma once

#include "softphone/RegistroSoftphone.h"
#include "softphone/SipPhone.h"

#include <QTimer>

#include <functional>

struct _LinphoneCore;
struct _LinphoneAccount;
struct _LinphoneCoreCbs;

// The SIP phone over the SIP stack's C library. The core runs without a
// sound card (files instead of devices), listens on MeuIP at a SIP port of
// its own and registers the extension with digest authentication. A 10 ms
// timer drives the stack; its registration outcomes reach OnEventoRegistro
// on the thread that owns this object.
class TSipPhoneLinphone : public TSipPhone
{
public:
    static constexpr int PortaSipPadrao = 5060;

    explicit TSipPhoneLinphone(int PortaLocal = PortaSipPadrao);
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

    std::function<void(TVaxEventoRegistro)> OnEventoRegistro;

private:
    friend struct TRetornosLinphone;
    void MudouRegistro(_LinphoneAccount *Conta, int Estado);

    int FPortaLocal;
    TDadosRegistroSip FDados;
    _LinphoneCore *FCore = nullptr;
    _LinphoneCoreCbs *FCbs = nullptr;
    _LinphoneAccount *FConta = nullptr;
    QString FUltimoErro;
    QTimer FTimer;
};
