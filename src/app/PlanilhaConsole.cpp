/*
 * Ties the console's single open worksheet to the operator's lead lock. Bloquear takes the lock,
 * Criar builds the worksheet through the window's hook and records it in FAberta, and Fechar or
 * the destructor releases the lock and frees the worksheet. A failure in Criar gives the lock
 * back. Criar, Fechar, the destructor and PodeFecharAoEncerrarAtendimento catch errors as
 * std::exception and show or log them.
 */
#include "app/PlanilhaConsole.h"

#include "data/leads/DaoLockPlan.h"
#include "foundation/Log.h"
#include "foundation/Prompter.h"

#include <QObject>

#include <stdexcept>
#include <utility>

namespace {

QString MensagemDe(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

TPlanilhaConsole::TPlanilhaConsole(qint64 idUsuario, TDataModuleConexao *Conexao, TExibicaoPlanilha Exibicao)
    : FIdUsuario(idUsuario), FConexao(Conexao), FExibicao(std::move(Exibicao))
{
}

TPlanilhaConsole::~TPlanilhaConsole()
{
    // Clearing FAberta first means nothing sees a worksheet that is being freed. A failed release
    // is only logged, because an exception leaving a destructor would end the program.
    TPlanilhaAberta *planilha = std::exchange(FAberta, nullptr);
    if (!planilha)
        return;
    try {
        Liberar(planilha->getIdPlanilha());
    } catch (const std::exception &e) {
        objLog.AdicionarErro(MensagemDe(e), QStringLiteral("TPlanilhaConsole.~TPlanilhaConsole"),
                             QString::number(planilha->getIdPlanilha()));
    }
    delete planilha;
}

bool TPlanilhaConsole::Bloquear(qint64 idPlanilha, qint64 idLigacao, const TPostoBloqueio &Posto)
{
    // Only one worksheet at a time: a second lock is refused before the database is reached.
    if (FAberta) {
        objPrompter().Erro(QStringLiteral("Não foi possível abrir o lead%1 pois já existe um outro aberta. Lead aberto: %2")
                               .arg(idPlanilha)
                               .arg(FAberta->getIdPlanilha()),
                           QStringLiteral("Lead ja aberto"));
        return false;
    }
    // Another operator's lock is refused in the same step that would take it.
    const TRetornoMsg r = TDaoLockPlan(FConexao).BloquearPlanilhaPA(idPlanilha, int(FIdUsuario), Posto.idDID, idLigacao,
                                                                    Posto.idGrupoUsuario);
    if (!r.Resultado)
        objPrompter().Aviso(r.Mensagem, QStringLiteral("Lead em Uso"));
    return r.Resultado;
}

void TPlanilhaConsole::Liberar(qint64 idPlanilha)
{
    TDaoLockPlan(FConexao).LiberarPlanilhaUsuario(idPlanilha, int(FIdUsuario));
}

bool TPlanilhaConsole::Criar(const TContextoPlanilha &Contexto, const QString &idDerivacao)
{
    try {
        if (!FExibicao.Criar)
            throw std::runtime_error("o console não tem onde exibir o lead.");
        TPlanilhaAberta *planilha = FExibicao.Criar(Contexto);
        if (!planilha)
            throw std::runtime_error("o lead não foi criado.");
        // FAberta is set only after the hook returned a worksheet, so on failure nothing is
        // recorded as open.
        FAberta = planilha;
        FTipoDiscagemOrigem = Contexto.TipoDiscagemOrigem;
        planilha->setIdDerivacao(idDerivacao);
    } catch (const std::exception &e) {
        // The lock taken by Bloquear is given back. A failure there is only logged, so the first
        // error is still the one shown.
        FAberta = nullptr;
        try {
            Liberar(Contexto.idPlanilha);
        } catch (const std::exception &liberar) {
            objLog.AdicionarErro(MensagemDe(liberar), QStringLiteral("TPlanilhaConsole.Criar"),
                                 QString::number(Contexto.idPlanilha));
        }
        objPrompter().Erro(QStringLiteral("Erro ao abrir lead: ") + MensagemDe(e), QStringLiteral("Erro"));
        return false;
    }
    return true;
}

TOrigemExibicaoPlan TPlanilhaConsole::Fechar()
{
    // Cleared before the release so that the console counts as closed even if the release fails.
    // That error is shown and closing goes on.
    TPlanilhaAberta *planilha = std::exchange(FAberta, nullptr);
    if (!planilha)
        return TOrigemExibicaoPlan::oepDerivacao;
    // Read here, before the worksheet can be freed below.
    const TOrigemExibicaoPlan origem = planilha->getOrigemExibicaoPlan();
    try {
        Liberar(planilha->getIdPlanilha());
    } catch (const std::exception &e) {
        objPrompter().Erro(QStringLiteral("Erro ao fechar o lead aberto: ") + MensagemDe(e), QStringLiteral("Erro"));
    }
    if (FExibicao.Fechar) {
        FExibicao.Fechar(planilha);
    } else {
        // The worksheet may be closing itself from one of its own handlers:
        // it leaves the console's events now and is freed once they return.
        planilha->Encerrar();
        if (auto *objeto = dynamic_cast<QObject *>(planilha))
            objeto->deleteLater();
        else
            delete planilha;
    }
    // The next worksheet's origin reads as manual until Criar records another.
    FTipoDiscagemOrigem = TRegTipoDiscagem::tdManual;
    return origem;
}

bool TPlanilhaConsole::PodeFecharAoEncerrarAtendimento()
{
    if (!FAberta)
        return true;
    bool fechar = true;
    try {
        // Only a pending tabulation is saved; a worksheet without one can close. An exception
        // counts as a failed save.
        if (FAberta->isTabulacaoPendente())
            fechar = FAberta->SalvarAutomatico();
    } catch (const std::exception &e) {
        objLog.AdicionarErro(MensagemDe(e), QStringLiteral("TPlanilhaConsole.PodeFecharAoEncerrarAtendimento"),
                             QStringLiteral("Lead: %1").arg(FAberta->getIdPlanilha()));
        fechar = false;
    }
    if (!fechar)
        objLog.AdicionarErro(QStringLiteral("O lead aberto não pôde ser tabulado automaticamente e continua aberto."),
                             QStringLiteral("TPlanilhaConsole.PodeFecharAoEncerrarAtendimento"),
                             QStringLiteral("Lead: %1").arg(FAberta->getIdPlanilha()));
    return fechar;
}
