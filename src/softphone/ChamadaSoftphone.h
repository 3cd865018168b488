#pragma once

#include "softphone/LinhaSip.h"

#include <QString>
#include <QStringList>

// The softphone's calls: every incoming call from the telephony server is
// answered automatically (a call still on the line is dropped first), the
// greeting file is played into it once connected, and the operator can mute
// the microphone and send DTMF digits. A call from any other address is
// refused with 403: nobody else reaches the operator's open microphone.
//
// The screen drives the timing: AoChamadaRecebida true arms its 20 ms
// answer timer, whose end runs Atender.
class TChamadaSoftphone
{
public:
    static constexpr int MsAtender = 20;
    static constexpr int TamanhoMaximoIdChamada = 255;
    static constexpr int RecusaOrigem = 403;

    explicit TChamadaSoftphone(TLinhaSip &Linha);

    // The addresses whose calls are answered (the registrar or PABX).
    void setOrigensPermitidas(const QStringList &Hosts) { FOrigens = Hosts; }
    // The greeting played into each answered call (none when empty or missing).
    void setArquivoSaudacao(const QString &Arquivo) { FArquivoSaudacao = Arquivo; }

    // An INVITE arrived from `HostOrigem`. True when it is to be answered.
    bool AoChamadaRecebida(const QString &idChamada, const QString &HostOrigem);
    void Atender();
    void AoConectar();
    void AoDesconectar();

    void AlternarMudo();
    // "0"-"9", "*" and "#"; other keys send nothing.
    void DigitarDTMF(QChar Digito);

    QString getIdChamada() const { return FIdChamada; }
    // The status bar: "Chamando", "Auto-Atendimento Iniciado",
    // "Chamada Conectada", "Chamada Desconectada".
    QString getTextoStatus() const { return FTextoStatus; }
    bool isMudo() const { return FMudo; }
    bool isMudoHabilitado() const { return FMudoHabilitado; }
    // Speaker, volume, microphone and dial-pad buttons.
    bool isControlesHabilitados() const { return FControlesHabilitados; }

private:
    void setMudo(bool Mudo);

    TLinhaSip &FLinha;
    QStringList FOrigens;
    QString FArquivoSaudacao;
    QString FIdChamada;
    QString FTextoStatus;
    bool FMudo = false;
    bool FMudoHabilitado = false;
    bool FControlesHabilitados = false;
};
