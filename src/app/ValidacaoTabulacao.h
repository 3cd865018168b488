#pragma once

#include "data/Enumeracoes.h"
#include "foundation/Tipos.h"

#include <QDateTime>
#include <QString>

// The field of the tabulation panel that a failed rule points at.
enum class TCampoTabulacao { ctNenhum, ctStatusAtendimento, ctCategoria, ctTabulacao, ctTipoAgenda, ctAgendamento };

// What the tabulation panel holds when it is checked, and what the rules need
// to know about the lead, its phones and the operator's group.
struct TDadosValidacaoTabulacao
{
    bool TempoPosChamadaExcedido = false;
    // A phone called in this worksheet still has no attendance status.
    bool TelefoneSemStatusAtendimento = false;
    int idCategoria = 0;   // 0 = none chosen
    int idTabulacao = 0;   // 0 = none chosen
    TRegTipoCategoria TipoCategoria = TRegTipoCategoria::tcatNenhum;   // of the chosen tabulation
    TRegTipoAgenda TipoAgenda = TRegTipoAgenda::taNenhum;              // chosen schedule kind
    QDateTime DataAgendamento;                                         // invalid = none
    bool ExisteTelefoneLivre = true;
    TRegTipoAgenda TipoAgendaAtualLead = TRegTipoAgenda::taNenhum;
    // Group limit of individual schedules per operator; negative = no limit.
    int LimiteAGIOperador = -1;
    int QtdeAGIOperador = 0;
    // Moment the worksheet was opened (database clock) and the group's windows.
    QDateTime DataAbertura;
    TAgendaDiaHoraMin MinAGI, MaxAGI, MinAGG, MaxAGG;
};

struct TResultadoValidacaoTabulacao
{
    bool Resultado = false;
    QString Mensagem;
    TCampoTabulacao Campo = TCampoTabulacao::ctNenhum;
};

// The rules of a valid tabulation, in order; the first failing rule decides.
// A schedule date outside the group's window is moved to the window's edge in
// Dados, so the same check passes the next time.
class TValidacaoTabulacao
{
public:
    static TResultadoValidacaoTabulacao Validar(TDadosValidacaoTabulacao &Dados);
    // Validar, and with ExibeMsg a failure is also shown to the user.
    static TResultadoValidacaoTabulacao Validar(TDadosValidacaoTabulacao &Dados, bool ExibeMsg);

    static QDateTime SomarDiaHoraMin(const QDateTime &Base, const TAgendaDiaHoraMin &Intervalo);

private:
    static bool ValidarJanela(TDadosValidacaoTabulacao &Dados, TResultadoValidacaoTabulacao &Ret);
};
