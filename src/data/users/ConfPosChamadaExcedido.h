#pragma once

#include "data/Enumeracoes.h"
#include "foundation/Tipos.h"

// The group's choice for a lead whose post-call time ran out; without a row
// the lead is scheduled with "post-call time exceeded" one day later.
struct TConfPosChamadaExcedido
{
    bool Existe = false;
    int idTabulacao = 0;
    TRegTipoCategoria TipoCategoria = TRegTipoCategoria::tcatNenhum;
    TAgendaDiaHoraMin AutoAgendar;
};
