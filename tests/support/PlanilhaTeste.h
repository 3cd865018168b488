#pragma once

#include "support/ConexaoTeste.h"

#include "data/DAO.h"
#include "data/leads/DaoPlanilha.h"
#include "data/tabulation/DaoHistoricoTab.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

// Tests of leads, locks and calls run side by side against one database:
// each one creates the users, lot and leads it needs, with names of its own.
class TBaseLeads
{
public:
    // A connection of the demo campaign, connected; nullptr when it failed.
    std::unique_ptr<TDataModuleConexao> novaConexao() const
    {
        auto dm = amb.novoModulo();
        if (!dm->Conectar())
            return nullptr;
        dm->addSchema(QStringLiteral("<%CAMP>"), QStringLiteral("campanha_demo"));
        return dm;
    }

    static QString unico(const QString &base)
    {
        static int contador = 0;
        return base + QLatin1Char('_') + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_')
            + QString::number(++contador);
    }

    // Runs one statement and answers the key it generated.
    static qint64 inserir(TDataModuleConexao &dm, const QString &sql)
    {
        dm.ExecutarSQL(sql, QStringLiteral("teste"));
        return dm.getLastId();
    }

    // Runs statements separated by ";" (none of them may hold a ";" of its own).
    static void executar(TDataModuleConexao &dm, const QString &sql)
    {
        for (const QString &comando : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!comando.trimmed().isEmpty())
                dm.ExecutarSQL(comando, QStringLiteral("teste"));
    }

    static QVariant valor(TDataModuleConexao &dm, const QString &sql)
    {
        return dm.ConsultarValor(sql, QStringLiteral("teste"));
    }

    // The ids of a catalogue in the order its screens list them. Tests add
    // rows to the same catalogues side by side, so a check compares the
    // positions of its own rows and never expects them to be neighbours.
    static QList<qint64> idsEmOrdem(TDataModuleConexao &dm, const QString &tabela, const QString &colunaId,
                                    const QString &ordem, const QString &condicao = QStringLiteral("1 = 1"))
    {
        TDaoGenerico dao(&dm);
        dao.ExecutarQuery(
            QStringLiteral("SELECT %2 ID FROM %1 WHERE %4 ORDER BY %3, %2").arg(tabela, colunaId, ordem, condicao));
        QList<qint64> ids;
        for (dao.First(); !dao.isEOF(); dao.Next())
            ids << dao.FieldByName(QStringLiteral("ID")).asInteger();
        return ids;
    }

    static int novoUsuario(TDataModuleConexao &dm, const QString &nome)
    {
        return int(inserir(dm, QStringLiteral("INSERT INTO <%DOM>.USUARIO (usu_Nome, usu_Login) VALUES ('%1', '%2')")
                                   .arg(nome, unico(QStringLiteral("login")))));
    }

    // A skill and a lot valid from yesterday for a month.
    static int novoLote(TDataModuleConexao &dm)
    {
        const qint64 skill = inserir(
            dm, QStringLiteral("INSERT INTO <%CAMP>.Skill (skl_Desc) VALUES ('%1')").arg(unico(QStringLiteral("SKILL"))));
        return int(inserir(dm, QStringLiteral("INSERT INTO <%CAMP>.Lote (id_Skill, lot_Data, lot_Desc, lot_Inicio, lot_Fim)"
                                              " VALUES (%1, SYSDATE(), '%2', SYSDATE() - INTERVAL 1 DAY,"
                                              " SYSDATE() + INTERVAL 30 DAY)")
                                   .arg(skill)
                                   .arg(unico(QStringLiteral("LOTE")))));
    }

    // A lead created by hand (not tabulated, new) with one phone.
    static qint64 novoLead(TDataModuleConexao &dm, int idLote, int idUsuario, const QString &nome, int ddd = 11,
                           const QString &telefone = QStringLiteral("987654321"))
    {
        return TDaoPlanilha(&dm).NovoLead(TRegOrigemPlanilha::opOperador, 1, idLote, idUsuario, nome,
                                          TRegTipoAgenda::taNovo, 1, ddd, telefone);
    }

    TAmbienteConexao amb;
};

// The usual fixture: one connection, a user (the operator) and a lot.
class TTesteLeads : public ::testing::Test, public TBaseLeads
{
protected:
    void SetUp() override
    {
        SKIP_SEM_BANCO();
        dm = novaConexao();
        ASSERT_TRUE(dm);
        nomeOperador = unico(QStringLiteral("Operador"));
        idOperador = novoUsuario(*dm, nomeOperador);
        idLote = novoLote(*dm);
    }

    qint64 lead(const QString &nome = {}, int ddd = 11, const QString &telefone = QStringLiteral("987654321"))
    {
        return novoLead(*dm, idLote, idOperador, nome.isEmpty() ? unico(QStringLiteral("Cliente")) : nome, ddd,
                        telefone);
    }

    // Appends a row to the lead's history, attributed to and written by the user.
    void novaTabulacao(qint64 idPlanilha, int idUsuario, int idTabulacao, TRegTipoAgenda tipo,
                       const QDateTime &agenda = {}, TRegStatusSucesso sucesso = TRegStatusSucesso::ssuNenhum)
    {
        TDaoHistoricoTab(dm.get()).IncluirNovaTabulacao(TRegOrigemTabulacao::otabUsuarioOperador, idPlanilha, idUsuario,
                                                        idUsuario, idTabulacao, tipo, agenda,
                                                        TRegTemperaturaLead::tplNenhum, sucesso);
    }

    // Every history row of the lead written (and its event) `minutos` ago.
    void lancadoHa(qint64 idPlanilha, int minutos)
    {
        executar(*dm, QStringLiteral("UPDATE <%CAMP>.HistoricoTab SET his_DataLancamento = NOW() - INTERVAL %1 MINUTE,"
                                     " his_DataEvento = NOW() - INTERVAL %1 MINUTE WHERE id_Planilha = %2")
                          .arg(minutos)
                          .arg(idPlanilha));
    }

    // `horas` from now in whole seconds, as the database stores it.
    static QDateTime emHoras(int horas)
    {
        const QDateTime d = QDateTime::currentDateTime().addSecs(qint64(horas) * 3600);
        return d.addMSecs(-d.time().msec());
    }

    std::unique_ptr<TDataModuleConexao> dm;
    QString nomeOperador;
    int idOperador = 0;
    int idLote = 0;
};
