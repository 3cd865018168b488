/*
 * Turns the call events of the SIP core into the line's interface. An incoming call is only
 * announced, with its Call-ID and the source address taken from its top Via. The call accepted by
 * Aceitar becomes FChamada, held by a reference of its own. Its first StreamsRunning raises
 * OnConectar, and its end raises OnDesconectar once. Failures leave a "number - description" text
 * for getUltimoErroLinha.
 */
#include "softphone/LinhaSipLinphone.h"

#include "softphone/SipPhoneLinphone.h"

#include <linphone/core.h>

#include <QRegularExpression>

TLinhaSipLinphone::TLinhaSipLinphone(TSipPhoneLinphone &Phone) : FPhone(Phone)
{
    // The phone has a single call hook, so a second line built on the same phone would take the
    // events away from this one.
    FPhone.OnEstadoChamada = [this](LinphoneCall *Chamada, int Estado) { MudouChamada(Chamada, Estado); };
}

TLinhaSipLinphone::~TLinhaSipLinphone()
{
    // The hook is cleared before the object goes away, so that a later call event does not reach a
    // destroyed line.
    FPhone.OnEstadoChamada = nullptr;
    if (FChamada)
        linphone_call_unref(FChamada);
}

QString TLinhaSipLinphone::HostOrigem(const QString &Via)
{
    // "SIP/2.0/UDP host[:port][;param...]" (the first value when several are joined by commas).
    static const QRegularExpression ReVia(QStringLiteral(R"(^\s*SIP\s*/\s*2\.0\s*/\s*[A-Za-z]+\s+(\[[^\]]*\]|[^\s:;,]+)([^,]*))"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ReRecebido(QStringLiteral(R"(;\s*received\s*=\s*([^\s;,]+))"),
                                               QRegularExpression::CaseInsensitiveOption);
    // Only the first Via value is read: the pattern stops at the first comma. Example:
    // "SIP/2.0/UDP a:5060;branch=x;received=b" gives host "a" and the rest
    // ":5060;branch=x;received=b", so the result is "a / b". Without ";received" the result is
    // "a". A Via that does not match gives an empty string.
    const QRegularExpressionMatch Via1 = ReVia.match(Via);
    if (!Via1.hasMatch())
        return {};
    const auto SemColchetes = [](QString Host) {
        if (Host.startsWith(QLatin1Char('[')) && Host.endsWith(QLatin1Char(']')))
            Host = Host.mid(1, Host.size() - 2);
        return Host;
    };
    const QString Host = SemColchetes(Via1.captured(1));
    const QRegularExpressionMatch Recebido = ReRecebido.match(Via1.captured(2));
    const QString Recebeu = Recebido.hasMatch() ? SemColchetes(Recebido.captured(1)) : Host;
    // Letter case does not matter, so "Host" and "host" count as the same address and the result
    // is the single name.
    if (Recebeu.compare(Host, Qt::CaseInsensitive) == 0)
        return Host;
    return Host + QStringLiteral(" / ") + Recebeu;
}

void TLinhaSipLinphone::MudouChamada(LinphoneCall *Chamada, int Estado)
{
    switch (static_cast<LinphoneCallState>(Estado)) {
    case LinphoneCallStateIncomingReceived: {
        // The Call-ID comes from the call log. It is the key that Aceitar and Recusar later pass
        // to ChamadaPorId.
        const QString id = QString::fromUtf8(linphone_call_log_get_call_id(linphone_call_get_call_log(Chamada)));
        const LinphoneCallParams *Params = linphone_call_get_remote_params(Chamada);
        const QString Via = Params ? QString::fromUtf8(linphone_call_params_get_custom_header(Params, "Via")) : QString();
        if (OnChamadaRecebida)
            OnChamadaRecebida(id, HostOrigem(Via));
        break;
    }
    case LinphoneCallStateStreamsRunning:
        // Events from calls not on the line are ignored. The flag turns repeated StreamsRunning
        // reports for one call into a single OnConectar.
        if (Chamada == FChamada && !FConectada) {
            FConectada = true;
            if (OnConectar)
                OnConectar();
        }
        break;
    case LinphoneCallStateEnd:
    case LinphoneCallStateError:
    case LinphoneCallStateReleased:
        // End, Error and Released can all come for the same call. The first one releases FChamada,
        // so the later ones no longer match and OnDesconectar runs once.
        if (Chamada == FChamada) {
            SoltarChamada();
            if (OnDesconectar)
                OnDesconectar();
        }
        break;
    default:
        break;
    }
}

LinphoneCall *TLinhaSipLinphone::ChamadaPorId(const QString &idChamada)
{
    LinphoneCore *Core = FPhone.getCore();
    LinphoneCall *Chamada = Core ? linphone_core_get_call_by_callid(Core, idChamada.toUtf8().constData()) : nullptr;
    if (!Chamada)
        FUltimoErro = TSipPhoneLinphone::TextoErro(0, QStringLiteral("Chamada não encontrada"));
    return Chamada;
}

void TLinhaSipLinphone::SoltarChamada()
{
    LinphoneCall *Chamada = FChamada;
    // The fields are cleared before the reference is dropped, so the line reads as free from that
    // point on.
    FChamada = nullptr;
    FConectada = false;
    if (Chamada)
        linphone_call_unref(Chamada);
}

bool TLinhaSipLinphone::isOcupada() const
{
    return FChamada != nullptr;
}

bool TLinhaSipLinphone::Desconectar()
{
    if (!FChamada) {
        FUltimoErro = TSipPhoneLinphone::TextoErro(0, QStringLiteral("Nenhuma chamada na linha"));
        return false;
    }
    // The extra reference keeps Chamada valid even if a state callback during terminate releases
    // FChamada through SoltarChamada. The error info is still read from it afterwards.
    LinphoneCall *Chamada = linphone_call_ref(FChamada);
    const bool Terminou = linphone_call_terminate(Chamada) == 0;
    if (!Terminou)
        FUltimoErro = TSipPhoneLinphone::TextoErro(linphone_call_get_error_info(Chamada));
    linphone_call_unref(Chamada);
    return Terminou;
}

bool TLinhaSipLinphone::Aceitar(const QString &idChamada)
{
    LinphoneCall *Chamada = ChamadaPorId(idChamada);
    if (!Chamada)
        return false;
    // The call is on the line before it is accepted: the stack reports it
    // connected while accepting.
    SoltarChamada();
    FChamada = linphone_call_ref(Chamada);
    if (linphone_call_accept(Chamada) != 0) {
        FUltimoErro = TSipPhoneLinphone::TextoErro(linphone_call_get_error_info(Chamada));
        // If accepting fails, the call leaves the line again, so isOcupada stays false and no
        // event of that call is taken as the line's.
        SoltarChamada();
        return false;
    }
    return true;
}

void TLinhaSipLinphone::Recusar(const QString &idChamada, int CodigoSip)
{
    LinphoneCall *Chamada = ChamadaPorId(idChamada);
    if (!Chamada)
        return;
    LinphoneErrorInfo *Erro = linphone_factory_create_error_info(linphone_factory_get());
    // The numeric code is turned into the stack's reason, and both go into the error info. For
    // example, 403 is sent with the reason text that matches it.
    const LinphoneReason Motivo = linphone_error_code_to_reason(CodigoSip);
    linphone_error_info_set(Erro, "SIP", Motivo, CodigoSip, linphone_reason_to_string(Motivo), nullptr);
    linphone_call_decline_with_error_info(Chamada, Erro);
    linphone_error_info_unref(Erro);
}

bool TLinhaSipLinphone::TocarArquivo(const QString &Arquivo)
{
    if (!FChamada) {
        FUltimoErro = TSipPhoneLinphone::TextoErro(0, QStringLiteral("Nenhuma chamada na linha"));
        return false;
    }
    LinphonePlayer *Player = linphone_call_get_player(FChamada);
    // Both open and start must succeed. The file name goes into the error text for each failure.
    if (!Player || linphone_player_open(Player, Arquivo.toUtf8().constData()) != 0) {
        FUltimoErro = TSipPhoneLinphone::TextoErro(0, QStringLiteral("Não foi possível abrir ") + Arquivo);
        return false;
    }
    if (linphone_player_start(Player) != 0) {
        FUltimoErro = TSipPhoneLinphone::TextoErro(0, QStringLiteral("Não foi possível tocar ") + Arquivo);
        return false;
    }
    return true;
}

void TLinhaSipLinphone::setMudo(bool Mudo)
{
    // This turns off the core's microphone as a whole, not just one call's, and it works even when
    // no call is up.
    if (LinphoneCore *Core = FPhone.getCore())
        linphone_core_enable_mic(Core, !Mudo);
}

void TLinhaSipLinphone::EnviarDTMF(QChar Digito)
{
    // With no call on the line the digit is silently dropped. The character is sent in its Latin-1
    // form.
    if (FChamada)
        linphone_call_send_dtmf(FChamada, Digito.toLatin1());
}

QString TLinhaSipLinphone::getUltimoErroLinha() const
{
    return FUltimoErro;
}
