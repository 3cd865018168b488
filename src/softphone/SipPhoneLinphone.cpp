/*
 * Binds the SIP agent interface to a linphone core. Inicializar builds a fresh core from an
 * in-memory config: UDP only, the chosen audio codecs, the callbacks and the account's
 * credentials. It then starts a 10 ms Qt timer whose Iterar lets the core do its work. Registrar
 * adds the account that sends the REGISTER. The core's C callbacks reach this object through the
 * callbacks' user data. Registration states become TVaxEventoRegistro values for OnEventoRegistro,
 * and call states are passed on raw through OnEstadoChamada. Finalizar releases the account, the
 * core and the callbacks, and the destructor and every Inicializar call it.
 */
#include "softphone/SipPhoneLinphone.h"

#include "softphone/FiltrosG729.h"

#include <linphone/core.h>
#include <linphone/logging.h>

#include <QHostAddress>
#include <QNetworkInterface>

namespace
{
// Never above errors: the stack's messages carry the SIP traffic (with the
// credentials' digests) and the account's settings.
void SilenciarRegistroDaPilha()
{
    // Fatal is the highest level, so only fatal messages of the stack are written.
    linphone_logging_service_set_log_level(linphone_logging_service_get(), LinphoneLogLevelFatal);
}

// The core's settings: no file of its own, no device or database on disk,
// no DNS SRV look-ups for a server given by address.
QByteArray ConfiguracaoInicial(const QString &MeuIP)
{
    // With MeuIP "x" the text is "[sip]" with SRV off, credentials not stored and bind_address=x,
    // followed by "[storage]" with no database and "[misc]" with log collection off. With an empty
    // MeuIP, bind_address is left out.
    QByteArray Texto = "[sip]\ndns_srv_enabled=0\nstore_auth_info=0\n";
    if (!MeuIP.isEmpty())
        Texto += "bind_address=" + MeuIP.toUtf8() + "\n";
    Texto += "[storage]\nbackend=0\nuri=null\n[misc]\nlog_collection=0\n";
    return Texto;
}
} // namespace

// The stack calls back through C functions; they find the phone in the
// callbacks' user data.
struct TRetornosLinphone
{
    static void AoMudarRegistro(LinphoneCore *Core, LinphoneAccount *Conta, LinphoneRegistrationState Estado, const char *)
    {
        // While a callback runs, the core's current callbacks are the FCbs object that Inicializar
        // tagged with this phone. A callback object without user data is ignored.
        auto *Phone = static_cast<TSipPhoneLinphone *>(linphone_core_cbs_get_user_data(linphone_core_get_current_callbacks(Core)));
        if (Phone)
            Phone->MudouRegistro(Conta, Estado);
    }
    static void AoMudarChamada(LinphoneCore *Core, LinphoneCall *Chamada, LinphoneCallState Estado, const char *)
    {
        auto *Phone = static_cast<TSipPhoneLinphone *>(linphone_core_cbs_get_user_data(linphone_core_get_current_callbacks(Core)));
        if (Phone && Phone->OnEstadoChamada)
            Phone->OnEstadoChamada(Chamada, Estado);
    }
};

TSipPhoneLinphone::TSipPhoneLinphone(int PortaLocal, int PortaRtp) : FPortaLocal(PortaLocal), FPortaRtp(PortaRtp)
{
    FTimer.setInterval(10);
    // The core only works when it is iterated. Every stack callback therefore runs inside Iterar,
    // on the thread that owns this timer.
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Iterar(); });
}

TSipPhoneLinphone::~TSipPhoneLinphone()
{
    Finalizar();
}

