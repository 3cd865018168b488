#pragma once

#include "foundation/Funcoes.h"
#include "foundation/Tipos.h"

#include <QHash>
#include <QString>

class TDataModuleConexao;

// The area code and phone fields an operator types to add a phone to a lead
// or to create a lead: the area code must have two characters and be one of
// the known area codes; the phone must be a valid Brazilian number, shown
// with a mobile or landline mask once it is.
class TCamposTelefone
{
public:
    static const QString MsgDDDInvalido;       // "DDD Inválido, verifique."
    static const QString MsgTelefoneInvalido;  // "Telefone inválido, Verifique."
    static const QString CaptionConfirmar;     // "Confirmar"
    // Input masks of a valid number (the blank is a space).
    static const QString MascaraMovel;         // "99999-9999; "
    static const QString MascaraFixo;          // "9999-9999; "

    // The known area codes: two-digit number -> id_DDD.
    explicit TCamposTelefone(QHash<QString, int> DDDs = {});
    // Every area code of the shared schema.
    static TCamposTelefone Carregar(TDataModuleConexao *Conexao);

    // Two characters that name a known area code (typing one moves the focus
    // to the phone; leaving the field paints it as valid or not).
    bool isDDDValido(const QString &DDD) const;
    // id_DDD of a known area code; 0 otherwise.
    int getIdDDD(const QString &DDD) const;

    // The phone split by the phone formatter.
    static TRetTelefoneFmt getTelefoneFmt(const QString &Telefone) { return TFuncoes::getTelefoneFmt(Telefone); }
    // The mask a valid number is shown with (by its length: nine digits are a
    // mobile number); empty for an invalid one.
    static QString getMascaraTelefone(const TRetTelefoneFmt &Fmt);

    // The checks of a confirmation, in order: area code required (two
    // characters), area code known, phone valid. The first failure is shown
    // (captions: the dialog's for the area code, "Confirmar" for the phone),
    // focuses its field and returns false.
    bool Validar(const QString &DDD, const QString &Telefone, const QString &Titulo, const TControleFoco &FocoDDD,
                 const TControleFoco &FocoTelefone) const;

private:
    QHash<QString, int> FDDDs;
};
