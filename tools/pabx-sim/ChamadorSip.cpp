/*
 * Drives each outgoing SIP call through three states. Convidar sends the INVITE and stores a
 * TChamadaSip keyed by Call-ID. Tratar routes each message with a known Call-ID to the request
 * handler or the INVITE-response handler. Desligar ends a call with BYE or CANCEL, or marks it to
 * close later. Status changes reach StatusAlterado through the simulator's OnStatusAlterado, which
 * the constructor wraps and the destructor restores. An entry is erased when its call is over; a
 * call ended before its final answer keeps its entry, with Encerrar set, until that answer or the
 * PrazoRespostaMs timer removes it.
 */
#include "ChamadorSip.h"

#include "RegistradorSip.h"
#include "SdpSip.h"
#include "SimuladorPabx.h"

#include <QRegularExpression>
#include <QTimer>

namespace {
const QString TipoSdp = QStringLiteral("application/sdp");
const QString Permitidos = QStringLiteral("INVITE, ACK, CANCEL, BYE, OPTIONS, INFO, UPDATE");
// The INVITE is the first request of each call; CANCEL and the ACK of a refusal share its number.
constexpr int CSeqInvite = 1;
} // namespace

TChamadorSip::TChamadorSip(TSimuladorPabx &simulador, TTransporteSip &transporte, const TRegistradorSip &registrador,
                           QByteArray falaPcma, QObject *parent)
    : QObject(parent), FSimulador(simulador), FTransporte(transporte), FRegistrador(registrador),
      FFala(std::move(falaPcma))
{
    // The previous handler is moved out and called first inside the wrapper, so earlier listeners
    // keep getting every change.
    FAnterior = std::move(FSimulador.OnStatusAlterado);
    FSimulador.OnStatusAlterado = [this](const QString &userName, TStatusUsuarioOperador status) {
        if (FAnterior)
            FAnterior(userName, status);
        StatusAlterado(userName, status);
    };
    // Returning false for an unknown Call-ID lets the transport's other handlers see that message.
    FTransporte.AdicionarTratador([this](const TMensagemSip &m, const TPontoSip &origem) { return Tratar(m, origem); });
}

TChamadorSip::~TChamadorSip()
{
    // Restored first so that no status change reaches this object while it is being destroyed.
    FSimulador.OnStatusAlterado = std::move(FAnterior);
    // A call still ringing gets its CANCEL; nobody is left for the answer.
    while (!FChamadas.empty()) {
        const QString callId = FChamadas.begin()->first;
        Desligar(FChamadas.begin());
        FChamadas.erase(callId);
    }
}

bool TChamadorSip::isEmChamada(const QString &ramal) const
{
    for (const auto &[callId, chamada] : FChamadas)
        if (chamada.Ramal == ramal)
            return true;
    return false;
}

// Calls already closing (Encerrar) are skipped, so a new conversation on the extension starts its
// own call while the old one waits for its final answer.
TChamadorSip::TChamadas::iterator TChamadorSip::ChamadaDoRamal(const QString &ramal)
{
    for (auto it = FChamadas.begin(); it != FChamadas.end(); ++it)
        if (it->second.Ramal == ramal && !it->second.Encerrar)
            return it;
    return FChamadas.end();
}

void TChamadorSip::StatusAlterado(const QString &userName, TStatusUsuarioOperador status)
{
    const auto chamada = ChamadaDoRamal(userName);
    // Any status other than talking ends the extension's active call. Talking only starts a call
    // when none is active and the agent's idMakeCall is nonzero.
    if (status != TStatusUsuarioOperador::suoFalando) {
        if (chamada != FChamadas.end())
            Desligar(chamada);
        return;
    }
    const TAgenteSim *agente = FSimulador.getAgente(userName);
    if (chamada == FChamadas.end() && agente && agente->idMakeCall != 0)
        Convidar(*agente);
}

QString TChamadorSip::Via(const QString &branch) const
{
    return QStringLiteral("SIP/2.0/UDP %1;branch=%2;rport").arg(FTransporte.getEnderecoPorta(), branch);
}

