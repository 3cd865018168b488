/*
 * Builds the SQL for restricted-list lookups from three shared clause builders: phone, campaign
 * and kind. Each returns an AND fragment for the given table alias, or nothing. Selecionar lists
 * entries for maintenance with their kind and campaign descriptions. ContemListaRestritiva runs a
 * one-row query through DaoApoio::Consultar to tell which list blocks a phone, and Consultar wraps
 * it for manual dialling. Values are trimmed before they are quoted into the text.
 */
#include "data/dialer/DaoListaRestritiva.h"

#include "data/DaoApoio.h"
#include "data/SqlTexto.h"

namespace {

// The phone of an entry: with an area code both must match; without one,
// only entries without an area code. Empty when no phone is given.
QString CondicaoTelefone(const QString &alias, const QString &DDD, const QString &Telefone)
{
    // Both values are trimmed first, so a DDD of spaces counts as none. DDD " " with Telefone
    // "1234" gives res_DDD IS NULL and res_Telefone = '1234'.
    const QString ddd = DDD.trimmed();
    const QString telefone = Telefone.trimmed();
    if (telefone.isEmpty())
        return {};
    if (ddd.isEmpty())
        return QStringLiteral(" AND (%1.res_DDD IS NULL and %1.res_Telefone = ").arg(alias) + QuotedStr(telefone)
            + QStringLiteral(") ");
    return QStringLiteral(" AND (%1.res_DDD = ").arg(alias) + QuotedStr(ddd) + QStringLiteral(" and %1.res_Telefone = ").arg(alias)
        + QuotedStr(telefone) + QStringLiteral(") ");
}

QString CondicaoCampanha(const QString &alias, qint64 idCampanha, bool JuntarSemCampanha)
{
    // Any id of 0 or less selects only entries of no campaign. For 5 with JuntarSemCampanha the
    // clause is AND (LR.id_Campanha = 5 OR LR.id_Campanha IS NULL).
    if (idCampanha <= 0)
        return QStringLiteral(" AND %1.id_Campanha IS NULL").arg(alias);
    const QString id = QString::number(idCampanha);
    if (JuntarSemCampanha)
        return QStringLiteral(" AND (%1.id_Campanha = %2 OR %1.id_Campanha IS NULL)").arg(alias, id);
    return QStringLiteral(" AND %1.id_Campanha = %2").arg(alias, id);
}

QString CondicaoTipo(const QString &alias, TRegTipoListaRestritiva tipo)
{
    if (tipo == TRegTipoListaRestritiva::tlrNenhum)
        return {};
    return QStringLiteral(" AND %1.id_TipoListaRestritiva = ").arg(alias) + RegTipoListaRestritivaToID(tipo);
}

} // namespace

TDaoListaRestritiva::TDaoListaRestritiva(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // CALC_LOCAL_RESTRICAO shows a fixed label for entries of every campaign and the campaign's
    // description otherwise. The left join keeps those entries, which have no Campanha row.
    QuerySelect = QStringLiteral(
        "Select LR.*, TLR.lsr_Desc, TLR.lsr_Ordem, C.camp_Desc, CASE WHEN LR.id_Campanha IS NULL THEN \"TODAS "
        "CAMPANHAS\" ELSE C.camp_Desc END CALC_LOCAL_RESTRICAO From <%DOM>.ListaRestritiva LR Inner Join "
        "<%COMUM>.TipoListaRestritiva TLR On TLR.id_TipoListaRestritiva = LR.id_TipoListaRestritiva Left Join "
        "<%DOM>.Campanha C On C.id_Campanha = LR.id_Campanha Where 1 = 1");
}

