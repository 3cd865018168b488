/*
 * Turns the campaign's active block rows into configured, placed and loaded worksheet panels.
 */
#include "frames/CarregadorBlocosPlanilha.h"

#include "data/leads/DaoBlocoPlanilha.h"

#include <stdexcept>

int TCarregadorBlocosPlanilha::Carregar(TDataModuleConexao *Conexao, qint64 idPlanilha, bool SomenteLeitura,
                                        QWidget *parent, const std::function<void(TFBlocoPlanilha *)> &Adicionar)
{
    // Cheap to repeat, since registering replaces the same entries. It ensures the standard panel
    // is registered before any lookup.
    TRegistroBlocosPlanilha::RegistrarPadrao();
    TDaoBlocoPlanilha blocos(Conexao);
    blocos.Selecionar({}, TRegAtivo::atAtivo);
    int criados = 0;
    for (blocos.First(); !blocos.isEOF(); blocos.Next()) {
        TFBlocoPlanilha *bloco = TRegistroBlocosPlanilha::Criar(blocos.for_ClassName, parent);
        if (!bloco)
            throw std::runtime_error(QStringLiteral("Bloco \"%1\" da planilha: a classe \"%2\" não está registrada.")
                                         .arg(blocos.blo_Desc, blocos.for_ClassName)
                                         .toStdString());
        TContextoBlocoPlanilha contexto;
        contexto.idPlanilha = idPlanilha;
        contexto.idBloco = blocos.id_BlocoPlanilha;
        contexto.idFormulario = blocos.id_Formulario;
        contexto.Titulo = blocos.blo_Desc;
        contexto.Conexao = Conexao;
        bloco->setContexto(contexto);
        // The context is set first so that the read-only title bar shows the block's title.
        bloco->doSomenteLeitura(SomenteLeitura);
        if (Adicionar)
            Adicionar(bloco);
        ++criados;
        // The panel is placed and counted before it loads, so one whose IniciarBloco throws has
        // already reached Adicionar.
        bloco->IniciarBloco();
    }
    return criados;
}
