#pragma once

#include "data/DAO.h"

// Table <%DOM>.R_USUARIOCAMPANHA: the profile each user holds in each campaign,
// read with the user, campaign, profile, working hours, the user's group in
// that campaign and the supervisor's name.
class TDaoRUsuarioCampanha : public TDAO
{
public:
    explicit TDaoRUsuarioCampanha(TDataModuleConexao *conexao = nullptr);

    // Ordered by user name and campaign description; no filter, no rows.
    int Selecionar(qint64 idUsuario, qint64 idCampanha);
    // The links of a login (upper-cased) in a campaign; with either flag only
    // profiles that may authorise that (both: either one).
    int Selecionar(qint64 idCampanha, const QString &Login, bool SenhaSupervisor, bool SenhaAuditor);

    void CarregarPropriedades() override;
    // Update when the link exists, else insert.
    bool Salvar() override { return Salvar(id_Usuario, id_Campanha); }
    bool Salvar(qint64 idUsuario, qint64 idCampanha);
    bool Excluir() override { return Excluir(id_Usuario, id_Campanha); }
    bool Excluir(qint64 idUsuario, qint64 idCampanha);

    qint64 id_Usuario = 0;
    qint64 id_Campanha = 0;
    bool usc_Principal = false;
    qint64 id_Perfil = 0;
    qint64 id_Usuario_Supervisor = 0;
    QString usu_Nome;
    QString usu_Login;
    bool usu_Virtual = false;
    bool usu_Teste = false;
    QString Camp_Desc;
    QString Camp_SenhaVNC;
    QString Per_Desc;
    bool per_Operador = false;
    bool per_SenhaSupervisor = false;
    bool per_SenhaAuditor = false;
    QString hr_Desc_SegSex;
    QString hr_Desc_Sabado;
    QString hr_Desc_Domingo;
    QString grp_Desc;
    QString usu_Nome_Supervisor;

private:
    static const QString OrderBy;
};
