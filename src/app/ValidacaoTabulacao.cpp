/*
 * Checks a tabulation panel's data against ordered rules and reports the first rule that fails,
 * with its message and the field it points at. Validar first runs the required-field checks. For a
 * category that does not finalise the lead, it also checks the schedule kind, that a free phone
 * exists, the date, the operator's individual-schedule limit and, through ValidarJanela, the
 * group's window. ValidarJanela writes a clamped date back into Dados, so callers pass data they
 * accept being changed. The overload with ExibeMsg only adds a warning dialog on failure.
 */
#include "app/ValidacaoTabulacao.h"

#include "foundation/Funcoes.h"
#include "foundation/Prompter.h"

namespace {

// Aggregate order is Resultado, Mensagem, Campo.
TResultadoValidacaoTabulacao Falha(const QString &Mensagem, TCampoTabulacao Campo)
{
    return {false, Mensagem, Campo};
}

TResultadoValidacaoTabulacao FalhaObrigatorio(const QString &Campo, TCampoTabulacao CampoTab)
{
    return Falha(TFuncoes::getMsgCampoObrigatorio(Campo), CampoTab);
}

QString TextoDataHora(const QDateTime &d)
{
    return d.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" às ") +
           d.time().toString(QStringLiteral("hh:mm"));
}

} // namespace

QDateTime TValidacaoTabulacao::SomarDiaHoraMin(const QDateTime &Base, const TAgendaDiaHoraMin &Intervalo)
{
    // Days are added as calendar days, then hours and minutes as seconds computed in qint64. E.g.
    // {Dia 1, Hora 2, Min 30} on 10/03 08:00 adds one day and 2×3600+30×60 = 9000 s, giving 11/03
    // 10:30.
    return Base.addDays(Intervalo.Dia).addSecs(qint64(Intervalo.Hora) * 3600 + qint64(Intervalo.Min) * 60);
}

bool TValidacaoTabulacao::ValidarJanela(TDadosValidacaoTabulacao &Dados, TResultadoValidacaoTabulacao &Ret)
{
    // Every kind other than individual, taNenhum included, uses the group windows (AGG).
    const bool individual = Dados.TipoAgenda == TRegTipoAgenda::taAgendaIndividual;
    const TAgendaDiaHoraMin &minimo = individual ? Dados.MinAGI : Dados.MinAGG;
    const TAgendaDiaHoraMin &maximo = individual ? Dados.MaxAGI : Dados.MaxAGG;
    // A Nulo bound means no limit on that side. The minimum is checked first, so a date below it
    // returns before the maximum is looked at.
    if (!minimo.Nulo) {
        const QDateTime dataMin = SomarDiaHoraMin(Dados.DataAbertura, minimo);
        if (Dados.DataAgendamento < dataMin) {
            // The date is clamped before returning, so a second call with the same Dados passes
            // this bound.
            Dados.DataAgendamento = dataMin;
            Ret = Falha(QStringLiteral("Data mínima para agendamento: ") + TextoDataHora(dataMin),
                        TCampoTabulacao::ctAgendamento);
            return false;
        }
    }
    if (!maximo.Nulo) {
        const QDateTime dataMax = SomarDiaHoraMin(Dados.DataAbertura, maximo);
        if (Dados.DataAgendamento > dataMax) {
            Dados.DataAgendamento = dataMax;
            Ret = Falha(QStringLiteral("Data máxima para agendamento: ") + TextoDataHora(dataMax),
                        TCampoTabulacao::ctAgendamento);
            return false;
        }
    }
    return true;
}

TResultadoValidacaoTabulacao TValidacaoTabulacao::Validar(TDadosValidacaoTabulacao &Dados)
{
    // The attendance-status rule no longer applies once the post-call time is exceeded.
    if (!Dados.TempoPosChamadaExcedido && Dados.TelefoneSemStatusAtendimento)
        return FalhaObrigatorio(QStringLiteral("Status Atendimento"), TCampoTabulacao::ctStatusAtendimento);
    if (Dados.idCategoria <= 0)
        return FalhaObrigatorio(QStringLiteral("Categoria"), TCampoTabulacao::ctCategoria);
    if (Dados.idTabulacao <= 0)
        return FalhaObrigatorio(QStringLiteral("Tabulação"), TCampoTabulacao::ctTabulacao);

    // Finalising categories skip every schedule rule and go straight to success.
    if (!isCatFinalizadora(Dados.TipoCategoria)) {
        if (Dados.TipoAgenda == TRegTipoAgenda::taNenhum)
            return FalhaObrigatorio(QStringLiteral("Tipo Agenda"), TCampoTabulacao::ctTipoAgenda);
        if (!Dados.ExisteTelefoneLivre)
            return Falha(QStringLiteral("Nenhum telefone disponível. O Lead deve ser finalizado."),
                         TCampoTabulacao::ctTabulacao);
        if (!Dados.DataAgendamento.isValid())
            return FalhaObrigatorio(QStringLiteral("Agendamento"), TCampoTabulacao::ctAgendamento);
        // Only a new individual schedule counts against the limit: a lead already on one takes no
        // extra slot, and a negative limit means none. E.g. limit 5, count 5, lead currently on a
        // group schedule fails here.
        if (Dados.TipoAgenda == TRegTipoAgenda::taAgendaIndividual &&
            Dados.TipoAgendaAtualLead != TRegTipoAgenda::taAgendaIndividual && Dados.LimiteAGIOperador >= 0 &&
            Dados.QtdeAGIOperador >= Dados.LimiteAGIOperador)
            return Falha(QStringLiteral("Máximo de Agendas Individuais atingidas."), TCampoTabulacao::ctTipoAgenda);
        TResultadoValidacaoTabulacao ret;
        if (!ValidarJanela(Dados, ret))
            return ret;
    }
    return {true, QStringLiteral("Tabulação preenchida corretamente."), TCampoTabulacao::ctNenhum};
}

TResultadoValidacaoTabulacao TValidacaoTabulacao::Validar(TDadosValidacaoTabulacao &Dados, bool ExibeMsg)
{
    TResultadoValidacaoTabulacao ret = Validar(Dados);
    if (ExibeMsg && !ret.Resultado)
        objPrompter().Mensagem(ret.Mensagem, QStringLiteral("Tabulação"), TIconeMsg::Aviso);
    return ret;
}
