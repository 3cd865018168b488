/*
 * Wires the registration, the address probe and the call line into one object and reports every
 * visible change through OnAlterado. A 10 ms timer applies latched registration events and signals
 * a change only when the status actually moved. An incoming call that the call logic accepts
 * starts a single-shot answer timer. Connect and disconnect handling is deferred to a later turn
 * of the event loop through zero-delay timers.
 */
#include "softphone/Softphone.h"

#include <QDir>

TSoftphone::TSoftphone(TSipPhone &Sip, TLinhaSip &Linha, QObject *parent)
    : QObject(parent), FRegistro(Sip), FChamada(Linha)
{
    FChamada.setArquivoSaudacao(QDir::current().filePath(QStringLiteral("Atendimento.wav")));

    // The registration asks for an address probe through this hook; the probe's success or failure
    // is handed back to the registration and then shown.
    FRegistro.CapturarMeuIP = [this](const QString &Servidor) { FCaptura.Iniciar(Servidor); };
    FCaptura.OnCapturado = [this](const QString &MeuIP) {
        FRegistro.AoCapturarMeuIP(MeuIP);
        Alterado();
    };
    FCaptura.OnFalha = [this] {
        FRegistro.AoFalharCaptura();
        Alterado();
    };
    FRegistro.OnNaoRegistrado = [this] {
        if (OnNaoRegistrado)
            OnNaoRegistrado();
    };
    FRegistro.OnFalhaRegistrando = [this] {
        if (OnFalhaRegistrando)
            OnFalhaRegistrando();
    };

    tmrEventoRegistro.setInterval(MsEventoRegistro);
    connect(&tmrEventoRegistro, &QTimer::timeout, this, [this] {
        // Compared before and after so that a tick with nothing latched raises no change
        // notification.
        const TStatusRegistro antes = FRegistro.getStatus();
        FRegistro.AplicarEventoRegistro();
        if (FRegistro.getStatus() != antes)
            Alterado();
    });
    tmrEventoRegistro.start();

    tmrAtender.setSingleShot(true);
    tmrAtender.setInterval(TChamadaSoftphone::MsAtender);
    connect(&tmrAtender, &QTimer::timeout, this, [this] {
        FChamada.Atender();
        Alterado();
    });
}

void TSoftphone::setDadosConexao(const QString &Servidor, int Porta, const QString &Usuario, const QString &Senha,
                                 const QString &MeuIP, bool UsarSTUN)
{
    TDadosConexaoSoftphone d;
    d.Servidor = Servidor;
    d.Porta = QString::number(Porta);
    d.Usuario = Usuario;
    d.Senha = Senha;
    d.MeuIP = MeuIP;
    d.CapturarMeuIPAutomatico = UsarSTUN;
    setDadosConexao(d);
}

void TSoftphone::setDadosConexao(const TDadosConexaoSoftphone &Dados)
{
    FRegistro.setDadosConexao(Dados);
    // The configured server becomes the only permitted origin of incoming calls.
    FChamada.setOrigensPermitidas({Dados.Servidor});
    Alterado();
}

void TSoftphone::RegistrarUsuario()
{
    FRegistro.RegistrarUsuario();
    Alterado();
}

void TSoftphone::DesfazerRegistro()
{
    FRegistro.DesfazerRegistro();
    Alterado();
}

void TSoftphone::AoChamadaRecebida(const QString &idChamada, const QString &HostOrigem)
{
    // The answer timer starts only when the call logic accepts the call; the change is reported
    // either way.
    if (FChamada.AoChamadaRecebida(idChamada, HostOrigem))
        tmrAtender.start();
    Alterado();
}

void TSoftphone::AoConectarChamada()
{
    // The pending automatic answer is cancelled because the call is already connected.
    tmrAtender.stop();
    // The connect handling runs on a later turn of the event loop, not inside the agent's
    // callback.
    QTimer::singleShot(0, this, [this] {
        FChamada.AoConectar();
        Alterado();
    });
}

void TSoftphone::AoDesconectarChamada()
{
    QTimer::singleShot(0, this, [this] {
        FChamada.AoDesconectar();
        Alterado();
    });
}

void TSoftphone::Alterado()
{
    if (OnAlterado)
        OnAlterado();
}
