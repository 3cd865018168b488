#pragma once

#include "support/BancoTeste.h"
#include "support/LogTeste.h"

#include "app/Login.h"
#include "data/DataModuleConexao.h"
#include "data/PoolDatabase.h"
#include "foundation/Log.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace TesteSql {
// A flag column's value.
inline QString sn(bool valor) { return valor ? QStringLiteral("S") : QStringLiteral("N"); }
// The ids of a test's rows as an IN list, never empty: "(0,id,...)".
inline QString lista(const QList<qint64> &ids)
{
    QStringList itens{QStringLiteral("0")};
    for (qint64 id : ids)
        itens << QString::number(id);
    return QLatin1Char('(') + itens.join(QLatin1Char(',')) + QLatin1Char(')');
}
} // namespace TesteSql

// A private world for one test process on the test server: the process-wide
// pool (objPoolDatabase) on a settings file of its own, a log of its own, and
// profiles, campaigns (each with a database account of its own), users and
// links whose names carry a suffix unique to the process. Everything it made
// is removed at the end.
class TCenarioLogin
{
public:
    TCenarioLogin()
    {
        Sufixo = QStringLiteral("%1").arg(QCoreApplication::applicationPid());
        objLog.setDirBase(pasta.filePath(QStringLiteral("Log")));
        objLog.setIdentificacaoArquivo(QStringLiteral("login"));
        objLog.setAtivo(true);
        QFile conf(pasta.filePath(QStringLiteral("ConfBanco.ini")));
        conf.open(QIODevice::WriteOnly);
        conf.write(BancoTeste::textoConfBanco().toUtf8());
        conf.close();
        Admin = std::make_unique<TDataModuleConexao>(sbMySql, false, false);
        Admin->setArquivoConfBanco(conf.fileName());
        Admin->Conectar();
        objPoolDatabase = new TPoolDatabase(sbMySql, false, false, conf.fileName());
        ContaBanco = QStringLiteral("camp_t") + Sufixo;
        for (const char *host : {"localhost", "127.0.0.1"})
            sql(QStringLiteral("CREATE USER IF NOT EXISTS '%1'@'%2' IDENTIFIED BY '%3'")
                    .arg(ContaBanco, QLatin1String(host), SenhaContaBanco));
        for (const char *schema : {"universal", "dominiox", "campanha_demo"})
            sql(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, EXECUTE ON %1.* TO '%2'@'localhost', '%2'@'127.0.0.1'")
                    .arg(QLatin1String(schema), ContaBanco));
    }

    ~TCenarioLogin()
    {
        delete objPoolDatabase;
        objPoolDatabase = nullptr;
        const QString usuarios = TesteSql::lista(Usuarios), campanhas = TesteSql::lista(Campanhas);
        for (const QString &limpeza :
             {QStringLiteral("DELETE FROM dominiox.R_USUARIOGRUPO WHERE id_Usuario IN ") + usuarios,
              QStringLiteral("DELETE FROM dominiox.GRUPOUSUARIO WHERE id_Campanha IN ") + campanhas,
              QStringLiteral("DELETE FROM dominiox.R_USUARIOCAMPANHA WHERE id_Usuario IN ") + usuarios,
              QStringLiteral("DELETE FROM dominiox.CAMPANHABANCO WHERE id_Campanha IN ") + campanhas,
              QStringLiteral("DELETE FROM dominiox.VERSAOOPERACAO WHERE id_Campanha IN ") + campanhas,
              QStringLiteral("DELETE FROM dominiox.VERSAOADM WHERE id_VersaoSistema IN ") + TesteSql::lista(Versoes),
              QStringLiteral("DELETE FROM universal.VERSAOSISTEMA WHERE id_VersaoSistema IN ") + TesteSql::lista(Versoes),
              QStringLiteral("DELETE FROM dominiox.USUARIO WHERE id_Usuario IN ") + usuarios,
              QStringLiteral("DELETE FROM dominiox.CAMPANHA WHERE id_Campanha IN ") + campanhas,
              QStringLiteral("DELETE FROM dominiox.PERFIL WHERE id_Perfil IN ") + TesteSql::lista(Perfis),
              QStringLiteral("DROP USER IF EXISTS '%1'@'localhost', '%1'@'127.0.0.1'").arg(ContaBanco)}) {
            try {
                sql(limpeza);
            } catch (const std::exception &) {
            }
        }
        objLog.setAtivo(false);
    }

    // A name of this process: the base with the suffix.
    QString nome(const QString &base) const { return base + Sufixo; }

    qint64 NovoPerfil(const QString &desc, bool operador, bool supervisor = false, bool auditor = false)
    {
        sql(QStringLiteral("INSERT INTO dominiox.PERFIL (per_Desc, per_Operador, per_SenhaSupervisor, "
                           "per_SenhaAuditor) VALUES ('%1', '%2', '%3', '%4')")
                .arg(nome(desc), TesteSql::sn(operador), TesteSql::sn(supervisor), TesteSql::sn(auditor)));
        return Perfis.emplace_back(Admin->getLastId());
    }

    // With the process's database account unless told otherwise.
    qint64 NovaCampanha(const QString &desc, bool comBanco = true)
    {
        sql(QStringLiteral("INSERT INTO dominiox.CAMPANHA (camp_Desc) VALUES ('%1')").arg(nome(desc)));
        const qint64 id = Campanhas.emplace_back(Admin->getLastId());
        if (comBanco)
            sql(QStringLiteral("INSERT INTO dominiox.CAMPANHABANCO (id_Campanha, ban_HostName, ban_DataBase, "
                               "ban_Usuario, ban_Senha, ban_SchemaComum, ban_SchemaDominio, ban_SchemaCamp) VALUES "
                               "(%1, '127.0.0.1', 'dominiox', '%2', '%3', 'universal', 'dominiox', 'campanha_demo')")
                    .arg(id)
                    .arg(ContaBanco, SenhaContaBanco));
        return id;
    }

