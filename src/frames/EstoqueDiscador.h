#pragma once

#include "app/PartesEstoque.h"

#include <QHash>
#include <QWidget>

#include <memory>

class QGridLayout;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QSlider;
class QTableView;
class QToolButton;
class TDaoGenerico;
class TDaoSelecaoDistribuicaoQuery;
class TDaoThread;

// The availability counts of the stock tab, by query id.
enum class TDistribCampoDisp { dcQtdeDispGeralVencido, dcQtdeDispAGIVencido, dcQtdeDispGeralAgendado, dcQtdeDispAGIAgendado };

// "Estoque de Discagem" of a group: the share and order of each schedule
// kind, the stock the dialer holds (per lot, individual schedules per
// operator, sums with bars), "Reiniciar Estoque", and the leads still
// available now or later, counted off the UI thread on demand.
class TFEstoqueDiscador : public QWidget
{
    Q_OBJECT

public:
    TFEstoqueDiscador(QWidget *owner, qint64 idGrupoUsuario);
    ~TFEstoqueDiscador() override;

    // The shares, then the stock. A failure is shown on the tab (and
    // logged) and the numbers are cleared: nothing stale looks current.
    void doCarregarDados();
    void CarregarEstoque();
    void Alterar();
    void Gravar();
    void Cancelar();
    // Up (-1) or down (+1) one place; kept until "Gravar".
    void MoverOrdem(TRegTipoAgenda Tipo, int Deslocamento);
    void setPercentual(TRegTipoAgenda Tipo, int Valor);
    void ReiniciarEstoque();
    void ExibirDisponiveis();
    void PararContagens();

    bool isAlterando() const { return FAlterando; }
    const TPartesEstoque &getPartes() const { return Partes; }
    const TEstoqueCarregado &getEstoque() const { return Estoque; }
    TDaoThread *getFila() const { return Fila; }
    QString getTextoErroCarga() const;
    // The eight availability labels: new, new-dialled, group schedule,
    // individual schedule; now, then later.
    QString getTextoDisponivel(bool Agendados, TRegTipoAgenda Tipo) const;
    QString getRotulo(TRegTipoAgenda Tipo) const;
    QString getSqlDisponiveisPronto(TDistribCampoDisp Campo);

private:
    struct TLinhaTipo
    {
        QLabel *Ordem;
        QSlider *Barra;
        QLabel *Rotulo;
        QToolButton *Subir;
        QToolButton *Descer;
    };
    void MontarPartes();
    void ExibirPartes();
    void ExibirEstoque(bool Carregado);
    void setAlterando(bool Valor);
    void setErroCarga(const QString &Erro);
    void AoExecutar(int QueryID, TDaoGenerico *Resultado);
    void AoFalhar(int QueryID, const QString &Erro);
    TDaoSelecaoDistribuicaoQuery &Montagem();
    QString SqlDisponiveis(TDistribCampoDisp Campo);

    qint64 idGrupoUsuario;
    bool FAlterando = false;
    TPartesEstoque Partes;
    TEstoqueCarregado Estoque;
    std::unique_ptr<TDaoGenerico> oDaoEstoqueLote;
    std::unique_ptr<TDaoGenerico> oDaoEstoqueAGI;
    std::unique_ptr<TDaoSelecaoDistribuicaoQuery> FMontagem;
    TDaoThread *Fila;

    QHash<int, TLinhaTipo> Linhas; // by schedule kind
    QGridLayout *layoutPartes;
    QLabel *lblErroCarga;
    QLabel *lblLimites;
    QTableView *grdLotes;
    QTableView *grdAGI;
    QProgressBar *pbNovos, *pbNVD, *pbAGG, *pbTotal;
    QPushButton *btnAlterar, *btnGravar, *btnCancelar, *btnExibirDisponiveis;
    QWidget *pnlDisponiveis;
    QHash<int, QLabel *> lblDisponiveis; // key: agendados * 10 + schedule kind id
};
