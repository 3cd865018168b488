#pragma once

#include "foundation/Funcoes.h"
#include "foundation/Tipos.h"

#include <QDate>
#include <QString>
#include <QUrl>

#include <memory>

class TDaoCRMPlanilha;
class TDataModuleConexao;

// The rules of the standard customer panel of the worksheet over the lead's
// customer row: what it shows (code, name, e-mail, birth date with the age,
// details, URL), what it requires before a save and what it writes inside
// the save's transaction (name, e-mail and birth date).
class TDadosClientePlanilha
{
public:
    // What the operator may change on the panel.
    struct TEdicao
    {
        QString Nome;
        QString Email;
        QString Nascimento;   // "dd/mm/yyyy"; empty (or only the mask) for none
    };

    static const QString MsgNascimentoInvalido;   // "Data de Nascimento inválida, verifique."
    static const QString MsgURLRecusada;
    static const QString CaptionURL;              // "Abrir URL"

    TDadosClientePlanilha(TDataModuleConexao *Conexao, qint64 idPlanilha);
    ~TDadosClientePlanilha();

    // Reads the lead's customer row; false when the lead has none.
    bool Carregar();
    const TDaoCRMPlanilha &getCRM() const { return *oDaoCRM; }
    // The stored values as the panel edits them.
    TEdicao getEdicao() const;

    // A non-empty e-mail that is not a valid address (painted light red).
    static bool isEmailInvalido(const QString &Email);
    // "<n> anos" at the date given; empty without a birth date.
    static QString getTextoIdade(const QDate &Hoje, const QDate &Nascimento);
    // The birth date typed: true with a null date for an empty field, true
    // with the date for a valid one, false for anything else.
    static bool LerNascimento(const QString &Texto, QDate &Data);

    // Before the save: the name is required and a typed birth date must be
    // a date, unless the post-call time ran out (the save then goes on with
    // whatever is there). Shows the first problem and returns false.
    static bool ValidarAntesGravar(const TEdicao &Edicao, bool FinalizandoPosChamadaExcedido,
                                   const TControleFoco &FocoNome, const TControleFoco &FocoNascimento);
    // Inside the save's transaction: writes name, e-mail and birth date into
    // the customer row (read again first, so the rest of the row is kept as
    // stored) and saves the row. A birth date that is not a date keeps the
    // stored one. Raises EErroBanco when the row is gone.
    void Gravar(const TEdicao &Edicao);

    // The address the URL button may open: only http and https addresses
    // (an address without a scheme is read as http). Anything else is
    // refused with a message and opens nothing.
    static TRetornoMsg getURLAbrir(const QString &URL, QUrl &Destino);

private:
    TDataModuleConexao *FConexao;
    qint64 FidPlanilha;
    std::unique_ptr<TDaoCRMPlanilha> oDaoCRM;
};
