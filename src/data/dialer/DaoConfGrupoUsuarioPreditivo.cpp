/*
 * Holds a user group's predictive dialer configuration in <%DOM>.ConfGrupoUsuarioPreditivo, read
 * together with the group's post-call time and its campaign's dialling hours. A new object starts
 * with default settings, so saving an object that was never loaded writes the defaults. Salvar
 * inserts the group's row or updates its settings. RestaurarConfDefault saves the defaults through
 * a second object and then refreshes this one if it is showing that group. The stock minimum and
 * maximum are kept apart from the settings: Salvar never writes them and setEstoqueMinMax does.
 * The timeout is held at TimeOutMinimo or above on both save and load.
 */
#include "data/dialer/DaoConfGrupoUsuarioPreditivo.h"

#include "data/DaoApoio.h"
#include "foundation/Funcoes.h"

TDaoConfGrupoUsuarioPreditivo::TDaoConfGrupoUsuarioPreditivo(TDataModuleConexao *conexao) : TDAO(conexao)
{
    // The inner joins drop a configuration whose group or campaign is missing; the left join keeps
    // groups that have no ConfGrupoUsuario row, and for those cfg_SegTempo_PosChamada is NULL.
    QuerySelect = QStringLiteral(
        " Select C.*, CG.cfg_SegTempo_PosChamada,  CA.camp_HrDisc_SegSex_Inicio, CA.camp_HrDisc_SegSex_Fim, "
        " CA.camp_HrDisc_Sabado_Inicio, CA.camp_HrDisc_Sabado_Fim,  CA.camp_HrDisc_Domingo_Inicio,"
        " CA.camp_HrDisc_Domingo_Fim  From <%DOM>.ConfGrupoUsuarioPreditivo C  Inner Join <%DOM>.GrupoUsuario GU On"
        " GU.id_GrupoUsuario = C.id_GrupoUsuario  Inner Join <%DOM>.Campanha CA On CA.id_Campanha = GU.id_Campanha "
        "  Left Join <%DOM>.ConfGrupoUsuario CG On CG.id_GrupoUsuario = C.id_GrupoUsuario  Where 1 = 1");
    // Defaults are set on construction, so settings not loaded from a row already hold the default
    // values.
    setValoresPadrao();
}

int TDaoConfGrupoUsuarioPreditivo::Selecionar(qint64 idGrupoUsuario)
{
    QString sql = QuerySelect;
    // Zero or a negative id adds no filter, so the configuration of every group is returned.
    if (idGrupoUsuario > 0)
        sql += QStringLiteral(" AND C.ID_GRUPOUSUARIO = ") + QString::number(idGrupoUsuario);
    return ExecutarQuery(sql);
}

