/*
 * Reads and writes the USUARIO table. Each selection builds a list of SQL conditions, and
 * SelecionarCondicoes completes that list with the active and non-system rules before the query
 * runs; CarregarPropriedades then copies the current row into the public fields, which Salvar and
 * Excluir use. The password methods go through getDigestSenha, whose lower-case hex SHA-512 is
 * what usu_Senha holds, so isSenhaValida(Senha) needs a user loaded first. ValidarSenhaNivel reads
 * the campaign link with TDaoRUsuarioCampanha, then reloads this DAO on the login's user to check
 * the password.
 */
#include "data/users/DaoUsuario.h"

#include "data/DaoApoio.h"
#include "data/ErroBanco.h"
#include "data/SqlTexto.h"
#include "data/users/DaoRUsuarioCampanha.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace {

const QString Tabela = QStringLiteral("<%DOM>.USUARIO");
const QString SomenteNaoSistema = QStringLiteral("U.usu_Sistema = 'N'");
const QString SomenteAtivos = QStringLiteral("U.id_Ativo = 1");

// Upper-cases the text and wraps it in % so it matches anywhere in the column:
// Contem("U.USU_NOME", "ana") compares against the quoted '%ANA%'.
QString Contem(const QString &coluna, const QString &texto)
{
    return coluna + QStringLiteral(" LIKE ") + QuotedStr(QLatin1Char('%') + texto.toUpper() + QLatin1Char('%'));
}

// True for a user with at least one campaign link whose profile has per_Operador equal to the
// flag: "S" finds operator links and "N" administration links, so a user holding both kinds
// matches either.
QString ComPerfil(const char *perOperador)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM <%DOM>.R_UsuarioCampanha RX INNER JOIN <%DOM>.Perfil PX "
                          "ON PX.id_Perfil = RX.id_Perfil WHERE RX.id_Usuario = U.id_Usuario AND PX.per_Operador = '")
        + QLatin1String(perOperador) + QStringLiteral("')");
}

} // namespace

const QString TDaoUsuario::MsgSenhaCurta = QStringLiteral("A senha do usuário deve ter no mínimo 4 caracteres.");
const QString TDaoUsuario::MsgExcluir = QStringLiteral(
    "Não foi possível excluir este usuário. O registro esta sendo utilizado pelo sistema.\r\r"
    "Dica: você pode INATIVAR o registro.");

TDaoUsuario::TDaoUsuario(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The trailing WHERE 1 = 1 is the base the selection conditions are added to;
    // ATUALIZAVERSAO_DESC turns the S/N flag into SIM or NÃO for display.
    QuerySelect = QStringLiteral(
        "SELECT U.*, A.at_Desc, CASE WHEN U.usu_AtualizaVersao = 'S' THEN 'SIM' ELSE 'NÃO' END ATUALIZAVERSAO_DESC "
        "FROM <%DOM>.Usuario U INNER JOIN <%COMUM>.Ativo A ON A.id_Ativo = U.id_Ativo WHERE 1 = 1");
}

int TDaoUsuario::SelecionarCondicoes(QStringList Condicoes)
{
    // Only an unfiltered search is limited to active users, so a search by id or login also finds
    // inactive ones. The non-system rule is added every time; Selecionar(0, "") runs with
    // U.id_Ativo = 1 and U.usu_Sistema = 'N'.
    if (Condicoes.isEmpty())
        Condicoes << SomenteAtivos;
    Condicoes << SomenteNaoSistema;
    return ExecutarQuery(MontarSelecao(Condicoes));
}

int TDaoUsuario::Selecionar(qint64 idUsuario, const QString &Login)
{
    QStringList condicoes;
    // A zero or negative id and an empty login are each ignored, and the login is compared
    // upper-cased because Salvar stores it that way.
    if (idUsuario > 0)
        condicoes << QStringLiteral("U.ID_USUARIO = ") + QString::number(idUsuario);
    if (!Login.isEmpty())
        condicoes << QStringLiteral("U.USU_LOGIN = ") + QuotedStr(Login.toUpper());
    return SelecionarCondicoes(condicoes);
}

