#pragma once

#include "app/ControlePlanilha.h"
#include "app/Relogio.h"
#include "app/ServicosPlanilha.h"

#include <QList>
#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class TDaoPlanilha;
class TFBlocoPlanilha;
class TFPlanilhaAuditoria;
class TFPlanilhaCabecalho;
class TFPlanilhaTelefone;

// The lead worksheet: the header (tabulation and lead information), the
// phone list, the campaign's data panels, the post-call countdown and the
// buttons "Salvar", "Auditoria", "Cancelar" (or, during an on-screen audit,
// "Conf. Auditoria" and "Cancelar Audi."). Its rules live in TControlePlanilha.
class TFPlanilha : public QWidget, public TPlanilhaAberta, private TPartesPlanilha
{
    Q_OBJECT

public:
    // Loads the lead (the console already holds its lock); raises the data
    // layer's errors, and the worksheet is then not opened. Without a clock
    // the event loop's timers are used.
    TFPlanilha(const TContextoPlanilha &ctx, const QString &idDerivacao, QWidget *parent = nullptr,
               TRelogio *Relogio = nullptr);
    ~TFPlanilha() override;

    // TPlanilhaAberta
    qint64 getIdPlanilha() const override { return FContexto.idPlanilha; }
    TOrigemExibicaoPlan getOrigemExibicaoPlan() const override { return FContexto.Origem; }
    QString getIdDerivacao() const override { return Controle->getIdDerivacao(); }
    void setIdDerivacao(const QString &idDerivacao) override { Controle->setIdDerivacao(idDerivacao); }
    bool isTabulacaoPendente() const override { return Controle->isTabulacaoPendente(); }
    // The timeout's save; the console, which asks for it, closes the worksheet.
    bool SalvarAutomatico() override { return Controle->doSalvar(true, false); }

    TRegTipoDiscagem getTipoDiscagemOrigem() const { return FContexto.TipoDiscagemOrigem; }
    bool isOrigemTelefonia() const { return FContexto.isOrigemTelefonia(); }
    // The lead as the header loaded it when the worksheet opened.
    const TDaoPlanilha *getDaoPlanilha() const;
    TFPlanilhaCabecalho *getCabecalho() const { return FPlanCabecalho; }
    TFPlanilhaTelefone *getTelefones() const { return FPlanTelefones; }
    const QList<TFBlocoPlanilha *> &getBlocos() const { return ListaBlocos; }
    TControlePlanilha &getControle() { return *Controle; }
    TEstadoPlanilha getEstadoPlanilha() const { return Controle->getEstadoPlanilha(); }
    TEstadoTempoPosChamada getEstadoTempoPosChamada() const { return Controle->getEstadoTempoPosChamada(); }
    bool isPlanFinalizada() const override;
    bool isPlanRegrava() const override;
    bool isAuditoriaAberta() const { return Controle->isAuditoriaAberta(); }
    // The operator's individual schedules, as counted when the lead was opened.
    int getQtdeAGIOperador() const { return QtdeAGIOperador; }

    // The console's display changed (agent state, clock).
    void AcompanharAgente();
    // Leaves the console's events and stops the timers; the window then frees it.
    void Encerrar() override;

    QPushButton *btnSalvar = nullptr;
    QPushButton *btnAuditoria = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnConfAuditoria = nullptr;
    QPushButton *btnCancelarAuditoria = nullptr;
    QWidget *pnlContador = nullptr;
    QProgressBar *pbContador = nullptr;
    QLabel *lblContador = nullptr;
    QLabel *lblQtdeAGI = nullptr;
    QTabWidget *pgcPlanilha = nullptr;
    QWidget *tabDadosLead = nullptr;
    QWidget *tabAuditoria = nullptr;

signals:
    // Shown from administration: the worksheet ended (its result is cancel).
    void FechadaAdministrativo();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // TPartesPlanilha
    TRecDadosTabulacao getDadosTabulacao() const override;
    bool FecharJanelaModal() override;
    void setBloqueada(bool Valor) override;
    void LimparTabulacao() override;
    bool ExecutaAntesGravar(const TRecDadosTabulacao &Dados, bool TempoPosChamadaExcedido) override;
    TSalvarTabulacao PrepararTabulacao(bool TempoPosChamadaExcedido, qint64 idUsuarioAuditor,
                                       const QString &idDerivacao) override;
    bool SalvarTabulacao(const TSalvarTabulacao &Dados) override;
    void ExecutaAposGravar(const TRecDadosTabulacao &Dados, bool TempoPosChamadaExcedido) override;
    void ExibirAuditoria(bool Valor) override;
    qint64 Autenticar(const TSetTipoAutenticacao &Tipos, const QString &Titulo) override;
    void FecharAdministrativo() override;
    void Atualizar() override;

    void CriarTela();
    QWidget *CriarBarraBotoes();
    void Carregar();
    void AposExibir();
    void CarregarBlocos();
    void AtualizarContador();

    TContextoPlanilha FContexto;
    std::unique_ptr<TRelogio> FRelogioProprio;
    std::unique_ptr<TControlePlanilha> Controle;
    std::unique_ptr<TTemporizador> tmrAposExibir;
    int QtdeAGIOperador = 0;
    bool BlocosSomenteLeitura = false;
    bool FBloqueada = false;
    TFPlanilhaCabecalho *FPlanCabecalho = nullptr;
    TFPlanilhaTelefone *FPlanTelefones = nullptr;
    TFPlanilhaAuditoria *FPlanAuditoria = nullptr;
    QList<TFBlocoPlanilha *> ListaBlocos;
    QVBoxLayout *layBlocos = nullptr;
};
