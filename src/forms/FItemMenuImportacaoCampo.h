#pragma once

#include "data/import/DaoImportacaoCampo.h"
#include "forms/FItemMenu.h"

class QPushButton;
class TFListaCadastro;

// "Nomear Campos da Importação": the active import fields with the names the
// current campaign gives them: the display name (upper case; also the column
// title of the import preview) and the name in the web-service integration
// (without blanks), each asked in an input box.
class TFItemMenuImportacaoCampo : public TFItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenuImportacaoCampo(QWidget *owner = nullptr);

    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    TDaoImportacaoCampo &getDaoImportacaoCampo() { return Campos; }

    TFListaCadastro *pnlCampos;
    QPushButton *btnDescricao;
    QPushButton *btnCampoAPI;

private:
    void NomearDescricao();
    void NomearCampoAPI();
    // The group's title with the campaign's description.
    void AtualizarTitulo();

    TDaoImportacaoCampo Campos;
};