int TDaoUsuario::Selecionar(const TFiltroListaUsuario &Filtro)
{
    QStringList condicoes;
    if (Filtro.idUsuario > 0)
        condicoes << QStringLiteral("U.ID_USUARIO = ") + QString::number(Filtro.idUsuario);
    if (!Filtro.ContemNome.isEmpty())
        condicoes << Contem(QStringLiteral("U.USU_NOME"), Filtro.ContemNome);
    if (!Filtro.ContemLogin.isEmpty())
        condicoes << Contem(QStringLiteral("U.USU_LOGIN"), Filtro.ContemLogin);
    if (Filtro.AtualizaVersao != boNenhum)
        condicoes << QStringLiteral("U.USU_ATUALIZAVERSAO") + getDBFmtQBoolean(Filtro.AtualizaVersao);
    if (Filtro.Ativo != TRegAtivo::atNenhum)
        condicoes << QStringLiteral("U.ID_ATIVO = ") + RegAtivoToID(Filtro.Ativo);
    if (Filtro.ContemIdCampanha > 0)
        condicoes << QStringLiteral("EXISTS (SELECT 1 FROM <%DOM>.r_usuariocampanha RC WHERE RC.id_Usuario = "
                                    "U.id_Usuario AND RC.id_Campanha = ")
                + QString::number(Filtro.ContemIdCampanha) + QLatin1Char(')');
    // When all three kinds are wanted, no condition is added. Otherwise the chosen kinds are
    // OR-ed: operator and no-campaign only gives (EXISTS … 'S' OR NOT EXISTS …).
    if (!Filtro.BuscarPerfilOperador || !Filtro.BuscarPerfilAdm || !Filtro.BuscarSemCampanha) {
        QStringList tipos;
        if (Filtro.BuscarPerfilOperador)
            tipos << ComPerfil("S");
        if (Filtro.BuscarPerfilAdm)
            tipos << ComPerfil("N");
        if (Filtro.BuscarSemCampanha)
            tipos << QStringLiteral("NOT EXISTS (SELECT 1 FROM <%DOM>.R_UsuarioCampanha RX WHERE RX.id_Usuario = "
                                    "U.id_Usuario)");
        // With no kind chosen, 1 = -1 is added, which no row satisfies, so the list comes back
        // empty.
        condicoes << (tipos.isEmpty() ? QStringLiteral("1 = -1")
                                      : QLatin1Char('(') + tipos.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    }
    return SelecionarCondicoes(condicoes);
}

void TDaoUsuario::CarregarPropriedades()
{
    id_Usuario = FieldByName(QStringLiteral("id_Usuario")).asInteger();
    usu_DataCadastro = FieldByName(QStringLiteral("usu_DataCadastro")).asDateTime();
    usu_Nome = FieldByName(QStringLiteral("usu_Nome")).asString();
    usu_CPF = FieldByName(QStringLiteral("usu_CPF")).asString();
    usu_Email = FieldByName(QStringLiteral("usu_Email")).asString();
    usu_Login = FieldByName(QStringLiteral("usu_Login")).asString();
    usu_Senha = FieldByName(QStringLiteral("usu_Senha")).asString();
    usu_DataSenha = FieldByName(QStringLiteral("usu_DataSenha")).asDateTime();
    usu_RedefinirSenha = StrToBoolean(FieldByName(QStringLiteral("usu_RedefinirSenha")).asString());
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    at_Desc = FieldByName(QStringLiteral("at_Desc")).asString();
    usu_AtualizaVersao = StrToBoolean(FieldByName(QStringLiteral("usu_AtualizaVersao")).asString());
    id_Horario_SegSex = FieldByName(QStringLiteral("id_Horario_SegSex")).asInteger();
    id_Horario_Sabado = FieldByName(QStringLiteral("id_Horario_Sabado")).asInteger();
    id_Horario_Domingo = FieldByName(QStringLiteral("id_Horario_Domingo")).asInteger();
    usu_Ramal = FieldByName(QStringLiteral("usu_Ramal")).asString();
    usu_SenhaRamal = FieldByName(QStringLiteral("usu_SenhaRamal")).asString();
    usu_Teste = StrToBoolean(FieldByName(QStringLiteral("usu_Teste")).asString());
    usu_Virtual = StrToBoolean(FieldByName(QStringLiteral("usu_Virtual")).asString());
}

bool TDaoUsuario::Salvar()
{
    // An id of zero or less means the user is not in the table yet, so the row is inserted instead
    // of updated.
    const bool novo = id_Usuario <= 0;
    auto dml = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, Tabela);
    if (novo) {
        dml->AddCampo(QStringLiteral("usu_DataCadastro"), QStringLiteral("sysdate()"), false, true);
        // A new user takes the next SQ_RAMAL value as both the extension and its password.
        const QString ramal = QString::number(getNextValueSequence(QStringLiteral("<%DOM>.SQ_RAMAL")));
        dml->AddCampo(QStringLiteral("usu_Ramal"), ramal);
        dml->AddCampo(QStringLiteral("usu_SenhaRamal"), ramal);
    } else {
        dml->AddCampo(QStringLiteral("id_Usuario"), id_Usuario, true);
    }
    dml->AddCampo(QStringLiteral("usu_Nome"), usu_Nome);
    dml->AddCampo(QStringLiteral("usu_CPF"), usu_CPF);
    dml->AddCampo(QStringLiteral("usu_Email"), usu_Email);
    dml->AddCampo(QStringLiteral("usu_Login"), usu_Login.toUpper());
    // The password columns are written only when usu_Senha is empty; otherwise the stored digest
    // is kept, and setNovaSenha is the way to change it. "X" is one character long and a digest
    // has 128, so isSenhaValida rejects every password until a new one is set.
    if (usu_Senha.isEmpty()) {
        // No digest at all: no password works until one is set.
        dml->AddCampo(QStringLiteral("usu_Senha"), QStringLiteral("X"));
        dml->AddCampo(QStringLiteral("usu_DataSenha"), QStringLiteral("sysdate()"), false, true);
        dml->AddCampo(QStringLiteral("usu_RedefinirSenha"), true);
    }
    dml->AddCampo(QStringLiteral("id_Ativo"), RegAtivoToID(id_Ativo).toLongLong());
    dml->AddCampo(QStringLiteral("usu_AtualizaVersao"), usu_AtualizaVersao);
    DaoApoio::AddIdOpcional(*dml, QStringLiteral("id_Horario_SegSex"), id_Horario_SegSex);
    DaoApoio::AddIdOpcional(*dml, QStringLiteral("id_Horario_Sabado"), id_Horario_Sabado);
    DaoApoio::AddIdOpcional(*dml, QStringLiteral("id_Horario_Domingo"), id_Horario_Domingo);
    dml->AddCampo(QStringLiteral("usu_Teste"), usu_Teste);
    dml->AddCampo(QStringLiteral("usu_Virtual"), usu_Virtual);
    // Only the insert passes id_Usuario to ExecutarComandoDML; the update found its row through
    // the id_Usuario key added above.
    if (novo)
        ExecutarComandoDML(*dml, id_Usuario);
    else
        ExecutarComandoDML(*dml);
    return true;
}

