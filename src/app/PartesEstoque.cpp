/*
 * Keeps the four schedule kinds of a group's stock in a fixed list, with the three general kinds
 * first and the individual one last. Carregar fills shares and orders from the filter rows, the
 * setters and Mover edit them in memory, and Gravar writes all four back.
 */
#include "app/PartesEstoque.h"

#include "data/dialer/DaoConfGrupoUsuarioPreditivo.h"
#include "data/dialer/DaoFiltroTipoAgenda.h"

namespace {
using T = TRegTipoAgenda;
}

// Default orders are 1 to 3 for the general kinds. The individual kind keeps the DAO's fixed
// order, since neither Carregar nor Mover changes it.
TPartesEstoque::TPartesEstoque()
    : Partes{{T::taNovo, 0, 1}, {T::taNovoDiscado, 0, 2}, {T::taAgendaGrupo, 0, 3},
             {T::taAgendaIndividual, 0, TDaoFiltroTipoAgenda::OrdemAgendaIndividual}}
{
}

TPartesEstoque::TParte *TPartesEstoque::Parte(TRegTipoAgenda Tipo)
{
    for (auto &p : Partes)
        if (p.Tipo == Tipo)
            return &p;
    return nullptr;
}

const TPartesEstoque::TParte *TPartesEstoque::Parte(TRegTipoAgenda Tipo) const
{
    // Reuses the non-const lookup; the cast only lets it search, and nothing is changed.
    return const_cast<TPartesEstoque *>(this)->Parte(Tipo);
}

void TPartesEstoque::Carregar(TDaoFiltroTipoAgenda &Filtros)
{
    *this = TPartesEstoque();
    for (Filtros.First(); !Filtros.isEOF(); Filtros.Next())
        if (TParte *p = Parte(Filtros.id_TipoAgenda)) {
            p->Percentual = Filtros.fil_Percentual;
            // Orders outside 1 to 3 are ignored and the default order stays.
            if (p->Tipo != T::taAgendaIndividual && Filtros.fil_Ordem >= 1 && Filtros.fil_Ordem <= 3)
                p->Ordem = Filtros.fil_Ordem;
        }
    // Orders read from the table that collide (rows written by hand) fall
    // back to the kinds' own order.
    const auto gerais = getGerais();
    // After sorting, equal orders sit next to each other, so two adjacent comparisons catch any
    // duplicate among the three.
    if (gerais.size() == 3 && (gerais[0].Ordem == gerais[1].Ordem || gerais[1].Ordem == gerais[2].Ordem))
        for (int i = 0; i < 3; ++i)
            Partes[i].Ordem = i + 1;
}

QList<TPartesEstoque::TParte> TPartesEstoque::getGerais() const
{
    QList<TParte> gerais = Partes.mid(0, 3);
    // A stable sort keeps list order among equal orders.
    std::stable_sort(gerais.begin(), gerais.end(), [](const TParte &a, const TParte &b) { return a.Ordem < b.Ordem; });
    return gerais;
}

int TPartesEstoque::getPercentual(TRegTipoAgenda Tipo) const
{
    const TParte *p = Parte(Tipo);
    return p ? p->Percentual : 0;
}

void TPartesEstoque::setPercentual(TRegTipoAgenda Tipo, int Valor)
{
    if (TParte *p = Parte(Tipo))
        p->Percentual = Tipo == T::taAgendaIndividual ? (Valor > 0 ? 1 : 0) : qBound(0, Valor, 100);
}

int TPartesEstoque::getOrdem(TRegTipoAgenda Tipo) const
{
    const TParte *p = Parte(Tipo);
    return p ? p->Ordem : 0;
}

bool TPartesEstoque::Mover(TRegTipoAgenda Tipo, int Deslocamento)
{
    TParte *p = Parte(Tipo);
    if (!p || Tipo == T::taAgendaIndividual)
        return false;
    // E.g. new-dialled at 2 moved by -1: the target is 1, new gives up 1 and takes 2, and
    // new-dialled takes 1. A shift of 2 swaps the first and the third.
    const int destino = p->Ordem + Deslocamento;
    if (destino < 1 || destino > 3)
        return false;
    for (int i = 0; i < 3; ++i)
        if (Partes[i].Ordem == destino)
            Partes[i].Ordem = p->Ordem;
    p->Ordem = destino;
    return true;
}

void TPartesEstoque::Gravar(TDaoFiltroTipoAgenda &Filtros, qint64 idGrupoUsuario) const
{
    for (const auto &p : Partes)
        Filtros.setFiltro(idGrupoUsuario, p.Tipo, p.Ordem, p.Percentual);
}

QString TPartesEstoque::Rotulo(TRegTipoAgenda Tipo) const
{
    const int n = getPercentual(Tipo);
    switch (Tipo) {
    case T::taNovo:
        return QStringLiteral("Novos - %1%").arg(n);
    case T::taNovoDiscado:
        return QStringLiteral("Novos Discados - %1%").arg(n);
    case T::taAgendaGrupo:
        return QStringLiteral("Agenda Grupo - %1%").arg(n);
    case T::taAgendaIndividual:
        return n > 0 ? QStringLiteral("Agenda Individual - Lig.") : QStringLiteral("Agenda Individual - Desl.");
    default:
        return {};
    }
}

QString TEstoqueCarregado::Texto() const
{
    return QStringLiteral("Ao atingir o estoque mínimo (%1) o estoque será recarregado até o seu máximo (%2)")
        .arg(EstoqueMin)
        .arg(EstoqueMax);
}

void TEstoqueCarregado::LerLimites(TDataModuleConexao *conexao, qint64 idGrupoUsuario)
{
    TDaoConfGrupoUsuarioPreditivo conf(conexao);
    const bool temConf = conf.Selecionar(idGrupoUsuario) > 0;
    EstoqueMin = temConf ? conf.pred_Estoque_Min : 0;
    // Without a settings row both limits are 0, so MaximoBarras falls back to the total.
    EstoqueMax = temConf ? conf.pred_Estoque_Max : 0;
}
