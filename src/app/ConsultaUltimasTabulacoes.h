#pragma once

#include "data/tabulation/DaoHistoricoTab.h"

#include <QList>
#include <QString>

// One choice of the operator's last tabulations: its caption, how far back
// it looks and whether it keeps successes only.
struct TOpcaoUltimasTabulacoes
{
    QString Texto;
    int UltimosMinutos = 0;
    bool SomenteSucesso = false;
};

// The operator's last tabulations, as the summary shows them: one of three
// choices (the last 30 minutes, the last 3 hours, the successes of the last
// 12 hours) over the operator's history rows. Showing the choice already
// loaded re-reads the open query, keeping the row the operator is on; any
// other choice runs a new query.
class TConsultaUltimasTabulacoes
{
public:
    TConsultaUltimasTabulacoes(qint64 idUsuario, TDataModuleConexao *Conexao = nullptr);

    static const QList<TOpcaoUltimasTabulacoes> &getOpcoes();

    void Atualizar(int indiceOpcao);
    // -1 until a choice was loaded.
    int getIndiceCarregado() const { return idxLastAtualizacao; }
    qint64 getIdUsuario() const { return FIdUsuario; }
    TDaoHistoricoTab &getDao() { return FDao; }

private:
    qint64 FIdUsuario;
    TDaoHistoricoTab FDao;
    int idxLastAtualizacao = -1;
};
