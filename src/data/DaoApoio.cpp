/*
 * Implements the DaoApoio helpers that are not templates: the deadlock-retry decision used by
 * EmTransacaoRepetivel, a one-off query into a TDaoGenerico owned by the caller, setters for
 * optional ids and for date-or-now columns of a TComandoDML, and the MySQL upsert text built from
 * an INSERT.
 */
#include "data/DaoApoio.h"

#include "foundation/Funcoes.h"
#include "foundation/Log.h"

#include <QThread>

#include <mysqld_error.h>

namespace DaoApoio {

bool RepetirAposDeadlock(const EErroBanco &erro, bool transacaoExterna, int tentativa, const QString &metodo)
{
    if (!transacaoExterna || erro.codigo() != ER_LOCK_DEADLOCK || tentativa >= TentativasDeadlock)
        return false;
    // A pause that grows with each try lets the other transaction finish first.
    QThread::msleep(20UL * unsigned(tentativa));
    objLog.AdicionarInfo(QStringLiteral("Transação desfeita por deadlock; repetindo (tentativa %1 de %2).")
                             .arg(tentativa + 1)
                             .arg(TentativasDeadlock),
                         metodo);
    return true;
}

std::unique_ptr<TDaoGenerico> Consultar(TDataModuleConexao *conexao, const QString &sql)
{
    auto dao = std::make_unique<TDaoGenerico>(conexao);
    // An error thrown by ExecutarQuery propagates, and the unique_ptr destroys the DAO during
    // unwinding.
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
