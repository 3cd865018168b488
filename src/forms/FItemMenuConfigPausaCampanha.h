#pragma once

#include "data/pauses/DaoPausaCampanha.h"
#include "data/users/DaoCampanha.h"
#include "forms/FItemMenu.h"

class QComboBox;
class QPushButton;
class QTableView;
class TComboLookupDAO;
struct TAmostraCor;

// "Pausas da Campanha": the pauses linked to one of the user's campaigns;
// link, unlink, and the link's own parameters.
class TFItemMenuConfigPausaCampanha : public TFItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenuConfigPausaCampanha(QWidget *owner = nullptr);

    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    TDaoPausaCampanha &getDaoPausaCampanha() { return Links; }
    // The chosen campaign, 0 for none.
    qint64 getIdCampanha();
    static const TAmostraCor &AmostraPausaInativaGeral();
    static const TAmostraCor &AmostraConfEspecifica();

    QComboBox *cmbCampanha;
    QTableView *grdPausas;
    QPushButton *btnVincular;
    QPushButton *btnDesvincular;
    QPushButton *btnAlterar;

private:
    // Reads the campaign's links again, on the given link when it is there.
    void Carregar(const QString &Campo = {}, qint64 Valor = 0);
    void Vincular();
    void Desvincular();
    void Alterar();

    TDaoCampanha Campanhas;
    TComboLookupDAO *CampanhaLookup;
    TDaoPausaCampanha Links;
    qint64 idLinkAoSair = 0;
};
