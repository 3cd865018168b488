/*
 * Implements the save of the user dialog. TVinculosUsuario reads the links once and then only
 * marks them Novo, Atualizar or Excluir in memory. TCadastroUsuario::Validar checks the fields in
 * form order, then the links, then the login's uniqueness, and shows the first failure's message.
 * Salvar writes the user, the password and each changed link through RegrasVinculoCampanha::Gravar
 * inside one transaction, rolling it all back on any exception. The constructor requires both DAOs
 * to share one connection, so that transaction covers both.
 */
#include "app/CadastroUsuario.h"

#include "data/DAO.h"
#include "data/ErroBanco.h"
#include "data/users/DaoRUsuarioCampanha.h"
#include "data/users/DaoUsuario.h"
#include "foundation/Funcoes.h"
#include "foundation/Prompter.h"

#include <algorithm>

namespace {
// The server's number for a value a unique key already holds.
constexpr unsigned int ErroChaveDuplicada = 1062;
} // namespace

// ---------------------------------------------------------------------------

TQueryBoolean RegrasVinculoCampanha::FiltroPerfil(bool SomentePerfilOperador)
{
    // Returns boTrue when only operator profiles are wanted, otherwise boNenhum.
    return SomentePerfilOperador ? boTrue : boNenhum;
}

RegrasVinculoCampanha::TIcone RegrasVinculoCampanha::Icone(bool perOperador, bool usuVirtual, bool uscPrincipal)
{
    // The checks are ordered: a non-operator profile is Administrativo whatever the other flags.
    // For example, (true, false, false) gives RequerLiberacao.
    if (!perOperador)
        return TIcone::Administrativo;
    if (usuVirtual)
        return TIcone::OperadorVirtual;
    return uscPrincipal ? TIcone::Operador : TIcone::RequerLiberacao;
}

qint64 RegrasVinculoCampanha::LerCodigo(const QString &Texto)
{
    bool ok = false;
    // The text is trimmed before parsing. For example, " 12 " gives 12, while "abc", "0" and "-3"
    // all give 0, so 0 means no usable code.
    const qint64 valor = Texto.trimmed().toLongLong(&ok);
    return ok && valor > 0 ? valor : 0;
}

RegrasVinculoCampanha::TFalha RegrasVinculoCampanha::Validar(qint64 idPerfil, bool perOperador,
                                                              const QString &CodSupervisor)
{
    // The profile is checked first. Only an operator profile then needs a supervisor code.
    if (idPerfil <= 0) {
        TFuncoes::ExibirMsgCampoObrigatorio(QStringLiteral("Perfil"));
        return TFalha::Perfil;
    }
    if (perOperador && LerCodigo(CodSupervisor) == 0) {
        objPrompter().Informacao(MsgSupervisor, TituloObrigatorio);
        return TFalha::Supervisor;
    }
    return TFalha::Nenhuma;
}

void RegrasVinculoCampanha::AjustarPerfil(TVinculoCampanha &Vinculo)
{
    if (Vinculo.perOperador)
        return;
    // An administration link is forced free to enter, and its supervisor is cleared.
    Vinculo.uscPrincipal = true;
    Vinculo.idUsuarioSupervisor = 0;
    Vinculo.usuNomeSupervisor.clear();
}

void RegrasVinculoCampanha::Gravar(TDaoRUsuarioCampanha &Dao, qint64 idUsuario, const TVinculoCampanha &Vinculo)
{
    // Works on a copy so AjustarPerfil leaves the caller's link unchanged.
    TVinculoCampanha v = Vinculo;
    AjustarPerfil(v);
    Dao.usc_Principal = v.uscPrincipal;
    Dao.id_Perfil = v.idPerfil;
    Dao.id_Usuario_Supervisor = v.idUsuarioSupervisor;
    Dao.Salvar(idUsuario, v.idCampanha);
}

// ---------------------------------------------------------------------------

void TVinculosUsuario::Carregar(TDaoRUsuarioCampanha &Dao, qint64 idUsuario)
{
    // Clearing first means a new user (key 0 or less) ends with no links.
    FVinculos.clear();
    if (idUsuario <= 0)
        return;
    Dao.Selecionar(idUsuario, 0);
    for (Dao.First(); !Dao.isEOF(); Dao.Next()) {
        TVinculoCampanha v;
        v.idCampanha = Dao.id_Campanha;
        v.uscPrincipal = Dao.usc_Principal;
        v.idPerfil = Dao.id_Perfil;
        v.idUsuarioSupervisor = Dao.id_Usuario_Supervisor;
        v.campDesc = Dao.Camp_Desc;
        v.perDesc = Dao.Per_Desc;
        v.perOperador = Dao.per_Operador;
        v.usuNomeSupervisor = Dao.usu_Nome_Supervisor;
        FVinculos << v;
    }
}

