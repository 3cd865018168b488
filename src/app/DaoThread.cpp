/*
 * Runs queued read-only queries on a pooled connection in a background job and delivers each
 * answer on the object's thread as a signal. TFila is shared by pointer between this object and
 * the worker lambda. It holds the queue, the id running, the interruption flag and a generation
 * counter, all under its mutex. addQuery replaces or appends by id and starts the job if it is
 * idle, and the job drains the queue one item at a time. AoConcluir restarts the job for items
 * added late, or gives the connection back to the pool.
 */
#include "app/DaoThread.h"

#include "app/TrabalhoSegundoPlano.h"
#include "data/DAO.h"
#include "data/PoolDatabase.h"
#include "data/reports/ConsultaRelatorio.h"
#include "foundation/Log.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QThread>

struct TDaoThread::TFila
{
    struct TItem
    {
        int QueryID;
        QString Sql;
    };
    mutable QMutex Trava;
    QList<TItem> Itens;
    int EmExecucao = -1;       // the id running, -1 none
    bool Interrompida = false; // the running one was stopped on purpose: its error is not an answer
    quint64 Geracao = 0;       // answers of an older generation are dropped
};

TDaoThread::TDaoThread(QObject *parent)
    : QObject(parent), Fila(std::make_shared<TFila>()), Trabalho(new TTrabalhoSegundoPlano(this))
{
    connect(Trabalho, &TTrabalhoSegundoPlano::Concluido, this, &TDaoThread::AoConcluir);
}

TDaoThread::~TDaoThread()
{
    // Cancel and wait come before the release, so the pool gets the connection only after the
    // worker is done with it.
    Cancelar();
    delete Trabalho; // waits: nothing touches the connection after this
    Trabalho = nullptr;
    if (Conexao && objPoolDatabase)
        objPoolDatabase->Release(Conexao, false, false);
}

bool TDaoThread::isRodando() const { return Trabalho->isRodando(); }

QList<int> TDaoThread::getPendentes() const
{
    QMutexLocker trava(&Fila->Trava);
    QList<int> ids;
    if (Fila->EmExecucao >= 0)
        ids << Fila->EmExecucao;
    for (const auto &i : Fila->Itens)
        ids << i.QueryID;
    return ids;
}

void TDaoThread::addQuery(int QueryID, const QString &Sql)
{
    bool interromper = false;
    {
        QMutexLocker trava(&Fila->Trava);
        bool substituido = false;
        // A query id already queued gets the new SQL in its place and keeps its position, so each
        // id is queued once.
        for (auto &i : Fila->Itens)
            if (i.QueryID == QueryID) {
                i.Sql = Sql;
                substituido = true;
            }
        if (!substituido)
            Fila->Itens.append({QueryID, Sql});
        // If that id is running now, its answer would be stale: it is marked interrupted, so the
        // worker drops it, and the new SQL runs later.
        if (Fila->EmExecucao == QueryID) {
            Fila->Interrompida = true;
            interromper = true;
        }
    }
    if (interromper)
        Trabalho->InterromperConsulta();
    // A running job takes the new item from the queue itself, so it is started only when idle.
    if (!Trabalho->isRodando())
        Iniciar();
}

void TDaoThread::Cancelar()
{
    {
        QMutexLocker trava(&Fila->Trava);
        Fila->Itens.clear();
        // Answers already posted carry the old generation, so they return without emitting.
        ++Fila->Geracao;
        if (Fila->EmExecucao >= 0)
            Fila->Interrompida = true;
    }
    Trabalho->Cancelar();
}

void TDaoThread::Aguardar()
{
    // Posted meta-calls are delivered each time round, so AoConcluir can restart the job and the
    // answers are emitted before this returns.
    while (Trabalho->isRodando() || !getPendentes().isEmpty()) {
        Trabalho->Aguardar();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void TDaoThread::Iniciar()
{
    if (!objPoolDatabase)
        return;
    if (!Conexao)
        Conexao = objPoolDatabase->getNovoFDConnection(false);
    TDataModuleConexao *conexao = Conexao;
    auto fila = Fila;
    QThread *principal = thread();
    QPointer<TDaoThread> self(this);
    // The lambda holds the shared queue and a guarded pointer, so the worker reads no member of
    // this object.
    Trabalho->Iniciar(conexao, [fila, conexao, principal, self](const auto &, const auto &cancelado) {
        TSessaoSomenteLeitura somenteLeitura(*conexao);
        for (;;) {
            TFila::TItem item;
            quint64 geracao;
            {
                QMutexLocker trava(&fila->Trava);
                if (fila->Itens.isEmpty() || cancelado()) {
                    // Cleared under the lock before leaving, so getPendentes no longer reports an
                    // id.
                    fila->EmExecucao = -1;
                    return;
                }
                item = fila->Itens.takeFirst();
                fila->EmExecucao = item.QueryID;
                fila->Interrompida = false;
                geracao = fila->Geracao;
            }
            // The holder is shared so the copyable queued lambda can carry the DAO to the main
            // thread; its dataset is moved there so it is used on that thread.
            auto resultado = std::make_shared<std::unique_ptr<TDaoGenerico>>(std::make_unique<TDaoGenerico>(conexao));
            QString erro;
            try {
                (*resultado)->ExecutarQuery(item.Sql);
                (*resultado)->getDataSet()->moveToThread(principal);
            } catch (const std::exception &e) {
                erro = QString::fromUtf8(e.what());
            }
            bool interrompida;
            {
                QMutexLocker trava(&fila->Trava);
                interrompida = fila->Interrompida;
                fila->EmExecucao = -1;
            }
            // An interrupted run posts nothing, neither answer nor error.
            if (interrompida)
                continue;
            if (!erro.isEmpty())
                resultado->reset();
            QMetaObject::invokeMethod(
                self.data(),
                [fila, self, geracao, id = item.QueryID, resultado, erro] {
                    {
                        QMutexLocker trava(&fila->Trava);
                        // Checked on the main thread, after any Cancelar that ran since the query
                        // was taken.
                        if (geracao != fila->Geracao)
                            return;
                    }
                    if (!self)
                        return;
                    if (*resultado)
                        emit self->OnQueryExecutada(id, resultado->get());
                    else
                        emit self->OnQueryErro(id, erro);
                },
                Qt::QueuedConnection);
        }
    });
}

void TDaoThread::AoConcluir()
{
    bool mais;
    {
        QMutexLocker trava(&Fila->Trava);
        mais = !Fila->Itens.isEmpty();
    }
    if (mais) {
        // The finished signal may come before its thread ends, so the new run waits for it.
        Trabalho->Aguardar(); // the run that ended is finishing its thread
        Iniciar();
        return;
    }
    // The connection goes back to the pool only when no item is left.
    if (Conexao && objPoolDatabase) {
        objPoolDatabase->Release(Conexao, false, false);
        Conexao = nullptr;
    }
}