    struct TOpcoesUsuario
    {
        bool Ativo = true;
        bool RedefinirSenha = false;
        bool AtualizaVersao = false;
    };

    // The login is the base with the suffix, in upper case; the password is
    // stored as the server's own SHA2 digest.
    qint64 NovoUsuario(const QString &loginBase, const QString &senha, TOpcoesUsuario opcoes)
    {
        sql(QStringLiteral("INSERT INTO dominiox.USUARIO (usu_Nome, usu_Login, usu_Senha, usu_RedefinirSenha, "
                           "id_Ativo, usu_AtualizaVersao) VALUES ('%1', '%2', SHA2('%3', 512), '%4', %5, '%6')")
                .arg(QStringLiteral("NOME ") + nome(loginBase), nome(loginBase).toUpper(), senha,
                     TesteSql::sn(opcoes.RedefinirSenha))
                .arg(opcoes.Ativo ? 1 : 2)
                .arg(TesteSql::sn(opcoes.AtualizaVersao)));
        return Usuarios.emplace_back(Admin->getLastId());
    }
    qint64 NovoUsuario(const QString &loginBase, const QString &senha) { return NovoUsuario(loginBase, senha, {}); }

    void Vincular(qint64 idUsuario, qint64 idCampanha, qint64 idPerfil)
    {
        sql(QStringLiteral("INSERT INTO dominiox.R_USUARIOCAMPANHA (id_Usuario, id_Campanha, id_Perfil) "
                           "VALUES (%1, %2, %3)")
                .arg(idUsuario)
                .arg(idCampanha)
                .arg(idPerfil));
    }

    qint64 NovoGrupo(qint64 idCampanha, const QString &desc, int ordem)
    {
        sql(QStringLiteral("INSERT INTO dominiox.GRUPOUSUARIO (id_Campanha, grp_Desc, grp_Ordem) VALUES (%1, '%2', %3)")
                .arg(idCampanha)
                .arg(desc)
                .arg(ordem));
        return Admin->getLastId();
    }

    // A version switched on for one campaign's operators (or, with idCampanha
    // 0, for the administration console).
    qint64 NovaVersaoAtiva(const QString &numero, qint64 idCampanha)
    {
        sql(QStringLiteral("INSERT INTO universal.VERSAOSISTEMA (ver_Numero) VALUES ('%1')").arg(numero));
        const qint64 id = Versoes.emplace_back(Admin->getLastId());
        if (idCampanha > 0)
            sql(QStringLiteral("INSERT INTO dominiox.VERSAOOPERACAO (id_VersaoSistema, id_Campanha, id_Ativo) "
                               "VALUES (%1, %2, 1)")
                    .arg(id)
                    .arg(idCampanha));
        else
            sql(QStringLiteral("INSERT INTO dominiox.VERSAOADM (id_VersaoSistema, id_Ativo) VALUES (%1, 1)").arg(id));
        return id;
    }

    // A profile created by the program under test, removed with the scenario's own.
    void AdotarPerfil(qint64 idPerfil) { Perfis << idPerfil; }
    // A user created by the program under test, removed with its links.
    void AdotarUsuario(qint64 idUsuario) { Usuarios << idUsuario; }

    QVariant valor(const QString &consulta) { return Admin->ConsultarValor(consulta, QStringLiteral("teste")); }
    void sql(const QString &comando) { Admin->ExecutarSQL(comando, QStringLiteral("teste")); }

    QString lerLog() const { return lerLogTeste(pasta.filePath(QStringLiteral("Log"))); }
    // The settings file the pool connects from.
    QString arquivoConf() const { return pasta.filePath(QStringLiteral("ConfBanco.ini")); }

    QString ContaBanco;
    const QString SenhaContaBanco = QStringLiteral("Conta#Teste1");
    std::unique_ptr<TDataModuleConexao> Admin; // the installation account, never switched

private:
    QTemporaryDir pasta;
    QString Sufixo;
    QList<qint64> Perfis, Campanhas, Usuarios, Versoes;
};

// A user of an administration profile, linked to the campaigns, logged in to
// the first one: objLogin holds it and every pooled connection works with the
// campaign's account and schemas. Nullptr (with a test failure) when the
// login did not go through.
inline std::unique_ptr<TLoginControle> EntrarComoAdministrador(TCenarioLogin &cenario, const QList<qint64> &campanhas)
{
    const qint64 perfil = cenario.NovoPerfil(QStringLiteral("ADM"), false);
    const qint64 usuario = cenario.NovoUsuario(QStringLiteral("adm"), QStringLiteral("segredo1"));
    for (qint64 campanha : campanhas)
        cenario.Vincular(usuario, campanha, perfil);
    TAmbienteLogin ambiente;
    ambiente.UsuarioRede = [nome = cenario.nome(QStringLiteral("adm"))] { return nome; };
    ambiente.Versao = QStringLiteral("1.0.0.1");
    auto login = std::make_unique<TLoginControle>(ambiente);
    const bool achou = login->BuscarUsuario(cenario.nome(QStringLiteral("adm")));
    if (achou)
        login->doCarregarCampanhasUsuario();
    if (!achou || login->doAcessarSistema(campanhas.value(0), QStringLiteral("segredo1")) != TResultadoAcesso::Acessou) {
        ADD_FAILURE() << "the administrator could not log in";
        return nullptr;
    }
    return login;
}
