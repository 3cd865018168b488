/*
 * Keeps the state of one softphone call over a TLinhaSip. Calls from listed hosts are taken into
 * FIdChamada, and calls from other hosts are refused. Answering, connecting and disconnecting
 * update the status text, the mute state and whether mute is enabled, and each step is logged.
 * Mute always goes through setMudo so the flag and the line stay in step.
 */
#include "softphone/ChamadaSoftphone.h"

#include "foundation/Log.h"
#include "foundation/Prompter.h"
#include "softphone/LogSoftphone.h"

#include <QFileInfo>

TChamadaSoftphone::TChamadaSoftphone(TLinhaSip &Linha) : FLinha(Linha) {}

bool TChamadaSoftphone::AoChamadaRecebida(const QString &idChamada, const QString &HostOrigem)
{
    // The id is cut to TamanhoMaximoIdChamada before use, so the refusal, the log and the stored
    // id all share the cut form.
    const QString id = idChamada.left(TamanhoMaximoIdChamada);
    // The host must equal a listed one, ignoring case. A refused call leaves the previous
    // FIdChamada and status text unchanged.
    if (!FOrigens.contains(HostOrigem, Qt::CaseInsensitive)) {
        FLinha.Recusar(id, RecusaOrigem);
        objLog.AdicionarErro(QStringLiteral("SOFTPHONE - Chamada recusada: origem não autorizada (%1). CallID: %2")
                                 .arg(HostOrigem, id),
                             QStringLiteral("OnIncomingCall"));
        return false;
    }
    FIdChamada = id;
    LogSoftphone(QStringLiteral("OnIncomingCall. CallID: ") + FIdChamada, QStringLiteral("OnIncomingCall"));
    FTextoStatus = QStringLiteral("Chamando");
    return true;
}

void TChamadaSoftphone::Atender()
{
    const QString rotina = QStringLiteral("Atender");
    // A busy line is disconnected first; a failure there is only logged, and answering goes on.
    if (FLinha.isOcupada()) {
        LogSoftphone(QStringLiteral("Line is busy = True. CallID: ") + FIdChamada, rotina);
        if (FLinha.Desconectar())
            LogSoftphone(QStringLiteral("Linha desconectada. CallID: ") + FIdChamada, rotina);
        else
            LogSoftphone(QStringLiteral("Erro DisconnectCall: ") + FLinha.getUltimoErroLinha()
                          + QStringLiteral("; CallID: ") + FIdChamada,
                      rotina);
    }
    FTextoStatus = QStringLiteral("Auto-Atendimento Iniciado");
    // Mute is cleared before accepting, so a new call does not inherit the last call's mute.
    setMudo(false);
    FMudoHabilitado = true;
    if (FLinha.Aceitar(FIdChamada)) {
        LogSoftphone(QStringLiteral("AcceptCall OK. CallID: ") + FIdChamada, rotina);
        return;
    }
    const QString erro = FLinha.getUltimoErroLinha();
    LogSoftphone(QStringLiteral("Erro AcceptCall: ") + erro + QStringLiteral("; CallID: ") + FIdChamada, rotina);
    // An accept failure is both logged and shown to the user, and the status text stays
    // "Auto-Atendimento Iniciado".
    objPrompter().Erro(erro, QStringLiteral("SoftPhone"));
}

void TChamadaSoftphone::AoConectar()
{
    LogSoftphone(QStringLiteral("OnSuccessToConnect. CallID: ") + FIdChamada, QStringLiteral("OnSuccessToConnect"));
    FControlesHabilitados = true;
    setMudo(false);
    FMudoHabilitado = true;
    // The greeting plays only when a path is set and the file exists; a missing file is skipped
    // silently, and a playback failure is only logged.
    if (!FArquivoSaudacao.isEmpty() && QFileInfo::exists(FArquivoSaudacao) && !FLinha.TocarArquivo(FArquivoSaudacao))
        LogSoftphone(QStringLiteral("Não foi possivel tocar o arquivo de atendimento: ") + FLinha.getUltimoErroLinha(),
                  QStringLiteral("OnSuccessToConnect"));
    FTextoStatus = QStringLiteral("Chamada Conectada");
}

void TChamadaSoftphone::AoDesconectar()
{
    LogSoftphone(QStringLiteral("OnDisconnectCall. CallID: ") + FIdChamada, QStringLiteral("OnDisconnectCall"));
    FTextoStatus = QStringLiteral("Chamada Desconectada");
    setMudo(false);
    // Mute is cleared before it is disabled, so the line is not left muted for the next call.
    FMudoHabilitado = false;
}

void TChamadaSoftphone::AlternarMudo()
{
    setMudo(!FMudo);
}

void TChamadaSoftphone::DigitarDTMF(QChar Digito)
{
    // Only 0-9, * and # are sent; any other character is ignored without notice.
    if ((Digito >= QLatin1Char('0') && Digito <= QLatin1Char('9')) || Digito == QLatin1Char('*')
        || Digito == QLatin1Char('#'))
        FLinha.EnviarDTMF(Digito);
}

void TChamadaSoftphone::setMudo(bool Mudo)
{
    FMudo = Mudo;
    FLinha.setMudo(Mudo);
}
