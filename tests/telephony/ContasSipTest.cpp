// Where the simulator's registrar finds the extension passwords: a file of
// "extension password" lines, or the users of the database.
#include "ContasSip.h"
#include "data/DataModuleConexao.h"

#include "support/BancoTeste.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Reads the "extension password" file format.
TEST(ContasSip, ArquivoDeRamalESenha)
{
    QTemporaryDir pasta;
    // Rewrites the same file with Truncate each time, so each case sees only its own text.
    const auto escrever = [&](const QByteArray &texto) {
        QFile f(pasta.filePath(QStringLiteral("contas.txt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
        return f.fileName();
    };
    QString erro;
    const TSenhaRamal senhas =
        ContasSip::DeArquivo(escrever("# ramal senha\n1003 s3nha\n\n  1004\tout#ra  \r\n"), erro);
    // The result tests as true only when loading succeeded; otherwise erro says why.
    ASSERT_TRUE(senhas) << erro.toStdString();
    EXPECT_EQ(senhas(QStringLiteral("1003")), QStringLiteral("s3nha"));
    EXPECT_EQ(senhas(QStringLiteral("1004")), QStringLiteral("out#ra"));
    EXPECT_EQ(senhas(QStringLiteral("1005")), std::nullopt);

    // One line with an extension but no password rejects the whole file. The message names the
    // problem without quoting passwords from other lines.
    EXPECT_FALSE(ContasSip::DeArquivo(escrever("1003 s3nha\n1004\n"), erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("linha inválida"))) << erro.toStdString();
    EXPECT_FALSE(erro.contains(QStringLiteral("s3nha")));
    // A missing file fails too.
    EXPECT_FALSE(ContasSip::DeArquivo(pasta.filePath(QStringLiteral("nao-existe.txt")), erro));
}

// Three users of this process: active with an extension password, inactive,
// and active without one. Their logins and extensions carry the process id,
// so parallel runs never meet (and never touch other tests' users).
struct TRamaisTeste
{
    // "9" followed by the process id modulo 100000. For example, pid 1234567 gives 34567, so the
    // prefix is "934567" and ramal(1) is "9345671".
    QString prefixo = QStringLiteral("9%1").arg(QCoreApplication::applicationPid() % 100000);
    QString ramal(int n) const { return prefixo + QString::number(n); }
    QString limpar() const
    {
        // Removes every login that starts with CONTASIP and this prefix, whatever follows.
        return QStringLiteral("DELETE FROM dominiox.USUARIO WHERE usu_Login LIKE 'CONTASIP%1_%';").arg(prefixo);
    }
    QString criar() const
    {
        // Each password is "r" followed by the extension; the second user has id_Ativo 2 and the
        // third has a NULL password.
        return QStringLiteral("INSERT INTO dominiox.USUARIO (usu_Nome, usu_Login, usu_Ramal, usu_SenhaRamal, id_Ativo) "
                              "VALUES ('RAMAL ATIVO', 'CONTASIP%1_1', '%2', 'r%2', 1), "
                              "('RAMAL INATIVO', 'CONTASIP%1_2', '%3', 'r%3', 2), "
                              "('RAMAL SEM SENHA', 'CONTASIP%1_3', '%4', NULL, 1);")
            .arg(prefixo, ramal(1), ramal(2), ramal(3));
    }
};

TEST(ContasSip, RamaisDosUsuariosAtivosDoBanco)
{
    SKIP_SEM_BANCO();
    const TRamaisTeste ramais;
    QString erro;
    // Deletes before inserting, so rows left by an interrupted run of the same process id do not
    // collide.
    ASSERT_TRUE(BancoTeste::executarComoAdmin(ramais.limpar() + ramais.criar(), &erro)) << erro.toStdString();
    QTemporaryDir pasta;
    QFile conf(pasta.filePath(QStringLiteral("ConfBanco.ini")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(BancoTeste::textoConfBanco().toUtf8());
    conf.close();
    TDataModuleConexao conexao(sbMySql, false, false);
    conexao.setArquivoConfBanco(conf.fileName());
    ASSERT_TRUE(conexao.Conectar());
    QStringList log;
    // Every log line is collected; a clean load must produce none.
    const TSenhaRamal senhas = ContasSip::DoBanco(conexao, [&log](const QString &t) { log << t; });

    const struct
    {
        QString ramal;
        std::optional<QString> senha;
    } casos[] = {
        {ramais.ramal(1), QStringLiteral("r") + ramais.ramal(1)},
        {ramais.ramal(2), std::nullopt},
        {ramais.ramal(3), std::nullopt},
        {QStringLiteral("99999999"), std::nullopt},
        {ramais.ramal(1) + QStringLiteral("' OR '1'='1"), std::nullopt},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(senhas(caso.ramal), caso.senha) << caso.ramal.toStdString();
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
    // Final cleanup; its result is not checked.
    BancoTeste::executarComoAdmin(ramais.limpar());
}

} // namespace
