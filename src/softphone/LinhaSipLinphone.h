#pragma once

#include "softphone/LinhaSip.h"

#include <functional>

class TSipPhoneLinphone;
struct _LinphoneCall;

// The call line over the SIP phone's core. The stack never answers by
// itself: an incoming call is announced with its Call-ID and the address the
// INVITE really came from, and waits for Aceitar or Recusar; a new call may
// arrive while one is up. The answered call is the one on the line: the
// events tell when its audio runs and when it ends.
class TLinhaSipLinphone : public TLinhaSip
{
public:
    explicit TLinhaSipLinphone(TSipPhoneLinphone &Phone);
    ~TLinhaSipLinphone() override;
    TLinhaSipLinphone(const TLinhaSipLinphone &) = delete;
    TLinhaSipLinphone &operator=(const TLinhaSipLinphone &) = delete;

    bool isOcupada() const override;
    bool Desconectar() override;
    bool Aceitar(const QString &idChamada) override;
    void Recusar(const QString &idChamada, int CodigoSip) override;
    // Plays the WAV file into the call, towards the peer.
    bool TocarArquivo(const QString &Arquivo) override;
    void setMudo(bool Mudo) override;
    void EnviarDTMF(QChar Digito) override;
    QString getUltimoErroLinha() const override;

    // The address an INVITE came from, by its top Via (the From and Contact
    // URIs are the caller's own word and prove nothing). The stack writes
    // the packet's real source into "received" when the Via names another
    // host, but leaves a "received" the sender wrote when the host is its
    // own; so only a Via without "received", or with the same address in
    // both, tells the source for sure. Otherwise the answer is "host /
    // received", which names no single host and is never let in.
    static QString HostOrigem(const QString &Via);

    std::function<void(const QString &idChamada, const QString &HostOrigem)> OnChamadaRecebida;
    std::function<void()> OnConectar;
    std::function<void()> OnDesconectar;

private:
    void MudouChamada(_LinphoneCall *Chamada, int Estado);
    _LinphoneCall *ChamadaPorId(const QString &idChamada);
    void SoltarChamada();

    TSipPhoneLinphone &FPhone;
    _LinphoneCall *FChamada = nullptr;
    bool FConectada = false;
    QString FUltimoErro;
};
