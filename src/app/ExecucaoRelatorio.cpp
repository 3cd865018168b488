/*
 * Runs one report statement on a background job and swaps results on the UI thread when it ends.
 * Iniciar builds a fresh DAO and the ready statement. AoConcluir gives back any borrowed pool
 * connection and promotes the new DAO to Resultado only on success, moving the former one to
 * Anterior.
 */
#include "app/ExecucaoRelatorio.h"

#include "app/TrabalhoSegundoPlano.h"
#include "data/DAO.h"
#include "data/PoolDatabase.h"
#include "data/reports/ConsultaRelatorio.h"

TExecucaoRelatorio::TExecucaoRelatorio(QObject *parent) : QObject(parent), Trabalho(new TTrabalhoSegundoPlano(this))
{
    connect(Trabalho, &TTrabalhoSegundoPlano::Progresso, this, &TExecucaoRelatorio::Progresso);
    connect(Trabalho, &TTrabalhoSegundoPlano::Concluido, this, &TExecucaoRelatorio::AoConcluir);
}

TExecucaoRelatorio::~TExecucaoRelatorio()
{
    delete Trabalho; // cancels and waits: nothing touches the connection after this
    Trabalho = nullptr;
    if (ConexaoEmprestada && objPoolDatabase)
        objPoolDatabase->Release(ConexaoEmprestada, false, false);
}

bool TExecucaoRelatorio::isRodando() const { return Trabalho->isRodando(); }
void TExecucaoRelatorio::Cancelar() { Trabalho->Cancelar(); }
void TExecucaoRelatorio::Aguardar() { Trabalho->Aguardar(); }

bool TExecucaoRelatorio::Iniciar(const TSqlRelatorio &Sql, TDataModuleConexao *conexao)
{
    // A second run while one is going on is refused rather than queued, so no connection is
    // borrowed for it.
    if (Trabalho->isRodando())
        return false;
    if (!conexao) {
        if (!objPoolDatabase)
            return false;
        ConexaoEmprestada = objPoolDatabase->getNovoFDConnection(false);
        conexao = ConexaoEmprestada;
    }
    EmExecucao = std::make_unique<TDaoGenerico>(conexao);
    TDaoGenerico *dao = EmExecucao.get();
    // The statement is made ready here, before the job starts, against the connection it will run
    // on; the job only executes it.
    const QString pronto = Sql.getPronto(*conexao);
    return Trabalho->Iniciar(conexao, [dao, conexao, pronto](const auto &passo, const auto &) {
        passo(0, 0, QStringLiteral("Executando a consulta..."));
        TSessaoSomenteLeitura somenteLeitura(*conexao);
        dao->ExecutarQueryPronta(pronto);
    });
}

void TExecucaoRelatorio::AoConcluir(bool Cancelado, const QString &Erro)
{
    // The borrowed connection goes back before Concluido is emitted, whether the run ended well,
    // failed or was cancelled.
    if (ConexaoEmprestada && objPoolDatabase) {
        objPoolDatabase->Release(ConexaoEmprestada, false, false);
        ConexaoEmprestada = nullptr;
    }
    // A cancelled or failed run drops its own DAO and leaves Resultado and Anterior as they were.
    if (!Cancelado && Erro.isEmpty()) {
        Anterior = std::move(Resultado);
        Resultado = std::move(EmExecucao);
    }
    EmExecucao.reset();
    emit Concluido(Cancelado, Erro);
}
