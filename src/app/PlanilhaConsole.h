#pragma once

#include "app/ServicosPlanilha.h"

#include <QString>

#include <functional>

class TDataModuleConexao;

// How the console shows and frees a worksheet (hooks of its window).
struct TExibicaoPlanilha
{
    // Creates the worksheet of a lead and shows it. May throw.
    std::function<TPlanilhaAberta *(const TContextoPlanilha &Contexto)> Criar;
    // Hides and frees it. When empty the worksheet leaves the console's
    // events at once and is freed once the event loop runs again.
    std::function<void(TPlanilhaAberta *Planilha)> Fechar;
};

// Where the operator sits when he locks a lead.
struct TPostoBloqueio
{
    int idDID = 0;
    int idGrupoUsuario = 0;
};

// The lead worksheet of the operator console and the lead's lock: at most
// one worksheet is open, and it is open exactly while the operator holds the
// lead's lock. Opening takes the lock (refused, with a message, while another
// lead is open or another operator holds it) and then the worksheet; a
// worksheet that cannot be created gives the lock back. Closing releases the
// lock and frees the worksheet.
class TPlanilhaConsole
{
public:
    TPlanilhaConsole(qint64 idUsuario, TDataModuleConexao *Conexao, TExibicaoPlanilha Exibicao);
    // A worksheet still open leaves with the console: its lock is released
    // and it is freed at once.
    ~TPlanilhaConsole();
    TPlanilhaConsole(const TPlanilhaConsole &) = delete;
    TPlanilhaConsole &operator=(const TPlanilhaConsole &) = delete;

    TPlanilhaAberta *getAberta() const { return FAberta; }
    bool isAberta() const { return FAberta != nullptr; }
    // The dialling type the open worksheet was opened with (manual when none).
    TRegTipoDiscagem getTipoDiscagemOrigem() const { return FTipoDiscagemOrigem; }

    // Takes the lead's lock for the operator. False (after a message) while
    // another lead is open or when another operator holds it.
    bool Bloquear(qint64 idPlanilha, qint64 idLigacao, const TPostoBloqueio &Posto);
    // Creates the worksheet of a lead whose lock the operator holds; when
    // that fails the lock is released and the error shown. True when it opened.
    bool Criar(const TContextoPlanilha &Contexto, const QString &idDerivacao);
    // Gives back the lock of a lead that did not open.
    void Liberar(qint64 idPlanilha);
    // Releases the lock and frees the worksheet; returns the origin of the
    // worksheet that closed. Nothing (and oepDerivacao) when none is open.
    TOrigemExibicaoPlan Fechar();
    // The attendance ended (the agent is free, paused or logged out): a
    // delivered call that was never tabulated gets the automatic tabulation
    // first, so that closing loses nothing. False when the worksheet must
    // stay open because that failed.
    bool PodeFecharAoEncerrarAtendimento();

private:
    qint64 FIdUsuario;
    TDataModuleConexao *FConexao;
    TExibicaoPlanilha FExibicao;
    TPlanilhaAberta *FAberta = nullptr;
    TRegTipoDiscagem FTipoDiscagemOrigem = TRegTipoDiscagem::tdManual;
};
