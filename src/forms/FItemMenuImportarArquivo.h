#pragma once

#include "app/RegrasImportarArquivo.h"
#include "data/import/DaoLayout.h"
#include "data/import/DaoLote.h"
#include "data/import/DaoSkill.h"
#include "forms/FItemMenu.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TComboLookupDAO;
class TFTratamentoImportacao;

// "Importar Arquivo": the layout, the file, the lot (new or complemented)
// and the treatments of an import, checked in order and handed to the
// preview, which imports; then the summary of the new file.
class TFItemMenuImportarArquivo : public TFItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenuImportarArquivo(QWidget *owner = nullptr);

    // What the screen holds now, as the rules read it.
    TEstadoImportarArquivo getEstado() const;
    // The layout chosen: its defaults fill the screen.
    void EscolherLayout(qint64 idLayout);
    // The file chosen ("..." or typed): sets its kind, separator and count.
    void EscolherArquivo(const QString &Arquivo);
    void LimparTela();
    // "4. Pré-Visualizar e Importar Dados".
    void PreVisualizar();

    // Dialogs, replaceable by tests: the file dialog (empty: cancelled), the
    // preview (answers the file and lot created, or nothing) and the summary
    // (true when a file operation was done).
    std::function<QString(const QString &Filtro)> EscolherArquivoDialogo;
    std::function<std::optional<TRetExecutarImportacao>(int idLayout, const TRecParamArquivo &,
                                                        const TRecParamTratamentoImp &,
                                                        const TRecParamLoteComplemento &, const TRecParamNovoLote &,
                                                        TTipoLoteImportacao)>
        AbrirPreVisualizacao;
    std::function<bool(qint64 idArquivo)> AbrirResumo;

    QComboBox *cmbLayout;
    QLineEdit *edtArquivo;
    QPushButton *btnArquivo;
    QRadioButton *rbExcel;
    QRadioButton *rbCSV;
    QComboBox *cmbSeparador;
    QCheckBox *chkHeader;
    QLabel *lblQtdeRegistros;
    QRadioButton *rbNovoLote;
    QRadioButton *rbComplemento;
    QLineEdit *edtDescricaoLote;
    QComboBox *cmbSkill;
    QDateEdit *dtInicio;
    QDateEdit *dtFim;
    QLabel *lblVigencia;
    QCheckBox *chkListaRestritiva;
    QComboBox *cmbLote;
    TFTratamentoImportacao *frmTratamento;
    QPushButton *btnPreVisualizar;

private:
    void AoEscolherLayout();
    void AtualizarVigencia();
    void AtualizarTipo();
    void AtualizarQtdeRegistros();
    void AtualizarLote();
    void Focar(TCampoImportarArquivo campo);

    TDaoLayout Layouts;
    TDaoSkill Skills;
    TDaoLote Lotes;
    TComboLookupDAO *lkpLayout;
    TComboLookupDAO *lkpSkill;
    TComboLookupDAO *lkpLote;
    QGroupBox *grpNovoLote;
    QGroupBox *grpComplemento;
    int QtdeLinhas = 0; // non-blank lines of the chosen file
};