void TChamadorSip::Convidar(const TAgenteSim &agente)
{
    // Without a registration there is no contact to send to, so the call goes on in the simulator
    // without audio.
    const auto registro = FRegistrador.getRegistro(agente.UserName);
    if (!registro) {
        Log(QStringLiteral("ramal %1 sem registro: chamada %2 sem áudio").arg(agente.UserName).arg(agente.idMakeCall));
        return;
    }
    // The RTP socket is opened before the INVITE is built because its local port goes into the SDP
    // offer.
    auto fluxo = std::make_unique<TFluxoRtp>(FFala);
    if (!fluxo->Abrir(FTransporte.getEndereco())) {
        Log(QStringLiteral("sem porta de áudio para a chamada de %1").arg(agente.UserName));
        return;
    }
    QString cliente = agente.Telefone;
    // Only the digits of the phone number are kept for our user part, so "(11) 5555-0000" becomes
    // "1155550000". An empty result falls back to "cliente".
    cliente.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (cliente.isEmpty())
        cliente = QStringLiteral("cliente");
    const QString host = FTransporte.getEndereco().toString();

    TChamadaSip c;
    c.Ramal = agente.UserName;
    // The Call-ID and From tag are new for each call; To has no tag until the phone answers.
    c.CallId = NovoIdentificadorSip() + QLatin1Char('@') + host;
    c.De = QStringLiteral("\"%1\" <sip:%1@%2>;tag=%3").arg(cliente, host, NovoIdentificadorSip());
    c.Para = QStringLiteral("<sip:%1@%2>").arg(agente.UserName, host);
    c.UriInvite = registro->Contato;
    c.BranchInvite = QStringLiteral("z9hG4bK") + NovoIdentificadorSip();
    c.DestinoInvite = registro->Destino;
    // Dialog requests go to the registered address until a 2xx names the phone's Contact.
    c.DestinoDialogo = registro->Destino;
    c.Fluxo = std::move(fluxo);

    auto invite = TMensagemSip::Requisicao(QStringLiteral("INVITE"), c.UriInvite);
    invite.addCabecalho(QStringLiteral("Via"), Via(c.BranchInvite));
    invite.addCabecalho(QStringLiteral("Max-Forwards"), QStringLiteral("70"));
    invite.addCabecalho(QStringLiteral("From"), c.De);
    invite.addCabecalho(QStringLiteral("To"), c.Para);
    invite.addCabecalho(QStringLiteral("Call-ID"), c.CallId);
    invite.addCabecalho(QStringLiteral("CSeq"), QStringLiteral("%1 INVITE").arg(CSeqInvite));
    invite.addCabecalho(QStringLiteral("Contact"),
                        QStringLiteral("<sip:%1@%2>").arg(cliente, FTransporte.getEnderecoPorta()));
    invite.addCabecalho(QStringLiteral("Allow"), Permitidos);
    invite.setCorpo(SdpSip::Oferta(FTransporte.getEndereco(), c.Fluxo->getPortaLocal(), c.VersaoSdp), TipoSdp);
    FTransporte.Enviar(invite, c.DestinoInvite);
    Log(QStringLiteral("chamada %1 para o ramal %2 em %3").arg(agente.idMakeCall).arg(c.Ramal, c.UriInvite));

    const QString callId = c.CallId;
    FChamadas.emplace(callId, std::move(c));
    // The lambda looks the call up again by Call-ID because the call may be gone by then. A call
    // still ringing gets a CANCEL unless Encerrar shows one was already sent. Either way an
    // unanswered entry is dropped.
    QTimer::singleShot(PrazoRespostaMs, this, [this, callId] {
        const auto it = FChamadas.find(callId);
        if (it == FChamadas.end() || it->second.Estado == TEstado::Conectada)
            return;
        Log(QStringLiteral("ramal %1 não respondeu à chamada").arg(it->second.Ramal));
        if (it->second.Estado == TEstado::Tocando && !it->second.Encerrar)
            EnviarNaTransacaoInvite(it->second, QStringLiteral("CANCEL"), it->second.Para);
        FChamadas.erase(it);
    });
}

void TChamadorSip::Desligar(TChamadas::iterator chamada)
{
    TChamadaSip &c = chamada->second;
    // The audio stops at once in every state.
    c.Fluxo->Parar();
    switch (c.Estado) {
    case TEstado::Conectada:
        // Only BYE raises our CSeq, so a first BYE goes out as 2, one past the INVITE's 1.
        EnviarNoDialogo(c, QStringLiteral("BYE"), ++c.CSeq);
        Log(QStringLiteral("ramal %1: chamada encerrada pelo PABX").arg(c.Ramal));
        FChamadas.erase(chamada);
        return;
    case TEstado::Tocando:
        if (!c.Encerrar)
            EnviarNaTransacaoInvite(c, QStringLiteral("CANCEL"), c.Para);
        break;
    // No provisional answer has arrived yet, so there is nothing to CANCEL. TratarRespostaInvite
    // sends the CANCEL when the first 1xx finds Encerrar set.
    case TEstado::Convidando:
        break;
    }
    // Its final answer closes it (ACK, and BYE for a 200); the INVITE's deadline otherwise.
    c.Encerrar = true;
}

