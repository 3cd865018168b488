#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

#include <QDateTime>

#include <memory>

// What the console knows when it asks the PABX to dial a phone of a lead.
struct TRecNovaDiscagem
{
    qint64 idTelefone = 0;
    qint64 idTelefonePlanilha = 0;
    int idUsuario = 0;
    qint64 idPlanilha = 0;
    TRegTipoDiscagem idTipoDiscagem = TRegTipoDiscagem::tdManual;
    TRegTipoDiscagem idTipoDiscagemDID = TRegTipoDiscagem::tdNenhum;
    QString HostEnvio, IPEnvio, OSUser;
    int idPabx = 0, idDID = 0, idRota = 0, idGrupoUsuario = 0; // 0: none
    TRegTipoAgenda idTipoAgenda = TRegTipoAgenda::taNenhum;
    QDateTime DataAgendaDiscador; // none for manual dials
    bool TelefoneHorizontal = false;
    QString Telefone;
    qint64 idLigacaoPrincipal = 0; // 0: the new call starts its own chain
};

// The end of a call as the PABX reported it, with the resolved status and carrier.
struct TRecFimLigacao
{
    qint64 idLigacao = 0;
    QDateTime DataHoraFimChamada; // missing or invalid: the database clock
    int idStatusLigacao = 0;
    int idPrestadora = 0;
    QString ligCodPrestadora;
    QString RefCallID;
    QDateTime BilheteInicio, BilheteFim; // written only when given
    int SipResponse = 0;
    QString SipResponseText, SipCause, SipCauseText;
};

// The calls of the campaign (<%CAMP>.Ligacao): one row per dialling attempt
// or delivered call, written by the console through its PABX events.
// Times that the PABX did not give (or gave unreadable) are written from the
// database clock.
class TDaoLigacao : public TDAO
{
public:
    explicit TDaoLigacao(TDataModuleConexao *conexao = nullptr);

    // By call, lead and/or lead phone; newest first.
    int Selecionar(const QString &idLigacao, const QString &idPlanilha, const QString &idTelefonePlanilha);
    QString SqlSelecionar(const QString &idLigacao, const QString &idPlanilha, const QString &idTelefonePlanilha) const;
    // Calls of a group, of the last `UltimosMin` minutes (0: no limit)
    // and/or within the dates.
    int Selecionar(const QString &idGrupoUsuario, int UltimosMin, const QDateTime &DataInicio, const QDateTime &DataFim);
    QString SqlSelecionar(const QString &idGrupoUsuario, int UltimosMin, const QDateTime &DataInicio,
                          const QDateTime &DataFim) const;
    // The same filters, counted per call status.
    std::unique_ptr<TDaoGenerico> getDaoAgrupadasStatusLig(const QString &idGrupoUsuario, int UltimosMin,
                                                           const QDateTime &DataInicio, const QDateTime &DataFim);

    // Creates the call row (status 16) and returns its number.
    qint64 NovaDiscagem(const TRecNovaDiscagem &Discagem);
    void AtualizarRespDiscagem(qint64 idLigacao, const QString &TelefoneDiscar, int idPrestadora,
                               const QString &idUraReversa);
    void AtualizarDataHoraRingBack(qint64 idLigacao, const QDateTime &DataHoraRingBack);
    // Answered and derived to this operator: status 1.
    void AtualizarAtendimento(qint64 idLigacao, const QDateTime &DataHoraAtendimento, int idUsuario,
                              const QString &RefCallID);
    // Closes the call and records its SIP outcome, in one transaction. A
    // repeated end replaces the outcome instead of adding a second one.
    void AtualizarFimChamada(const TRecFimLigacao &Fim);
    // The PABX was lost before it reported the end of the call: a call still
    // open ends now, by the database clock; one never answered gets the
    // status "Retorno Desconhecido". A call already closed is left as it is.
    void AtualizarFimSemPabx(qint64 idLigacao);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_Ligacao = 0;
    qint64 id_Ligacao_Principal = 0;
    qint64 id_Planilha = 0;
    qint64 id_Telefone = 0;
    qint64 id_TelefonePlanilha = 0;
    QDateTime lig_DataEnvio;
    int id_StatusLigacao = 0;
    TRegTipoDiscagem id_TipoDiscagem = TRegTipoDiscagem::tdNenhum;
    TRegTipoAgenda id_TipoAgenda = TRegTipoAgenda::taNenhum;
    int id_Usuario = 0;
    int id_GrupoUsuario = 0;
    int id_Pabx = 0;
    int id_DID = 0;
    int id_Rota = 0;
    QString lig_Telefone;
    int id_Prestadora = 0;
    QString lig_CodPrestadora;
    QDateTime lig_DataRingBack;
    QDateTime lig_DataSinalizacao;
    QString lig_CallID;
    QDateTime lig_DataFimLigacao;
    QDateTime lig_BilheteInicio;
    QDateTime lig_BilheteFim;
    int lig_Calc_SegTempoConectado = 0;

private:
    QStringList CondicoesGrupo(const QString &idGrupoUsuario, int UltimosMin, const QDateTime &DataInicio,
                               const QDateTime &DataFim) const;
};
