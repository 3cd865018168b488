/*
 * Accumulates one group listing: each added operator is appended in arrival order and tallied
 * under its state.
 */
#include "telephony/DadosListaGrupo.h"

void TRecDadosListaGrupo::Limpar()
{
    DadosGerais = {};
    QtdeLogados = {};
    ListaOperadores.clear();
}

void TRecDadosListaGrupo::AdicionarItem(const TRecItemListagemGrupo &item)
{
    using S = TStatusUsuarioOperador;
    // Logados follows isLogado independently of the switch below; a state without a case there
    // adds to no per-state counter.
    if (StatusUsuarioOperador::isLogado(item.StatusCod))
        ++QtdeLogados.Logados;
    switch (item.StatusCod) {
    case S::suoLivre: ++QtdeLogados.Livre; break;
    case S::suoFalando: ++QtdeLogados.Atendimento; break;
    case S::suoClerical: ++QtdeLogados.PosChamada; break;
    case S::suoPausa: ++QtdeLogados.Pausa; break;
    default: break;
    }
    ListaOperadores.append(item);
}
