/*
 * Builds the header's texts and input permissions from a lead row and the group's configuration,
 * and keeps the tabulation panel's choices consistent while the operator edits them. The
 * constructor loads the lead, then the categories for the dialing origin, then the current
 * category's tabulations, then preselects, and finally validates silently so the alert line starts
 * filled. Choosing a category reloads the tabulation view and may pick its only row. Choosing a
 * tabulation may clear or set the schedule kind. Saving revalidates, packs the choices into a
 * TSalvarTabulacao and hands it to TTabulacaoPlanilha.
 */
#include "app/CabecalhoPlanilha.h"

#include "app/TabulacaoPlanilha.h"
#include "data/ErroBanco.h"
#include "data/leads/DaoPlanilha.h"
#include "data/tabulation/DaoCategoria.h"
#include "data/tabulation/DaoRegrava.h"
#include "data/tabulation/DaoTabulacao.h"
#include "data/users/DaoConfPosChamadaExcedido.h"
#include "foundation/Funcoes.h"
#include "foundation/Prompter.h"

#include <QLocale>

namespace {

// Column names for Locate on the category and tabulation views.
const QString CampoIdCategoria = QStringLiteral("id_Categoria");
const QString CampoIdTabulacao = QStringLiteral("id_Tabulacao");

// Only group and individual schedules can be chosen; setTipoAgenda turns any other kind into
// taNenhum.
bool isTipoAgendaEscolhivel(TRegTipoAgenda tipo)
{
    return tipo == TRegTipoAgenda::taAgendaGrupo || tipo == TRegTipoAgenda::taAgendaIndividual;
}

} // namespace

// ---------------------------------------------------------------------------
// TApresentacaoCabecalho

QString TApresentacaoCabecalho::NumeroLead(qint64 idPlanilha)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(idPlanilha);
}

QString TApresentacaoCabecalho::LinhaLote(bool VerLote, bool VerSkill, const QString &Skill, const QString &Lote)
{
    const QString prefixo = QStringLiteral("Lote: ");
    if (VerLote && VerSkill)
        return prefixo + Skill + QStringLiteral(" - ") + Lote;
    if (VerLote)
        return prefixo + Lote;
    if (VerSkill)
        return prefixo + Skill;
    return {};
}

QString TApresentacaoCabecalho::SufixoDataHora(const QDateTime &DataHora)
{
    return QStringLiteral(" - ") + TFuncoes::DateToStr(DataHora) + QStringLiteral(" às ") +
           TFuncoes::TimeToStr(DataHora, tmeHHMM) + QStringLiteral(" hrs");
}

TIconeLead TApresentacaoCabecalho::Icone(bool PlanFinalizada, TRegTipoAgenda TipoAgenda)
{
    // Finished wins over any schedule kind: a finished lead with a group schedule still gets
    // ilFinalizado.
    if (PlanFinalizada || TipoAgenda == TRegTipoAgenda::taFinalizado)
        return TIconeLead::ilFinalizado;
    if (TipoAgenda == TRegTipoAgenda::taAgendaGrupo)
        return TIconeLead::ilAgendaGrupo;
    if (TipoAgenda == TRegTipoAgenda::taAgendaIndividual)
        return TIconeLead::ilAgendaIndividual;
    return TIconeLead::ilNovo;
}

TPermissoesCabecalho TApresentacaoCabecalho::Permissoes(const TSituacaoPermissoes &Situacao)
{
    // A finished lead stays editable only while a re-record request is pending, and read-only
    // locks everything. For example, finished with no request gives all five flags false.
    const bool bloqueado = Situacao.SomenteLeitura || (Situacao.PlanFinalizada && !Situacao.RegravaPendente);
    TPermissoesCabecalho p;
    p.Categoria = p.Tabulacao = p.Temperatura = !bloqueado;
    // The date and time boxes close when the chosen category finalizes, and the kind box also
    // closes when the tabulation imposes its kind.
    p.Agendamento = !bloqueado && !isCatFinalizadora(Situacao.CategoriaEscolhida);
    p.TipoAgenda = p.Agendamento && !Situacao.TabulacaoImpoeTipoAgenda;
    return p;
}

