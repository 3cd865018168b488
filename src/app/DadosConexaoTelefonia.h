#pragma once

#include "data/Enumeracoes.h"
#include "telephony/InterfacePabx.h"

#include <QString>

// The console's connection: who is logged in where, for the worksheet and reports.
struct TRecDadosConexaoTelefonia
{
    TRecDadosLogado DadosLogado;
    qint64 idUsuario = 0;
    QString HostPA;
    QString EnderecoIP;
    QString OSUser;
    qint64 idGrupoUsuario = 0;
    qint64 idCampanha = 0;
    QString RamalUsuario;
    qint64 idPabx = 0;
    qint64 idDID = 0;
    TRegTipoDiscagem idTipoDiscagem = TRegTipoDiscagem::tdNenhum;
    QString DIDNumero;
    qint64 idRota = 0;
    QString RotaNumero;

    // Predictive, preview or receptive: the PABX brings the calls.
    bool isAutomatico() const
    {
        return idTipoDiscagem == TRegTipoDiscagem::tdPreditivo || idTipoDiscagem == TRegTipoDiscagem::tdPreview
            || idTipoDiscagem == TRegTipoDiscagem::tdReceptivo;
    }
    // Manual: the operator searches leads and dials them.
    bool isSemiAutomatico() const { return idTipoDiscagem == TRegTipoDiscagem::tdManual; }
};
