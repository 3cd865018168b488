#pragma once

#include "data/ComandoDML.h"
#include "data/Enumeracoes.h"

#include <QList>
#include <QString>

class TDaoRUsuarioCampanha;
class TDaoUsuario;

// One campaign link of the user being edited, held in memory until the
// user's save. Novo: added in this edit; Atualizar: an existing link changed;
// Excluir: an existing link to be removed (no longer shown).
struct TVinculoCampanha
{
    qint64 idCampanha = 0;
    bool uscPrincipal = true;
    qint64 idPerfil = 0;
    qint64 idUsuarioSupervisor = 0;
    QString campDesc;
    QString perDesc;
    bool perOperador = false;
    QString usuNomeSupervisor;
    bool Novo = false;
    bool Atualizar = false;
    bool Excluir = false;

    bool isAlterado() const { return Novo || Atualizar || Excluir; }
};

// The rules of a user's profile in one campaign. An administration profile
// is always free to enter and has no supervisor; an operator profile needs
// its supervisor. Virtual and test users receive operator profiles only.
namespace RegrasVinculoCampanha {

enum class TFalha { Nenhuma, Perfil, Supervisor };
// The mark of a link in the lists: an administration profile; for an
// operator profile, a virtual operator, else one always free to enter or one
// that needs a release.
enum class TIcone { Administrativo, OperadorVirtual, Operador, RequerLiberacao };

TIcone Icone(bool perOperador, bool usuVirtual, bool uscPrincipal);

TQueryBoolean FiltroPerfil(bool SomentePerfilOperador);
// The first rule the link breaks, its message already shown.
TFalha Validar(qint64 idPerfil, bool perOperador, const QString &CodSupervisor);
// The supervisor code as a key; 0 when it does not read as a positive integer.
qint64 LerCodigo(const QString &Texto);
// An administration profile: always free to enter, no supervisor.
void AjustarPerfil(TVinculoCampanha &Vinculo);
// Writes that link (update when it exists, else insert).
void Gravar(TDaoRUsuarioCampanha &Dao, qint64 idUsuario, const TVinculoCampanha &Vinculo);

inline const QString TituloObrigatorio = QStringLiteral("Campo Obrigatório");
inline const QString MsgSupervisor =
    QStringLiteral("Campo \"Usuário Supervisor\" é obrigatório para perfil de \"Operador\".");

} // namespace RegrasVinculoCampanha

// The campaign links of the user being edited: read from the database, then
// changed in memory only. The visible links are those not marked for
// removal, ordered by campaign description.
class TVinculosUsuario
{
public:
    void Carregar(TDaoRUsuarioCampanha &Dao, qint64 idUsuario);
    void Limpar() { FVinculos.clear(); }

    QList<TVinculoCampanha> Visiveis() const;
    int QtdeVisiveis() const { return int(Visiveis().size()); }
    QList<qint64> getIdsCampanhaVisiveis() const;
    // Every link, the removed ones too.
    const QList<TVinculoCampanha> &Todos() const { return FVinculos; }

    // A campaign linked here (Novo).
    void Vincular(TVinculoCampanha Vinculo);
    // The profile, entry and supervisor of the visible link at that position.
    void Alterar(int Visivel, const TVinculoCampanha &Valores);
    void AlternarPrincipal(int Visivel);
    // A link added here is forgotten; an existing one is marked for removal.
    void Desvincular(int Visivel);

private:
    int Indice(int Visivel) const;

    QList<TVinculoCampanha> FVinculos;
};

// What the user dialog holds of the user itself.
struct TDadosUsuario
{
    qint64 idUsuario = 0;
    TRegAtivo Ativo = TRegAtivo::atNenhum;
    QString Nome;
    QString Login;
    QString Email;
    bool AtualizaVersao = true;
    bool Teste = false;
    bool Virtual = false;
    qint64 idHorarioSegSex = 0;
    qint64 idHorarioSabado = 0;
    qint64 idHorarioDomingo = 0;
    // A new password is set only when its box is open (a new user or a reset).
    bool SenhaHabilitada = false;
    QString Senha;
};

// The save of a user: the checks in order and the one transaction that
// writes the user, the password and the campaign links.
class TCadastroUsuario
{
public:
    enum class TFalha { Nenhuma, Ativo, Nome, Login, Senha, Campanhas, LoginExistente };

    TCadastroUsuario(TDaoUsuario &Usuario, TDaoRUsuarioCampanha &Vinculos);

    // The first check that fails, its message already shown.
    TFalha Validar(const TDadosUsuario &Dados);
    // Everything in one transaction; any failure undoes the whole save and is
    // raised again. A login taken by another user (even one saved meanwhile)
    // is refused with MsgLoginExistente. Returns the user's key.
    qint64 Salvar(const TDadosUsuario &Dados);

    TVinculosUsuario &getVinculos() { return FLista; }

    // A temporary password to hand to the user once (at least 10 characters
    // from a cryptographic source); the user must change it at the next login.
    static QString NovaSenhaTemporaria();

    static const QString TituloGravar;
    static const QString MsgSemCampanha;
    static const QString MsgLoginExistente;

private:
    TDaoUsuario &FUsuario;
    TDaoRUsuarioCampanha &FVinculos;
    TVinculosUsuario FLista;
};
