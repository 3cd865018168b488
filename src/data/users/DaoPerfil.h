#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%DOM>.PERFIL: access profiles. An operator profile works in the
// operator desktop; the others in the administration console.
class TDaoPerfil : public TDAO
{
public:
    explicit TDaoPerfil(TDataModuleConexao *conexao = nullptr);

    // Ordered by description; without a filter, every profile.
    int Selecionar(qint64 idPerfil, TQueryBoolean perOperador = boNenhum);

    void CarregarPropriedades() override;
    bool Salvar() override;
    bool Excluir() override;

    static const QString MsgExcluir;

    qint64 id_Perfil = 0;
    QString per_Desc;
    TRegAtivo id_Ativo = TRegAtivo::atNenhum;
    QString at_Desc;
    bool per_Operador = false;
    bool per_SenhaSupervisor = false;
    bool per_SenhaAuditor = false;
};