bool TDaoConfGrupoUsuarioPreditivo::Salvar(qint64 idGrupoUsuario)
{
    // A timeout below the minimum is saved as TimeOutMinimo, and the object's own field keeps the
    // raised value.
    pred_TimeOut = qMax(pred_TimeOut, TimeOutMinimo);
    TComandoDML insert(dmlInsert, QStringLiteral("<%DOM>.ConfGrupoUsuarioPreditivo"));
    insert.AddCampo(QStringLiteral("id_GrupoUsuario"), idGrupoUsuario);
    insert.AddCampo(QStringLiteral("pred_Estoque_MinMax_Manual"), pred_Estoque_MinMax_Manual);
    insert.AddCampo(QStringLiteral("pred_Multi_EstoqueMin"), pred_Multi_EstoqueMin);
    insert.AddCampo(QStringLiteral("pred_Multi_EstoqueMax"), pred_Multi_EstoqueMax);
    insert.AddCampo(QStringLiteral("pred_Agressividade_Livre"), pred_Agressividade_Livre);
    insert.AddCampo(QStringLiteral("pred_Agressividade_PosCham"), pred_Agressividade_PosCham);
    insert.AddCampo(QStringLiteral("pred_Min_VerificarAGI"), pred_Min_VerificarAGI);
    insert.AddCampo(QStringLiteral("pred_PosCham_Discar"), pred_PosCham_Discar);
    insert.AddCampo(QStringLiteral("pred_PosCham_Seg_MinimoDiscar"), pred_PosCham_Seg_MinimoDiscar);
    insert.AddCampo(QStringLiteral("pred_Intervalo_TipoAgenda"), pred_Intervalo_TipoAgenda);
    insert.AddCampo(QStringLiteral("pred_TimeOut"), pred_TimeOut);
    insert.AddCampo(QStringLiteral("pred_Discar_Horizontal"), pred_Discar_Horizontal);
    insert.AddCampo(QStringLiteral("pred_Priorizar_AgendaProxima"), pred_Priorizar_AgendaProxima);
    insert.AddCampo(QStringLiteral("pred_Priorizar_ImportacaoRecente"), pred_Priorizar_ImportacaoRecente);
    // id_GrupoUsuario is not in the update list, and neither are the stock bounds or the last
    // logged-operator count, so an existing row keeps its key and those values.
    const QStringList atualizar = {
        QStringLiteral("pred_Estoque_MinMax_Manual"),    QStringLiteral("pred_Multi_EstoqueMin"),
        QStringLiteral("pred_Multi_EstoqueMax"),         QStringLiteral("pred_Agressividade_Livre"),
        QStringLiteral("pred_Agressividade_PosCham"),    QStringLiteral("pred_Min_VerificarAGI"),
        QStringLiteral("pred_PosCham_Discar"),           QStringLiteral("pred_PosCham_Seg_MinimoDiscar"),
        QStringLiteral("pred_Intervalo_TipoAgenda"),     QStringLiteral("pred_TimeOut"),
        QStringLiteral("pred_Discar_Horizontal"),        QStringLiteral("pred_Priorizar_AgendaProxima"),
        QStringLiteral("pred_Priorizar_ImportacaoRecente")};
    ExecutarComandoDML(DaoApoio::InsertOuAtualizar(insert, atualizar));
    // Returns true on every path that reaches the end.
    return true;
}

void TDaoConfGrupoUsuarioPreditivo::setEstoqueMinMax(qint64 idGrupoUsuario, int EstoqueMin, int EstoqueMax)
{
    // Only the stock bounds of an existing row change here; an UPDATE that matches no row changes
    // nothing, so a group without a row gets none.
    TComandoDML update(dmlUpdate, QStringLiteral("<%DOM>.ConfGrupoUsuarioPreditivo"));
    update.AddCampo(QStringLiteral("pred_Estoque_Min"), EstoqueMin);
    update.AddCampo(QStringLiteral("pred_Estoque_Max"), EstoqueMax);
    update.AddCampo(QStringLiteral("id_GrupoUsuario"), idGrupoUsuario, true);
    ExecutarComandoDML(update);
}

void TDaoConfGrupoUsuarioPreditivo::setValoresPadrao()
{
    // Only the settings Salvar writes get defaults; the stock bounds, last operator count,
    // post-call time and campaign hours keep whatever they held.
    pred_Estoque_MinMax_Manual = false;
    pred_Multi_EstoqueMin = 2.5;
    pred_Multi_EstoqueMax = 7.5;
    pred_Agressividade_Livre = 3.0;
    pred_Agressividade_PosCham = 2.0;
    pred_Min_VerificarAGI = 5;
    pred_PosCham_Discar = true;
    pred_PosCham_Seg_MinimoDiscar = 10;
    pred_Intervalo_TipoAgenda = 3;
    pred_TimeOut = TimeOutMinimo;
    pred_Discar_Horizontal = true;
    pred_Priorizar_AgendaProxima = false;
    pred_Priorizar_ImportacaoRecente = false;
}

