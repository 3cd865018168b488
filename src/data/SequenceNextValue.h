#pragma once

#include "data/DataModuleConexao.h"

#include <QList>
#include <QString>

// Draws the next number of a named sequence through the domain schema's
// procedure nextval. Sequences are never rolled back: a number drawn inside a
// transaction that is undone is not handed out again.
class TSequenceNextValue
{
public:
    explicit TSequenceNextValue(TDataModuleConexao *pDMConexao);

    // The next value of `Sequence` (for example "<%DOM>.SQ_RAMAL"), or -1 when
    // the database does not know it or the name is not a plain identifier
    // path. A database failure is raised as EErroBanco.
    qint64 getNextValue(const QString &Sequence);
    // `Qtde` numbers (1 to 100000) drawn in one round trip, in the order
    // drawn; empty when the database does not know the sequence or the name
    // is not a plain identifier path. Numbers drawn concurrently by others
    // may fall between them. A database failure is raised as EErroBanco.
    QList<qint64> getNextValues(const QString &Sequence, int Qtde);
    QString getLastError() const;

private:
    bool isNomeValido(const QString &Sequence);

    TDataModuleConexao *DMConexao;
    QString LastError;
};

// The process-wide sequence reader on the default connection; created and
// freed by the pool, nullptr before.
extern TSequenceNextValue *objSequenceNextValue;
