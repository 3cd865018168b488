#pragma once

#include <QObject>
#include <QString>

#include <memory>

class TDaoGenerico;
class TTrabalhoSegundoPlano;
class TDataModuleConexao;

// The queue of counts of one screen, run one after another off the UI
// thread on a connection of the pool (taken while there is work, in a
// read-only session). Each answer reaches the screen through a signal on the
// screen's thread, during which the result may be read; nothing arrives once
// the queue is cancelled or the object destroyed.
//
// Asking again for a query id still waiting replaces its statement; asking
// again for the one running stops it on the server (KILL QUERY) and runs the
// new statement after the others. Cancelar empties the queue and stops the
// running statement: what a screen does when the user leaves it or logs out.
class TDaoThread : public QObject
{
    Q_OBJECT
public:
    explicit TDaoThread(QObject *parent = nullptr);
    ~TDaoThread() override;

    // Queues a statement (schema tags are replaced on the worker's
    // connection) and starts the worker when it is idle.
    void addQuery(int QueryID, const QString &Sql);
    void Cancelar();
    bool isRodando() const;
    // Waits until the queue is empty and every answer was delivered (tests, closing).
    void Aguardar();
    // The queries waiting or running.
    QList<int> getPendentes() const;

signals:
    // `Resultado` lives until the slots return.
    void OnQueryExecutada(int QueryID, TDaoGenerico *Resultado);
    void OnQueryErro(int QueryID, const QString &Erro);

private:
    struct TFila;
    void Iniciar();
    void AoConcluir();

    std::shared_ptr<TFila> Fila;
    TTrabalhoSegundoPlano *Trabalho;
    TDataModuleConexao *Conexao = nullptr;
};