void TDaoConfGrupoUsuarioPreditivo::RestaurarConfDefault(qint64 idGrupoUsuario)
{
    // A separate object carries the defaults, so the values being edited in this object are not
    // overwritten by the save.
    TDaoConfGrupoUsuarioPreditivo padrao(getDataModuleConexao());
    padrao.setValoresPadrao();
    padrao.Salvar(idGrupoUsuario);
    // This object re-reads its data only when it is open on the restored group, so its fields then
    // show the defaults just saved; otherwise it is left as it is.
    if (isAberto() && !isEOF() && id_GrupoUsuario == idGrupoUsuario)
        Refresh();
}

void TDaoConfGrupoUsuarioPreditivo::CarregarPropriedades()
{
    // Small readers per column type: flags arrive as text and go through StrToBoolean, and hours
    // are parsed with TFuncoes::StrToTimeDef.
    auto inteiro = [this](const char *campo) { return int(FieldByName(QString::fromLatin1(campo)).asInteger()); };
    auto real = [this](const char *campo) { return FieldByName(QString::fromLatin1(campo)).asFloat(); };
    auto flag = [this](const char *campo) { return StrToBoolean(FieldByName(QString::fromLatin1(campo)).asString()); };
    auto hora = [this](const char *campo) {
        return TFuncoes::StrToTimeDef(FieldByName(QString::fromLatin1(campo)).asString());
    };
    id_GrupoUsuario = FieldByName(QStringLiteral("id_GrupoUsuario")).asInteger();
    pred_Estoque_MinMax_Manual = flag("pred_Estoque_MinMax_Manual");
    pred_Multi_EstoqueMin = real("pred_Multi_EstoqueMin");
    pred_Multi_EstoqueMax = real("pred_Multi_EstoqueMax");
    pred_Estoque_Min = inteiro("pred_Estoque_Min");
    pred_Estoque_Max = inteiro("pred_Estoque_Max");
    pred_UltimoQtdeOperLogado = inteiro("pred_UltimoQtdeOperLogado");
    pred_Agressividade_Livre = real("pred_Agressividade_Livre");
    pred_Agressividade_PosCham = real("pred_Agressividade_PosCham");
    pred_Min_VerificarAGI = inteiro("pred_Min_VerificarAGI");
    pred_PosCham_Discar = flag("pred_PosCham_Discar");
    pred_PosCham_Seg_MinimoDiscar = inteiro("pred_PosCham_Seg_MinimoDiscar");
    pred_Intervalo_TipoAgenda = inteiro("pred_Intervalo_TipoAgenda");
    // A stored timeout below TimeOutMinimo is read back as TimeOutMinimo, the same floor Salvar
    // applies.
    pred_TimeOut = qMax(inteiro("pred_TimeOut"), TimeOutMinimo);
    pred_Discar_Horizontal = flag("pred_Discar_Horizontal");
    pred_Priorizar_AgendaProxima = flag("pred_Priorizar_AgendaProxima");
    pred_Priorizar_ImportacaoRecente = flag("pred_Priorizar_ImportacaoRecente");
    // This value comes from the left-joined ConfGrupoUsuario, not from the predictive
    // configuration row.
    cfg_SegTempo_PosChamada = inteiro("cfg_SegTempo_PosChamada");
    // The campaign's dialling windows for weekdays, Saturday and Sunday, each start and end parsed
    // from text.
    camp_HrDisc_SegSex_Inicio = hora("camp_HrDisc_SegSex_Inicio");
    camp_HrDisc_SegSex_Fim = hora("camp_HrDisc_SegSex_Fim");
    camp_HrDisc_Sabado_Inicio = hora("camp_HrDisc_Sabado_Inicio");
    camp_HrDisc_Sabado_Fim = hora("camp_HrDisc_Sabado_Fim");
    camp_HrDisc_Domingo_Inicio = hora("camp_HrDisc_Domingo_Inicio");
    camp_HrDisc_Domingo_Fim = hora("camp_HrDisc_Domingo_Fim");
}
