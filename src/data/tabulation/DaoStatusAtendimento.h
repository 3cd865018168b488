#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// The attendance statuses an operator gives a phone (<%CAMP>.StatusAtendimento),
// with their kind and effects on the phone. Row 1 is the system status of
// phones and calls with none yet; system rows are never changed here.
class TDaoStatusAtendimento : public TDAO
{
public:
    explicit TDaoStatusAtendimento(TDataModuleConexao *conexao = nullptr);

    int Selecionar(const QString &idStatusAtendimento, TQueryBoolean staSistema, TRegAtivo pAtivo);
    // Swap places with the neighbour among the non-system rows.
    void setOrdemAcima(int idStatusAtendimento);
    void setOrdemAbaixo(int idStatusAtendimento);

    bool Salvar() override;
    bool Excluir() override;
    void CarregarPropriedades() override;

    int id_StatusAtendimento = 0;
    QString sta_Desc;
    TRegTipoStatusAtendimento id_TipoStatusAtendimento = TRegTipoStatusAtendimento::tsaNenhum;
    bool sta_PriorizarTelefone = false;
    bool sta_ReiniciarTentativas = false;
    int sta_Ordem = 0;
    TRegAtivo id_Ativo = TRegAtivo::atAtivo;
    bool sta_Sistema = false;
    QString tps_Desc;
    QString at_Desc;
};