bool TDaoUsuario::Excluir()
{
    // An unsaved user (id zero or less) returns false without reaching the database.
    if (id_Usuario <= 0)
        return false;
    // Automatic processes write these users as the authors of their rows.
    for (const auto fixo : {TRecUsuarioEspec::usuAdministrador, TRecUsuarioEspec::usuNaoInformado,
                            TRecUsuarioEspec::usuImportacao, TRecUsuarioEspec::usuDiscador,
                            TRecUsuarioEspec::usuWebService})
        if (ToID(fixo).toLongLong() == id_Usuario)
            throw EErroBanco(MsgExcluir);
    TRefTransacao transacao(getDataModuleConexao());
    try {
        // The link rows are deleted before the USUARIO row, and all three deletes share one
        // transaction.
        for (const char *tabela : {"<%DOM>.R_USUARIOGRUPO", "<%DOM>.R_USUARIOCAMPANHA", "<%DOM>.USUARIO"}) {
            auto dml = getNovoComandoDML(dmlDelete, QString::fromLatin1(tabela));
            dml->AddCampo(QStringLiteral("id_Usuario"), id_Usuario, true);
            ExecutarComandoDML(*dml);
        }
        // A failed commit, or any std::exception from the deletes, rolls the transaction back and
        // is reported as MsgExcluir.
        if (!transacao.Commit())
            throw EErroBanco(MsgExcluir);
    } catch (const std::exception &) {
        transacao.RollBack();
        throw EErroBanco(MsgExcluir);
    }
    return true;
}

