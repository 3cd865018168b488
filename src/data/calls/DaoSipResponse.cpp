/*
 * Reads the SIP response table, where each row maps a SIP number, an optional cause and an
 * optional carrier to a call result. Each row also carries that result's text from
 * <%COMUM>.STATUSLIGACAO and the domain's alternate-route flags. Selecionar builds its filters
 * from text arguments, and the literal "IS NULL" picks rows with no cause or no carrier.
 * TDaoStatusLigacao uses this class to resolve a call's result.
 */
#include "data/calls/DaoSipResponse.h"

#include "data/FiltroSql.h"
#include "data/SqlTexto.h"

namespace {
// The value is trimmed and compared case-insensitively, so " is null " also asks for the NULL
// test.
bool isPedidoNulo(const QString &valor) { return valor.trimmed().compare(QLatin1String("IS NULL"), Qt::CaseInsensitive) == 0; }
} // namespace

TDaoSipResponse::TDaoSipResponse(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The inner join drops responses whose result is missing from STATUSLIGACAO; the left joins
    // keep responses without domain configuration, whose flag columns then come back NULL.
    QuerySelect = QStringLiteral(
        " Select SR.*, SL.sta_Desc, CSL.sta_Permite_RotaAlternativa, CSL.sta_Usar_RotaAlternativa,"
        " CSL.sta_Inc_TentRotaAlternativa  From SipResponse SR"
        " Inner Join <%COMUM>.STATUSLIGACAO SL On SL.id_StatusLigacao = SR.id_StatusLigacao"
        " Left Join <%DOM>.ConfStatusLigacao CSL On CSL.id_StatusLigacao = SR.id_StatusLigacao"
        " Left Join <%DOM>.Prestadora P On P.ID_PRESTADORA = SR.ID_PRESTADORA"
        " Where 1 = 1");
}

int TDaoSipResponse::Selecionar(const QString &idSipResponse, const QString &SipNumero, const QString &SipCause,
                                const QString &idPrestadora)
{
    QStringList c;
    FiltroSql::AdicionarId(c, QStringLiteral("SR.id_SipResponse"), idSipResponse);
    FiltroSql::AdicionarId(c, QStringLiteral("SR.SIP_NUMERO"), SipNumero);
    // An empty cause adds no filter; any other text is quoted with QuotedStr and tested for
    // equality.
    if (isPedidoNulo(SipCause))
        c << QStringLiteral("SR.SIP_CAUSE IS NULL");
    else if (!SipCause.isEmpty())
        c << QStringLiteral("SR.SIP_CAUSE = ") + QuotedStr(SipCause);
    if (isPedidoNulo(idPrestadora))
        c << QStringLiteral("SR.ID_PRESTADORA IS NULL");
    else
        FiltroSql::AdicionarId(c, QStringLiteral("SR.ID_PRESTADORA"), idPrestadora);
    // Rows come ordered by number and then cause, and escolherSip in DaoStatusLigacao walks them
    // in this order, so among equally fitting rows the earliest wins.
    return ExecutarQuery(MontarSelecao(c, QStringLiteral("SR.SIP_NUMERO, SR.sip_Cause"), TSemFiltro::Todos));
}

void TDaoSipResponse::CarregarPropriedades()
{
    id_SipResponse = int(FieldByName(QStringLiteral("id_SipResponse")).asInteger());
    SIP_NUMERO = int(FieldByName(QStringLiteral("SIP_NUMERO")).asInteger());
    SIP_CAUSE = FieldByName(QStringLiteral("SIP_CAUSE")).asString();
    ID_PRESTADORA = FieldByName(QStringLiteral("ID_PRESTADORA")).asString();
    id_StatusLigacao = int(FieldByName(QStringLiteral("id_StatusLigacao")).asInteger());
    sta_Desc = FieldByName(QStringLiteral("sta_Desc")).asString();
    sta_Permite_RotaAlternativa = StrToBoolean(FieldByName(QStringLiteral("sta_Permite_RotaAlternativa")).asString());
    sta_Usar_RotaAlternativa = StrToBoolean(FieldByName(QStringLiteral("sta_Usar_RotaAlternativa")).asString());
    sta_Inc_TentRotaAlternativa = StrToBoolean(FieldByName(QStringLiteral("sta_Inc_TentRotaAlternativa")).asString());
}