QList<TVinculoCampanha> TVinculosUsuario::Visiveis() const
{
    QList<TVinculoCampanha> visiveis;
    for (const TVinculoCampanha &v : FVinculos)
        if (!v.Excluir)
            visiveis << v;
    // The sort is stable, so links with equal descriptions keep their load order. The comparison
    // is locale-aware, so accented descriptions sort by the user's locale.
    std::stable_sort(visiveis.begin(), visiveis.end(), [](const TVinculoCampanha &a, const TVinculoCampanha &b) {
        return QString::localeAwareCompare(a.campDesc, b.campDesc) < 0;
    });
    return visiveis;
}

QList<qint64> TVinculosUsuario::getIdsCampanhaVisiveis() const
{
    QList<qint64> ids;
    for (const TVinculoCampanha &v : Visiveis())
        ids << v.idCampanha;
    return ids;
}

// Maps a position in the sorted visible list to an index in FVinculos by campaign key, taking the
// first link not removed. It returns -1 for a position out of range, and each caller then does
// nothing.
int TVinculosUsuario::Indice(int Visivel) const
{
    const QList<TVinculoCampanha> visiveis = Visiveis();
    if (Visivel < 0 || Visivel >= visiveis.size())
        return -1;
    const qint64 idCampanha = visiveis.at(Visivel).idCampanha;
    for (int i = 0; i < FVinculos.size(); ++i)
        if (!FVinculos.at(i).Excluir && FVinculos.at(i).idCampanha == idCampanha)
            return i;
    return -1;
}

void TVinculosUsuario::Vincular(TVinculoCampanha Vinculo)
{
    // A campaign removed in this edit and linked again is the same stored link.
    for (TVinculoCampanha &v : FVinculos)
        if (v.idCampanha == Vinculo.idCampanha && v.Excluir) {
            // The reused link becomes Atualizar rather than Novo, so Salvar updates the stored row
            // instead of deleting it.
            Vinculo.Atualizar = true;
            Vinculo.Novo = false;
            v = Vinculo;
            return;
        }
    Vinculo.Novo = true;
    Vinculo.Atualizar = false;
    Vinculo.Excluir = false;
    FVinculos << Vinculo;
}

void TVinculosUsuario::Alterar(int Visivel, const TVinculoCampanha &Valores)
{
    const int i = Indice(Visivel);
    if (i < 0)
        return;
    // Only the profile, entry and supervisor fields are copied; the campaign is kept. Atualizar is
    // set even when nothing differs, and Novo is left as it was.
    TVinculoCampanha &v = FVinculos[i];
    v.uscPrincipal = Valores.uscPrincipal;
    v.idPerfil = Valores.idPerfil;
    v.perDesc = Valores.perDesc;
    v.perOperador = Valores.perOperador;
    v.idUsuarioSupervisor = Valores.idUsuarioSupervisor;
    v.usuNomeSupervisor = Valores.usuNomeSupervisor;
    v.Atualizar = true;
}

void TVinculosUsuario::AlternarPrincipal(int Visivel)
{
    const int i = Indice(Visivel);
    if (i < 0)
        return;
    FVinculos[i].uscPrincipal = !FVinculos[i].uscPrincipal;
    FVinculos[i].Atualizar = true;
}

void TVinculosUsuario::Desvincular(int Visivel)
{
    const int i = Indice(Visivel);
    if (i < 0)
        return;
    // A link added in this edit never reached the database, so it is simply dropped. A stored link
    // is kept marked so Salvar deletes it.
    if (FVinculos.at(i).Novo)
        FVinculos.removeAt(i);
    else
        FVinculos[i].Excluir = true;
}

// ---------------------------------------------------------------------------

const QString TCadastroUsuario::TituloGravar = QStringLiteral("Gravar");
const QString TCadastroUsuario::MsgSemCampanha =
    QStringLiteral("É necessário definir as campanhas que este usuário terá acesso.");
const QString TCadastroUsuario::MsgLoginExistente =
    QStringLiteral("Já existe um usuário cadastrado para o login informado. Verifique.");

TCadastroUsuario::TCadastroUsuario(TDaoUsuario &Usuario, TDaoRUsuarioCampanha &Vinculos)
    : FUsuario(Usuario), FVinculos(Vinculos)
{
    // With different connections, the links would be written outside the user's transaction.
    if (FUsuario.getDataModuleConexao() != FVinculos.getDataModuleConexao())
        throw EErroBanco(QStringLiteral("TCadastroUsuario: o usuário e os vínculos devem usar a mesma conexão."));
}

