#pragma once

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QToolButton;
struct TCamposConfDiscador;
class TDaoConfGrupoUsuarioPreditivo;

// "Configurações do Discador" of a group: the settings the predictive dialer
// reads, edited between "Alterar" and "Gravar"/"Cancelar"; "Restaurar Padrão"
// writes the defaults. A group without settings gets the defaults as soon as
// the page loads.
class TFConfiguracaoDiscador : public QWidget
{
    Q_OBJECT

public:
    TFConfiguracaoDiscador(QWidget *owner, qint64 idGrupoUsuario);
    ~TFConfiguracaoDiscador() override;

    // Leaves edit mode and shows the stored settings.
    void doCarregarDados();
    void Alterar();
    // Stores the fields; a decimal field that is not a number raises and
    // the page stays in edit mode with nothing stored.
    void Gravar();
    void Cancelar();
    // Asks, then writes the defaults and loads again.
    void RestaurarPadrao();

    bool isAlterando() const { return FAlterando; }
    const TDaoConfGrupoUsuarioPreditivo &getConf() const { return *oDaoConf; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct TAgressividade
    {
        QLineEdit *Campo;
        QSlider *Barra;
    };
    void Montar();
    QGroupBox *Painel(const QString &Titulo);
    QLineEdit *CampoDecimal(const QString &Nome, QWidget *pai);
    TAgressividade MontarAgressividade(const QString &Nome, QWidget *pai);
    void AcoplarAgressividade(const TAgressividade &Par);
    void ExibirCampos(const TCamposConfDiscador &Campos);
    TCamposConfDiscador LerCampos() const;
    void ExibirEstoqueManual();
    void setAlterando(bool Valor);

    qint64 idGrupoUsuario;
    std::unique_ptr<TDaoConfGrupoUsuarioPreditivo> oDaoConf;
    bool FAlterando = false;
    bool FSincronizando = false;

    QList<QGroupBox *> Paineis;
    QToolButton *btnEstoqueAvancado;
    QLineEdit *edtEstoqueMin, *edtEstoqueMax;
    QCheckBox *chkEstoqueManual;
    QLineEdit *edtMultiMin, *edtMultiMax;
    QSpinBox *spnTimeOut, *spnMinVerificarAGI, *spnIntervaloTipoAgenda;
    QCheckBox *chkPosChamDiscar;
    QSpinBox *spnPosChamSegMinimo;
    QComboBox *cbxDiscarHorizontal, *cbxPriorizarAgenda, *cbxPriorizarImportacao;
    TAgressividade Livre, PosCham;
    QPushButton *btnAlterar, *btnGravar, *btnCancelar, *btnRestaurarPadrao;
};
