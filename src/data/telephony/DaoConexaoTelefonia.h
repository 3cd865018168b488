#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"
#include "data/telephony/HorarioTelefonia.h"

#include <QDateTime>

// The operator's telephony connections (read-only): for one user in one
// campaign, every active DID granted to each of the user's groups with its
// route and PABX, the campaign's opening hours and the operator's working
// hours for the database server's current weekday, ordered by the grant order.
class TDaoConexaoTelefonia : public TDAO
{
public:
    explicit TDaoConexaoTelefonia(TDataModuleConexao *conexao = nullptr);

    // Nothing is returned unless both ids are above zero. Returns the row count.
    int Selecionar(qint64 idCampanha, qint64 idUsuario);
    bool isLocalizaDID(qint64 idDID);
    bool isLocalizaTipoDiscagem(TRegTipoDiscagem td);
    // Gives the user an extension when it has none, then reads the list again.
    void AplicarRamalUsuario();

    // The campaign's opening / closing time on the weekday of DataRef
    // (invalid when that day has none).
    QTime getCamp_HoraInicio(const QDate &DataRef) const;
    QTime getCamp_HoraFim(const QDate &DataRef) const;
    // DataRef's day at the opening / closing time; an invalid DataRef means
    // the moment the list was read. Invalid when that weekday has no time.
    QDateTime getCamp_DataHoraInicio(const QDateTime &DataRef = {}) const;
    QDateTime getCamp_DataHoraFim(const QDateTime &DataRef = {}) const;
    // Seconds from the campaign's next closing to its following opening
    // (searching at most eight days each); 0 when either is not found.
    qint64 getSegundosProximoIntervalo() const;
    // The campaign's hours of the current row.
    THorarioCampanha getHorarioCampanha() const;
    // The hours of the current row for the day the list was read.
    THorarioTelefonia getHorario() const;
    // Whether the operator may be logged in now (the database server's clock).
    bool isUsuarioDentroHorario();

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_Campanha = 0;
    qint64 id_GrupoUsuario = 0;
    QString grp_Desc;
    qint64 id_Usuario = 0;
    QString usu_Nome;
    QString usu_Ramal;
    QString usu_SenhaRamal;
    int grpd_Ordem = 0;
    qint64 id_Pabx = 0;
    qint64 id_DID = 0;
    QString did_Numero;
    TRegTipoDiscagem id_TipoDiscagem = TRegTipoDiscagem::tdNenhum;
    QString TipoDisc_Desc;
    qint64 id_Rota = 0;
    QString rot_Numero;
    QString rot_Desc;
    QString pbx_Desc;
    QString pbx_IP;
    int pbx_Porta = 0;
    QString usu_HoraInicio;
    QString usu_HoraFim;
    int hr_Seg_LogarAntecipado = 0;
    int hr_Seg_TentForaHorario = 0;
    QDateTime DtHr_Ultima_Atualizacao;
    // The six campaign hour columns, as stored ("hh:mm" or "hh:mm:ss").
    QString camp_Hr_SegSex_Inicio, camp_Hr_SegSex_Fim;
    QString camp_Hr_Sabado_Inicio, camp_Hr_Sabado_Fim;
    QString camp_Hr_Domingo_Inicio, camp_Hr_Domingo_Fim;
};
