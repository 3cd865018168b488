#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;
class TDataModuleConexao;
class TFExibicaoRelatorio;

// The operator's searches, in the console's "Pesquisa" tab: one button per
// operational search of the campaign (its own and the standard ones, in
// their order), and the search on show embedded beside them with its
// filters and result. Each search keeps its filters and result while the
// frame lives. "Abrir Lead" (or a double click on the result) asks the
// console to open the chosen lead; "Voltar" asks it to free the operator.
class TFPesquisaOperacional : public QWidget
{
    Q_OBJECT

public:
    // `Conexao`: where the list of searches is read (nullptr: the pool's default).
    explicit TFPesquisaOperacional(qint64 idCampanha, TDataModuleConexao *Conexao = nullptr,
                                   QWidget *parent = nullptr);
    ~TFPesquisaOperacional() override;

    // Clears the buttons and views, reads the searches, makes one button per
    // search and opens the first.
    void CarregarPesquisas();
    // Runs the search on show again, when it has run before.
    void AtualizarPesquisaAberta();
    // Destroys the buttons and views.
    void LimparListaPesquisa();

    // Opens the search of that button (0-based); false when there is none.
    bool AbrirPesquisa(int Indice);
    void AbrirLead();
    void Voltar();

    QList<QPushButton *> getBotoes() const;
    TFExibicaoRelatorio *getPesquisaExibida() const { return FExibicaoRelatorio_Exibindo; }
    QString getTextoQtde() const;

    // The lead chosen in the result (above 0).
    std::function<void(qint64 idPlanilha)> OnAbrirPlanilha;
    std::function<void()> OnVoltarLivre;

private:
    struct TRecItemPesquisa
    {
        qint64 idRelatorio = 0;
        QPushButton *btnPesquisa = nullptr;
        TFExibicaoRelatorio *FExibicaoRelatorio = nullptr; // made on first use
    };

    void DesanexarExibida();
    void AtualizarQtde();

    qint64 FIdCampanha;
    TDataModuleConexao *FConexao;
    QList<TRecItemPesquisa> FItens;
    TFExibicaoRelatorio *FExibicaoRelatorio_Exibindo = nullptr;
    QButtonGroup *grpPesquisas;
    QWidget *pnlBotoes;
    QWidget *pnlAreaPesquisa;
    QLabel *lblQtde;
    QPushButton *btnAbrirLead;
    QPushButton *btnAtualizar;
    QPushButton *btnVoltar;
};
