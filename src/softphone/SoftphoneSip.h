#pragma once

#include "softphone/AudioSipLinphone.h"
#include "softphone/LinhaSipLinphone.h"
#include "softphone/SipPhoneLinphone.h"
#include "softphone/Softphone.h"

// The operator's softphone over the SIP stack: the phone, its call line and
// its sound side, with their events wired to the softphone's logic. Its SIP
// and RTP ports are its own, so that another one (remote listening) can run
// in the same process. With an output file the sound goes through files
// (what the caller says is written there); without one, through the
// machine's sound devices.
class TSoftphoneSip
{
public:
    explicit TSoftphoneSip(const QString &ArquivoSaida = {}, int PortaSip = TSipPhoneLinphone::PortaSipPadrao,
                           int PortaRtp = TSipPhoneLinphone::PortaRtpPadrao);
    TSoftphoneSip(const TSoftphoneSip &) = delete;
    TSoftphoneSip &operator=(const TSoftphoneSip &) = delete;

    // The output file of the operator's softphone: the environment's
    // BRISVANE_SOFTPHONE_SAIDA (machines without sound, the demo).
    static QString ArquivoSaidaConfigurado();

    TSoftphone &getSoftphone() { return FSoftphone; }
    TAudioSipLinphone &getAudio() { return FAudio; }
    TSipPhoneLinphone &getPhone() { return FPhone; }
    TLinhaSipLinphone &getLinha() { return FLinha; }

private:
    TSipPhoneLinphone FPhone;
    TLinhaSipLinphone FLinha;
    TAudioSipLinphone FAudio;
    TSoftphone FSoftphone;
};
