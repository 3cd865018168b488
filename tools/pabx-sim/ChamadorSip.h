#pragma once

#include "FluxoRtp.h"
#include "TransporteSip.h"
#include "telephony/InterfaceComandos.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <map>
#include <memory>

class TRegistradorSip;
class TSimuladorPabx;
struct TAgenteSim;

// The customer's side of each call the simulator connects to an agent,
// in SIP: when the agent starts talking and its extension (the agent's
// user name) is registered, an INVITE goes to the registered contact from
// the registrar's socket, offering PCMA; once the phone answers (ACK to its
// 200) the recorded speech plays into the call until it ends. When the
// simulator ends the call (end of call, hang-up, logout) the phone gets BYE,
// or CANCEL while it still rings; a BYE from the phone stops the audio.
// A refusal is acknowledged and logged. Calls of agents without a
// registration go on without audio.
class TChamadorSip : public QObject
{
    Q_OBJECT

public:
    // Takes over the simulator's OnStatusAlterado (calling the previous handler first).
    TChamadorSip(TSimuladorPabx &simulador, TTransporteSip &transporte, const TRegistradorSip &registrador,
                 QByteArray falaPcma, QObject *parent = nullptr);
    // Hangs up the calls still up and gives the simulator its previous handler back.
    ~TChamadorSip() override;

    void setLog(std::function<void(const QString &)> log) { FLog = std::move(log); }
    // Whether the extension has a SIP call (ringing or connected).
    bool isEmChamada(const QString &ramal) const;

    // How long a phone has to give a final answer to the INVITE.
    static constexpr int PrazoRespostaMs = 32000;

private:
    enum class TEstado { Convidando, Tocando, Conectada };
    struct TChamadaSip
    {
        QString Ramal;
        QString CallId;
        QString De;   // our From, with our tag
        QString Para; // To as sent in the INVITE (no tag)
        QString TagRemota;
        QString UriInvite;
        QString BranchInvite;
        QString UriRemota; // the phone's Contact once it answered
        TPontoSip DestinoInvite;
        TPontoSip DestinoDialogo;
        int CSeq = 1; // the last of ours in the dialog
        int VersaoSdp = 1;
        TEstado Estado = TEstado::Convidando;
        // The simulator ended the call before the phone answered it.
        bool Encerrar = false;
        std::unique_ptr<TFluxoRtp> Fluxo;
    };
    using TChamadas = std::map<QString, TChamadaSip>;

    void StatusAlterado(const QString &userName, TStatusUsuarioOperador status);
    void Convidar(const TAgenteSim &agente);
    void Desligar(TChamadas::iterator chamada);
    bool Tratar(const TMensagemSip &mensagem, const TPontoSip &origem);
    void TratarRespostaInvite(TChamadas::iterator chamada, const TMensagemSip &resposta, const TPontoSip &origem);
    void TratarRequisicao(TChamadas::iterator chamada, const TMensagemSip &requisicao, const TPontoSip &origem);
    // A request of the dialog (ACK of a 2xx, BYE): new branch, to the phone's contact.
    void EnviarNoDialogo(const TChamadaSip &chamada, const QString &metodo, int cseq);
    // CANCEL, or ACK of a refusal: the INVITE's branch and URI.
    void EnviarNaTransacaoInvite(const TChamadaSip &chamada, const QString &metodo, const QString &para);
    QString Via(const QString &branch) const;
    TChamadas::iterator ChamadaDoRamal(const QString &ramal);
    void Log(const QString &texto) const;

    TSimuladorPabx &FSimulador;
    TTransporteSip &FTransporte;
    const TRegistradorSip &FRegistrador;
    QByteArray FFala;
    TChamadas FChamadas; // by Call-ID
    std::function<void(const QString &)> FLog;
    std::function<void(const QString &, TStatusUsuarioOperador)> FAnterior;
};
