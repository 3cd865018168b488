#include "app/DesempenhoOperadores.h"

#include "data/DAO.h"
#include "data/reports/ConsultaRelatorio.h"

namespace DesempenhoOperadores {

// What each column counts, per user, over the period:
// - "Leads Trab.": distinct leads with a history row attributed to the user
//   and written in the period (the import's initial rows left out);
// - "Leads Contat.": of those, leads where a row's category is a contact
//   (Categoria.cat_Contatado = 'S');
// - "Leads Finaliz.": leads where a row's category finishes the lead
//   (category kind 10 or above);
// - "Leads Sucesso": leads where a row's category kind is a success (11);
// - "TMV": the average talk time of the user's answered calls (status 1),
//   hh:mm:ss;
// - "% Revert.": successes over contacted leads, in percent, two decimals;
// - "Lig. Avulsa": the user's manual calls (dialling kind 1) sent in the period;
// - "1º Login" / "Logout": the first and the last moment of the user's work in
//   the period, from the calls sent (and ended) and the history rows written.
//   The agent's logins live in the PABX, not in the database: these bounds
//   are what the database can tell of the user's shift.
// - usc_Principal: 'N' when the user's link to the campaign needs a release
//   to enter (the legend "Oper. Requer Liberação").
QString Sql(const QDateTime &Inicio, const QDateTime &Fim, qint64 idCampanha)
{
    const QString ini = TDAO::getDBFmtDataHora(Inicio, true, sbMySql);
    const QString fim = TDAO::getDBFmtDataHora(Fim, true, sbMySql);
    return QStringLiteral(
               "Select U.id_Usuario, U.usu_Nome, RUC.usc_Principal,"
               " IFNULL(H.LeadsTrab, 0) \"Leads Trab.\", IFNULL(H.LeadsContat, 0) \"Leads Contat.\","
               " IFNULL(H.LeadsFinaliz, 0) \"Leads Finaliz.\", IFNULL(H.LeadsSucesso, 0) \"Leads Sucesso\","
               " TIME_FORMAT(SEC_TO_TIME(ROUND(IFNULL(L.TMV, 0))), '%H:%i:%s') \"TMV\","
               " ROUND(100 * IFNULL(H.LeadsSucesso, 0) / NULLIF(H.LeadsContat, 0), 2) \"% Revert.\","
               " IFNULL(L.Avulsas, 0) \"Lig. Avulsa\","
               " LEAST(COALESCE(H.Primeiro, L.Primeiro), COALESCE(L.Primeiro, H.Primeiro)) \"1º Login\","
               " GREATEST(COALESCE(H.Ultimo, L.Ultimo), COALESCE(L.Ultimo, H.Ultimo)) \"Logout\""
               " From <%DOM>.USUARIO U"
               " Left Join (Select H.id_Usuario, Count(Distinct H.id_Planilha) LeadsTrab,"
               "   Count(Distinct If(C.cat_Contatado = 'S', H.id_Planilha, Null)) LeadsContat,"
               "   Count(Distinct If(C.id_TipoCategoria >= 10, H.id_Planilha, Null)) LeadsFinaliz,"
               "   Count(Distinct If(C.id_TipoCategoria = 11, H.id_Planilha, Null)) LeadsSucesso,"
               "   Min(H.his_DataLancamento) Primeiro, Max(H.his_DataLancamento) Ultimo"
               "   From <%CAMP>.HistoricoTab H"
               "   Inner Join <%CAMP>.Tabulacao T On T.id_Tabulacao = H.id_Tabulacao"
               "   Inner Join <%CAMP>.Categoria C On C.id_Categoria = T.id_Categoria"
               "   Where H.his_DataLancamento Between %1 And %2 And H.his_TabInicial = 'N'"
               "   Group By H.id_Usuario) H On H.id_Usuario = U.id_Usuario"
               " Left Join (Select L.id_Usuario,"
               "   Avg(If(L.id_StatusLigacao = 1, L.lig_Calc_SegTempoConectado, Null)) TMV,"
               "   Sum(L.id_TipoDiscagem = 1) Avulsas, Min(L.lig_DataEnvio) Primeiro,"
               "   Max(Coalesce(L.lig_DataFimLigacao, L.lig_DataEnvio)) Ultimo"
               "   From <%CAMP>.Ligacao L"
               "   Where L.lig_DataEnvio Between %1 And %2 And L.id_Usuario Is Not Null"
               "   Group By L.id_Usuario) L On L.id_Usuario = U.id_Usuario"
               " Left Join <%DOM>.R_USUARIOCAMPANHA RUC On RUC.id_Usuario = U.id_Usuario And RUC.id_Campanha = %3"
               " Where (H.id_Usuario Is Not Null Or L.id_Usuario Is Not Null)"
               " Order By U.usu_Nome")
        .arg(ini, fim)
        .arg(idCampanha);
}

int Buscar(TDaoGenerico &dao, const QDateTime &Inicio, const QDateTime &Fim, qint64 idCampanha)
{
    TSessaoSomenteLeitura somenteLeitura(*dao.getDataModuleConexao());
    return dao.ExecutarQuery(Sql(Inicio, Fim, idCampanha));
}

} // namespace DesempenhoOperadores
