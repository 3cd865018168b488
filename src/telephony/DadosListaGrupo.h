#pragma once

#include "telephony/InterfaceComandos.h"

#include <QList>

// How many operators of a listing are in each state.
struct TRecQtdeLogadosListagemGrupo
{
    bool operator==(const TRecQtdeLogadosListagemGrupo &) const = default;
    int Logados = 0;
    int Livre = 0;
    int Pausa = 0;
    int Atendimento = 0;
    int PosChamada = 0;
};

// The last group listing a session received: the operators in arrival order,
// their counts and the queue figures of the closing message.
struct TRecDadosListaGrupo
{
    bool operator==(const TRecDadosListaGrupo &) const = default;
    TRecFimListagemGrupo DadosGerais;
    TRecQtdeLogadosListagemGrupo QtdeLogados;
    QList<TRecItemListagemGrupo> ListaOperadores;

    // A new listing starts: operators, counts and queue figures are emptied.
    void Limpar();
    // Appends one operator and counts it under its state.
    void AdicionarItem(const TRecItemListagemGrupo &item);
};
