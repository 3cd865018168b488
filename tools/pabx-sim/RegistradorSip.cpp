/*
 * Registers extensions that send REGISTER through the shared SIP transport, and answers OPTIONS
 * sent outside a call. The constructor installs Tratar as a handler on the transport. Tratar sends
 * REGISTER to Registrar. Registrar challenges requests that have no Authorization, checks the
 * digest against the password the password callback gives for the extension, and then creates,
 * refreshes or removes the binding in FRegistros, keyed by extension. getRegistro reads that table
 * and treats a binding whose deadline has passed as absent.
 */
#include "RegistradorSip.h"

// The digest helper takes the transport's address, as text, when the registrar is built.
TRegistradorSip::TRegistradorSip(TTransporteSip &transporte, TSenhaRamal senhas, QObject *parent)
    : QObject(parent), FTransporte(transporte), FSenhas(std::move(senhas)), FDigest(transporte.getEndereco().toString())
{
    // The lambda captures this. Tratar returns true only for requests it answered, and false for
    // responses and for any other method.
    FTransporte.AdicionarTratador([this](const TMensagemSip &m, const TPontoSip &origem) { return Tratar(m, origem); });
}

std::optional<TRegistroSip> TRegistradorSip::getRegistro(const QString &ramal) const
{
    const auto it = FRegistros.constFind(ramal);
    // An expired binding stays in the hash until a later REGISTER replaces or removes it; here it
    // only reads as absent.
    if (it == FRegistros.cend() || it->Validade.hasExpired())
        return std::nullopt;
    return *it;
}

bool TRegistradorSip::Tratar(const TMensagemSip &mensagem, const TPontoSip &origem)
{
    if (!mensagem.isRequisicao())
        return false;
    if (mensagem.getMetodo() == QLatin1String("REGISTER")) {
        Registrar(mensagem, origem);
        return true;
    }
    // OPTIONS out of a call (keep-alive, "are you there").
    if (mensagem.getMetodo() == QLatin1String("OPTIONS")
        && ParametroSip(mensagem.getCabecalho(QStringLiteral("To")), QStringLiteral("tag")).isEmpty()) {
        // An OPTIONS whose To carries a tag belongs to a dialog, so it falls through to return
        // false.
        auto resposta = TMensagemSip::Resposta(mensagem, 200, QStringLiteral("OK"));
        resposta.addCabecalho(QStringLiteral("Allow"), QStringLiteral("INVITE, ACK, CANCEL, BYE, OPTIONS, REGISTER"));
        FTransporte.Enviar(resposta, origem);
        return true;
    }
    return false;
}

void TRegistradorSip::Registrar(const TMensagemSip &requisicao, const TPontoSip &origem)
{
    // The extension is the user part of the To URI, e.g. To: <sip:1003@host> gives 1003. An empty
    // result makes mesmoUsuario false below.
    const QString ramal = UsuarioUriSip(UriSip(requisicao.getCabecalho(QStringLiteral("To"))));
    const QString autorizacao = requisicao.getCabecalho(QStringLiteral("Authorization"));
    if (autorizacao.isEmpty()) {
        auto desafio = TMensagemSip::Resposta(requisicao, 401, QStringLiteral("Unauthorized"));
        desafio.addCabecalho(QStringLiteral("WWW-Authenticate"), FDigest.Desafio());
        FTransporte.Enviar(desafio, origem);
        return;
    }
    // The digest username must equal the To extension and must not be empty. Otherwise Verificar
    // gets no password, so credentials for one extension are not checked against another
    // extension's password.
    const bool mesmoUsuario = ParametroDigest(autorizacao, QStringLiteral("username")) == ramal && !ramal.isEmpty();
    const auto resultado =
        FDigest.Verificar(autorizacao, requisicao.getMetodo(), mesmoUsuario ? FSenhas(ramal) : std::nullopt);
    // A stale nonce gets a new 401 challenge built with Desafio(true) instead of a refusal, so the
    // phone can answer again.
    if (resultado == TAutenticacaoDigest::TResultado::NonceVencido) {
        auto desafio = TMensagemSip::Resposta(requisicao, 401, QStringLiteral("Unauthorized"));
        desafio.addCabecalho(QStringLiteral("WWW-Authenticate"), FDigest.Desafio(true));
        FTransporte.Enviar(desafio, origem);
        return;
    }
    if (resultado == TAutenticacaoDigest::TResultado::Recusada) {
        FTransporte.Responder(requisicao, origem, 403, QStringLiteral("Forbidden"));
        // Only the extension and the source address are logged, never the Authorization value.
        Log(QStringLiteral("registro do ramal '%1' recusado (de %2)").arg(ramal, origem.Endereco.toString()));
        return;
    }

    bool ok = false;
    // A message-wide Expires applies to contacts that have no expires parameter of their own. A
    // missing or non-numeric Expires gives ExpiracaoPadraoSeg, 3600 s.
    const int expiresGeral = requisicao.getCabecalho(QStringLiteral("Expires")).toInt(&ok);
    const int padrao = ok ? expiresGeral : ExpiracaoPadraoSeg;
    for (const QString &contato : requisicao.getValores(QStringLiteral("Contact"))) {
        // Contact "*" drops the extension's binding whatever URI it holds.
        if (contato == QLatin1String("*")) {
            if (FRegistros.remove(ramal))
                Log(QStringLiteral("ramal %1 desregistrado").arg(ramal));
            continue;
        }
        const QString param = ParametroSip(contato, QStringLiteral("expires"));
        // A non-numeric expires parameter converts to 0, so it removes the binding just as
        // expires=0 does.
        const int expires = param.isEmpty() ? padrao : param.toInt();
        const QString uri = UriSip(contato);
        if (expires <= 0) {
            // Removal happens only when the stored Contact matches this URI, so expires=0 for an
            // old contact does not undo a newer binding.
            if (FRegistros.contains(ramal) && FRegistros[ramal].Contato == uri) {
                FRegistros.remove(ramal);
                Log(QStringLiteral("ramal %1 desregistrado").arg(ramal));
            }
            continue;
        }
        // The Contact's own address; a name that is not an address: where the REGISTER came from.
        const THostPortaSip hostPorta = HostPortaUriSip(uri);
        TPontoSip destino{QHostAddress(hostPorta.Host), hostPorta.Porta};
        if (destino.Endereco.isNull())
            destino = origem;
        // insert replaces any earlier binding of the extension. The deadline is in ms, e.g.
        // expires=60 gives 60000.
        FRegistros.insert(ramal, TRegistroSip{ramal, uri, destino, QDeadlineTimer(qint64(expires) * 1000)});
        Log(QStringLiteral("ramal %1 registrado em %2 por %3 s").arg(ramal, uri).arg(expires));
    }
    auto resposta = TMensagemSip::Resposta(requisicao, 200, QStringLiteral("OK"));
    // The 200 lists the binding left after every contact was processed, with its remaining time
    // rounded up to whole seconds and at least 1. For example, 59001 ms gives (59001+999)/1000 =
    // 60. If no binding is left, no Contact is added.
    if (const auto registro = getRegistro(ramal))
        resposta.addCabecalho(QStringLiteral("Contact"),
                              QStringLiteral("<%1>;expires=%2")
                                  .arg(registro->Contato)
                                  .arg(qMax<qint64>(1, (registro->Validade.remainingTime() + 999) / 1000)));
    FTransporte.Enviar(resposta, origem);
}

void TRegistradorSip::Log(const QString &texto) const
{
    // Nothing is logged until setLog installs a callback, and every line gets the "sip: " prefix.
    if (FLog)
        FLog(QStringLiteral("sip: ") + texto);
}
