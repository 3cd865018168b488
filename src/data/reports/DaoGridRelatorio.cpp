/*
 * Saves and restores a report grid's column layout. SalvarGrid replaces all of a report's rows
 * inside one transaction, storing each column's position as its index in the list. CarregarGrid
 * reads the rows back and gives one width per given column, matched by upper-cased field name.
 */
#include "data/reports/DaoGridRelatorio.h"

#include "data/DaoApoio.h"

#include <QHash>

TDaoGridRelatorio::TDaoGridRelatorio(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("Select * From <%DOM>.GridRelatorio G Where 1 = 1 ");
}

int TDaoGridRelatorio::Selecionar(qint64 idRelatorio)
{
    return ExecutarQuery(MontarSelecao({QStringLiteral("G.id_Relatorio = ") + QString::number(idRelatorio)},
                                       QStringLiteral("G.grd_Index")));
}

void TDaoGridRelatorio::SalvarGrid(qint64 idRelatorio, const QList<TRecColunaGrid> &Colunas)
{
    DaoApoio::EmTransacao(getDataModuleConexao(), QStringLiteral("TDaoGridRelatorio.SalvarGrid"), [&] {
        // Deleting first makes each save a full replacement, so columns no longer in the list keep
        // no row.
        auto apagar = getNovoComandoDML(dmlDelete, QStringLiteral("<%DOM>.GRIDRELATORIO"));
        apagar->AddCampo(QStringLiteral("id_Relatorio"), idRelatorio, true);
        ExecutarComandoDML(*apagar);
        for (int i = 0; i < Colunas.size(); ++i) {
            auto cmd = getNovoComandoDML(dmlInsert, QStringLiteral("<%DOM>.GRIDRELATORIO"));
            cmd->AddCampo(QStringLiteral("id_Relatorio"), idRelatorio);
            // Names are stored upper-cased, and CarregarGrid upper-cases both sides, so matching
            // ignores case.
            cmd->AddCampo(QStringLiteral("grd_FieldName"), Colunas[i].FieldName.toUpper());
            cmd->AddCampo(QStringLiteral("grd_Title"), Colunas[i].Titulo);
            cmd->AddCampo(QStringLiteral("grd_Width"), Colunas[i].Largura);
            cmd->AddCampo(QStringLiteral("grd_Index"), i);
            cmd->AddCampo(QStringLiteral("grd_Visivel"), Colunas[i].Visivel);
            ExecutarComandoDML(*cmd);
        }
    });
}

QList<int> TDaoGridRelatorio::CarregarGrid(qint64 idRelatorio, const QList<TRecColunaGrid> &Colunas)
{
    Selecionar(idRelatorio);
    QHash<QString, int> salvas;
    // If two saved rows share a name, QHash::insert keeps the later row's width.
    for (First(); !isEOF(); Next())
        salvas.insert(FieldByName(QStringLiteral("grd_FieldName")).asString().toUpper(),
                      int(FieldByName(QStringLiteral("grd_Width")).asInteger()));
    QList<int> larguras;
    for (const auto &coluna : Colunas) {
        // A column with no saved row keeps its own Largura. Any width above LarguraMaxima becomes
        // LarguraRecuo. The result has the same size and order as Colunas.
        const int largura = salvas.value(coluna.FieldName.toUpper(), coluna.Largura);
        larguras << (largura > LarguraMaxima ? LarguraRecuo : largura);
    }
    return larguras;
}