bool TSipPhoneLinphone::Inicializar(const TDadosRegistroSip &Dados)
{
    // Any earlier core is torn down first, so every call starts a new agent with the new data.
    Finalizar();
    SilenciarRegistroDaPilha();
    FDados = Dados;
    FUltimoErro.clear();

    LinphoneFactory *Fabrica = linphone_factory_get();
    LinphoneConfig *Config = linphone_factory_create_config_from_string(Fabrica, ConfiguracaoInicial(Dados.MeuIP).constData());
    FCore = linphone_factory_create_core_with_config_3(Fabrica, Config, nullptr);
    linphone_config_unref(Config);
    if (!FCore) {
        FUltimoErro = TextoErro(0, QStringLiteral("Falha ao criar o agente SIP"));
        return false;
    }
    // Codecs and media ports are set before the core starts.
    ConfigurarChamadas();

    LinphoneTransports *Transportes = linphone_factory_create_transports(Fabrica);
    linphone_transports_set_udp_port(Transportes, FPortaLocal);
    // Port 0 turns TCP, TLS and DTLS off, so the agent listens only on UDP FPortaLocal.
    linphone_transports_set_tcp_port(Transportes, 0);
    linphone_transports_set_tls_port(Transportes, 0);
    linphone_transports_set_dtls_port(Transportes, 0);
    linphone_core_set_transports(FCore, Transportes);
    linphone_transports_unref(Transportes);

    FCbs = linphone_factory_create_core_cbs(Fabrica);
    // This pointer is how TRetornosLinphone finds the phone again, so FCbs must live as long as
    // the core.
    linphone_core_cbs_set_user_data(FCbs, this);
    linphone_core_cbs_set_account_registration_state_changed(FCbs, &TRetornosLinphone::AoMudarRegistro);
    linphone_core_cbs_set_call_state_changed(FCbs, &TRetornosLinphone::AoMudarChamada);
    linphone_core_add_callbacks(FCore, FCbs);

    if (linphone_core_start(FCore) != 0) {
        FUltimoErro = TextoErro(0, QStringLiteral("Falha ao iniciar o agente SIP"));
        // The core already exists, so Finalizar releases it together with the callbacks.
        Finalizar();
        return false;
    }
    const QByteArray Usuario = Dados.Usuario.toUtf8();
    const QByteArray Dominio = Dados.Servidor.toUtf8();
    // The credentials hold only the user name and the password, so they answer a digest challenge
    // from any realm.
    LinphoneAuthInfo *Credencial = linphone_factory_create_auth_info(Fabrica, Usuario.constData(), nullptr,
                                                                     Dados.Senha.toUtf8().constData(), nullptr, nullptr,
                                                                     nullptr);
    linphone_core_add_auth_info(FCore, Credencial);
    linphone_auth_info_unref(Credencial);
    ++FSessao;
    // The timer starts only after success. Finalizar stops it.
    FTimer.start();
    return true;
}

bool TSipPhoneLinphone::Registrar(int SegExpiracao)
{
    if (!FCore)
        return false;
    // A second Registrar replaces the earlier account instead of adding another one.
    if (FConta) {
        linphone_core_remove_account(FCore, FConta);
        linphone_account_unref(FConta);
        FConta = nullptr;
    }
    LinphoneFactory *Fabrica = linphone_factory_get();
    // With server "pbx" and port 5060 this gives "sip:pbx:5060;transport=udp". The identity of
    // user "100" is "sip:100@pbx".
    const QByteArray Servidor = QStringLiteral("sip:%1:%2;transport=udp").arg(FDados.Servidor).arg(FDados.Porta).toUtf8();
    const QByteArray Identidade = QStringLiteral("sip:%1@%2").arg(FDados.Usuario, FDados.Servidor).toUtf8();
    LinphoneAddress *Endereco = linphone_factory_create_address(Fabrica, Identidade.constData());
    if (!Endereco) {
        FUltimoErro = TextoErro(0, QStringLiteral("Endereço SIP inválido"));
        return false;
    }
    LinphoneAccountParams *Params = linphone_core_create_account_params(FCore);
    linphone_account_params_set_identity_address(Params, Endereco);
    linphone_address_unref(Endereco);
    const bool ServidorValido = linphone_account_params_set_server_addr(Params, Servidor.constData()) == 0;
    linphone_account_params_set_expires(Params, SegExpiracao);
    linphone_account_params_enable_register(Params, TRUE);
    // A server address the stack refuses leaves FConta null, and that is reported below as an
    // invalid server.
    if (ServidorValido) {
        FConta = linphone_core_create_account(FCore, Params);
    }
    linphone_account_params_unref(Params);
    if (!FConta || linphone_core_add_account(FCore, FConta) != 0) {
        FUltimoErro = TextoErro(0, QStringLiteral("Servidor SIP inválido"));
        return false;
    }
    // Making it the default account sends its registration and ties calls to this identity.
    linphone_core_set_default_account(FCore, FConta);
    return true;
}

