#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The outcome of a supervisor or auditor authentication in one campaign.
struct TRetValidaSenhaNivel
{
    bool SenhaValida = false;
    qint64 idCampanha = 0;
    qint64 idUsuario = 0;
    bool SenhaSupervisor = false;
    bool SenhaAuditor = false;
};

enum class TTipoAutenticacao { autSupervisor, autAuditor };
using TSetTipoAutenticacao = QList<TTipoAutenticacao>;

// Filters of the user list (registry screens). Texts are matched as parts of
// the name and login; the three "Buscar" flags choose which kinds of user are
// listed: with an operator-profile link, with an administration-profile link,
// without any link.
struct TFiltroListaUsuario
{
    qint64 idUsuario = 0;
    QString ContemNome;
    QString ContemLogin;
    TQueryBoolean AtualizaVersao = boNenhum;
    TRegAtivo Ativo = TRegAtivo::atNenhum;
    qint64 ContemIdCampanha = 0;
    bool BuscarPerfilOperador = true;
    bool BuscarPerfilAdm = true;
    bool BuscarSemCampanha = true;
};

// Table <%DOM>.USUARIO: who may use the program.
//
// Passwords are kept as the SHA-512 digest in lower-case hexadecimal (what the
// database's SHA2(password, 512) gives). The digest is computed here and bound
// as a parameter, so a password never appears in a statement, a log line or a
// message; digests are compared in constant time. An inactive user's password
// is never accepted. System accounts (usu_Sistema 'S') are never found.
class TDaoUsuario : public TDAO
{
public:
    explicit TDaoUsuario(TDataModuleConexao *conexao = nullptr);

    // By id and/or login (upper-cased); inactive users are found too. With
    // no filter at all: every active user.
    int Selecionar(qint64 idUsuario, const QString &Login = {});
    int Selecionar(const TFiltroListaUsuario &Filtro);

    void CarregarPropriedades() override;
    // Insert (new extension from "<%DOM>.SQ_RAMAL", no valid password until
    // one is set) or update by id_Usuario.
    bool Salvar() override;
    // Deletes the user with its group and campaign links, in one transaction.
    // Refused with MsgExcluir for the fixed system users (TRecUsuarioEspec)
    // and for a user that the campaign's history, calls or locks still name.
    bool Excluir() override;

    // The loaded user is active and the password's digest equals usu_Senha.
    bool isSenhaValida(const QString &Senha) const;
    // Loads the user of that login, then the check above.
    bool isSenhaValida(const QString &Login, const QString &Senha);
    TRetValidaSenhaNivel ValidarSenhaNivel(qint64 idCampanha, const QString &Login, const QString &Senha);
    // Stores the new password's digest. Raises EErroBanco with
    // "A senha do usuário deve ter no mínimo 4 caracteres." for a shorter one.
    void setNovaSenha(qint64 idUsuario, const QString &NovaSenha, bool RedefinirSenha);
    // Gives the user an extension (and its password) when he has none.
    void GerarRamalUsuario(qint64 idUsuario);
    // The individual callbacks the user holds in the campaign: active leads
    // whose current history row is the user's with kind taAgendaIndividual,
    // in active lots whose period contains the database clock.
    int getQtdeAGI(qint64 idUsuario);

    // SHA-512 of the UTF-8 password as 128 lower-case hexadecimal digits.
    static QString getDigestSenha(const QString &Senha);
    // A password to hand to a user once, from a cryptographic source.
    static QString GerarSenhaTemporaria();

    static const QString MsgSenhaCurta;
    static const QString MsgExcluir;

    qint64 id_Usuario = 0;
    QDateTime usu_DataCadastro;
    QString usu_Nome;
    QString usu_CPF;
    QString usu_Email;
    QString usu_Login;
    QString usu_Senha;
    QDateTime usu_DataSenha;
    bool usu_RedefinirSenha = false;
    TRegAtivo id_Ativo = TRegAtivo::atNenhum;
    QString at_Desc;
    bool usu_AtualizaVersao = false;
    qint64 id_Horario_SegSex = 0;
    qint64 id_Horario_Sabado = 0;
    qint64 id_Horario_Domingo = 0;
    QString usu_Ramal;
    QString usu_SenhaRamal;
    bool usu_Teste = false;
    bool usu_Virtual = false;

private:
    int SelecionarCondicoes(QStringList Condicoes);
};
