#pragma once

#include "data/DAO.h"
#include "foundation/Tipos.h"

#include <QDateTime>

#include <memory>

// The lock state of a lead for one operator, from its newest lock row.
enum class TStatusUsuarioLockPlan {
    lckSemRegistro,
    lckBloqueadoDiscador,
    lckBloqueadoProprioUsuario,
    lckBloqueadoOutroUsuario
};

// Who holds a lead right now (<%CAMP>.LockPlan): the dialer, which loaded it
// to dial, or an operator's worksheet. Every row carries the holder's name;
// the newest row of a lead is its current lock.
class TDaoLockPlan : public TDAO
{
public:
    explicit TDaoLockPlan(TDataModuleConexao *conexao = nullptr);

    // By any of the filters given; always newest first.
    int Selecionar(const QString &idLockPlan, const QString &idPlanilha, const QString &idDID,
                   const QString &idGrupoUsuario, const QString &idUsuario, TQueryBoolean Discador);
    QString SqlSelecionar(const QString &idLockPlan, const QString &idPlanilha, const QString &idDID,
                          const QString &idGrupoUsuario, const QString &idUsuario, TQueryBoolean Discador) const;
    // The holder's name goes to `nomeDetentor` when given.
    TStatusUsuarioLockPlan getStatusUsuario(qint64 idPlanilha, int idUsuario, QString *nomeDetentor = nullptr);

    // Takes the working lock of the lead for the operator, in one step that
    // no other taker can interleave with: a lead held by the dialer or by
    // the same operator is taken over (every lock row of the lead is
    // rewritten); a lead held by another operator is refused with the
    // message naming the holder and nothing is written. On success the lock
    // row's key is in id_LockPlan. `idLigacao` 0: no call.
    TRetornoMsg BloquearPlanilhaPA(qint64 idPlanilha, int idUsuario, int idDID, qint64 idLigacao, int idGrupoUsuario);

    void LiberarPlanilha(qint64 idPlanilha);
    // The operator's own worksheet lock of the lead: whoever took the lead
    // over since (the dialer, another operator) keeps it.
    void LiberarPlanilhaUsuario(qint64 idPlanilha, int idUsuario);
    void LiberarPlanilhasUsuario(int idUsuario);
    // Dialer locks, of one group and/or DID when given (0: any); unless
    // `LimparLockComLigacao`, locks with a call in progress stay.
    void LiberarPlanilhasDiscador(int idGrupoUsuario, int idDID, bool LimparLockComLigacao);
    bool Excluir(qint64 idLockPlan);

    // Dialer-held leads per lot and per individual-schedule owner (0: every group).
    std::unique_ptr<TDaoGenerico> getDaoByLote(int idGrupoUsuario);
    std::unique_ptr<TDaoGenerico> getDaoByUsuarioAGI(int idGrupoUsuario);
    // The same rows read again into a DAO a screen keeps bound to its grid.
    void CarregarPorLote(TDaoGenerico &Destino, int idGrupoUsuario);
    void CarregarPorUsuarioAGI(TDaoGenerico &Destino, int idGrupoUsuario);

    static QString MsgLeadEmUso(qint64 idPlanilha, const QString &nomeDetentor);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_LockPlan = 0;
    qint64 id_Planilha = 0;
    QDateTime lck_Data;
    int id_Usuario = 0;
    bool lck_Discador = false;
    int id_GrupoUsuario = 0;
    int id_TipoDiscagem = 0;
    int id_DID = 0;
    qint64 id_Ligacao = 0;
    QString usu_Nome;

private:
    static TStatusUsuarioLockPlan Classificar(TDaoLockPlan &locks, int idUsuario);
    QString CondicaoGrupo(const QString &coluna, int idGrupoUsuario) const;
    QString SqlPorLote(int idGrupoUsuario) const;
    QString SqlPorUsuarioAGI(int idGrupoUsuario) const;
};
