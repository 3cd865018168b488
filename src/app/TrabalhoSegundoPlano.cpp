/*
 * Runs a screen's work callback on a QThread created for each start. A TEstado is shared by
 * shared_ptr between the object and that thread, holding the cancel flag, the server connection id
 * and the time of the last progress signal. Iniciar launches the thread, which reads its
 * connection id, runs the work with throttled progress and a cancel check, and then emits
 * Concluido once, whether the work succeeded, failed or was cancelled. Cancelar sets the flag and
 * stops the running statement through a pooled connection. The destructor cancels and then waits.
 */
#include "app/TrabalhoSegundoPlano.h"

#include "data/DataModuleConexao.h"
#include "data/PoolDatabase.h"
#include "foundation/Log.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

namespace {

// The minimum gap between two intermediate progress signals.
constexpr qint64 IntervaloProgressoMs = 50;

} // namespace

TTrabalhoSegundoPlano::TTrabalhoSegundoPlano(QObject *parent) : QObject(parent) {}

TTrabalhoSegundoPlano::~TTrabalhoSegundoPlano()
{
    if (Thread) {
        // Cancelling first means a running work sees the flag and has its statement stopped,
        // instead of the destructor blocking until the work ends.
        Cancelar();
        Aguardar();
    }
}

bool TTrabalhoSegundoPlano::isRodando() const
{
    return Thread && Thread->isRunning();
}

void TTrabalhoSegundoPlano::Aguardar()
{
    if (!Thread)
        return;
    Thread->wait();
    // The end's signal was queued before the thread finished: deliver it
    // (and the progress before it) to their receivers now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

bool TTrabalhoSegundoPlano::Iniciar(TDataModuleConexao *conexao, TTrabalho trabalho)
{
    if (isRodando())
        return false;
    // A previous, finished thread is joined and freed only here, when the next run starts.
    if (Thread) {
        Thread->wait();
        delete Thread;
        Thread = nullptr;
    }
    // Each run gets a fresh state, so an earlier cancel does not carry over. The thread holds its
    // own reference in estado.
    Estado = std::make_shared<TEstado>();
    auto estado = Estado;
    Thread = QThread::create([this, estado, conexao, trabalho = std::move(trabalho)] {
        QString erro;
        try {
            // Without a connection, idConexao stays 0 and InterromperConsulta does nothing.
            if (conexao)
                estado->idConexao = conexao->ConsultarValor(QStringLiteral("SELECT CONNECTION_ID()"),
                                                            QStringLiteral("TTrabalhoSegundoPlano"))
                                        .toLongLong();
            const TPasso passo = [this, estado](qint64 maximo, qint64 posicao, const QString &texto) {
                const qint64 agora = QDateTime::currentMSecsSinceEpoch();
                // The first, last and zero-maximum steps always pass, and UltimoPasso starting at
                // -1 lets the first step through. Example with a maximum of 100: position 5 at t
                // is sent, 6 at t+10 is dropped, and 7 at t+60 is sent.
                const bool fim = maximo == 0 || posicao >= maximo || posicao == 0;
                if (!fim && agora - estado->UltimoPasso < IntervaloProgressoMs)
                    return;
                estado->UltimoPasso = agora;
                emit Progresso(maximo, posicao, texto);
            };
            trabalho(passo, [estado] { return estado->Cancelado.load(); });
        } catch (const std::exception &e) {
            erro = QString::fromUtf8(e.what());
            // An exception with an empty message still reports a text, so the error is not taken
            // as success.
            if (erro.isEmpty())
                erro = QStringLiteral("Falha desconhecida.");
        } catch (...) {
            erro = QStringLiteral("Falha desconhecida.");
        }
        // Cleared before Concluido, so a late cancel cannot stop a statement on that connection
        // once the work is over.
        estado->idConexao = 0;
        const bool cancelado = estado->Cancelado.load();
        // A cancelled run reports no error even when the work threw, for instance from its killed
        // statement, so nothing is logged for it.
        if (cancelado)
            erro.clear();
        if (!erro.isEmpty())
            objLog.AdicionarErro(erro, QStringLiteral("TTrabalhoSegundoPlano"));
        emit Concluido(cancelado, erro);
    });
    Thread->start();
    return true;
}

void TTrabalhoSegundoPlano::Cancelar()
{
    // The exchange makes a repeated Cancelar, or one made before any run, do nothing.
    if (!Estado || Estado->Cancelado.exchange(true))
        return;
    InterromperConsulta();
}

void TTrabalhoSegundoPlano::InterromperConsulta()
{
    if (!Estado)
        return;
    const qint64 id = Estado->idConexao.load();
    // An id of 0 or less means no connection was given or the work has already ended.
    if (id <= 0 || !objPoolDatabase)
        return;
    // From another connection: the work's own one is busy with the statement.
    try {
        TDataModuleConexao *outra = objPoolDatabase->getNovoFDConnection(false);
        try {
            outra->ExecutarSQL(QStringLiteral("KILL QUERY ") + QString::number(id), QStringLiteral("TTrabalhoSegundoPlano"));
        } catch (const std::exception &e) {
            objLog.AdicionarErro(QString::fromUtf8(e.what()), QStringLiteral("TTrabalhoSegundoPlano.Cancelar"));
        }
        // The extra connection is released even when the KILL failed. A failure to obtain it is
        // logged by the outer catch.
        objPoolDatabase->Release(outra, false, false);
    } catch (const std::exception &e) {
        objLog.AdicionarErro(QString::fromUtf8(e.what()), QStringLiteral("TTrabalhoSegundoPlano.Cancelar"));
    }
}
