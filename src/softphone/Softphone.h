#pragma once

#include "softphone/CapturaMeuIP.h"
#include "softphone/ChamadaSoftphone.h"
#include "softphone/RegistroSoftphone.h"
#include "softphone/VolumeSoftphone.h"

#include <QObject>
#include <QTimer>

#include <functional>

// The operator's softphone without its screen: the registration with its
// address probe, the automatic answer of the server's calls and the speaker
// volume, over the SIP agent's registration and call line. The agent's
// events may come from outside the main thread's normal flow: registration
// outcomes are only latched (applied every 10 ms) and an incoming call arms
// a 20 ms answer timer; everything else runs on the main thread.
class TSoftphone : public QObject
{
    Q_OBJECT

public:
    static constexpr int MsEventoRegistro = 10;

    TSoftphone(TSipPhone &Sip, TLinhaSip &Linha, QObject *parent = nullptr);

    // The connection data the console gives after each PABX login. Calls
    // are answered only from this server.
    void setDadosConexao(const QString &Servidor, int Porta, const QString &Usuario, const QString &Senha,
                         const QString &MeuIP, bool UsarSTUN);
    void setDadosConexao(const TDadosConexaoSoftphone &Dados);
    void RegistrarUsuario();
    void DesfazerRegistro();
    static QString getVersao() { return QStringLiteral("1.1"); }

    // ---- the SIP agent's events
    void AoEventoRegistro(TVaxEventoRegistro Evento) { FRegistro.setEventoRegistro(Evento); }
    void AoChamadaRecebida(const QString &idChamada, const QString &HostOrigem);
    void AoConectarChamada();
    void AoDesconectarChamada();

    TRegistroSoftphone &getRegistro() { return FRegistro; }
    TChamadaSoftphone &getChamada() { return FChamada; }
    TVolumeSoftphone &getVolume() { return FVolume; }
    TCapturaMeuIP &getCaptura() { return FCaptura; }

    // A registration was lost / an attempt failed (the console closes its
    // PABX connection on the latter).
    std::function<void()> OnNaoRegistrado;
    std::function<void()> OnFalhaRegistrando;
    // Anything the screen shows changed.
    std::function<void()> OnAlterado;

private:
    void Alterado();

    TRegistroSoftphone FRegistro;
    TChamadaSoftphone FChamada;
    TVolumeSoftphone FVolume;
    TCapturaMeuIP FCaptura;
    QTimer tmrEventoRegistro;
    QTimer tmrAtender;
};