bool TChamadorSip::Tratar(const TMensagemSip &mensagem, const TPontoSip &origem)
{
    // Messages are matched to calls by Call-ID alone.
    const auto chamada = FChamadas.find(mensagem.getCabecalho(QStringLiteral("Call-ID")));
    if (chamada == FChamadas.end()) {
        // A BYE of a call that is over.
        if (mensagem.isRequisicao() && mensagem.getMetodo() == QLatin1String("BYE")) {
            FTransporte.Responder(mensagem, origem, 481, QStringLiteral("Call/Transaction Does Not Exist"));
            return true;
        }
        return false;
    }
    // Answers to our other requests (BYE, CANCEL) are consumed without any action.
    if (mensagem.isRequisicao())
        TratarRequisicao(chamada, mensagem, origem);
    else if (mensagem.getMetodoCSeq() == QLatin1String("INVITE"))
        TratarRespostaInvite(chamada, mensagem, origem);
    return true;
}

void TChamadorSip::TratarRespostaInvite(TChamadas::iterator chamada, const TMensagemSip &resposta,
                                        const TPontoSip &origem)
{
    TChamadaSip &c = chamada->second;
    const int codigo = resposta.getCodigo();
    // A 1xx only moves Convidando to Tocando once; repeated 1xx answers are ignored.
    if (codigo < 200) {
        if (c.Estado == TEstado::Convidando) {
            c.Estado = TEstado::Tocando;
            if (c.Encerrar)
                EnviarNaTransacaoInvite(c, QStringLiteral("CANCEL"), c.Para);
        }
        return;
    }
    const QString para = resposta.getCabecalho(QStringLiteral("To"));
    if (codigo >= 300) {
        // The ACK carries the answer's To, with the phone's tag, on the INVITE's branch. A refusal
        // answering our own CANCEL is not logged, since Encerrar is set for it.
        EnviarNaTransacaoInvite(c, QStringLiteral("ACK"), para);
        if (!c.Encerrar)
            Log(QStringLiteral("ramal %1 recusou a chamada: %2 %3").arg(c.Ramal).arg(codigo).arg(resposta.getFrase()));
        FChamadas.erase(chamada);
        return;
    }
    // 2xx (again when the phone repeats it until it has our ACK).
    if (c.Estado != TEstado::Conectada) {
        // Dialog data is only taken from the first 2xx; a repeated 2xx is ACKed again but changes
        // nothing.
        c.TagRemota = ParametroSip(para, QStringLiteral("tag"));
        c.UriRemota = UriSip(resposta.getCabecalho(QStringLiteral("Contact")));
        if (c.UriRemota.isEmpty())
            c.UriRemota = c.UriInvite;
        const THostPortaSip alvo = HostPortaUriSip(c.UriRemota);
        // When the Contact host is not a literal IP address, the dialog is sent to the address the
        // answer came from.
        c.DestinoDialogo = QHostAddress(alvo.Host).isNull() ? origem : TPontoSip{QHostAddress(alvo.Host), alvo.Porta};
    }
    // The ACK reuses the CSeq number of the 2xx, which is the INVITE's.
    EnviarNoDialogo(c, QStringLiteral("ACK"), resposta.getNumeroCSeq());
    if (c.Estado == TEstado::Conectada)
        return;
    c.Estado = TEstado::Conectada;
    // The call was ended while ringing, so it is completed only to send BYE and drop it.
    if (c.Encerrar) {
        EnviarNoDialogo(c, QStringLiteral("BYE"), ++c.CSeq);
        FChamadas.erase(chamada);
        return;
    }
    const auto destino = SdpSip::DestinoAudio(resposta.getCorpo());
    // Without a usable audio destination in the SDP the call stays connected but silent.
    if (!destino) {
        Log(QStringLiteral("ramal %1 atendeu sem destino de áudio").arg(c.Ramal));
        return;
    }
    c.Fluxo->Iniciar(*destino);
    Log(QStringLiteral("ramal %1 atendeu; áudio para %2:%3")
            .arg(c.Ramal, destino->Endereco.toString())
            .arg(destino->Porta));
}

