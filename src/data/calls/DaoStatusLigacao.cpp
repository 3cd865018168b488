/*
 * Reads the call results with their PABX end codes and domain configuration, and decides the
 * result of a finished call. getStatusLigFimChamada takes one of two paths. A non-negative end
 * code is looked up among the results' PABX codes. A negative one loads every SIP row of the
 * response number, and escolherSip picks the best fit for the call's cause and carrier. Either
 * path fills a TResultado, which becomes the returned id and text plus the two alternate-route out
 * flags; when no row is found the result is Retorno Desconhecido and both flags are false.
 */
#include "data/calls/DaoStatusLigacao.h"

#include "data/calls/DaoSipResponse.h"
#include "data/Enumeracoes.h"
#include "data/FiltroSql.h"

#include <optional>

namespace {

// A chosen result with its alternate-route configuration.
struct TResultado
{
    int Status = 0;
    QString Descricao;
    bool PermiteRota = false;
    bool UsarRota = false;
    bool IncTentRota = false;
};

TResultado resultadoDe(const TDaoSipResponse &sip)
{
    // Copies the result, its text and the three route flags out of the current row, so the choice
    // outlives the cursor moving on.
    return {sip.id_StatusLigacao, sip.sta_Desc, sip.sta_Permite_RotaAlternativa, sip.sta_Usar_RotaAlternativa,
            sip.sta_Inc_TentRotaAlternativa};
}

// Carrier ids are compared as numbers; if LerId cannot read either side they differ, so a row for
// any carrier wins only by cause or by position.
bool mesmaPrestadora(const QString &daLinha, const QString &daLigacao)
{
    qint64 a = 0, b = 0;
    return FiltroSql::LerId(daLinha, a) && FiltroSql::LerId(daLigacao, b) && a == b;
}

// The SIP row that best fits the call: its cause and carrier, else its
// carrier, else its cause, else the first.
std::optional<TResultado> escolherSip(TDaoSipResponse &sip, const QString &SipCause, const QString &idPrestadora)
{
    // Each fallback keeps the first row of its kind in the query's order (number, then cause).
    std::optional<TResultado> primeira, daPrestadora, daCausa;
    for (sip.First(); !sip.isEOF(); sip.Next()) {
        const bool prestadora = mesmaPrestadora(sip.ID_PRESTADORA, idPrestadora);
        // The call's cause is trimmed, but the row's cause is compared as stored.
        const bool causa = sip.SIP_CAUSE == SipCause.trimmed();
        // A row matching both ends the scan. For example, take rows (cause A, any carrier), (cause
        // B, carrier 7), (cause A, carrier 7): with cause A and carrier 7 the third row wins; with
        // carrier 9 no carrier matches and the first row wins as the first of cause A.
        if (prestadora && causa)
            return resultadoDe(sip);
        if (!primeira)
            primeira = resultadoDe(sip);
        if (prestadora && !daPrestadora)
            daPrestadora = resultadoDe(sip);
        if (causa && !daCausa)
            daCausa = resultadoDe(sip);
    }
    // Carrier outranks cause: with carrier 7 and cause A, a row (B, 7) is chosen over a row (A,
    // any).
    if (daPrestadora)
        return daPrestadora;
    if (daCausa)
        return daCausa;
    // primeira is set on the first pass, so with at least one row the result is always filled.
    return primeira;
}

} // namespace

TDaoStatusLigacao::TDaoStatusLigacao(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The left joins keep a result with no PABX code or no domain configuration, and a result with
    // several PABX codes appears once per code.
    QuerySelect = QStringLiteral(
        " SELECT SL.*, SLP.sta_CodigoPABX, SLP.sta_DescCodigoPABX,  CFG.id_StatusLigacao id_StatusLigacao_Conf,"
        " CFG.sta_Permite_Tentativas, CFG.sta_Permite_Agendamento,  CFG.id_PrioridadeAgendamento, CFG.sta_ExibirRelatorio,"
        "  CFG.sta_Permite_RotaAlternativa, CFG.sta_Usar_RotaAlternativa, CFG.sta_Inc_TentRotaAlternativa "
        " From <%COMUM>.STATUSLIGACAO SL  Left Join <%COMUM>.StatusLigacaoPABX SLP On SLP.id_StatusLigacao = SL.id_StatusLigacao "
        " Left Join   <%DOM>.ConfStatusLigacao CFG ON CFG.ID_STATUSLIGACAO = SL.ID_STATUSLIGACAO  WHERE 1 = 1");
}

