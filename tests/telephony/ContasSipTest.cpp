// Where the simulator's registrar finds the extension passwords: a file of
// "extension password" lines, or the users of the database.
#include "ContasSip.h"
#include "data/DataModuleConexao.h"

#include "support/BancoTeste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(ContasSip, ArquivoDeRamalESenha)
{
    QTemporaryDir pasta;
    const auto escrever = [&](const QByteArray &texto) {
        QFile f(pasta.filePath(QStringLiteral("contas.txt")));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto);
        return f.fileName();
    };
    QString erro;
    const TSenhaRamal senhas =
        ContasSip::DeArquivo(escrever("# ramal senha\n1003 s3nha\n\n  1004\tout#ra  \r\n"), erro);
    ASSERT_TRUE(senhas) << erro.toStdString();
    EXPECT_EQ(senhas(QStringLiteral("1003")), QStringLiteral("s3nha"));
    EXPECT_EQ(senhas(QStringLiteral("1004")), QStringLiteral("out#ra"));
    EXPECT_EQ(senhas(QStringLiteral("1005")), std::nullopt);

    EXPECT_FALSE(ContasSip::DeArquivo(escrever("1003 s3nha\n1004\n"), erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("linha inválida"))) << erro.toStdString();
    EXPECT_FALSE(erro.contains(QStringLiteral("s3nha")));
    EXPECT_FALSE(ContasSip::DeArquivo(pasta.filePath(QStringLiteral("nao-existe.txt")), erro));
}

// Users 9311 (active, extension 93110), 9312 (inactive, 93120) and 9313 (active, no extension password, 93130).
const char *const SqlLimpar = "DELETE FROM dominiox.USUARIO WHERE id_Usuario IN (9311, 9312, 9313);";
const char *const SqlCriar = R"(
INSERT INTO dominiox.USUARIO (id_Usuario, usu_Nome, usu_Login, usu_Ramal, usu_SenhaRamal, id_Ativo) VALUES
  (9311, 'RAMAL ATIVO', 'CONTASIP1', '93110', 'r93110', 1),
  (9312, 'RAMAL INATIVO', 'CONTASIP2', '93120', 'r93120', 2),
  (9313, 'RAMAL SEM SENHA', 'CONTASIP3', '93130', NULL, 1);
)";

TEST(ContasSip, RamaisDosUsuariosAtivosDoBanco)
{
    SKIP_SEM_BANCO();
    QString erro;
    ASSERT_TRUE(BancoTeste::executarComoAdmin(QString::fromLatin1(SqlLimpar) + QString::fromLatin1(SqlCriar), &erro))
        << erro.toStdString();
    QTemporaryDir pasta;
    QFile conf(pasta.filePath(QStringLiteral("ConfBanco.ini")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(BancoTeste::textoConfBanco().toUtf8());
    conf.close();
    TDataModuleConexao conexao(sbMySql, false, false);
    conexao.setArquivoConfBanco(conf.fileName());
    ASSERT_TRUE(conexao.Conectar());
    QStringList log;
    const TSenhaRamal senhas = ContasSip::DoBanco(conexao, [&log](const QString &t) { log << t; });

    const struct
    {
        const char *ramal;
        std::optional<QString> senha;
    } casos[] = {
        {"93110", QStringLiteral("r93110")}, {"93120", std::nullopt}, {"93130", std::nullopt}, {"99999", std::nullopt},
        {"93110' OR '1'='1", std::nullopt},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(senhas(QString::fromUtf8(caso.ramal)), caso.senha) << caso.ramal;
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
    BancoTeste::executarComoAdmin(QString::fromLatin1(SqlLimpar));
}

} // namespace