TLinhasCabecalho TApresentacaoCabecalho::Linhas(const TDaoPlanilha &Lead, const TConfGrupoUsuario &Conf,
                                                 const QString &ObservacoesRegrava, bool RegravaPendente)
{
    // Decided by the category type stored on the lead, not by the panel's current choice.
    const bool finalizada = isCatFinalizadora(Lead.id_TipoCategoria);
    TLinhasCabecalho l;
    l.Destacadas = finalizada;
    l.Icone = Icone(finalizada, Lead.id_TipoAgenda);
    l.TabuladoComo = QStringLiteral("Tabulado Como: ") + Lead.cat_Desc + QStringLiteral(" >> ") + Lead.TAB_DESC_GERAL;
    l.Lote = LinhaLote(Conf.VerLotePlanilha, Conf.VerSkillPlanilha, Lead.skl_Desc, Lead.lot_Desc);
    l.Agenda = QStringLiteral("Nr. Lead: ") + NumeroLead(Lead.id_Planilha) + QStringLiteral(" - ") + Lead.age_Desc;
    // A finished lead shows its event date, any other lead its scheduled date if it has one;
    // otherwise Agenda ends with age_Desc.
    if (finalizada) {
        l.Agenda += SufixoDataHora(Lead.his_DataEvento);
        if (RegravaPendente)
            l.Regrava = QStringLiteral("Regrava: ") + ObservacoesRegrava;
    } else if (!TFuncoes::isDataVazia(Lead.his_DataAgendamento)) {
        l.Agenda += SufixoDataHora(Lead.his_DataAgendamento);
    }
    return l;
}

// ---------------------------------------------------------------------------
// TCabecalhoPlanilha

TCabecalhoPlanilha::TCabecalhoPlanilha(const TContextoPlanilha &Contexto)
    : FContexto(Contexto), FDaoPlanilha(std::make_unique<TDaoPlanilha>(Contexto.Conexao)),
      FDaoCategoria(std::make_unique<TDaoCategoria>(Contexto.Conexao)),
      FDaoTabulacao(std::make_unique<TDaoTabulacao>(Contexto.Conexao))
{
    // Whole minutes, as the time box holds them: a schedule moved to the
    // edge of the group's window then passes the next check.
    const QDateTime agora = FContexto.Conexao->getDataHora();
    // Example: 10:05:42 becomes 10:05:00, dropping seconds and milliseconds.
    FDataAbertura = QDateTime(agora.date(), QTime(agora.time().hour(), agora.time().minute()));
    // Must run before PreSelecionar and getTemperaturaLead, which read the lead's current row. It
    // throws when the lead is missing, so no header is ever built for one.
    CarregarLead();
    const bool receptivo = FContexto.TipoDiscagemOrigem == TRegTipoDiscagem::tdReceptivo;
    FDaoCategoria->Selecionar(!receptivo, receptivo, false, false);
    // FIdCategoria is still 0 here, so this takes the "-1" branch.
    CarregarTabulacoes();
    FTemperatura = getTemperaturaLead();
    PreSelecionar();
    // Silent run: fills FAlerta and may move a preselected schedule to the group's window edge.
    ValidarRegras(false, false);
}

TCabecalhoPlanilha::~TCabecalhoPlanilha() = default;

void TCabecalhoPlanilha::CarregarLead()
{
    if (FDaoPlanilha->Selecionar(QString::number(FContexto.idPlanilha)) <= 0)
        throw EErroBanco(QStringLiteral("TCabecalhoPlanilha.CarregarLead: Nr. Lead: ") +
                         TApresentacaoCabecalho::NumeroLead(FContexto.idPlanilha) + QStringLiteral(" não encontrado."));
    QString observacoes;
    // Only a finished lead looks for a request; otherwise FIdRegrava stays 0 and isPlanRegrava is
    // false.
    if (isPlanFinalizada())
        CarregarRegrava(observacoes);
    FLinhas = TApresentacaoCabecalho::Linhas(*FDaoPlanilha, FContexto.Conf, observacoes, isPlanRegrava());
}

void TCabecalhoPlanilha::CarregarRegrava(QString &Observacoes)
{
    TDaoRegrava regrava(FContexto.Conexao);
    // With no row, FIdRegrava stays 0 and Observacoes stays empty; with several rows, the first
    // one is used.
    if (regrava.Selecionar(QString(), QString::number(FContexto.idPlanilha), boTrue) <= 0)
        return;
    regrava.First();
    FIdRegrava = regrava.id_Regrava;
    Observacoes = regrava.reg_Observacoes;
}

