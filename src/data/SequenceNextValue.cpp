#include "data/SequenceNextValue.h"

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

qint64 TSequenceNextValue::getNextValue(const QString &Sequence)
{
    const QString metodo = QStringLiteral("TSequenceNextValue.getNextValue");
    // The name goes into the statement as text: only schema tags, letters,
    // digits, "_" and "." may reach it.
    static const QRegularExpression nomeValido(QStringLiteral("^[A-Za-z0-9_.<>%]+$"));

    QVariant valor;
    if (!nomeValido.match(Sequence).hasMatch()) {
        LastError = QStringLiteral("Nome de sequence inválido.");
    } else {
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
        if (valor.isNull())
            LastError = QStringLiteral("Sequence não encontrada.");
    }

    const qint64 resultado = valor.isNull() ? -1 : valor.toLongLong();
    if (resultado < 0)
        objLog.AdicionarErro(LastError, metodo, QStringLiteral("SequenceName: ") + Sequence);
    return resultado;
}
