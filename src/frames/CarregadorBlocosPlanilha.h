#pragma once

#include "frames/BlocoPlanilha.h"

#include <functional>

class TDataModuleConexao;

// Creates the data panels the campaign's worksheet shows for one lead: the
// campaign's active blocks in blo_Ordem order, each an object of the panel
// class its block names, given the block's ids and title, made read-only as
// asked, then loaded (IniciarBloco).
class TCarregadorBlocosPlanilha
{
public:
    TCarregadorBlocosPlanilha() = delete;

    // Hands each panel, in order, to `Adicionar` (which places it; the
    // panel's parent is `parent`). A block whose class is not registered
    // stops the loading there: the panels handed over so far stay, and a
    // std::runtime_error names the block and the class. Failures of the
    // database pass on as EErroBanco. Returns the number of panels created.
    static int Carregar(TDataModuleConexao *Conexao, qint64 idPlanilha, bool SomenteLeitura, QWidget *parent,
                        const std::function<void(TFBlocoPlanilha *)> &Adicionar);
};