TCadastroUsuario::TFalha TCadastroUsuario::Validar(const TDadosUsuario &Dados)
{
    // The order of this table is the order of the checks.
    const struct
    {
        bool Preenchido;
        const char *Campo;
        TFalha Falha;
    } obrigatorios[] = {{Dados.Ativo != TRegAtivo::atNenhum, "Ativo", TFalha::Ativo},
                        {!Dados.Nome.trimmed().isEmpty(), "Nome", TFalha::Nome},
                        {!Dados.Login.trimmed().isEmpty(), "Login", TFalha::Login},
                        {!Dados.SenhaHabilitada || !Dados.Senha.isEmpty(), "Senha", TFalha::Senha}};
    for (const auto &campo : obrigatorios)
        if (!campo.Preenchido) {
            TFuncoes::ExibirMsgCampoObrigatorio(QString::fromUtf8(campo.Campo));
            return campo.Falha;
        }
    // At least one campaign link that is not removed is required.
    if (FLista.QtdeVisiveis() == 0) {
        objPrompter().Informacao(MsgSemCampanha, TituloGravar);
        return TFalha::Campanhas;
    }
    // Uses a separate DAO so the lookup does not disturb FUsuario's row. A match on the edited
    // user's own key is allowed.
    TDaoUsuario outro(FUsuario.getDataModuleConexao());
    if (outro.Selecionar(0, Dados.Login.trimmed()) > 0 && outro.id_Usuario != Dados.idUsuario) {
        objPrompter().Informacao(MsgLoginExistente, TituloGravar);
        return TFalha::LoginExistente;
    }
    return TFalha::Nenhuma;
}

qint64 TCadastroUsuario::Salvar(const TDadosUsuario &Dados)
{
    FUsuario.id_Usuario = Dados.idUsuario;
    FUsuario.id_Ativo = Dados.Ativo;
    FUsuario.usu_AtualizaVersao = Dados.AtualizaVersao;
    FUsuario.usu_Teste = Dados.Teste;
    FUsuario.usu_Virtual = Dados.Virtual;
    FUsuario.usu_Nome = Dados.Nome.trimmed();
    FUsuario.usu_Login = Dados.Login.trimmed();
    FUsuario.usu_Email = Dados.Email.trimmed();
    FUsuario.id_Horario_SegSex = Dados.idHorarioSegSex;
    FUsuario.id_Horario_Sabado = Dados.idHorarioSabado;
    FUsuario.id_Horario_Domingo = Dados.idHorarioDomingo;
    // A new user starts without a valid password (the one typed is set
    // below); an existing user's stored password is never written by the
    // row's save, only by setNovaSenha.
    if (Dados.idUsuario <= 0)
        FUsuario.usu_Senha.clear();
    else if (FUsuario.usu_Senha.isEmpty())
        FUsuario.usu_Senha = QStringLiteral("X");

    // The transaction is opened on the connection both DAOs share.
    TRefTransacao transacao(FUsuario.getDataModuleConexao());
    try {
        try {
            FUsuario.Salvar();
        } catch (const EErroBanco &e) {
            // This error code also catches a login taken between Validar and Salvar.
            if (e.codigo() == ErroChaveDuplicada)
                throw EErroBanco(MsgLoginExistente, e.codigo());
            throw;
        }
        // The password is set after the row's save, so a new user already has its key.
        if (Dados.SenhaHabilitada)
            FUsuario.setNovaSenha(FUsuario.id_Usuario, Dados.Senha, true);
        // Links are handled by flag: removed links are deleted, new or changed ones are written,
        // and unchanged ones are skipped.
        for (const TVinculoCampanha &v : FLista.Todos()) {
            if (v.Excluir)
                FVinculos.Excluir(FUsuario.id_Usuario, v.idCampanha);
            else if (v.Novo || v.Atualizar)
                RegrasVinculoCampanha::Gravar(FVinculos, FUsuario.id_Usuario, v);
        }
        // A failed commit is raised as an error, so the caller never receives a key for an undone
        // save.
        if (!transacao.Commit())
            throw EErroBanco(QStringLiteral("TCadastroUsuario.Salvar: a gravação do usuário foi desfeita."));
    } catch (...) {
        transacao.RollBack();
        // A new user that was rolled back has no key yet.
        FUsuario.id_Usuario = Dados.idUsuario;
        throw;
    }
    return FUsuario.id_Usuario;
}

QString TCadastroUsuario::NovaSenhaTemporaria()
{
    return TDaoUsuario::GerarSenhaTemporaria();
}
