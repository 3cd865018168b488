#pragma once

#include "data/ComandoDML.h"
#include "data/DAO.h"
#include "data/DataModuleConexao.h"
#include "data/ErroBanco.h"
#include "data/TabelaEnum.h"

#include <QStringList>

#include <memory>
#include <utility>

// Support shared by the lead and call table classes.
namespace DaoApoio {

// The stored key of a lookup member as a number (0 for a member without one).
template <typename E>
int IdDe(E valor)
{
    return ToID(valor).toInt();
}

// Runs `passos` inside one transaction level of the connection: committed
// when they return, rolled back (and the error passed on) when they throw.
// Nested inside a caller's transaction, only the caller's end reaches the
// database. A commit that the database refused (an inner level was undone)
// is raised as EErroBanco with `metodo` in front.
template <typename F>
auto EmTransacao(TDataModuleConexao *conexao, const QString &metodo, F &&passos) -> decltype(passos())
{
    conexao->StartTransaction();
    try {
        if constexpr (std::is_void_v<decltype(passos())>) {
            passos();
            if (!conexao->Commit())
                throw EErroBanco(metodo + QStringLiteral(": a transação foi desfeita."));
        } else {
            auto resultado = passos();
            if (!conexao->Commit())
                throw EErroBanco(metodo + QStringLiteral(": a transação foi desfeita."));
            return resultado;
        }
    } catch (...) {
        if (conexao->getTransacoesAbertas() > 0)
            conexao->RollBack();
        throw;
    }
}

// Whether a transaction that `erro` ended runs again: the server chose it as
// the victim of a deadlock (and has already undone it), it was the outermost
// level, and it has not yet had `TentativasDeadlock` tries. Logs the retry.
constexpr int TentativasDeadlock = 3;
bool RepetirAposDeadlock(const EErroBanco &erro, bool transacaoExterna, int tentativa, const QString &metodo);

// EmTransacao for steps that only read and write through the connection.
// Operators and supervisors write the same leads at once, so the server may
// undo a transaction to break a deadlock; when this call opened the
// transaction, `passos` run again from the start. Inside a caller's
// transaction the error goes to the caller, whose transaction the server undid.
template <typename F>
auto EmTransacaoRepetivel(TDataModuleConexao *conexao, const QString &metodo, F &&passos) -> decltype(passos())
{
    const bool externa = !conexao->isEmTransacao();
    for (int tentativa = 1;; ++tentativa) {
        try {
            return EmTransacao(conexao, metodo, passos);
        } catch (const EErroBanco &erro) {
            if (!RepetirAposDeadlock(erro, externa, tentativa, metodo))
                throw;
        }
    }
}

// The rows of a one-off query on the connection; the caller owns the result.
std::unique_ptr<TDaoGenerico> Consultar(TDataModuleConexao *conexao, const QString &sql);

// Sets an id column, or NULL when the id is absent (0 or less).
void AddIdOpcional(TComandoDML &dml, const QString &campo, qint64 id);

// Sets a date-time column to `valor`, or to the database clock when the
// value is missing or invalid (never a zero or 1899 date).
void AddDataHoraOuAgora(TComandoDML &dml, const QString &campo, const QDateTime &valor);

// The INSERT of `insert` that, when the row's key already exists, updates
// the listed columns with the new values instead. Schema tags are still in
// the text (the connection replaces them when it runs it).
QString InsertOuAtualizar(TComandoDML &insert, const QStringList &colunasAtualizar);

} // namespace DaoApoio