void TChamadorSip::TratarRequisicao(TChamadas::iterator chamada, const TMensagemSip &requisicao,
                                    const TPontoSip &origem)
{
    TChamadaSip &c = chamada->second;
    const QString metodo = requisicao.getMetodo();
    // An ACK to one of our answers needs no reply.
    if (metodo == QLatin1String("ACK"))
        return;
    if (metodo == QLatin1String("BYE")) {
        FTransporte.Responder(requisicao, origem, 200, QStringLiteral("OK"));
        c.Fluxo->Parar();
        Log(QStringLiteral("ramal %1 desligou a chamada").arg(c.Ramal));
        FChamadas.erase(chamada);
        return;
    }
    auto resposta = TMensagemSip::Resposta(requisicao, 200, QStringLiteral("OK"));
    // A new offer of the phone (re-INVITE, UPDATE): the audio follows it, and our answer is the same audio.
    if ((metodo == QLatin1String("INVITE") || metodo == QLatin1String("UPDATE")) && c.Estado == TEstado::Conectada) {
        if (const auto destino = SdpSip::DestinoAudio(requisicao.getCorpo())) {
            c.Fluxo->Parar();
            c.Fluxo->Iniciar(*destino);
        }
        resposta.addCabecalho(QStringLiteral("Contact"),
                              QStringLiteral("<sip:%1>").arg(FTransporte.getEnderecoPorta()));
        // The SDP version rises with each answer, so the phone sees a changed session.
        resposta.setCorpo(SdpSip::Oferta(FTransporte.getEndereco(), c.Fluxo->getPortaLocal(), ++c.VersaoSdp), TipoSdp);
    }
    resposta.addCabecalho(QStringLiteral("Allow"), Permitidos);
    FTransporte.Enviar(resposta, origem);
}

// Used for the ACK of a 2xx and for BYE. To carries the phone's tag so that the request matches
// the dialog.
void TChamadorSip::EnviarNoDialogo(const TChamadaSip &c, const QString &metodo, int cseq)
{
    auto requisicao = TMensagemSip::Requisicao(metodo, c.UriRemota);
    requisicao.addCabecalho(QStringLiteral("Via"), Via(QStringLiteral("z9hG4bK") + NovoIdentificadorSip()));
    requisicao.addCabecalho(QStringLiteral("Max-Forwards"), QStringLiteral("70"));
    requisicao.addCabecalho(QStringLiteral("From"), c.De);
    requisicao.addCabecalho(QStringLiteral("To"), c.Para + QStringLiteral(";tag=") + c.TagRemota);
    requisicao.addCabecalho(QStringLiteral("Call-ID"), c.CallId);
    requisicao.addCabecalho(QStringLiteral("CSeq"), QStringLiteral("%1 %2").arg(cseq).arg(metodo));
    FTransporte.Enviar(requisicao, c.DestinoDialogo);
}

// CANCEL and the ACK of a non-2xx answer reuse the INVITE's branch, URI, destination and CSeq
// number 1, so that they match the INVITE transaction.
void TChamadorSip::EnviarNaTransacaoInvite(const TChamadaSip &c, const QString &metodo, const QString &para)
{
    auto requisicao = TMensagemSip::Requisicao(metodo, c.UriInvite);
    requisicao.addCabecalho(QStringLiteral("Via"), Via(c.BranchInvite));
    requisicao.addCabecalho(QStringLiteral("Max-Forwards"), QStringLiteral("70"));
    requisicao.addCabecalho(QStringLiteral("From"), c.De);
    requisicao.addCabecalho(QStringLiteral("To"), para);
    requisicao.addCabecalho(QStringLiteral("Call-ID"), c.CallId);
    requisicao.addCabecalho(QStringLiteral("CSeq"), QStringLiteral("%1 %2").arg(CSeqInvite).arg(metodo));
    FTransporte.Enviar(requisicao, c.DestinoInvite);
}

void TChamadorSip::Log(const QString &texto) const
{
    // Nothing is logged when no log function was set.
    if (FLog)
        FLog(QStringLiteral("sip: ") + texto);
}
