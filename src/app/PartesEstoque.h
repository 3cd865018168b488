#pragma once

#include "data/Enumeracoes.h"

#include <QList>
#include <QString>

class TDaoFiltroTipoAgenda;
class TDataModuleConexao;

// The shares and order of the schedule kinds of a group's stock ("Estoque
// de Discagem"): new, new-dialled and group schedule each with a share (0 to
// 100, not required to add up to 100) and an order 1 to 3; individual
// schedules only on or off. Changes stay here until saved.
class TPartesEstoque
{
public:
    struct TParte
    {
        TRegTipoAgenda Tipo;
        int Percentual = 0;
        int Ordem = 0;
    };

    TPartesEstoque();

    // The group's rows; kinds without a row keep share 0 and their default order.
    void Carregar(TDaoFiltroTipoAgenda &Filtros);
    // The three general kinds in their order.
    QList<TParte> getGerais() const;
    int getPercentual(TRegTipoAgenda Tipo) const;
    void setPercentual(TRegTipoAgenda Tipo, int Valor);
    int getOrdem(TRegTipoAgenda Tipo) const;
    // One place up (-1) or down (+1); the kind holding the target order takes
    // the vacated one. False (nothing changes) outside 1 to 3 or for the
    // individual schedule kind.
    bool Mover(TRegTipoAgenda Tipo, int Deslocamento);
    // Writes the four kinds (individual schedules with order 999), inside the
    // caller's transaction.
    void Gravar(TDaoFiltroTipoAgenda &Filtros, qint64 idGrupoUsuario) const;

    // "Novos - 60%", ..., "Agenda Individual - Lig." / "- Desl.".
    QString Rotulo(TRegTipoAgenda Tipo) const;

private:
    TParte *Parte(TRegTipoAgenda Tipo);
    const TParte *Parte(TRegTipoAgenda Tipo) const;

    QList<TParte> Partes; // new, new-dialled, group schedule, individual schedule
};

// The stock the dialer holds for the group: per kind, the sum over its lots,
// and the scale of the bars (the larger of the total and the configured maximum).
struct TEstoqueCarregado
{
    qint64 Novos = 0, NovosDiscados = 0, AgendaGrupo = 0;
    int EstoqueMin = 0, EstoqueMax = 0;

    qint64 Total() const { return Novos + NovosDiscados + AgendaGrupo; }
    qint64 MaximoBarras() const { return qMax<qint64>(Total(), EstoqueMax); }
    // "Ao atingir o estoque mínimo (4) o estoque será recarregado até o seu máximo (10)".
    QString Texto() const;
    // The group's stock limits (0 without settings).
    void LerLimites(TDataModuleConexao *conexao, qint64 idGrupoUsuario);
};