void TCabecalhoPlanilha::CarregarTabulacoes()
{
    // With no category, the view is queried with id -1 rather than keeping the previous category's
    // rows.
    if (FIdCategoria <= 0) {
        FDaoTabulacao->Selecionar(QStringLiteral("-1"), QStringLiteral("-1"), TRegAtivo::atNenhum);
        return;
    }
    const bool receptivo = FContexto.TipoDiscagemOrigem == TRegTipoDiscagem::tdReceptivo;
    FDaoTabulacao->Selecionar(receptivo ? boNenhum : boTrue, receptivo ? boTrue : boNenhum, boNenhum, boNenhum, {},
                              boNenhum, {}, QString::number(FIdCategoria));
}

void TCabecalhoPlanilha::PreSelecionar()
{
    // Other origins open with an empty panel.
    const bool preSelecionar = FContexto.Origem == TOrigemExibicaoPlan::oepPesquisa ||
                               FContexto.Origem == TOrigemExibicaoPlan::oepNovaPlan || isPlanFinalizada();
    if (!preSelecionar)
        return;
    const TDaoPlanilha &lead = *FDaoPlanilha;
    // The category must come first: setCategoria clears the tabulation and reloads the list that
    // setTabulacao locates in.
    setCategoria(lead.id_Categoria);
    setTabulacao(lead.id_Tabulacao);
    // The lead's own kind is used only when the tabulation did not already impose one.
    if (isTipoAgendaEscolhivel(lead.id_TipoAgenda) && FTipoAgenda == TRegTipoAgenda::taNenhum)
        setTipoAgenda(lead.id_TipoAgenda);
    // A finished lead does not carry its old schedule date into the panel.
    if (!isPlanFinalizada() && !TFuncoes::isDataVazia(lead.his_DataAgendamento)) {
        FData = lead.his_DataAgendamento.date();
        FHora = lead.his_DataAgendamento.time();
    }
}

void TCabecalhoPlanilha::LimparAgenda()
{
    FTipoAgenda = TRegTipoAgenda::taNenhum;
    FData = {};
    FHora = {};
}

void TCabecalhoPlanilha::setCategoria(int idCategoria)
{
    // Locate moves the category view to the matching row, and the type is read from that row. An
    // id of 0 or less, or an unknown id, leaves 0 and tcatNenhum.
    const bool existe = idCategoria > 0 && FDaoCategoria->Locate(CampoIdCategoria, idCategoria);
    FIdCategoria = existe ? idCategoria : 0;
    FTipoCategoria = existe ? FDaoCategoria->id_TipoCategoria : TRegTipoCategoria::tcatNenhum;
    // Cleared before the reload, so a tabulation of the previous category never survives.
    FTabulacao = {};
    CarregarTabulacoes();
    if (isCatFinalizadora(FTipoCategoria))
        LimparAgenda();
    // Exactly one tabulation is picked on its own; with zero or several, the choice stays empty.
    if (FDaoTabulacao->RecordCount() == 1) {
        FDaoTabulacao->First();
        setTabulacao(FDaoTabulacao->id_Tabulacao);
    }
}

void TCabecalhoPlanilha::setTabulacao(int idTabulacao)
{
    FTabulacao = {};
    // An unknown id empties the tabulation but leaves the schedule as it was.
    if (idTabulacao <= 0 || !FDaoTabulacao->Locate(CampoIdTabulacao, idTabulacao))
        return;
    const TDaoTabulacao &t = *FDaoTabulacao;
    FTabulacao = {t.id_Tabulacao, t.id_TipoCategoria, t.id_TipoAuditoria, t.id_StatusSucesso, t.id_TipoAgenda};
    // A finalizing tabulation clears the schedule, and an imposed kind overrides the operator's.
    // Other kinds leave FTipoAgenda unchanged.
    if (isCatFinalizadora(t.id_TipoCategoria))
        LimparAgenda();
    else if (isTipoAgendaEscolhivel(t.id_TipoAgenda))
        FTipoAgenda = t.id_TipoAgenda;
}

void TCabecalhoPlanilha::setTipoAgenda(TRegTipoAgenda TipoAgenda)
{
    FTipoAgenda = isTipoAgendaEscolhivel(TipoAgenda) ? TipoAgenda : TRegTipoAgenda::taNenhum;
}

void TCabecalhoPlanilha::setDataAgendamento(const QDate &Data)
{
    FData = Data;
}

void TCabecalhoPlanilha::setHoraAgendamento(const QTime &Hora)
{
    FHora = Hora;
}

void TCabecalhoPlanilha::setTemperatura(TRegTemperaturaLead Temperatura)
{
    FTemperatura = Temperatura;
}

