#pragma once

#include "app/ServicosPlanilha.h"
#include "app/TabulacaoPlanilha.h"
#include "app/ValidacaoTabulacao.h"
#include "data/Enumeracoes.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <functional>
#include <memory>

class TDaoCategoria;
class TDaoPlanilha;
class TDaoTabulacao;

// The picture beside the lead's schedule line.
enum class TIconeLead { ilNovo, ilAgendaGrupo, ilAgendaIndividual, ilFinalizado };

// The information panel of the header: the lead's present classification.
struct TLinhasCabecalho
{
    QString TabuladoComo;   // "Tabulado Como: " + category + " >> " + tabulation
    QString Agenda;         // "Nr. Lead: " + number + schedule
    QString Lote;           // empty: the line is hidden
    QString Regrava;        // empty: no pending re-record request
    bool Destacadas = false;   // a finished lead: the lines are painted maroon
    TIconeLead Icone = TIconeLead::ilNovo;
};

// Which boxes of the tabulation panel take input.
struct TPermissoesCabecalho
{
    bool Categoria = true;
    bool Tabulacao = true;
    bool TipoAgenda = true;
    bool Agendamento = true;   // date, time and calendar
    bool Temperatura = true;
};

// What the permissions depend on.
struct TSituacaoPermissoes
{
    bool PlanFinalizada = false;
    bool RegravaPendente = false;
    bool SomenteLeitura = false;   // the worksheet locked the header
    TRegTipoCategoria CategoriaEscolhida = TRegTipoCategoria::tcatNenhum;
    bool TabulacaoImpoeTipoAgenda = false;
};

// Texts and permissions of the header, from plain values.
class TApresentacaoCabecalho
{
public:
    // 1234 -> "1.234".
    static QString NumeroLead(qint64 idPlanilha);
    // With both flags "Lote: skill - lot", with one of them that one, with
    // neither an empty text (hidden line).
    static QString LinhaLote(bool VerLote, bool VerSkill, const QString &Skill, const QString &Lote);
    // " - dd/mm/yyyy às hh:mm hrs".
    static QString SufixoDataHora(const QDateTime &DataHora);
    static TIconeLead Icone(bool PlanFinalizada, TRegTipoAgenda TipoAgenda);
    static TPermissoesCabecalho Permissoes(const TSituacaoPermissoes &Situacao);
    // The lines of a loaded lead (current row of the lead view).
    static TLinhasCabecalho Linhas(const TDaoPlanilha &Lead, const TConfGrupoUsuario &Conf,
                                   const QString &ObservacoesRegrava, bool RegravaPendente);
};

// The logic of the worksheet header: loads the lead and the catalogue that
// the operator may choose from, holds the tabulation panel's choices, follows
// the rules of a valid tabulation and writes the tabulation. The view shows
// its state and hands every edit to it.
class TCabecalhoPlanilha
{
public:
    // Loads the lead (and its pending re-record request when it is finished),
    // the categories of the worksheet's context and preselects the lead's
    // tabulation when it was opened from the search, just created or finished.
    explicit TCabecalhoPlanilha(const TContextoPlanilha &Contexto);
    ~TCabecalhoPlanilha();
    TCabecalhoPlanilha(const TCabecalhoPlanilha &) = delete;
    TCabecalhoPlanilha &operator=(const TCabecalhoPlanilha &) = delete;

    // The lists the view's lookup boxes show.
    TDaoCategoria &getDaoCategoria() { return *FDaoCategoria; }
    TDaoTabulacao &getDaoTabulacao() { return *FDaoTabulacao; }
    const TDaoPlanilha &getDaoPlanilha() const { return *FDaoPlanilha; }

    // Edits of the tabulation panel. A category reloads its tabulations and
    // picks the only one; a finalizing choice clears the schedule; a
    // tabulation that imposes its schedule kind sets it. Unknown ids clear.
    void setCategoria(int idCategoria);
    void setTabulacao(int idTabulacao);
    void setTipoAgenda(TRegTipoAgenda TipoAgenda);
    void setDataAgendamento(const QDate &Data);
    void setHoraAgendamento(const QTime &Hora);
    void setTemperatura(TRegTemperaturaLead Temperatura);
    // Category, tabulation, kind, date and time emptied.
    void LimparTabulacao();

