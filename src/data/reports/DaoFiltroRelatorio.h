#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"
#include "data/reports/DaoRelatorio.h"

#include <QByteArray>

// Table <%DOM>.FiltroRelatorio: one filter of a report, an input field when
// the report runs. Its tag (and, for BETWEEN without a column, its second
// tag) is replaced in the report text by the value typed, or by a whole
// condition when a column is given.
class TDaoFiltroRelatorio : public TDAO
{
public:
    explicit TDaoFiltroRelatorio(TDataModuleConexao *conexao = nullptr);

    // By filter and/or report (empty: not a condition), of one activity
    // (atNenhum: any); by report and order.
    int Selecionar(const QString &idFiltroRelatorio, const QString &idRelatorio, TRegAtivo pAtivo);

    void CarregarPropriedades() override;
    // Updates by key, or inserts at the end of the report's filters.
    bool Salvar() override;
    bool Excluir() override;
    void setOrdem(qint64 idFiltroRelatorio, qint64 idRelatorio, TOrdemAbaixoAcima Ordem);

    QString getComboSQL() const;
    void setComboSQL(const QString &sql);

    qint64 id_FiltroRelatorio = 0;
    qint64 id_Relatorio = 0;
    QString fil_Desc;
    TRegFormatoFiltro id_FormatoFiltro = TRegFormatoFiltro::ffNenhum;
    QString fil_Campo;
    TEnumOperadorDao fil_Operador = opNulo;
    QString fil_Tag;
    QString fil_Tag2;
    QByteArray fil_ComboSQL; // Windows-1252 text
    bool fil_Obrigatorio = false;
    int fil_Ordem = 0;
    TRegAtivo id_Ativo = TRegAtivo::atAtivo;
    QString fmt_Desc;
    QString at_Desc;
};