void TCabecalhoPlanilha::LimparTabulacao()
{
    // setCategoria(0) clears the schedule only if tcatNenhum counts as finalizing, so it is
    // cleared here in every case.
    setCategoria(0);
    LimparAgenda();
}

QDateTime TCabecalhoPlanilha::getDataHoraAgendamento() const
{
    if (!FData.isValid() || !FHora.isValid())
        return {};
    // Seconds are dropped: 09:30:15 becomes 09:30.
    return QDateTime(FData, QTime(FHora.hour(), FHora.minute()));
}

TRegTipoCategoria TCabecalhoPlanilha::getTipoCategoriaEscolhida() const
{
    // Once a tabulation is chosen, its own category type counts; before that, the category's type
    // counts.
    return FTabulacao.idTabulacao > 0 ? FTabulacao.TipoCategoria : FTipoCategoria;
}

TRecDadosTabulacao TCabecalhoPlanilha::getDadosTabulacao() const
{
    TRecDadosTabulacao d;
    // Without a tabulation the ids keep their defaults, but the kind and date are still copied.
    if (FTabulacao.idTabulacao > 0) {
        d.idCategoria = FIdCategoria;
        d.idTabulacao = FTabulacao.idTabulacao;
        d.idTipoCategoria = FTabulacao.TipoCategoria;
        d.idTipoAuditoria = FTabulacao.TipoAuditoria;
        d.idStatusSucesso = FTabulacao.StatusSucesso;
    }
    d.idTipoAgenda = FTipoAgenda;
    d.DataHoraAgenda = getDataHoraAgendamento();
    return d;
}

TPermissoesCabecalho TCabecalhoPlanilha::getPermissoes() const
{
    TSituacaoPermissoes s;
    s.PlanFinalizada = isPlanFinalizada();
    s.RegravaPendente = isPlanRegrava();
    s.SomenteLeitura = FSomenteLeitura;
    s.CategoriaEscolhida = getTipoCategoriaEscolhida();
    // The kind is imposed only when a tabulation is chosen and its kind is group or individual.
    s.TabulacaoImpoeTipoAgenda = FTabulacao.idTabulacao > 0 && isTipoAgendaEscolhivel(FTabulacao.TipoAgendaImposto);
    return TApresentacaoCabecalho::Permissoes(s);
}

TRegTemperaturaLead TCabecalhoPlanilha::getTemperaturaLead() const
{
    return FDaoPlanilha->id_TemperaturaLead;
}

void TCabecalhoPlanilha::setFuncoesTelefones(std::function<bool()> ExisteTelefoneLivre,
                                             std::function<bool()> ExisteBotoesStatus)
{
    FExisteTelefoneLivre = std::move(ExisteTelefoneLivre);
    FExisteBotoesStatus = std::move(ExisteBotoesStatus);
}

TDadosValidacaoTabulacao TCabecalhoPlanilha::MontarDadosValidacao(bool TempoPosChamadaExcedido) const
{
    const TConfGrupoUsuario &conf = FContexto.Conf;
    TDadosValidacaoTabulacao d;
    d.TempoPosChamadaExcedido = TempoPosChamadaExcedido;
    // A missing callback counts as no phone lacking a status.
    d.TelefoneSemStatusAtendimento = FExisteBotoesStatus && FExisteBotoesStatus();
    d.idCategoria = FIdCategoria;
    d.idTabulacao = FTabulacao.idTabulacao;
    d.TipoCategoria = getTipoCategoriaEscolhida();
    d.TipoAgenda = FTipoAgenda;
    d.DataAgendamento = getDataHoraAgendamento();
    // A missing callback counts as a free phone existing, the opposite default of the status check
    // above.
    d.ExisteTelefoneLivre = !FExisteTelefoneLivre || FExisteTelefoneLivre();
    d.TipoAgendaAtualLead = FDaoPlanilha->id_TipoAgenda;
    d.LimiteAGIOperador = conf.LimiteAGIOperador;
    d.QtdeAGIOperador = FQtdeAGIOperador;
    d.DataAbertura = FDataAbertura;
    d.MinAGI = conf.MinAGI;
    d.MaxAGI = conf.MaxAGI;
    d.MinAGG = conf.MinAGG;
    d.MaxAGG = conf.MaxAGG;
    return d;
}

