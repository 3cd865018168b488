#pragma once

#include "app/GestaoImportacao.h"
#include "data/import/DaoArquivo.h"
#include "data/import/DaoLote.h"
#include "data/import/DaoSkill.h"
#include "forms/FLancamentoCadastro.h"

class QCheckBox;
class QSpinBox;
class QTableView;
class TComboLookupDAO;

// "Lote": a lot of the campaign with its validity, priority and
// restrictive-list option, and the files imported into it. "Detalhes do
// Arquivo" (or a double click) opens the summary of the current file.
class TFLancamentoLote : public TFLancamentoCadastro
{
    Q_OBJECT

public:
    explicit TFLancamentoLote(QWidget *owner = nullptr);

    // A lot that does not exist (-1, or an unknown key) opens a new one.
    int AbrirLancamento(qint64 idLote);
    qint64 getIdLote() const { return Lote.id_Lote; }

    QLineEdit *edtDataCriacao;
    QCheckBox *chkConsultaListaRestritiva;
    QLineEdit *edtDescricao;
    QComboBox *cmbSkill;
    QLineEdit *edtInicio;
    QLineEdit *edtFim;
    QSpinBox *spnPrioridade;
    QTableView *grdArquivos;
    QPushButton *btnDetalhesArquivo;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    void Exibir(const TCadastroLote &Cadastro);
    TCadastroLote Ler();
    void CarregarArquivos();
    void DetalhesArquivo();

    TDaoLote Lote;
    TDaoSkill Skills;
    TDaoArquivo Arquivos;
    TComboLookupDAO *lkpSkill;
    TCadastroLote Cadastro;
};
