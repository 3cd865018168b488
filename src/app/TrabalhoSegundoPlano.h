#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;
class TDataModuleConexao;

// Long database work of a screen (an import, a count, a report) on a worker
// thread, on a connection of its own, while the window stays responsive.
// Progress reaches the window (at most every few tens of milliseconds) and
// the end arrives once, both by queued signals on the window's thread.
// Cancelling sets a flag the work checks between steps and stops the
// statement running on the server (KILL QUERY on the work's connection), so
// the work ends with an error and undoes what it had begun.
//
// Destroying the object cancels the work and waits for it: nothing arrives
// after that.
class TTrabalhoSegundoPlano : public QObject
{
    Q_OBJECT
public:
    using TPasso = std::function<void(qint64 Maximo, qint64 Posicao, const QString &Texto)>;
    using TCancelado = std::function<bool()>;
    using TTrabalho = std::function<void(const TPasso &passo, const TCancelado &cancelado)>;

    explicit TTrabalhoSegundoPlano(QObject *parent = nullptr);
    ~TTrabalhoSegundoPlano() override;

    // Runs `trabalho` on a new thread. `conexao` is the connection it works
    // on (used by no one else meanwhile); its id is what a cancel stops.
    // Refused (false) while another work runs.
    bool Iniciar(TDataModuleConexao *conexao, TTrabalho trabalho);
    void Cancelar();
    // Stops the statement running now on the server (KILL QUERY on the
    // work's connection) without cancelling the work: it sees the statement
    // fail and goes on.
    void InterromperConsulta();
    bool isRodando() const;
    // Waits for the end (tests, closing).
    void Aguardar();

signals:
    void Progresso(qint64 Maximo, qint64 Posicao, const QString &Texto);
    // `Erro` is empty on success; `Cancelado` when the user stopped it.
    void Concluido(bool Cancelado, const QString &Erro);

private:
    struct TEstado
    {
        std::atomic_bool Cancelado{false};
        std::atomic<qint64> idConexao{0};
        std::atomic<qint64> UltimoPasso{-1};
    };

    std::shared_ptr<TEstado> Estado;
    QThread *Thread = nullptr;
};
