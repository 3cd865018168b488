#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include "foundation/Tipos.h"

#include <QByteArray>

// Table <%DOM>.Relatorio: a stored report, a SELECT text run as it stands
// once its filters' tags are replaced. An operational search (rel_Operacao)
// runs from the operator console, an administrative report from the
// administration console; a report of some campaigns only (rel_Campanha)
// names them in R_RelatorioCampanha.
class TDaoRelatorio : public TDAO
{
public:
    explicit TDaoRelatorio(TDataModuleConexao *conexao = nullptr);

    // One report by key (an empty or non-numeric key finds nothing).
    int Selecionar(const QString &idRelatorio);
    // The reports of a family: standard or specific (boNenhum: both), those
    // a campaign sees (the campaign's own and every standard one), of one
    // activity (atNenhum: any); in their order.
    int Selecionar(bool relOperacao, TQueryBoolean relCampanha, const QString &idCampanha, TRegAtivo idAtivo);

    void CarregarPropriedades() override;
    // Updates by key, or inserts at the end of its family's order (the new
    // key is kept).
    bool Salvar() override;
    // Removes the report with its campaigns, filters and grid layout, all or
    // nothing; false without a key.
    bool Excluir() override;

    void setVincularCampanha(qint64 idRelatorio, qint64 idCampanha);
    // Swaps the report with its neighbour of the same family.
    void setOrdem(qint64 idRelatorio, bool Operacao, bool Campanha, TOrdemAbaixoAcima Ordem);

    QString getSQL() const;
    void setSQL(const QString &sql);

    qint64 id_Relatorio = 0;
    QString rel_Desc;
    QString rel_Informacao;
    bool rel_Operacao = false;
    bool rel_Campanha = false;
    int rel_Ordem = 0;
    TRegAtivo id_Ativo = TRegAtivo::atAtivo;
    QByteArray rel_SQL; // Windows-1252 text
    QString at_Desc;

    static const QString MsgExclusao;
};
