#pragma once

#include "data/DAO.h"

// Whether the running program is a version switched on for the mode being
// entered, and otherwise which version to offer.
struct TRetVersaoValida
{
    bool VersaoAtualizada = false;
    qint64 idVersaoSistema = 0;
    QString verNumero;
};

// Table <%COMUM>.VERSAOSISTEMA: program versions, switched on for the
// administration console (<%DOM>.VERSAOADM) and, per campaign, for the
// operator desktop (<%DOM>.VERSAOOPERACAO).
class TDaoVersaoSistema : public TDAO
{
public:
    explicit TDaoVersaoSistema(TDataModuleConexao *conexao = nullptr);

    // All versions (0) or one, newest first.
    int Selecionar(qint64 idVersaoSistema);
    // The versions active for the mode (administration, or the campaign's
    // operator desktop), newest first: the running one when it is among them,
    // else not up to date with the newest of them (id 0 when there is none).
    TRetVersaoValida isVersaoValida(const QString &Versao, qint64 idCampanha, bool AplAdm);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_VersaoSistema = 0;
    QString ver_Numero;
    QDateTime ver_Data;
};
