#pragma once

#include "app/FiltroRelatorioSql.h"

#include <QObject>

#include <memory>

class TDaoGenerico;
class TDataModuleConexao;
class TTrabalhoSegundoPlano;

// Runs a report's statement off the UI thread: on a connection of the pool
// (or the one given), in a read-only session, while the window stays
// responsive. Cancelling stops the statement on the server. Each run gives a
// new result; the previous one stays until the next run ends well.
//
// The result is only shown and sorted: nothing else runs through it.
class TExecucaoRelatorio : public QObject
{
    Q_OBJECT
public:
    explicit TExecucaoRelatorio(QObject *parent = nullptr);
    ~TExecucaoRelatorio() override;

    // `conexao`: the connection to run on (kept by the caller); nullptr takes
    // one from the pool for the run and gives it back at the end. False while
    // another run goes on or when there is no connection.
    bool Iniciar(const TSqlRelatorio &Sql, TDataModuleConexao *conexao = nullptr);
    void Cancelar();
    bool isRodando() const;
    // Waits for the end (tests, closing).
    void Aguardar();

    // The last result that ended well (nullptr before).
    TDaoGenerico *getResultado() const { return Resultado.get(); }

signals:
    void Progresso(qint64 Maximo, qint64 Posicao, const QString &Texto);
    // `Erro` is empty on success.
    void Concluido(bool Cancelado, const QString &Erro);

private:
    void AoConcluir(bool Cancelado, const QString &Erro);

    TTrabalhoSegundoPlano *Trabalho;
    TDataModuleConexao *ConexaoEmprestada = nullptr;
    std::unique_ptr<TDaoGenerico> Resultado;
    // The result before the last one, kept until the next run ends: a grid
    // still bound to it when Concluido arrives lets go of it safely.
    std::unique_ptr<TDaoGenerico> Anterior;
    std::unique_ptr<TDaoGenerico> EmExecucao;
};
