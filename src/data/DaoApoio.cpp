#include "data/DaoApoio.h"

#include "foundation/Funcoes.h"

namespace DaoApoio {

std::unique_ptr<TDaoGenerico> Consultar(TDataModuleConexao *conexao, const QString &sql)
{
    auto dao = std::make_unique<TDaoGenerico>(conexao);
    dao->ExecutarQuery(sql);
    return dao;
}

void AddIdOpcional(TComandoDML &dml, const QString &campo, qint64 id)
{
    if (id > 0)
        dml.AddCampo(campo, id);
    else
        dml.AddCampo(campo, QString());
}

void AddDataHoraOuAgora(TComandoDML &dml, const QString &campo, const QDateTime &valor)
{
    if (TFuncoes::isDataVazia(valor))
        dml.AddCampo(campo, "SYSDATE()", false, true);
    else
        dml.AddCampo(campo, valor);
}

QString InsertOuAtualizar(TComandoDML &insert, const QStringList &colunasAtualizar)
{
    QStringList atribuicoes;
    for (const QString &coluna : colunasAtualizar)
        atribuicoes << coluna + QStringLiteral(" = VALUES(") + coluna + QLatin1Char(')');
    return insert.getComando(sbMySql) + QStringLiteral(" ON DUPLICATE KEY UPDATE ") + atribuicoes.join(QStringLiteral(", "));
}

} // namespace DaoApoio