int TDaoStatusLigacao::Selecionar(const QString &idStatusLigacao)
{
    // The SQL is built here without MontarSelecao: each condition is appended with AND and rows
    // are ordered by result id.
    QString sql = QuerySelect;
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("SL.ID_STATUSLIGACAO"), idStatusLigacao);
    for (const QString &condicao : c)
        sql += QStringLiteral(" AND ") + condicao;
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY SL.ID_STATUSLIGACAO "));
}

TRetornoCodigo TDaoStatusLigacao::getStatusLigFimChamada(int CodigoEncerramento, int SipResponse, const QString &SipCause,
                                                         const QString &idPrestadora, bool &UsarRotaAlternativa,
                                                         bool &IncTentRotaAlternativa)
{
    std::optional<TResultado> resultado;
    // Zero counts as a PABX code; only a negative code hands the decision to the SIP tables.
    if (CodigoEncerramento >= 0) {
        // A second DAO runs the lookup, so this object's dataset is left where it was. The fields
        // read after the query hold the row it stands on, the lowest result id with that code.
        TDaoStatusLigacao pabx(getDataModuleConexao());
        if (pabx.ExecutarQuery(QuerySelect + QStringLiteral(" AND SLP.STA_CODIGOPABX = ") + QString::number(CodigoEncerramento)
                               + QStringLiteral(" ORDER BY SL.ID_STATUSLIGACAO "))
            > 0)
            resultado = TResultado{pabx.id_StatusLigacao, pabx.sta_Desc, pabx.sta_Permite_RotaAlternativa,
                                   pabx.sta_Usar_RotaAlternativa, pabx.sta_Inc_TentRotaAlternativa};
    } else {
        TDaoSipResponse sip(getDataModuleConexao());
        // Only the response number filters the query. The cause and carrier are left empty so
        // every row of the number comes back for escolherSip to weigh.
        if (sip.Selecionar({}, QString::number(SipResponse), {}, {}) > 0)
            resultado = escolherSip(sip, SipCause, idPrestadora);
    }

    TRetornoCodigo retorno;
    if (!resultado) {
        const auto desconhecido = TRegStatusLigacaoEspec::slRetornoDesconhecido;
        retorno.setRetorno(ToID(desconhecido), ToDesc(desconhecido));
        UsarRotaAlternativa = false;
        IncTentRotaAlternativa = false;
        return retorno;
    }
    retorno.setRetorno(QString::number(resultado->Status), resultado->Descricao);
    // The alternate route is used only when the configuration both permits it and asks for it; the
    // attempt-count flag is passed on as read, even when the route is not permitted.
    UsarRotaAlternativa = resultado->PermiteRota && resultado->UsarRota;
    IncTentRotaAlternativa = resultado->IncTentRota;
    return retorno;
}

void TDaoStatusLigacao::CarregarPropriedades()
{
    // The three route flags arrive as text and go through StrToBoolean; for a result without
    // domain configuration their columns are NULL.
    id_StatusLigacao = int(FieldByName(QStringLiteral("id_StatusLigacao")).asInteger());
    sta_Desc = FieldByName(QStringLiteral("sta_Desc")).asString();
    sta_CodigoPABX = FieldByName(QStringLiteral("sta_CodigoPABX")).asString();
    sta_DescCodigoPABX = FieldByName(QStringLiteral("sta_DescCodigoPABX")).asString();
    sta_Permite_RotaAlternativa = StrToBoolean(FieldByName(QStringLiteral("sta_Permite_RotaAlternativa")).asString());
    sta_Usar_RotaAlternativa = StrToBoolean(FieldByName(QStringLiteral("sta_Usar_RotaAlternativa")).asString());
    sta_Inc_TentRotaAlternativa = StrToBoolean(FieldByName(QStringLiteral("sta_Inc_TentRotaAlternativa")).asString());
}
