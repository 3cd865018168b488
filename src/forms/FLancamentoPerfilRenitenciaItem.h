#pragma once

#include "app/CadastroRenitencia.h"
#include "data/dialer/DaoPerfilRenitenciaItem.h"
#include "data/dialer/DaoPrioridadeAgendamento.h"
#include "forms/FLancamento.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;
class TComboLookupDAO;
class TFAgendaDiaHoraMin;

// "Configurar Renitência para o Resultado da Ligação": what a retry
// profile does for one call result. The panel of a feature the result does
// not allow stays collapsed, with its caption saying so.
class TFLancamentoPerfilRenitenciaItem : public TFLancamento
{
    Q_OBJECT

public:
    static const QString MsgIdNaoLocalizado;
    static const QString TituloIdNaoLocalizado;
    static const QString SufixoDesativado;

    explicit TFLancamentoPerfilRenitenciaItem(QWidget *owner = nullptr);
    ~TFLancamentoPerfilRenitenciaItem() override;

    // A new item of the profile for the call result.
    int AbrirLancamento_Novo(qint64 idPerfilRenitencia, int idStatusLigacao);
    int AbrirLancamento_Alterar(qint64 idPerfilRenitenciaItem);
    // Without a profile and result there is nothing to open: raises.
    [[noreturn]] int AbrirLancamento();
    // Load the dialog without showing it; false (after the message) when the
    // profile, the result or the item is not found.
    bool Preparar_Novo(qint64 idPerfilRenitencia, int idStatusLigacao);
    bool Preparar_Alterar(qint64 idPerfilRenitenciaItem);
    qint64 getIdPerfilRenitenciaItem() const { return Item.id_PerfilRenitenciaItem; }

    QLineEdit *edtStatus;
    QComboBox *cmbAtivo;
    QGroupBox *pnlTentativas;
    QWidget *pnlTentativasCorpo;
    QSpinBox *edtQtdeMax;
    QGroupBox *pnlAgendamento;
    QWidget *pnlAgendamentoCorpo;
    QComboBox *cmbPrioridade;
    TFAgendaDiaHoraMin *edtAgendar1;
    QCheckBox *chkAgendar2;
    TFAgendaDiaHoraMin *edtAgendar2;
    QCheckBox *chkAgendar3;
    TFAgendaDiaHoraMin *edtAgendar3;
    QCheckBox *chkCiclar;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;

private:
    bool NaoLocalizado();
    void Exibir();
    void ExibirAgendas();
    void ExibirPainel(QGroupBox *Painel, QWidget *Corpo, const QString &Caption, bool Permitido);
    void LerCampos();

    TCadastroRenitenciaItem Cadastro;
    TDaoPerfilRenitenciaItem Item;
    TDaoPrioridadeAgendamento Prioridades;
    TComboLookupDAO *LookupPrioridade;
};
