#pragma once

#include "data/telephony/DaoDID.h"
#include "data/telephony/DaoRota.h"
#include "forms/FItemMenu.h"

class TFListaCadastro;
struct TAmostraCor;

// "DACs / Rotas": the numbers (DACs) of the logged-in campaign and the
// outgoing routes of every PABX, each with its own list and dialog. A
// changed route refreshes the numbers, whose route descriptions follow it.
class TFItemMenuConfigDACs : public TFItemMenu
{
    Q_OBJECT

public:
    explicit TFItemMenuConfigDACs(QWidget *owner = nullptr);

    void EntrarItemMenu(bool PrimeiroAcesso) override;
    void SaiuItemMenu() override;

    static const TAmostraCor &AmostraRotaInativa();

    TDaoDID &getDaoDID() { return DIDs; }
    TDaoRota &getDaoRota() { return Rotas; }

    TFListaCadastro *pnlDACs;
    TFListaCadastro *pnlRotas;

private:
    qint64 getIdCampanha() const;

    TDaoDID DIDs;
    TDaoRota Rotas;
};