int TDaoListaRestritiva::Selecionar(TRegTipoListaRestritiva idTipoListaRestritiva, qint64 idCampanha,
                                    bool JuntarSemCampanha, const QString &DDD, const QString &Telefone,
                                    const QString &Documento)
{
    QString sql = QuerySelect + CondicaoTipo(QStringLiteral("LR"), idTipoListaRestritiva)
        + CondicaoCampanha(QStringLiteral("LR"), idCampanha, JuntarSemCampanha)
        + CondicaoTelefone(QStringLiteral("LR"), DDD, Telefone);
    const QString documento = Documento.trimmed();
    if (!documento.isEmpty())
        sql += QStringLiteral(" AND LR.res_CPFCNPJ = ") + QuotedStr(documento);
    // Only the phone and the document decide this guard, so a DDD alone still yields no rows for
    // kinds other than the block list.
    if (Telefone.trimmed().isEmpty() && documento.isEmpty()
        && idTipoListaRestritiva != TRegTipoListaRestritiva::tlrBlackList)
        sql += QStringLiteral(" AND 1 = -1");
    return ExecutarQuery(sql + QStringLiteral(" Order By TLR.lsr_Ordem, LR.res_DDD"));
}

TRegTipoListaRestritiva TDaoListaRestritiva::ContemListaRestritiva(TRegTipoListaRestritiva idTipoListaRestritiva,
                                                                   qint64 idCampanha, const QString &Telefone,
                                                                   const QString &DDD, QString *Descricao)
{
    QString sql = QStringLiteral(
                      "Select L.id_TipoListaRestritiva, TLR.lsr_Desc From dominiox.ListaRestritiva L "
                      " Inner Join <%COMUM>.TipoListaRestritiva TLR On TLR.id_TipoListaRestritiva = "
                      "L.id_TipoListaRestritiva Where L.id_Ativo = 1 ")
        + CondicaoCampanha(QStringLiteral("L"), idCampanha, true) + CondicaoTipo(QStringLiteral("L"), idTipoListaRestritiva);
    const QString telefone = CondicaoTelefone(QStringLiteral("L"), DDD, Telefone);
    // Unlike Selecionar, a missing phone always forces the false condition, so no kind matches and
    // tlrNenhum comes back.
    sql += telefone.isEmpty() ? QStringLiteral(" And 1 = -1") : telefone;
    // Ordering by the kind's lsr_Ordem with Limit 1 means a phone on several lists reports the
    // kind of lowest order.
    const auto dao = DaoApoio::Consultar(getDataModuleConexao(), sql + QStringLiteral(" Order By TLR.lsr_Ordem Limit 1"));
    // Descricao is cleared when nothing matches, so the caller never keeps an earlier description.
    if (Descricao)
        *Descricao = dao->RecordCount() > 0 ? dao->FieldByName(QStringLiteral("lsr_Desc")).asString() : QString();
    if (dao->RecordCount() == 0)
        return TRegTipoListaRestritiva::tlrNenhum;
    return IDToRegTipoListaRestritiva(dao->FieldByName(QStringLiteral("id_TipoListaRestritiva")).asString());
}

bool TDaoListaRestritiva::Consultar(qint64 idCampanha, const QString &DDD, const QString &Telefone, bool TodasListas,
                                    QString *Descricao)
{
    const auto tipo = TodasListas ? TRegTipoListaRestritiva::tlrNenhum : TRegTipoListaRestritiva::tlrBlackList;
    // Passes Telefone before DDD, the order ContemListaRestritiva takes them in, which is the
    // reverse of this method's parameters.
    return ContemListaRestritiva(tipo, idCampanha, Telefone, DDD, Descricao) != TRegTipoListaRestritiva::tlrNenhum;
}

void TDaoListaRestritiva::CarregarPropriedades()
{
    id_TipoListaRestritiva = FieldByName(QStringLiteral("id_TipoListaRestritiva")).asString();
    id_Campanha = FieldByName(QStringLiteral("id_Campanha")).asString();
    res_DDD = FieldByName(QStringLiteral("res_DDD")).asString();
    res_Telefone = FieldByName(QStringLiteral("res_Telefone")).asString();
    res_CPFCNPJ = FieldByName(QStringLiteral("res_CPFCNPJ")).asString();
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    // The computed label column, not id_Campanha, gives the text to show for the entry's scope.
    local_Restricao = FieldByName(QStringLiteral("CALC_LOCAL_RESTRICAO")).asString();
    lsr_Desc = FieldByName(QStringLiteral("lsr_Desc")).asString();
    lsr_Ordem = int(FieldByName(QStringLiteral("lsr_Ordem")).asInteger());
    camp_Desc = FieldByName(QStringLiteral("camp_Desc")).asString();
}
