#pragma once

#include "support/LoginTeste.h"

#include <QList>
#include <QPair>

// A skill and an import layout of the test's own in the demo campaign's
// schema, written through the scenario's installation account. `opcoes`
// are more layout columns, each with its value as SQL text; `colunas` are
// (import field, position) pairs. From then on the scenario's campaign
// account may stage rows in temporary tables, as the import does: call it
// before the login opens the campaign's connections.
struct TLayoutImportacaoTeste
{
    qint64 idSkill = 0;
    qint64 idLayout = 0;
};

inline TLayoutImportacaoTeste NovoLayoutImportacao(TCenarioLogin &cenario, const QString &descricao,
                                                   const QList<QPair<QString, QString>> &opcoes,
                                                   const QList<QPair<int, int>> &colunas)
{
    cenario.sql(QStringLiteral("GRANT CREATE TEMPORARY TABLES ON campanha_demo.* TO '%1'@'localhost', '%1'@'127.0.0.1'")
                    .arg(cenario.ContaBanco));
    TLayoutImportacaoTeste r;
    cenario.sql(QStringLiteral("INSERT INTO campanha_demo.Skill (skl_Desc) VALUES ('%1')")
                    .arg(cenario.nome(QStringLiteral("SKILL"))));
    r.idSkill = cenario.valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    QString nomes = QStringLiteral("lay_Desc, id_Skill_NovoLote");
    QString valores = QStringLiteral("'%1', %2").arg(cenario.nome(descricao)).arg(r.idSkill);
    for (const auto &[coluna, valor] : opcoes) {
        nomes += QStringLiteral(", ") + coluna;
        valores += QStringLiteral(", ") + valor;
    }
    cenario.sql(QStringLiteral("INSERT INTO campanha_demo.Layout (%1) VALUES (%2)").arg(nomes, valores));
    r.idLayout = cenario.valor(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    for (const auto &[campo, numero] : colunas)
        cenario.sql(QStringLiteral("INSERT INTO campanha_demo.LayoutColuna (id_Layout, id_ImportacaoCampo, col_Numero) "
                                   "VALUES (%1, %2, %3)")
                        .arg(r.idLayout)
                        .arg(campo)
                        .arg(numero));
    return r;
}
