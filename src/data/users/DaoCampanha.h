#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QDateTime>

// Table <%DOM>.CAMPANHA: campaigns with their working and dialling hours
// ("hh:mm:ss" texts per day kind). Campaigns are created outside the program;
// it only updates them. The query brings the database clock as DATAHORA.
class TDaoCampanha : public TDAO
{
public:
    explicit TDaoCampanha(TDataModuleConexao *conexao = nullptr);

    // The active campaigns the user is linked to.
    int SelecionarUsuario(qint64 idUsuario);
    // By id, by operational group, by activity; no filter, no rows.
    int Selecionar(qint64 idCampanha, qint64 idGrupoUsuario = 0, TRegAtivo idAtivo = TRegAtivo::atNenhum);

    void CarregarPropriedades() override;
    bool Salvar() override;
    bool Excluir() override { return false; }

    // Today's dialling start and end (date of DATAHORA, hour of its day
    // kind); null without a campaign; an unreadable hour counts as midnight.
    QDateTime getCampDiscInicio() const;
    QDateTime getCampDiscFim() const;

    qint64 id_Campanha = 0;
    QString camp_Desc;
    TRegAtivo id_Ativo = TRegAtivo::atNenhum;
    QDateTime camp_Inicio;
    QString camp_Hr_SegSex_Inicio, camp_Hr_SegSex_Fim;
    QString camp_Hr_Sabado_Inicio, camp_Hr_Sabado_Fim;
    QString camp_Hr_Domingo_Inicio, camp_Hr_Domingo_Fim;
    QString camp_HrDisc_SegSex_Inicio, camp_HrDisc_SegSex_Fim;
    QString camp_HrDisc_Sabado_Inicio, camp_HrDisc_Sabado_Fim;
    QString camp_HrDisc_Domingo_Inicio, camp_HrDisc_Domingo_Fim;
    QString camp_SenhaVNC;
    QDateTime DATAHORA;

private:
    QDateTime HoraDoDia(const QString &SegSex, const QString &Sabado, const QString &Domingo) const;
};
