/*
 * Builds the phone, its line, its audio and the softphone in member order, each over the phone,
 * then routes the phone's and line's events to the softphone.
 */
#include "softphone/SoftphoneSip.h"

TSoftphoneSip::TSoftphoneSip(const QString &ArquivoSaida, int PortaSip, int PortaRtp)
    : FPhone(PortaSip, PortaRtp), FLinha(FPhone), FAudio(FPhone), FSoftphone(FPhone, FLinha)
{
    // An empty output file selects the sound devices; a named one records the caller's audio
    // there.
    FPhone.setUsarPlacaSom(ArquivoSaida.isEmpty());
    FPhone.setArquivoGravacao(ArquivoSaida);
    FPhone.OnEventoRegistro = [this](TVaxEventoRegistro Evento) { FSoftphone.AoEventoRegistro(Evento); };
    FLinha.OnChamadaRecebida = [this](const QString &idChamada, const QString &HostOrigem) {
        FSoftphone.AoChamadaRecebida(idChamada, HostOrigem);
    };
    FLinha.OnConectar = [this] { FSoftphone.AoConectarChamada(); };
    FLinha.OnDesconectar = [this] { FSoftphone.AoDesconectarChamada(); };
}

QString TSoftphoneSip::ArquivoSaidaConfigurado()
{
    return qEnvironmentVariable("BRISVANE_SOFTPHONE_SAIDA");
}
