#pragma once

#include "data/DAO.h"
#include "foundation/Tipos.h"

// Call results (<%COMUM>.StatusLigacao) with their PABX end code and the
// domain's configuration of each (empty columns for a result without one),
// and the resolution of a finished call's result.
class TDaoStatusLigacao : public TDAO
{
public:
    explicit TDaoStatusLigacao(TDataModuleConexao *conexao = nullptr);

    // One result, or every result when none is given.
    int Selecionar(const QString &idStatusLigacao);

    // The result of a finished call. An end code of zero or more is the
    // PABX's own; a negative one means the call ended on the SIP side and
    // the SIP response decides, preferring the row of the call's cause and
    // carrier, then one of its carrier, then one of its cause, then the
    // first. Anything the tables do not know is 35 "Retorno Desconhecido".
    // The two flags tell whether the result asks for the alternate route.
    TRetornoCodigo getStatusLigFimChamada(int CodigoEncerramento, int SipResponse, const QString &SipCause,
                                          const QString &idPrestadora, bool &UsarRotaAlternativa,
                                          bool &IncTentRotaAlternativa);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    int id_StatusLigacao = 0;
    QString sta_Desc;
    QString sta_CodigoPABX;
    QString sta_DescCodigoPABX;
    bool sta_Permite_RotaAlternativa = false;
    bool sta_Usar_RotaAlternativa = false;
    bool sta_Inc_TentRotaAlternativa = false;
};
