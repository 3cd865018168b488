/*
 * Draws numbers from database sequences over one connection. On MySQL it calls the domain schema's
 * nextval or nextvals procedure, and on Oracle it reads NEXTVAL. Each call first checks the name
 * against a character whitelist, then runs one query. A refused name, a bad count or an unknown
 * sequence is logged and stored in LastError, while a database error is stored and rethrown.
 * LastError keeps the last failure and is not cleared by a later success.
 */
#include "data/SequenceNextValue.h"

#include "data/DaoApoio.h"
#include "data/ErroBanco.h"
#include "foundation/Log.h"

#include <QRegularExpression>

TSequenceNextValue *objSequenceNextValue = nullptr;

TSequenceNextValue::TSequenceNextValue(TDataModuleConexao *pDMConexao) : DMConexao(pDMConexao)
{
    objLog.AdicionarInfo(QStringLiteral("Criando sequence."), QStringLiteral("TSequenceNextValue.Create"));
}

QString TSequenceNextValue::getLastError() const
{
    return LastError;
}

// The name goes into the statement as text: only schema tags, letters,
// digits, "_" and "." may reach it.
bool TSequenceNextValue::isNomeValido(const QString &Sequence)
{
    // Angle brackets and % let schema tags such as <%DOM> through; a quote, space or parenthesis
    // fails the match, so a name like SQ'X is refused before any SQL is built.
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_.<>%]+$"));
    if (nomeValido.match(Sequence).hasMatch())
        return true;
    LastError = QStringLiteral("Nome de sequence inválido.");
    return false;
}

QList<qint64> TSequenceNextValue::getNextValues(const QString &Sequence, int Qtde)
{
    const QString metodo = QStringLiteral("TSequenceNextValue.getNextValues");
    QList<qint64> valores;
    // Both the name and the count are checked; when the count is out of range its message replaces
    // the name's, so Qtde 0 logs the quantity message and returns an empty list.
    if (!isNomeValido(Sequence) || Qtde < 1 || Qtde > 100000) {
        if (Qtde < 1 || Qtde > 100000)
            LastError = QStringLiteral("Quantidade de valores da sequence inválida.");
        objLog.AdicionarErro(LastError, metodo, QStringLiteral("SequenceName: ") + Sequence);
        return valores;
    }
    try {
        // For "<%DOM>.SQ_RAMAL" and 3 this sends CALL <%DOM>.nextvals('<%DOM>.SQ_RAMAL', 3) and
        // collects one number per returned row from the NextValue column, in row order.
        auto linhas = DaoApoio::Consultar(DMConexao, QStringLiteral("CALL <%DOM>.nextvals('") + Sequence.toUpper()
                                                         + QStringLiteral("', ") + QString::number(Qtde)
                                                         + QLatin1Char(')'));
        valores.reserve(linhas->RecordCount());
        for (linhas->First(); !linhas->isEOF(); linhas->Next())
            valores.append(linhas->FieldByName(QStringLiteral("NextValue")).asInteger());
    } catch (const EErroBanco &e) {
        LastError = e.mensagem();
        throw;
    }
    if (valores.isEmpty()) {
        LastError = QStringLiteral("Sequence não encontrada.");
        objLog.AdicionarErro(LastError, metodo, QStringLiteral("SequenceName: ") + Sequence);
    }
    return valores;
}

qint64 TSequenceNextValue::getNextValue(const QString &Sequence)
{
    const QString metodo = QStringLiteral("TSequenceNextValue.getNextValue");
    QVariant valor;
    if (isNomeValido(Sequence)) {
        try {
            switch (DMConexao->getSelecaoBanco()) {
            case sbMySql:
                valor = DMConexao->ConsultarValorPronto(
                    DMConexao->ReplaceSQLSchema(QStringLiteral("CALL <%DOM>.nextval('") + Sequence + QStringLiteral("')"))
                        .toUpper(),
                    metodo);
                break;
            case sbOracle:
                valor = DMConexao->ConsultarValor(
                    QStringLiteral("Select ") + Sequence + QStringLiteral(".NEXTVAL As NextValue From Dual"), metodo);
                break;
            default:
                objLog.AdicionarErro(QStringLiteral("Sequence: banco não selecionado."), metodo);
                throw EErroBanco(QStringLiteral("Sequence: banco não selecionado."));
            }
        } catch (const EErroBanco &e) {
            LastError = e.mensagem();
            throw;
        }
        // A query that yields no value means the database does not know the sequence.
        if (valor.isNull())
            LastError = QStringLiteral("Sequence não encontrada.");
    }

    // A null value, from an unknown sequence or a refused name, becomes -1 and is logged with the
    // LastError set above.
    const qint64 resultado = valor.isNull() ? -1 : valor.toLongLong();
    if (resultado < 0)
        objLog.AdicionarErro(LastError, metodo, QStringLiteral("SequenceName: ") + Sequence);
    return resultado;
}
