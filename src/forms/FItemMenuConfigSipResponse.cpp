/*
 * Sets up the shared list for SIP responses: the columns, key id_SipResponse, description
 * sip_Desc, and a load that passes four empty arguments to Respostas.Selecionar. No edit or delete
 * functions are set before Montar.
 */
#include "forms/FItemMenuConfigSipResponse.h"

TFItemMenuConfigSipResponse::TFItemMenuConfigSipResponse(QWidget *owner)
    : TFItemMenuCadastro(owner, QStringLiteral("Respostas SIP"))
{
    TDefinicaoListaCadastro d;
    d.Titulo = QStringLiteral("Lista de Respostas SIP Disponíveis (Geral)");
    d.Dao = &Respostas;
    d.Colunas = {{QStringLiteral("sip_Numero"), QStringLiteral("SIP Response")},
                 {QStringLiteral("sip_Desc"), QStringLiteral("SIP Response Text")},
                 {QStringLiteral("sip_Cause"), QStringLiteral("SIP Cause")},
                 {QStringLiteral("sip_CauseDesc"), QStringLiteral("SIP Cause Text")},
                 {QStringLiteral("sta_Desc"), QStringLiteral("Resultado da Ligação")}};
    d.CampoChave = QStringLiteral("id_SipResponse");
    d.CampoDescricao = QStringLiteral("sip_Desc");
    d.Selecionar = [this] { Respostas.Selecionar({}, {}, {}, {}); };
    Montar(std::move(d));
}