bool TCabecalhoPlanilha::ValidarRegras(bool ExibeMsg, bool TempoPosChamadaExcedido)
{
    TDadosValidacaoTabulacao d = MontarDadosValidacao(TempoPosChamadaExcedido);
    const QDateTime antes = d.DataAgendamento;
    FAlerta = TValidacaoTabulacao::Validar(d, ExibeMsg);
    // Written back only when Validar moved the date, so a date with no time, or a time with no
    // date, is kept as entered.
    if (d.DataAgendamento != antes) {
        FData = d.DataAgendamento.date();
        FHora = d.DataAgendamento.time();
    }
    return FAlerta.Resultado;
}

TSalvarTabulacao TCabecalhoPlanilha::PrepararSalvar(bool TempoPosChamadaExcedido, qint64 idUsuarioAuditor,
                                                    const QString &idDerivacao)
{
    // The message is shown only when the post-call time has not run out.
    bool regrasOk = ValidarRegras(!TempoPosChamadaExcedido, TempoPosChamadaExcedido);
    // When the post-call time has run out, an on-screen audit also needs an auditor id above 0;
    // otherwise the save is still prepared, with RegrasOk false.
    if (regrasOk && TempoPosChamadaExcedido && FTabulacao.TipoAuditoria == TRegTipoAuditoria::taudEmTela &&
        idUsuarioAuditor <= 0)
        regrasOk = false;
    TSalvarTabulacao s;
    s.idPlanilha = FContexto.idPlanilha;
    s.idUsuario = int(FContexto.idUsuario);
    s.idRegrava = FIdRegrava;
    // Surrounding spaces are trimmed; text that is not a number gives 0.
    s.idDerivacao = idDerivacao.trimmed().toLongLong();
    s.RegrasOk = regrasOk;
    s.TempoPosChamadaExcedido = TempoPosChamadaExcedido;
    s.Escolha.idTabulacao = FTabulacao.idTabulacao;
    s.Escolha.TipoCategoria = FTabulacao.TipoCategoria;
    s.Escolha.TipoAgenda = FTipoAgenda;
    s.Escolha.DataAgendamento = getDataHoraAgendamento();
    s.Escolha.Temperatura = FTemperatura;
    s.Escolha.StatusSucessoCategoria = FTabulacao.StatusSucesso;
    s.TipoAuditoria = FTabulacao.TipoAuditoria;
    s.idUsuarioAuditor = int(idUsuarioAuditor);
    if (TempoPosChamadaExcedido) {
        // The group's post-call configuration is read only in this case. DataAutoAgendar keeps its
        // default when there is no configuration, no automatic schedule or no services.
        TDaoConfPosChamadaExcedido conf(FContexto.Conexao);
        conf.Selecionar(FContexto.Conf.idGrupoUsuario);
        s.Conf = conf.getConf();
        // The group's offset counts as any callback date of the console does:
        // a time past the campaign's closing moves into its next open hours.
        const TAgendaDiaHoraMin &a = s.Conf.AutoAgendar;
        if (s.Conf.Existe && a.isExisteAgenda() && FContexto.Servicos)
            s.DataAutoAgendar = FContexto.Servicos->getCalcDataHoraAgenda(a.Dia, a.Hora, a.Min, true, true);
    }
    // Called last, so it sees every field set above.
    TTabulacaoPlanilha::Preparar(s);
    return s;
}

bool TCabecalhoPlanilha::Gravar(const TSalvarTabulacao &Dados)
{
    // Each write builds a new TTabulacaoPlanilha on the header's connection.
    return TTabulacaoPlanilha(FContexto.Conexao).Salvar(Dados);
}

bool TCabecalhoPlanilha::Salvar(bool TempoPosChamadaExcedido, qint64 idUsuarioAuditor, const QString &idDerivacao)
{
    return Gravar(PrepararSalvar(TempoPosChamadaExcedido, idUsuarioAuditor, idDerivacao));
}

bool TCabecalhoPlanilha::isPlanFinalizada() const
{
    // Reads the lead as loaded, not the operator's current choice.
    return isCatFinalizadora(FDaoPlanilha->id_TipoCategoria);
}

bool TCabecalhoPlanilha::isPlanSucesso() const
{
    return FDaoPlanilha->id_TipoCategoria == TRegTipoCategoria::tcatFinalizadoSucesso;
}

bool TCabecalhoPlanilha::isPlanSucessoCancelado() const
{
    return FDaoPlanilha->id_TipoCategoria == TRegTipoCategoria::tcatFinalizadoSucessoCancelado;
}

qint64 TCabecalhoPlanilha::getIdSkill() const
{
    return FDaoPlanilha->id_Skill;
}
