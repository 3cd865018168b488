/*
 * Helpers over the distribution item rows: they build the count query of each count column and
 * write a query's counts back into the rows by key. They also save and restore the count columns,
 * read and set the rows' virtual selection, and size the panel. Each walk over the rows moves the
 * item cursor; most of them put it back through a bookmark.
 */
#include "app/ContagensDistribuicao.h"

#include "data/DAO.h"
#include "data/dialer/DaoSelecaoDistribuicaoItem.h"
#include "data/dialer/MontagemSelecaoDistribuicao.h"

#include <algorithm>

namespace ContagensDistribuicao {

const QString ColunaReceita = QStringLiteral("CALC_RECEITA");

// The index is taken as the enum's position, the same position Coluna uses in ColunasQtde.
TDistribCampoQtde CampoDeIndice(int indice) { return static_cast<TDistribCampoQtde>(indice); }

QString Coluna(TDistribCampoQtde Campo)
{
    return TDaoSelecaoDistribuicaoItem::ColunasQtde.at(int(Campo));
}

// The count column's name with the suffix _TRY, so a column X gives X_TRY.
QString ColunaTentativa(TDistribCampoQtde Campo) { return Coluna(Campo) + QStringLiteral("_TRY"); }

QString Sql(const TMontagemSelecaoDistribuicao &Montagem, qint64 idDistribuicao, TDistribCampoQtde Campo)
{
    // Available counts only due rows of the new, new-dialled and group-schedule types; a field
    // with no case gets an empty query.
    switch (Campo) {
    case TDistribCampoQtde::dcQtdeDisponiveis:
        return Montagem.getQueryQtdeDisponiveis(
            idDistribuicao, TTipoDisponiveis::dispVencidos, false,
            {TRegTipoAgenda::taNovo, TRegTipoAgenda::taNovoDiscado, TRegTipoAgenda::taAgendaGrupo});
    case TDistribCampoQtde::dcQtdeTotais:
        return Montagem.getQueryQtdeTotais(idDistribuicao);
    case TDistribCampoQtde::dcQtdeTrabalhados:
        return Montagem.getQueryQtdeTrabalhadosOper(idDistribuicao);
    case TDistribCampoQtde::dcQtdeContatados:
        return Montagem.getQueryQtdeContatados(idDistribuicao);
    case TDistribCampoQtde::dcQtdeFinalizados:
        return Montagem.getQueryQtdeFinalizados(idDistribuicao);
    case TDistribCampoQtde::dcQtdeRecusa:
        return Montagem.getQueryQtdeRecusa(idDistribuicao);
    case TDistribCampoQtde::dcQtdeSucesso:
        return Montagem.getQueryQtdeSucesso(idDistribuicao);
    }
    return {};
}

void AplicarResultado(TDaoSelecaoDistribuicaoItem &Itens, TDistribCampoQtde Campo, TDaoGenerico &Resultado)
{
    // Revenue is written into the items only when the result has a SOMA_RECEITA column.
    const bool comReceita = Resultado.getDataSet()->IndiceCampo(QStringLiteral("SOMA_RECEITA")) >= 0;
    QHash<QString, QPair<qint64, double>> porChave;
    TDataSet *r = Resultado.getDataSet();
    // The result's first column is the key, read as text; a repeated key keeps the values of its
    // last row.
    for (Resultado.First(); !Resultado.isEOF(); Resultado.Next())
        porChave.insert(r->getValor(r->getRecNo(), 0).toString(),
                        {Resultado.FieldByName(QStringLiteral("QTDE")).asInteger(),
                         comReceita ? Resultado.FieldByName(QStringLiteral("SOMA_RECEITA")).asFloat() : 0.0});
    // The result is read even when the items are closed, but then nothing is written.
    if (!Itens.isAberto())
        return;
    const TBookmark atual = Itens.getBookmark();
    Itens.DisableControls();
    for (Itens.First(); !Itens.isEOF(); Itens.Next()) {
        // Item keys are trimmed before the lookup; an item missing from the result gets a count of
        // 0 and a revenue of 0.
        const auto valor = porChave.value(Itens.getVlrChaveID().trimmed(), {0, 0.0});
        Itens.FieldByName(Coluna(Campo)).setValor(valor.first);
        if (comReceita)
            Itens.FieldByName(ColunaReceita).setValor(valor.second);
    }
    Itens.GotoBookmark(atual);
    Itens.EnableControls();
}

TQtdesPorChave GuardarQtdes(TDaoSelecaoDistribuicaoItem &Itens)
{
    TQtdesPorChave qtdes;
    if (!Itens.isAberto())
        return qtdes;
    for (Itens.First(); !Itens.isEOF(); Itens.Next()) {
        QHash<QString, QVariant> linha;
        // Only non-null count columns are kept, and a row with none of them is left out, so
        // restoring never writes nulls back.
        for (const QString &c : TDaoSelecaoDistribuicaoItem::ColunasQtde)
            if (!Itens.FieldByName(c).isNull())
                linha.insert(c, Itens.FieldByName(c).asVariant());
        if (!linha.isEmpty())
            qtdes.insert(Itens.getVlrChaveID(), linha);
    }
    return qtdes;
}

void RestaurarQtdes(TDaoSelecaoDistribuicaoItem &Itens, const TQtdesPorChave &Qtdes)
{
    if (Qtdes.isEmpty() || !Itens.isAberto())
        return;
    const TBookmark atual = Itens.getBookmark();
    for (Itens.First(); !Itens.isEOF(); Itens.Next()) {
        // Rows whose key was not saved keep their current values.
        const auto linha = Qtdes.find(Itens.getVlrChaveID());
        if (linha == Qtdes.end())
            continue;
        for (auto v = linha->begin(); v != linha->end(); ++v)
            Itens.FieldByName(v.key()).setValor(v.value());
    }
    Itens.GotoBookmark(atual);
}

TEstadoSelecaoDistrib EstadoSelecao(TDaoSelecaoDistribuicaoItem &Itens)
{
    int marcados = 0, total = 0;
    if (Itens.isAberto()) {
        const TBookmark atual = Itens.getBookmark();
        for (Itens.First(); !Itens.isEOF(); Itens.Next()) {
            ++total;
            marcados += Itens.isSelecionadoVirtual() ? 1 : 0;
        }
        Itens.GotoBookmark(atual);
    }
    // An empty or closed list counts as none selected; 3 of 5 marked gives half, and 5 of 5 gives
    // all.
    if (total > 0 && marcados == total)
        return TEstadoSelecaoDistrib::selTudoSelecionado;
    return marcados == 0 ? TEstadoSelecaoDistrib::selNenhumSelecionado : TEstadoSelecaoDistrib::selMetadeSelecionado;
}

void SelecionarTodos(TDaoSelecaoDistribuicaoItem &Itens, bool Selecionado)
{
    if (!Itens.isAberto())
        return;
    const TBookmark atual = Itens.getBookmark();
    for (Itens.First(); !Itens.isEOF(); Itens.Next())
        Itens.setSelecionadoVirtual(Selecionado);
    Itens.GotoBookmark(atual);
}

int AlturaPainel(bool Expandido, int QtdeItens, int AlturaTitulo)
{
    // Collapsed, only the title shows; expanded, the height is 19 per item plus 70, at least 161:
    // 4 items give 146, raised to 161, and 10 give 260.
    if (!Expandido)
        return AlturaTitulo;
    return std::max(161, 19 * QtdeItens + 70);
}

} // namespace ContagensDistribuicao