bool TDaoUsuario::isSenhaValida(const QString &Senha) const
{
    // An unopened DAO, an empty result, or a user who is not active is rejected before any digest
    // is computed.
    if (!isAberto() || RecordCount() == 0 || id_Ativo != TRegAtivo::atAtivo)
        return false;
    const QByteArray digest = getDigestSenha(Senha).toLatin1();
    const QByteArray gravado = usu_Senha.toLatin1();
    // The lengths are compared first because CRYPTO_memcmp compares only digest.size() bytes; the
    // "X" placeholder (length 1 against 128) fails here. CRYPTO_memcmp takes the same time
    // wherever the bytes differ.
    return digest.size() == gravado.size() && CRYPTO_memcmp(digest.constData(), gravado.constData(), digest.size()) == 0;
}

bool TDaoUsuario::isSenhaValida(const QString &Login, const QString &Senha)
{
    // The login must select exactly one user, who is left loaded in this DAO for the check that
    // follows.
    if (Login.isEmpty() || Selecionar(0, Login) != 1)
        return false;
    return isSenhaValida(Senha);
}

TRetValidaSenhaNivel TDaoUsuario::ValidarSenhaNivel(qint64 idCampanha, const QString &Login, const QString &Senha)
{
    TRetValidaSenhaNivel ret;
    TDaoRUsuarioCampanha vinculo(getDataModuleConexao());
    // Both flags are false, so any profile of the login in the campaign counts. With no link, ret
    // keeps its defaults: SenhaValida false and both ids 0.
    if (Login.isEmpty() || vinculo.Selecionar(idCampanha, Login, false, false) == 0)
        return ret;
    ret.idCampanha = vinculo.id_Campanha;
    ret.idUsuario = vinculo.id_Usuario;
    ret.SenhaSupervisor = vinculo.per_SenhaSupervisor;
    ret.SenhaAuditor = vinculo.per_SenhaAuditor;
    // This call reselects this DAO on the login's user, replacing whatever record was loaded
    // before.
    ret.SenhaValida = isSenhaValida(Login, Senha);
    return ret;
}

void TDaoUsuario::setNovaSenha(qint64 idUsuario, const QString &NovaSenha, bool RedefinirSenha)
{
    // The length is counted in QString characters, so "abc" is refused and "abcd" is accepted.
    if (NovaSenha.size() < 4)
        throw EErroBanco(MsgSenhaCurta);
    auto dml = getNovoComandoDML(dmlUpdate, Tabela);
    dml->AddCampo(QStringLiteral("usu_Senha"), getDigestSenha(NovaSenha).toLatin1()); // bound, never in the text
    dml->AddCampo(QStringLiteral("usu_DataSenha"), QStringLiteral("sysdate()"), false, true);
    dml->AddCampo(QStringLiteral("usu_RedefinirSenha"), RedefinirSenha);
    dml->AddCampo(QStringLiteral("id_Usuario"), idUsuario, true);
    ExecutarComandoDML(*dml);
    // If this DAO is showing the same user, its cached digest and flag are updated so
    // isSenhaValida(Senha) sees the new password without a reselect.
    if (isAberto() && id_Usuario == idUsuario) {
        usu_Senha = getDigestSenha(NovaSenha);
        usu_RedefinirSenha = RedefinirSenha;
    }
}