    int getIdCategoria() const { return FIdCategoria; }
    int getIdTabulacao() const { return FTabulacao.idTabulacao; }
    TRegTipoAgenda getTipoAgenda() const { return FTipoAgenda; }
    QDate getDataAgendamento() const { return FData; }
    QTime getHoraAgendamento() const { return FHora; }
    TRegTemperaturaLead getTemperatura() const { return FTemperatura; }
    // Both date and time are valid, else invalid.
    QDateTime getDataHoraAgendamento() const;
    TRecDadosTabulacao getDadosTabulacao() const;

    // The worksheet locks the header (audit, post-call time exceeded).
    void setSomenteLeitura(bool Valor) { FSomenteLeitura = Valor; }
    bool isSomenteLeitura() const { return FSomenteLeitura; }
    TPermissoesCabecalho getPermissoes() const;
    const TLinhasCabecalho &getLinhas() const { return FLinhas; }
    // The temperature stored on the lead (shown in bold).
    TRegTemperaturaLead getTemperaturaLead() const;

    void setQtdeAGIOperador(int Qtde) { FQtdeAGIOperador = Qtde; }
    void setFuncoesTelefones(std::function<bool()> ExisteTelefoneLivre, std::function<bool()> ExisteBotoesStatus);

    // The rules of a valid tabulation; the outcome stays as the alert line.
    // A schedule outside the group's window is moved to its edge.
    bool ValidarRegras(bool ExibeMsg, bool TempoPosChamadaExcedido);
    const TResultadoValidacaoTabulacao &getAlerta() const { return FAlerta; }

    // What a save writes, settled before any transaction is open: the rules
    // (their message shown unless the post-call time ran out), the group's
    // automatic schedule and the operator's answer on the re-record request.
    TSalvarTabulacao PrepararSalvar(bool TempoPosChamadaExcedido, qint64 idUsuarioAuditor, const QString &idDerivacao);
    // The tabulation transaction of a prepared save (nested in the caller's),
    // asking nothing. False when nothing was written; errors are raised
    // after the rollback.
    bool Gravar(const TSalvarTabulacao &Dados);
    // Both, for a caller with no transaction open.
    bool Salvar(bool TempoPosChamadaExcedido, qint64 idUsuarioAuditor, const QString &idDerivacao);

    bool isPlanFinalizada() const;
    bool isPlanRegrava() const { return FIdRegrava > 0; }
    bool isPlanSucesso() const;
    bool isPlanSucessoCancelado() const;
    qint64 getIdSkill() const;
    QDateTime getDataAbertura() const { return FDataAbertura; }

private:
    // The chosen tabulation as its row describes it.
    struct TTabulacaoEscolhida
    {
        int idTabulacao = 0;
        TRegTipoCategoria TipoCategoria = TRegTipoCategoria::tcatNenhum;
        TRegTipoAuditoria TipoAuditoria = TRegTipoAuditoria::taudNenhum;
        TRegStatusSucesso StatusSucesso = TRegStatusSucesso::ssuNenhum;
        TRegTipoAgenda TipoAgendaImposto = TRegTipoAgenda::taNenhum;
    };

    void CarregarLead();
    void CarregarRegrava(QString &Observacoes);
    void CarregarTabulacoes();
    void PreSelecionar();
    void LimparAgenda();
    TRegTipoCategoria getTipoCategoriaEscolhida() const;
    TDadosValidacaoTabulacao MontarDadosValidacao(bool TempoPosChamadaExcedido) const;

    TContextoPlanilha FContexto;
    std::unique_ptr<TDaoPlanilha> FDaoPlanilha;
    std::unique_ptr<TDaoCategoria> FDaoCategoria;
    std::unique_ptr<TDaoTabulacao> FDaoTabulacao;
    QDateTime FDataAbertura;
    qint64 FIdRegrava = 0;
    TLinhasCabecalho FLinhas;

    int FIdCategoria = 0;
    TRegTipoCategoria FTipoCategoria = TRegTipoCategoria::tcatNenhum;
    TTabulacaoEscolhida FTabulacao;
    TRegTipoAgenda FTipoAgenda = TRegTipoAgenda::taNenhum;
    QDate FData;
    QTime FHora;
    TRegTemperaturaLead FTemperatura = TRegTemperaturaLead::tplNenhum;

    bool FSomenteLeitura = false;
    int FQtdeAGIOperador = 0;
    std::function<bool()> FExisteTelefoneLivre;
    std::function<bool()> FExisteBotoesStatus;
    TResultadoValidacaoTabulacao FAlerta;
};