// Audio only, through files; the audio port is ours, the others are left to
// the system so that two phones share a process. Only G.729 (our own
// filters, added to the core's media factory), PCMA and PCMU are offered, in
// that order, with the telephone events the stack adds for DTMF.
void TSipPhoneLinphone::ConfigurarChamadas()
{
    // Audio goes through files unless FUsarPlacaSom is set.
    linphone_core_set_use_files(FCore, FUsarPlacaSom ? FALSE : TRUE);
    linphone_core_set_record_file(FCore, FArquivoGravacao.isEmpty() ? nullptr : FArquivoGravacao.toUtf8().constData());
    linphone_core_enable_video_capture(FCore, FALSE);
    linphone_core_enable_video_display(FCore, FALSE);
    linphone_core_set_audio_port(FCore, FPortaRtp);
    // -1 gives video and text no fixed port.
    linphone_core_set_video_port(FCore, -1);
    linphone_core_set_text_port(FCore, -1);
    linphone_core_set_use_rfc2833_for_dtmf(FCore, TRUE);
    linphone_core_set_use_info_for_dtmf(FCore, FALSE);

    RegistrarFiltrosG729(linphone_core_get_ms_factory(FCore));
    static constexpr const char *Ordem[] = {"G729", "PCMA", "PCMU"};
    // The codec list goes in as the stack's own payload types: its newer
    // call taking a list of payload type objects keeps only the first one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const bctbx_list_t *Todos = linphone_core_get_audio_codecs(FCore);
    bctbx_list_t *Escolhidos = nullptr;
    // The outer loop runs over Ordem, so the chosen list follows G729, PCMA, PCMU whatever the
    // core's own order is. Only 8000 Hz variants are taken.
    for (const char *Nome : Ordem)
        for (const bctbx_list_t *Item = Todos; Item; Item = bctbx_list_next(Item)) {
            auto *Tipo = static_cast<OrtpPayloadType *>(bctbx_list_get_data(Item));
            if (qstrcmp(Tipo->mime_type, Nome) == 0 && Tipo->clock_rate == 8000)
                Escolhidos = bctbx_list_append(Escolhidos, Tipo);
        }
    for (const bctbx_list_t *Item = Todos; Item; Item = bctbx_list_next(Item)) {
        auto *Tipo = static_cast<OrtpPayloadType *>(bctbx_list_get_data(Item));
        // Every codec the core knows is switched on or off, so exactly the chosen ones stay
        // enabled.
        linphone_core_enable_payload_type(FCore, Tipo, bctbx_list_find(Escolhidos, Tipo) != nullptr);
    }
    linphone_core_set_audio_codecs(FCore, Escolhidos);
#pragma GCC diagnostic pop
}

void TSipPhoneLinphone::setArquivoGravacao(const QString &Arquivo)
{
    FArquivoGravacao = Arquivo;
    // Before Inicializar only the name is kept. ConfigurarChamadas applies it to the next core.
    if (FCore)
        linphone_core_set_record_file(FCore, Arquivo.isEmpty() ? nullptr : Arquivo.toUtf8().constData());
}

void TSipPhoneLinphone::ConfigurarMidia()
{
    if (!FCore)
        return;
    linphone_core_enable_echo_cancellation(FCore, TRUE);
}

void TSipPhoneLinphone::Finalizar()
{
    // The timer stops first, so Iterar does not run on a core that is being torn down.
    FTimer.stop();
    if (!FCore)
        return;
    // The account is released before the core it belongs to is stopped.
    if (FConta) {
        linphone_account_unref(FConta);
        FConta = nullptr;
    }
    linphone_core_stop(FCore);
    linphone_core_unref(FCore);
    FCore = nullptr;
    linphone_core_cbs_unref(FCbs);
    FCbs = nullptr;
}

QString TSipPhoneLinphone::getMeuIP() const
{
    if (!FDados.MeuIP.isEmpty())
        return FDados.MeuIP;
    for (const QHostAddress &Endereco : QNetworkInterface::allAddresses())
        if (Endereco.protocol() == QAbstractSocket::IPv4Protocol && !Endereco.isLoopback())
            return Endereco.toString();
    return QStringLiteral("127.0.0.1");
}

QString TSipPhoneLinphone::TextoErro(int Numero, const QString &Descricao)
{
    // For example, (0, "Falha ao criar o agente SIP") becomes "0 - Falha ao criar o agente SIP".
    return QStringLiteral("%1 - %2").arg(Numero).arg(Descricao);
}

QString TSipPhoneLinphone::TextoErro(const LinphoneErrorInfo *Erro)
{
    if (!Erro)
        return TextoErro(0, QStringLiteral("Falha desconhecida"));
    // The SIP status code and phrase of the failure, such as a 403 with its phrase. Null info
    // gives "0 - Falha desconhecida".
    return TextoErro(linphone_error_info_get_protocol_code(Erro), QString::fromUtf8(linphone_error_info_get_phrase(Erro)));
}

QString TSipPhoneLinphone::getUltimoErro() const
{
    return FUltimoErro;
}

void TSipPhoneLinphone::Iterar()
{
    if (FCore)
        linphone_core_iterate(FCore);
}

void TSipPhoneLinphone::MudouRegistro(LinphoneAccount *Conta, int Estado)
{
    TVaxEventoRegistro Evento = TVaxEventoRegistro::vaxNenhum;
    switch (static_cast<LinphoneRegistrationState>(Estado)) {
    case LinphoneRegistrationProgress:
        Evento = TVaxEventoRegistro::vaxTryingToRegister;
        break;
    case LinphoneRegistrationOk:
        Evento = TVaxEventoRegistro::vaxSuccessToRegister;
        break;
    // The error text is stored before the event goes out, so a handler that reads getUltimoErro
    // sees this failure.
    case LinphoneRegistrationFailed: {
        Evento = TVaxEventoRegistro::vaxFailToRegister;
        FUltimoErro = TextoErro(linphone_account_get_error_info(Conta));
        break;
    }
    default:
        break;
    }
    // Other states, such as None or Cleared, produce no event.
    if (Evento != TVaxEventoRegistro::vaxNenhum && OnEventoRegistro)
        OnEventoRegistro(Evento);
}
