#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

class TDaoGenerico;
class TDaoSelecaoDistribuicaoItem;
class TMontagemSelecaoDistribuicao;

// The counts a dimension panel of "Filtros de Discagem" shows per item, in
// the order of their query ids, and the item list's column of each.
enum class TDistribCampoQtde {
    dcQtdeDisponiveis,
    dcQtdeTotais,
    dcQtdeTrabalhados,
    dcQtdeContatados,
    dcQtdeFinalizados,
    dcQtdeRecusa,
    dcQtdeSucesso
};

// How the items of a dimension are chosen, shown by the panel's icon.
enum class TEstadoSelecaoDistrib { selTudoSelecionado, selNenhumSelecionado, selMetadeSelecionado };

namespace ContagensDistribuicao {

constexpr int QtdeCampos = 7;
TDistribCampoQtde CampoDeIndice(int indice);
// "CALC_DISPONIVEIS" ... "CALC_SUCESSO"; the column showing "..." while it
// runs is the same name followed by "_TRY". Revenue (CALC_RECEITA) comes
// with the successes.
QString Coluna(TDistribCampoQtde Campo);
QString ColunaTentativa(TDistribCampoQtde Campo);
extern const QString ColunaReceita;

// The statement of one count of one dimension; available now counts the
// kinds new, new-dialled and group schedule.
QString Sql(const TMontagemSelecaoDistribuicao &Montagem, qint64 idDistribuicao, TDistribCampoQtde Campo);

// Every item gets the QTDE of the result row whose key (first column)
// equals its key, or 0; the successes also bring the revenue.
void AplicarResultado(TDaoSelecaoDistribuicaoItem &Itens, TDistribCampoQtde Campo, TDaoGenerico &Resultado);

// The counts shown, by item key, to put back after the items are read again.
using TQtdesPorChave = QHash<QString, QHash<QString, QVariant>>;
TQtdesPorChave GuardarQtdes(TDaoSelecaoDistribuicaoItem &Itens);
void RestaurarQtdes(TDaoSelecaoDistribuicaoItem &Itens, const TQtdesPorChave &Qtdes);

// From the pending choices.
TEstadoSelecaoDistrib EstadoSelecao(TDaoSelecaoDistribuicaoItem &Itens);
// Sets every item's pending choice.
void SelecionarTodos(TDaoSelecaoDistribuicaoItem &Itens, bool Selecionado);

// A panel's height: the title bar collapsed; 19 pixels an item plus 70,
// at least 161, expanded.
int AlturaPainel(bool Expandido, int QtdeItens, int AlturaTitulo);

} // namespace ContagensDistribuicao
