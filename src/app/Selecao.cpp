/*
 * Wraps one generic DAO for a pick-from-list dialog. The "SELECAO" column's title, its visibility
 * and the model's check-box marking are applied again after every query and every change of mode,
 * because each query brings fresh columns. Marks are "S"/"N" values written into the dataset only.
 * getID and getDesc read the current row through the configured field names and give empty text
 * when a field is absent.
 */
#include "app/Selecao.h"

const QString TSelecao::CampoSelecao = QStringLiteral("SELECAO");

namespace {
const QString Marcado = QStringLiteral("S");
const QString Desmarcado = QStringLiteral("N");
} // namespace

TSelecao::TSelecao(TDataModuleConexao *conexao) : FDao(conexao) {}

void TSelecao::setMultiSelecao(bool Value)
{
    FMultiSelecao = Value;
    aplicarColunaSelecao();
}

// The selection column is a check box titled "Sel." in multiple selection
// and hidden otherwise.
void TSelecao::aplicarColunaSelecao()
{
    TDataSetModel *modelo = FDao.getModel();
    const int coluna = colunaSelecao();
    // A query without the column still switches the model's marking on or off.
    if (coluna >= 0) {
        getDataSet()->getColuna(coluna).Titulo = QStringLiteral("Sel.");
        getDataSet()->getColuna(coluna).Visivel = FMultiSelecao;
    }
    if (FMultiSelecao)
        modelo->setColunaMarcacao(CampoSelecao, Marcado, Desmarcado);
    else
        modelo->removerColunaMarcacao(CampoSelecao);
}

int TSelecao::colunaSelecao() const { return FDao.getDataSet()->IndiceCampo(CampoSelecao); }

int TSelecao::ExecutarQuerySelecao(const QString &Sql)
{
    // Empty SQL answers -1 without running anything or changing the columns.
    if (Sql.isEmpty())
        return -1;
    const int linhas = FDao.ExecutarQuery(Sql);
    aplicarColunaSelecao();
    return linhas;
}

QString TSelecao::valorTexto(const QString &campo)
{
    const TCampo c = FDao.getDataSet()->FindField(campo);
    // An unknown field name gives empty text instead of failing.
    return c.isValido() ? c.asString() : QString();
}

bool TSelecao::isSelecionado() { return valorTexto(CampoSelecao) == Marcado; }

bool TSelecao::isPossuiMultiSelecao()
{
    const int coluna = colunaSelecao();
    if (coluna < 0)
        return false;
    const TDataSet *ds = getDataSet();
    // Reads the rows by position, so the current row does not move.
    for (int pos = 0; pos < ds->RecordCount(); ++pos)
        if (ds->getValor(pos, coluna).toString() == Marcado)
            return true;
    return false;
}

void TSelecao::Filtrar(const QString &Palavra)
{
    TDataSet *ds = getDataSet();
    QStringList campos;
    for (int coluna = 0; coluna < ds->getQtdeColunas(); ++coluna) {
        const TColunaDataSet &c = ds->getColuna(coluna);
        // Only visible text columns are searched, and never the selection column, so a word like
        // "S" does not match every marked row.
        if (c.Visivel && c.isTexto() && coluna != colunaSelecao())
            campos << c.getNome();
    }
    ds->setFiltro(TFiltroDataSet::ContemEmQualquer(campos, Palavra));
}

void TSelecao::AlternarSelecao()
{
    const int coluna = colunaSelecao();
    // A negative record number means there is no current row to toggle.
    if (!FMultiSelecao || coluna < 0 || getDataSet()->getRecNo() < 0)
        return;
    getDataSet()->setValor(coluna, isSelecionado() ? Desmarcado : Marcado);
}

void TSelecao::MarcarTodos(bool Valor)
{
    const int coluna = colunaSelecao();
    if (coluna < 0)
        return;
    TDataSet *ds = getDataSet();
    // The loop moves the current row, so it is bookmarked first and restored afterwards.
    const TBookmark posicao = ds->getBookmark();
    ds->DisableControls();
    for (ds->First(); !ds->isEOF(); ds->Next())
        ds->setValor(coluna, Valor ? Marcado : Desmarcado);
    ds->GotoBookmark(posicao);
    ds->EnableControls();
}

bool TSelecao::Confirmar()
{
    if (FDao.RecordCount() == 0)
        return false;
    if (FMultiSelecao && !isPossuiMultiSelecao())
        AlternarSelecao();
    return true;
}
