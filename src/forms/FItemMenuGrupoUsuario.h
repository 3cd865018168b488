#pragma once

#include "forms/FItemMenu.h"

class QTabWidget;
class TFConfiguracaoDiscador;
class TFEstoqueDiscador;
class TFSelecaoDistribuicao;

// "Grupo Operacional: <group>": the group's pages. "Filtros de Discagem",
// "Estoque de Discagem" and "Configurações do Discador" are created on first use and read again each time
// they are shown; the other pages keep their places. Leaving the screen
// (or the page) stops the counts it started.
class TFItemMenuGrupoUsuario : public TFItemMenu
{
    Q_OBJECT

public:
    TFItemMenuGrupoUsuario(QWidget *owner, qint64 idGrupoUsuario);

    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    enum TPagina {
        pgConfiguracaoGrupo,
        pgOperadores,
        pgOperadoresOnline,
        pgUltimasLigacoes,
        pgFiltrosDiscagem,
        pgEstoqueDiscagem,
        pgConfiguracaoDiscador
    };
    void AbrirPagina(TPagina Pagina);
    QTabWidget *getPaginas() const { return tabPaginas; }
    qint64 getIdGrupoUsuario() const { return idGrupoUsuario; }
    TFSelecaoDistribuicao *getSelecaoDistribuicao() const { return FSelecaoDistribuicao; }
    TFEstoqueDiscador *getEstoqueDiscador() const { return FEstoqueDiscador; }
    TFConfiguracaoDiscador *getConfiguracaoDiscador() const { return FConfiguracaoDiscador; }

private:
    void AoMudarPagina(int Indice);
    void PararContagens();

    qint64 idGrupoUsuario;
    QTabWidget *tabPaginas;
    int PaginaAnterior = -1;
    TFSelecaoDistribuicao *FSelecaoDistribuicao = nullptr;
    TFEstoqueDiscador *FEstoqueDiscador = nullptr;
    TFConfiguracaoDiscador *FConfiguracaoDiscador = nullptr;
};