void TDaoUsuario::GerarRamalUsuario(qint64 idUsuario)
{
    const QVariant ramal = getDataModuleConexao()->ConsultarValor(
        QStringLiteral("SELECT COALESCE(usu_Ramal, '') FROM <%DOM>.USUARIO WHERE id_Usuario = ")
            + QString::number(idUsuario),
        QStringLiteral("TDaoUsuario.GerarRamalUsuario"));
    // COALESCE makes a NULL extension read as '', so a null result means nothing came back; both
    // that case and an existing extension leave the row unchanged.
    if (ramal.isNull() || !ramal.toString().isEmpty())
        return;
    const QString novo = QString::number(getNextValueSequence(QStringLiteral("<%DOM>.SQ_RAMAL")));
    auto dml = getNovoComandoDML(dmlUpdate, Tabela);
    dml->AddCampo(QStringLiteral("USU_RAMAL"), novo);
    dml->AddCampo(QStringLiteral("USU_SENHARAMAL"), novo);
    dml->AddCampo(QStringLiteral("id_Usuario"), idUsuario, true);
    ExecutarComandoDML(*dml);
    // Locate first checks that the user is among the loaded rows before Refresh rereads them to
    // show the new extension.
    if (isAberto() && Locate(QStringLiteral("id_Usuario"), idUsuario))
        Refresh();
}

int TDaoUsuario::getQtdeAGI(qint64 idUsuario)
{
    // One multi-argument arg call fills %1 to %4 in a single pass, so a value that contains a %n
    // marker is not substituted again.
    const QString sql =
        QStringLiteral(" Select Count(1) QTDE From <%CAMP>.Planilha P "
                       " Inner Join <%CAMP>.HistoricoTab HT On HT.id_HistoricoTab = P.id_HistoricoTab "
                       " Inner Join <%CAMP>.Lote L On L.id_Lote = P.id_Lote "
                       " Where P.id_SituacaoPlanilha = %1 And HT.id_TipoAgenda = %2 And HT.id_Usuario = %3 "
                       "   And L.id_Ativo = %4 And SysDate() Between L.lot_Inicio And L.lot_Fim ")
            .arg(RegSituacaoPlanilhaToID(TRegSituacaoPlanilha::stpAtivo),
                 RegTipoAgendaToID(TRegTipoAgenda::taAgendaIndividual), QString::number(idUsuario),
                 RegAtivoToID(TRegAtivo::atAtivo));
    // The count comes back as a QVariant; toInt turns a null into 0.
    return getDataModuleConexao()->ConsultarValor(sql, QStringLiteral("TDaoUsuario.getQtdeAGI")).toInt();
}

QString TDaoUsuario::getDigestSenha(const QString &Senha)
{
    // The UTF-8 bytes are hashed, so a password with accented letters gives the same digest on
    // every machine.
    const QByteArray texto = Senha.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    // EVP_Digest returns 1 on success and puts the digest length, 64 bytes for SHA-512, in
    // tamanho.
    if (EVP_Digest(texto.constData(), static_cast<size_t>(texto.size()), digest, &tamanho, EVP_sha512(), nullptr) != 1)
        throw EErroBanco(QStringLiteral("TDaoUsuario.getDigestSenha: falha ao calcular o resumo da senha."));
    // toHex writes two lower-case digits per byte, so 64 bytes become 128 characters.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(digest), int(tamanho)).toHex());
}

QString TDaoUsuario::GerarSenhaTemporaria()
{
    // 32 letters and digits that cannot be mistaken for one another; 5 bits a
    // character, 50 bits in all.
    static const char Alfabeto[] = "abcdefghijkmnpqrstuvwxyz23456789";
    unsigned char bytes[10];
    // RAND_bytes returns 1 only when the generator could supply all 10 bytes.
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw EErroBanco(QStringLiteral("TDaoUsuario.GerarSenhaTemporaria: gerador aleatório indisponível."));
    QString senha;
    for (unsigned char b : bytes)
        senha += QLatin1Char(Alfabeto[b & 31]);
    // The random bytes are wiped once the password is built, so they do not stay in memory.
    OPENSSL_cleanse(bytes, sizeof bytes);
    return senha;
}
