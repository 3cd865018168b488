/*
 * Reads the program versions and decides whether the running version is switched on for
 * administration or for a campaign's operator desktop, falling back to the newest active version.
 */
#include "data/users/DaoVersaoSistema.h"

TDaoVersaoSistema::TDaoVersaoSistema(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral("SELECT V.id_VersaoSistema, V.ver_Numero, V.ver_Data "
                                 "FROM <%COMUM>.VersaoSistema V WHERE 1 = 1");
}

int TDaoVersaoSistema::Selecionar(qint64 idVersaoSistema)
{
    QString sql = QuerySelect;
    // With an id of zero or less, every version is listed.
    if (idVersaoSistema > 0)
        sql += QStringLiteral(" AND V.ID_VERSAOSISTEMA = ") + QString::number(idVersaoSistema);
    return ExecutarQuery(sql + QStringLiteral(" ORDER BY V.ID_VERSAOSISTEMA DESC"));
}

TRetVersaoValida TDaoVersaoSistema::isVersaoValida(const QString &Versao, qint64 idCampanha, bool AplAdm)
{
    // Installations always name these two schemas so.
    const QString sql = QStringLiteral(
        "SELECT V.id_VersaoSistema, V.ver_Numero FROM universal.VersaoSistema V "
        "LEFT JOIN dominiox.VersaoAdm VA ON VA.id_VersaoSistema = V.id_VersaoSistema "
        "LEFT JOIN dominiox.VersaoOperacao VO ON VO.id_VersaoSistema = V.id_VersaoSistema AND VO.id_Campanha = ")
        + QString::number(idCampanha)
        + (AplAdm ? QStringLiteral(" WHERE VA.id_Ativo = 1") : QStringLiteral(" WHERE VO.id_Ativo = 1"))
        + QStringLiteral(" ORDER BY V.id_VersaoSistema DESC");

    TRetVersaoValida ret;
    TDaoGenerico versoes(getDataModuleConexao());
    // No active version for the mode gives VersaoAtualizada false and id 0.
    if (versoes.ExecutarQuery(sql) == 0)
        return ret;
    // The first row is the newest, so its values become the fallback before the search.
    ret.idVersaoSistema = versoes.FieldByName(QStringLiteral("id_VersaoSistema")).asInteger();
    ret.verNumero = versoes.FieldByName(QStringLiteral("ver_Numero")).asString();
    // Locate looks for the running number among the active rows. With 7 "2.3" and 5 "2.1", running
    // "2.1" gives true and id 5, while "2.0" gives false with 7 "2.3".
    if (versoes.Locate(QStringLiteral("ver_Numero"), Versao)) {
        ret.VersaoAtualizada = true;
        ret.idVersaoSistema = versoes.FieldByName(QStringLiteral("id_VersaoSistema")).asInteger();
        ret.verNumero = versoes.FieldByName(QStringLiteral("ver_Numero")).asString();
    }
    return ret;
}

void TDaoVersaoSistema::CarregarPropriedades()
{
    id_VersaoSistema = FieldByName(QStringLiteral("id_VersaoSistema")).asInteger();
    ver_Numero = FieldByName(QStringLiteral("ver_Numero")).asString();
    ver_Data = FieldByName(QStringLiteral("ver_Data")).asDateTime();
}
