#pragma once

#include "app/CabecalhoPlanilha.h"

#include <QWidget>

#include <functional>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TComboLookupDAO;

// The worksheet header: the tabulation panel (category, tabulation, schedule
// kind, date and time, alert line) and the information panel (last
// tabulation, schedule, lot, re-record request, temperature). Every rule lives
// in TCabecalhoPlanilha; the frame shows its state and hands it each edit.
class TFPlanilhaCabecalho : public QWidget
{
    Q_OBJECT

public:
    // Loads the lead; raises the data layer's errors (the worksheet is not opened).
    TFPlanilhaCabecalho(const TContextoPlanilha &ctx, QWidget *parent = nullptr);
    ~TFPlanilhaCabecalho() override;

    TRecDadosTabulacao getDadosTabulacao() const { return FLogica->getDadosTabulacao(); }
    // The rules of a valid tabulation; with ExibeMsg a failure is shown and
    // the failing box takes the focus.
    bool ValidarRegras(bool ExibeMsg, bool TempoPosChamadaExcedido);
    // What a save writes, with its messages and questions, before the caller
    // opens its transaction; a failed rule takes the focus to its box.
    TSalvarTabulacao PrepararSalvar(bool TempoPosChamadaExcedido, qint64 idUsuarioAuditor, const QString &idDerivacao);
    // The tabulation transaction; the caller holds the outer transaction.
    bool Gravar(const TSalvarTabulacao &Dados) { return FLogica->Gravar(Dados); }
    void LimparTabulacao();
    void setSomenteLeitura(bool Valor);
    // Shows the logic's state again (lines, boxes, permissions, alert).
    void AtualizarLayout();

    bool isPlanFinalizada() const { return FLogica->isPlanFinalizada(); }
    bool isPlanRegrava() const { return FLogica->isPlanRegrava(); }
    bool isPlanSucesso() const { return FLogica->isPlanSucesso(); }
    bool isPlanSucessoCancelado() const { return FLogica->isPlanSucessoCancelado(); }
    qint64 getIdSkill() const { return FLogica->getIdSkill(); }
    void setQtdeAGIOperador(int Qtde) { FLogica->setQtdeAGIOperador(Qtde); }
    void setFuncoesTelefones(std::function<bool()> ExisteTelefoneLivre, std::function<bool()> ExisteBotoesStatus);

    TCabecalhoPlanilha &getLogica() { return *FLogica; }

signals:
    // The chosen tabulation or schedule changed: the worksheet refreshes its buttons.
    void TabulacaoAlterada();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    QWidget *CriarPainelTabulacao();
    QWidget *CriarPainelInformacoes();
    void Alterar(const std::function<void()> &Edicao);
    void AoAlterar();
    void AoAlterarCategoria();
    void AoAlterarTabulacao();
    void AoAlterarTipoAgenda();
    void AoEditarAgendamento();
    void AoEscolherTemperatura(int id);
    void AbrirCalendario();
    void AtualizarLinhas();
    void AtualizarEscolhas();
    void AtualizarTemperatura();
    void AtualizarAlerta();
    void FocarCampo(TCampoTabulacao Campo);

    std::unique_ptr<TCabecalhoPlanilha> FLogica;
    bool FAtualizando = false;
    bool FDigitandoAgendamento = false;

    QComboBox *cbxCategoria = nullptr;
    QComboBox *cbxTabulacao = nullptr;
    QComboBox *cbxTipoAgenda = nullptr;
    QLineEdit *edtData = nullptr;
    QLineEdit *edtHora = nullptr;
    QToolButton *btnCalendario = nullptr;
    QLabel *lblAlerta = nullptr;
    TComboLookupDAO *lkpCategoria = nullptr;
    TComboLookupDAO *lkpTabulacao = nullptr;

    QLabel *imgSituacao = nullptr;
    QLabel *lblTabuladoComo = nullptr;
    QLabel *lblAgenda = nullptr;
    QLabel *lblLote = nullptr;
    QLabel *lblRegrava = nullptr;
    QButtonGroup *grpTemperatura = nullptr;
    QRadioButton *rbFrio = nullptr;
    QRadioButton *rbMorno = nullptr;
    QRadioButton *rbQuente = nullptr;
    QLabel *imgTemperatura = nullptr;
};
