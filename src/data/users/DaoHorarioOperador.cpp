/*
 * Maintains the operator working periods: Selecionar filters by id, by each day flag and by
 * activity, CarregarPropriedades copies a row with its activity description, Salvar inserts or
 * updates by id_Horario, and Excluir deletes by it. Day flags are read through StrToBoolean and
 * written as bool, while the start and end hours stay as text.
 */
#include "data/users/DaoHorarioOperador.h"

#include "data/ErroBanco.h"

namespace {
// Shared by Salvar and Excluir; the select names the same table in its own text.
const QString Tabela = QStringLiteral("<%DOM>.HORARIOOPERADOR");
}

// Replaces the text of any database error that a delete raises.
const QString TDaoHorarioOperador::MsgExcluir = QStringLiteral(
    "Não foi possível excluir este horário. O registro esta sendo utilizado pelo sistema.\r\r"
    "Dica: você pode INATIVAR o registro.");

TDaoHorarioOperador::TDaoHorarioOperador(TDataModuleConexao *conexao) : TDAO(conexao)
{
    QuerySelect = QStringLiteral(" Select H.*, A.at_Desc From <%DOM>.HorarioOperador H "
                                 " Inner Join <%COMUM>.Ativo A On A.id_Ativo = H.id_Ativo  Where 1 = 1 ");
}

int TDaoHorarioOperador::Selecionar(qint64 idHorario, TQueryBoolean SegSex, TQueryBoolean Sabado,
                                    TQueryBoolean Domingo, TRegAtivo idAtivo)
{
    QStringList condicoes;
    if (idHorario > 0)
        condicoes << QStringLiteral("H.id_Horario = ") + QString::number(idHorario);
    // Each day flag other than boNenhum adds a condition; getDBFmtQBoolean supplies the
    // comparison, since no operator is written before it.
    for (const auto &[coluna, valor] : {std::pair{"H.hr_SegSex", SegSex}, std::pair{"H.hr_Sabado", Sabado},
                                        std::pair{"H.hr_Domingo", Domingo}})
        if (valor != boNenhum)
            condicoes << QLatin1String(coluna) + getDBFmtQBoolean(valor);
    if (idAtivo != TRegAtivo::atNenhum)
        condicoes << QStringLiteral("H.id_Ativo = ") + RegAtivoToID(idAtivo);
    // No order is given, so rows come back in whatever order the database returns them.
    return ExecutarQuery(MontarSelecao(condicoes, {}, TSemFiltro::Todos));
}

void TDaoHorarioOperador::CarregarPropriedades()
{
    id_Horario = FieldByName(QStringLiteral("id_Horario")).asInteger();
    hr_Desc = FieldByName(QStringLiteral("hr_Desc")).asString();
    hr_Inicio = FieldByName(QStringLiteral("hr_Inicio")).asString();
    hr_Fim = FieldByName(QStringLiteral("hr_Fim")).asString();
    hr_SegSex = StrToBoolean(FieldByName(QStringLiteral("hr_SegSex")).asString());
    hr_Sabado = StrToBoolean(FieldByName(QStringLiteral("hr_Sabado")).asString());
    hr_Domingo = StrToBoolean(FieldByName(QStringLiteral("hr_Domingo")).asString());
    hr_Seg_LogarAntecipado = int(FieldByName(QStringLiteral("hr_Seg_LogarAntecipado")).asInteger());
    hr_Seg_TentForaHorario = int(FieldByName(QStringLiteral("hr_Seg_TentForaHorario")).asInteger());
    id_Ativo = IDToRegAtivo(FieldByName(QStringLiteral("id_Ativo")).asString());
    at_Desc = FieldByName(QStringLiteral("at_Desc")).asString();
}

bool TDaoHorarioOperador::Salvar()
{
    // An id of 0 or below means a period not yet stored and gives an insert; any other id gives an
    // update keyed by id_Horario.
    const bool novo = id_Horario <= 0;
    auto dml = getNovoComandoDML(novo ? dmlInsert : dmlUpdate, Tabela);
    if (!novo)
        dml->AddCampo(QStringLiteral("id_Horario"), id_Horario, true);
    dml->AddCampo(QStringLiteral("hr_Desc"), hr_Desc);
    dml->AddCampo(QStringLiteral("hr_Inicio"), hr_Inicio);
    dml->AddCampo(QStringLiteral("hr_Fim"), hr_Fim);
    dml->AddCampo(QStringLiteral("hr_SegSex"), hr_SegSex);
    dml->AddCampo(QStringLiteral("hr_Sabado"), hr_Sabado);
    dml->AddCampo(QStringLiteral("hr_Domingo"), hr_Domingo);
    dml->AddCampo(QStringLiteral("hr_Seg_LogarAntecipado"), qint64(hr_Seg_LogarAntecipado));
    dml->AddCampo(QStringLiteral("hr_Seg_TentForaHorario"), qint64(hr_Seg_TentForaHorario));
    // The activity is stored as the number in its id text.
    dml->AddCampo(QStringLiteral("id_Ativo"), RegAtivoToID(id_Ativo).toLongLong());
    ExecutarComandoDML(*dml, id_Horario); // its own transaction level; a new key is read back
    return true;
}

bool TDaoHorarioOperador::Excluir()
{
    if (id_Horario <= 0)
        return false;
    auto dml = getNovoComandoDML(dmlDelete, Tabela);
    dml->AddCampo(QStringLiteral("id_Horario"), id_Horario, true);
    try {
        ExecutarComandoDML(*dml);
    } catch (const EErroBanco &) {
        throw EErroBanco(MsgExcluir);
    }
    return true;
}
