#pragma once

#include "app/CadastroUsuario.h"
#include "data/users/DaoHorarioOperador.h"
#include "data/users/DaoRUsuarioCampanha.h"
#include "data/users/DaoUsuario.h"
#include "forms/FLancamentoCadastro.h"
#include "forms/GradeFuncoes.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TComboLookupDAO;

// "Cadastro de Usuário": a user's data, login and password, working hours
// and campaign links. Link changes are held in memory and written with the
// user in one save; a new user or a reset gets a temporary password shown
// here once, that the user must change at the next login.
class TFLancamentoCadastroUsuario : public TFLancamentoCadastro
{
    Q_OBJECT

public:
    TFLancamentoCadastroUsuario(QWidget *owner = nullptr, bool UsuarioVirtual = false);

    // idUsuario 0: a new user.
    int AbrirLancamento(qint64 idUsuario);
    qint64 getIdUsuario() const { return oDaoUsuario.id_Usuario; }
    void setUsuarioVirtual(bool Value);
    TVinculosUsuario &getVinculos() { return Cadastro.getVinculos(); }

    // The colour of rows changed in this edit.
    static const TAmostraCor &AmostraAlterado();
    static const QString PerguntaRedefinir;

    QLineEdit *edtNome;
    QLineEdit *edtDataCadastro;
    QLineEdit *edtEmail;
    QCheckBox *chkBuscarAtualizacoes;
    QCheckBox *chkUsuarioTeste;
    QLineEdit *edtLogin;
    QLineEdit *edtSenha;
    QPushButton *btnRedefinirSenha;
    QLabel *lblInfoSenha;
    QComboBox *cmbPeriodoSegSex;
    QComboBox *cmbPeriodoSabado;
    QComboBox *cmbPeriodoDomingo;
    QTableWidget *grdCampanhas;
    QPushButton *btnVincular;
    QPushButton *btnAlterarPerfil;
    QPushButton *btnDesvincular;
    QWidget *pnlInfoOperador;
    QWidget *pnlInfoPrincipal;
    QWidget *pnlInfoAdm;
    QWidget *pnlInfoRegistroAlterado;

    // Grid columns.
    enum { colIcone, colCampanha, colPrincipal, colPerfil, colSupervisor };

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct THorario
    {
        QComboBox *Combo;
        TDaoHorarioOperador *Dao;
        TComboLookupDAO *Lookup;
        TQueryBoolean SegSex, Sabado, Domingo;
        bool Carregado = false;
    };

    bool Carregar(qint64 idUsuario);
    void CarregarHorario(THorario &Horario);
    void SelecionarHorario(THorario &Horario, qint64 idHorario);
    qint64 getHorario(THorario &Horario);
    void RedefinirSenha(bool Perguntar);
    void ExibirCampanhas(int Linha = 0);
    void Vincular();
    void AlterarPerfil();
    void Desvincular();
    bool Proteger(const std::function<void()> &Acao);
    TDadosUsuario getDados() const;

    TDaoUsuario oDaoUsuario;
    TDaoRUsuarioCampanha oDaoRUsuarioCampanha;
    TDaoHorarioOperador oDaoHorarioSegSex;
    TDaoHorarioOperador oDaoHorarioSabado;
    TDaoHorarioOperador oDaoHorarioDomingo;
    QList<THorario> Horarios;
    TCadastroUsuario Cadastro;
    bool FUsuarioVirtual = false;
};
