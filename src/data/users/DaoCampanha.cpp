/*
 * Reads and updates campaigns. The base query adds the database server's clock to every row as
 * DATAHORA. Selecionar and SelecionarUsuario build their conditions through MontarSelecao, ordered
 * by description. CarregarPropriedades and Salvar both walk one table of the twelve hour columns,
 * so reading and writing stay in step. HoraDoDia joins DATAHORA's date with that weekday's stored
 * hour, so the two dialling-hour getters need a loaded row.
 */
#include "data/users/DaoCampanha.h"

#include "foundation/Funcoes.h"

namespace {

// Column name and member of each hour column, in table order.
struct THoraColuna
{
    const char *Nome;
    QString TDaoCampanha::*Membro;
};

// A new hour column only needs an entry here to be both loaded and saved, and each name must match
// its table column.
const THoraColuna Horas[] = {
    {"camp_Hr_SegSex_Inicio", &TDaoCampanha::camp_Hr_SegSex_Inicio},
    {"camp_Hr_SegSex_Fim", &TDaoCampanha::camp_Hr_SegSex_Fim},
    {"camp_Hr_Sabado_Inicio", &TDaoCampanha::camp_Hr_Sabado_Inicio},
    {"camp_Hr_Sabado_Fim", &TDaoCampanha::camp_Hr_Sabado_Fim},
    {"camp_Hr_Domingo_Inicio", &TDaoCampanha::camp_Hr_Domingo_Inicio},
    {"camp_Hr_Domingo_Fim", &TDaoCampanha::camp_Hr_Domingo_Fim},
    {"camp_HrDisc_SegSex_Inicio", &TDaoCampanha::camp_HrDisc_SegSex_Inicio},
    {"camp_HrDisc_SegSex_Fim", &TDaoCampanha::camp_HrDisc_SegSex_Fim},
    {"camp_HrDisc_Sabado_Inicio", &TDaoCampanha::camp_HrDisc_Sabado_Inicio},
    {"camp_HrDisc_Sabado_Fim", &TDaoCampanha::camp_HrDisc_Sabado_Fim},
    {"camp_HrDisc_Domingo_Inicio", &TDaoCampanha::camp_HrDisc_Domingo_Inicio},
    {"camp_HrDisc_Domingo_Fim", &TDaoCampanha::camp_HrDisc_Domingo_Fim},
};

} // namespace

TDaoCampanha::TDaoCampanha(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // DATAHORA is the server's clock when the query runs, not the client's, and it is the date
    // HoraDoDia works from.
    QuerySelect = QStringLiteral("SELECT C.*, sysdate() DATAHORA FROM <%DOM>.Campanha C WHERE 1 = 1");
}

int TDaoCampanha::SelecionarUsuario(qint64 idUsuario)
{
    // Unlike Selecionar, the user id is always inserted, even at or below zero. Only campaigns
    // with ID_ATIVO = 1 that have a row in R_UsuarioCampanha for that user are returned.
    return ExecutarQuery(MontarSelecao(
        {QStringLiteral("C.ID_ATIVO = 1"),
         QStringLiteral("EXISTS (SELECT 1 FROM <%DOM>.R_UsuarioCampanha R WHERE R.id_Campanha = C.id_Campanha "
                        "AND R.id_Usuario = ")
             + QString::number(idUsuario) + QLatin1Char(')')},
        QStringLiteral("C.CAMP_DESC")));
}

int TDaoCampanha::Selecionar(qint64 idCampanha, qint64 idGrupoUsuario, TRegAtivo idAtivo)
{
    // Each filter is added only when given (an id above zero, an activity other than atNenhum).
    // With none given, every campaign is listed.
    QStringList condicoes;
    if (idCampanha > 0)
        condicoes << QStringLiteral("C.ID_CAMPANHA = ") + QString::number(idCampanha);
    if (idGrupoUsuario > 0)
        condicoes << QStringLiteral("C.ID_CAMPANHA IN (SELECT G.id_Campanha FROM <%DOM>.GrupoUsuario G "
                                    "WHERE G.id_GrupoUsuario = ")
                + QString::number(idGrupoUsuario) + QLatin1Char(')');
    if (idAtivo != TRegAtivo::atNenhum)
        condicoes << QStringLiteral("C.ID_ATIVO = ") + RegAtivoToID(idAtivo);
    return ExecutarQuery(MontarSelecao(condicoes, QStringLiteral("C.CAMP_DESC")));
}

void TDaoCampanha::CarregarPropriedades()
{
    id_Campanha = FieldByName(QStringLiteral("id_Campanha")).asInteger();
    camp_Desc = FieldByName(QStringLiteral("camp_Desc")).asString();
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    camp_Inicio = FieldByName(QStringLiteral("camp_Inicio")).asDateTime();
    for (const THoraColuna &hora : Horas)
        this->*hora.Membro = FieldByName(QString::fromLatin1(hora.Nome)).asString();
    camp_SenhaVNC = FieldByName(QStringLiteral("camp_SenhaVNC")).asString();
    DATAHORA = FieldByName(QStringLiteral("DATAHORA")).asDateTime();
}

bool TDaoCampanha::Salvar()
{
    // Salvar only updates. A campaign without an id is not inserted, and false is returned.
    if (id_Campanha <= 0)
        return false;
    auto dml = getNovoComandoDML(dmlUpdate, QStringLiteral("<%DOM>.CAMPANHA"));
    dml->AddCampo(QStringLiteral("id_Campanha"), id_Campanha, true);
    dml->AddCampo(QStringLiteral("camp_Desc"), camp_Desc);
    dml->AddCampo(QStringLiteral("id_Ativo"), RegAtivoToID(id_Ativo).toLongLong());
    dml->AddCampo(QStringLiteral("camp_Inicio"), camp_Inicio);
    for (const THoraColuna &hora : Horas)
        dml->AddCampo(QString::fromLatin1(hora.Nome), this->*hora.Membro);
    dml->AddCampo(QStringLiteral("camp_SenhaVNC"), camp_SenhaVNC);
    ExecutarComandoDML(*dml);
    return true;
}

QDateTime TDaoCampanha::HoraDoDia(const QString &SegSex, const QString &Sabado, const QString &Domingo) const
{
    // The result is invalid when no campaign is loaded or the server's date is missing.
    if (id_Campanha <= 0 || !DATAHORA.isValid())
        return {};
    const int dia = DATAHORA.date().dayOfWeek();
    const QString texto = dia == Qt::Sunday ? Domingo : dia == Qt::Saturday ? Sabado : SegSex;
    // An empty or unreadable hour falls back to midnight, so a day without hours yields midnight
    // of that date rather than an invalid value, unlike THorarioCampanha. Example: on a Saturday,
    // with "09:30" stored for Saturday, the result is that Saturday at 09:30.
    const QTime hora = TFuncoes::StrToTimeDef(texto, QTime(0, 0));
    return QDateTime(DATAHORA.date(), hora);
}

QDateTime TDaoCampanha::getCampDiscInicio() const
{
    return HoraDoDia(camp_HrDisc_SegSex_Inicio, camp_HrDisc_Sabado_Inicio, camp_HrDisc_Domingo_Inicio);
}

QDateTime TDaoCampanha::getCampDiscFim() const
{
    return HoraDoDia(camp_HrDisc_SegSex_Fim, camp_HrDisc_Sabado_Fim, camp_HrDisc_Domingo_Fim);
}
