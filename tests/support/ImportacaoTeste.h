#pragma once

#include "support/PlanilhaTeste.h"

#include "data/import/DaoArquivo.h"
#include "data/import/DaoLayout.h"

// Tests of layouts, lots and imported files: each creates its own skill, lot,
// layout and file, and leads of the file as the import leaves them.
class TTesteImportacao : public TTesteLeads
{
protected:
    qint64 idSkill() { return valor(*dm, QStringLiteral("SELECT id_Skill FROM <%CAMP>.Lote WHERE id_Lote = %1")
                                              .arg(idLote)).toLongLong(); }

    qint64 novoLayout(const QString &descricao = {})
    {
        TDaoLayout layout(dm.get());
        layout.lay_Desc = descricao.isEmpty() ? unico(QStringLiteral("LAYOUT")) : descricao;
        layout.Salvar();
        return layout.id_Layout;
    }

    // A file record of the lot, not released.
    qint64 novoArquivo(qint64 lote = 0, qint64 layout = 0)
    {
        return TDaoArquivo(dm.get()).CriarNovoArquivo(
            QStringLiteral("/tmp/leads.csv"), int(layout > 0 ? layout : novoLayout()), TRegTipoArquivoLayout::talCSV,
            lote > 0 ? lote : idLote, false, QLatin1Char(';'), true, false, true, false, true, 30, 0);
    }

    // A lead of the file as the import leaves it: in import, with customer,
    // address, one phone of its own and its initial history row (not
    // tabulated and new, or the tabulation and kind a treatment gave it).
    qint64 leadDoArquivo(qint64 idArquivo, int tabulacao = 1, int tipoAgenda = 1, qint64 lote = 0)
    {
        const qint64 id = valor(*dm, QStringLiteral("SELECT NEXTVAL(<%CAMP>.SQ_ID_PLANILHA)")).toLongLong();
        executar(*dm, QStringLiteral(
                          "INSERT INTO <%CAMP>.Planilha (id_Planilha, id_Campanha, id_Lote, id_Arquivo, id_OrigemPlanilha,"
                          " id_SituacaoPlanilha, id_Usuario_SituacaoPlanilha, plan_DataSituacaoPlanilha,"
                          " plan_DataImportacao) VALUES (%1, 1, %2, %3, 1, 1, 12, SYSDATE(), SYSDATE());"
                          "INSERT INTO <%CAMP>.CRMPlanilha (id_Planilha, crm_Nome) VALUES (%1, 'CLIENTE %1');"
                          "INSERT INTO <%CAMP>.CRMEndereco (id_Planilha, end_Cidade) VALUES (%1, 'CIDADE');"
                          "INSERT INTO <%CAMP>.R_TelefonePlanilha (id_Planilha, id_Telefone)"
                          " VALUES (%1, <%DOM>.novoTelefone(11, '9%4', NULL));"
                          "INSERT INTO <%CAMP>.HistoricoTab (id_Planilha, id_OrigemTabulacao, his_DataEvento,"
                          " his_DataLancamento, id_Usuario_Lancamento, id_Usuario, id_Tabulacao, id_TipoAgenda,"
                          " his_TabInicial) VALUES (%1, 1, SYSDATE(), SYSDATE(), 12, 12, %5, %6, 'S')")
                          .arg(id)
                          .arg(lote > 0 ? lote : idLote)
                          .arg(idArquivo)
                          .arg(id % 100000000, 8, 10, QLatin1Char('0'))
                          .arg(tabulacao)
                          .arg(tipoAgenda));
        return id;
    }

    qint64 contar(const QString &sqlDeContagem) { return valor(*dm, sqlDeContagem).toLongLong(); }
    qint64 leadsDoArquivo(qint64 idArquivo, const QString &condicao = QStringLiteral("1 = 1"))
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.Planilha P WHERE P.id_Arquivo = %1 AND %2")
                          .arg(idArquivo)
                          .arg(condicao));
    }
    int situacao(qint64 idPlanilha)
    {
        return int(contar(QStringLiteral("SELECT id_SituacaoPlanilha FROM <%CAMP>.Planilha WHERE id_Planilha = %1")
                              .arg(idPlanilha)));
    }
    // The tabulation of the lead's current history row.
    int tabulacaoAtual(qint64 idPlanilha)
    {
        return int(contar(QStringLiteral("SELECT HT.id_Tabulacao FROM <%CAMP>.Planilha P INNER JOIN <%CAMP>.HistoricoTab HT"
                                         " ON HT.id_HistoricoTab = P.id_HistoricoTab WHERE P.id_Planilha = %1")
                              .arg(idPlanilha)));
    }
    int statusArquivo(qint64 idArquivo)
    {
        return int(contar(QStringLiteral("SELECT id_StatusImportacao FROM <%CAMP>.Arquivo WHERE id_Arquivo = %1")
                              .arg(idArquivo)));
    }
    bool existe(const QString &tabela, const QString &chave, qint64 id)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM <%CAMP>.%1 WHERE %2 = %3").arg(tabela, chave).arg(id)) > 0;
    }
};
