#pragma once

#include "data/users/DaoPerfil.h"
#include "data/users/DaoRUsuarioCampanha.h"
#include "app/CadastroUsuario.h"
#include "forms/FLancamento.h"

#include <QIcon>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TComboLookupDAO;

// The icon of a link's mark, and a legend label with that icon.
QIcon IconeVinculo(RegrasVinculoCampanha::TIcone Icone);
QWidget *LegendaVinculo(RegrasVinculoCampanha::TIcone Icone, const QString &Caption, QWidget *pai);

// "Dados do Usuário na Campanha": a user's profile in one campaign, whether
// the campaign is always open to him or needs a release, and his supervisor
// there. Either edits the stored link, or (collecting mode) only gathers the
// values for the user dialog, which saves them with the user.
class TFLancamentoUsuarioCampanha : public TFLancamento
{
    Q_OBJECT

public:
    explicit TFLancamentoUsuarioCampanha(QWidget *owner = nullptr);

    int AbrirLancamento(qint64 idUsuario, const QString &usuNome, qint64 idCampanha, const QString &campDesc,
                        bool SomentePerfilOperador);
    // idPerfil -1: no profile chosen yet.
    int AbrirLancamento_Virtual(const QString &usuNome, const QString &campDesc, qint64 idCampanha, qint64 idPerfil,
                                bool Principal, qint64 idUsuarioSupervisor, const QString &usuNomeSupervisor,
                                bool SomentePerfilOperador);

    // The link as the controls stand: campaign, profile, entry and supervisor.
    TVinculoCampanha getVinculo();
    // The chosen profile's key, 0 when none.
    qint64 getIdPerfil();
    QString getPerfilDesc();
    bool isPerfilOperador();

    TDaoPerfil &getDaoPerfil() { return oDaoPerfil; }

    QLabel *lblUsuario;
    QLabel *lblCampanha;
    QComboBox *cmbPerfil;
    QRadioButton *rdbSempreLiberada;
    QRadioButton *rdbRequerLiberacao;
    QLabel *lblUsuarioSupervisor;
    QLineEdit *edtCodUsuarioSupervisor;
    QLineEdit *edtNomeUsuarioSupervisor;
    QPushButton *btnBuscarSupervisor;

protected:
    bool ValidarPreenchimentoCampos() override;
    bool doConfirmar() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CarregarPerfis(bool SomentePerfilOperador);
    void Preencher(const QString &usuNome, const QString &campDesc, qint64 idPerfil, bool Principal,
                   qint64 idUsuarioSupervisor, const QString &usuNomeSupervisor);
    // The entry and supervisor controls follow the chosen profile's kind.
    void AtualizarPerfil();
    void BuscarSupervisor();

    TDaoRUsuarioCampanha oDaoRUsuarioCampanha;
    TDaoPerfil oDaoPerfil;
    TComboLookupDAO *PerfilLookup;
    bool LancamentoVirtual = false;
    qint64 idUsuario = 0;
    qint64 idCampanha = 0;
};
