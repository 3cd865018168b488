#pragma once

#include "app/CamposTelefone.h"
#include "app/ServicosPlanilha.h"

// A lead created by hand by an operator (the new-lead dialog): allowed only
// to a group with a new-lead configuration, active or not, whose lot,
// schedule kind and tabulation the lead gets; the lead belongs to the
// operator's campaign and gets the typed name and phone.
class TNovaPlanilha
{
public:
    static const QString Caption;             // "Novo Lead"
    static const QString MsgNaoConfigurado;   // "Opção de novo Lead não configurado para este grupo."

    // Reads the known area codes of the context's connection.
    explicit TNovaPlanilha(const TContextoPlanilha &Contexto);

    // Reads the new-lead configuration of the operator's group; without one
    // shows the refusal and returns false.
    bool CarregarConfiguracao();
    const TCamposTelefone &getCampos() const { return FCampos; }

    // Name required, then the area code and phone rules; the first failure
    // is shown, focuses its field and returns false.
    bool Validar(const QString &Nome, const QString &DDD, const QString &Telefone, const TControleFoco &FocoNome,
                 const TControleFoco &FocoDDD, const TControleFoco &FocoTelefone) const;
    // Creates the lead (with its customer row, first history row and phone)
    // and returns its number. Needs the configuration loaded.
    qint64 Gravar(const QString &Nome, const QString &DDD, const QString &Telefone);

private:
    TContextoPlanilha FContexto;
    TCamposTelefone FCampos;
    bool FConfigurado = false;
    qint64 FidLote = 0;
    TRegTipoAgenda FidTipoAgenda = TRegTipoAgenda::taNenhum;
    qint64 FidTabulacao = 0;
};
