/*
 * Builds the imported-lots screen on the shared import list base, which supplies the filter panel.
 * The list definition passed to MontarLista selects lots through a TFiltroLotes that getFiltro
 * builds afresh from the filter panel on each selection. Rows whose general status TFiltroLotes
 * classifies as ended or inactive are painted with the legend sample. Adding and changing a lot
 * both open the lot dialog.
 */
#include "forms/FItemMenuLotesImportados.h"

#include "data/DataSet.h"
#include "forms/FLancamentoLote.h"

const TAmostraCor &TFItemMenuLotesImportados::AmostraLoteVencido()
{
    // A function-local static, so the painter can return its address and that address stays valid.
    static const TAmostraCor amostra{QStringLiteral("Lote Vencido / Inativo"), QColor(255, 235, 234), Qt::black};
    return amostra;
}

TFItemMenuLotesImportados::TFItemMenuLotesImportados(QWidget *owner)
    : TFItemMenuListaImportacao(owner, QStringLiteral("Lotes Importados"),
                                QStringLiteral("Exibir os lotes disponíveis ou vencidos em até"), TFiltroLotes::OpcoesDias,
                                TFiltroLotes::DiasPadrao, true)
{
    TDefinicaoListaCadastro d;
    d.Titulo = QStringLiteral("Lista de Lotes");
    d.Dao = &Lotes;
    d.Colunas = {{QStringLiteral("id_Lote"), QStringLiteral("Código")},
                 {QStringLiteral("lot_Desc"), QStringLiteral("Descrição")},
                 {QStringLiteral("skl_Desc"), QStringLiteral("Skill")},
                 {QStringLiteral("lot_Data"), QStringLiteral("Data Criação")},
                 {QStringLiteral("lot_Inicio"), QStringLiteral("Vigência Início")},
                 {QStringLiteral("lot_Fim"), QStringLiteral("Vigência Fim")},
                 {QStringLiteral("lot_Prioridade"), QStringLiteral("Prioridade")},
                 {QStringLiteral("CLREST_CALC"), QStringLiteral("Cons. Lista Restritiva")},
                 {QStringLiteral("STATUS_GERAL"), QStringLiteral("Status")}};
    d.CampoChave = QStringLiteral("id_Lote");
    d.CampoDescricao = QStringLiteral("lot_Desc");
    // The filter is read at every selection, so changes in the filter controls take effect on the
    // next reload without rebuilding the definition.
    d.Selecionar = [this] { getFiltro().Selecionar(Lotes); };
    d.TextoNovo = QStringLiteral("Adicionar Lote");
    d.TextoAlterar = QStringLiteral("Alterar Lote");
    d.TextoExcluir = QStringLiteral("Excluir Lote");
    d.Editar = [this](qint64 idLote) {
        TFLancamentoLote dialogo(this);
        // Any id of 0 or less, as when adding, is passed to the dialog as -1. The saved lot's id
        // is answered on acceptance, otherwise 0.
        return dialogo.AbrirLancamento(idLote > 0 ? idLote : -1) == QDialog::Accepted ? dialogo.getIdLote() : 0;
    };
    d.PerguntaExcluir = QStringLiteral("Confirma a exclusão do lote ");
    d.TituloExcluir = QStringLiteral("Excluir Lote");
    d.Legendas = {AmostraLoteVencido()};
    d.Pintor = [](const TDataSet &ds, int linha, const QString &) -> const TAmostraCor * {
        const QString status = ds.getValor(linha, ds.IndiceCampo(QStringLiteral("STATUS_GERAL"))).toString();
        // Painting depends only on the STATUS_GERAL text, judged by
        // TFiltroLotes::isVencidoOuInativo.
        return TFiltroLotes::isVencidoOuInativo(status) ? &AmostraLoteVencido() : nullptr;
    };
    MontarLista(std::move(d));
}

TFiltroLotes TFItemMenuLotesImportados::getFiltro() const
{
    // Copies from the filter panel the skill id, whether the days bound is ticked, the number of
    // days and the active-only choice.
    TFiltroLotes f;
    f.idSkill = Filtro->getIdSkill();
    f.DisponiveisOuVencidos = Filtro->isDiasMarcado();
    f.Dias = Filtro->getDias();
    f.Ativos = Filtro->isAtivos();
    return f;
}
