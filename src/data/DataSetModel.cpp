/*
 * Adapts a TDataSet to Qt's table model so grids show its visible rows and chosen columns and
 * follow its cursor. The constructor wires the dataset's signals: linhasAlterando opens a model
 * reset, and linhasAlteradas closes it after reapplying titles and visibility and rebuilding the
 * column map. Value changes become dataChanged, and cursor moves become linhaAtualAlterada unless
 * controls are disabled. FColunas maps each model column to a dataset column and is rebuilt by
 * montarColunas after any change to marks, shown columns or the result. Check-box columns
 * (FMarcacoes) are matched by name without regard to case; clicking one writes through the
 * dataset's cursor.
 */
#include "data/DataSetModel.h"

TDataSetModel::TDataSetModel(TDataSet *dataSet, QObject *parent)
    : QAbstractTableModel(parent), FDataSet(dataSet)
{
    // "Mark" starts as an editable check-box column, checked on 1 and unchecked on 0.
    FMarcacoes.append({QStringLiteral("Mark"), 1, 0});
    connect(FDataSet, &TDataSet::linhasAlterando, this, [this] {
        // FEmReset keeps beginResetModel from nesting if linhasAlterando fires again before
        // linhasAlteradas; while it is set, rowCount reports 0.
        if (!FEmReset) {
            FEmReset = true;
            beginResetModel();
        }
    });
    connect(FDataSet, &TDataSet::linhasAlteradas, this, &TDataSetModel::aoAlterarLinhas);
    connect(FDataSet, &TDataSet::titulosAlterados, this, [this] {
        if (!FColunas.isEmpty())
            emit headerDataChanged(Qt::Horizontal, 0, int(FColunas.size()) - 1);
    });
    connect(FDataSet, &TDataSet::valorAlterado, this, &TDataSetModel::aoAlterarValor);
    connect(FDataSet, &TDataSet::registroAlterado, this, [this] {
        // registroAlterado also fires while controls are disabled; those moves are dropped here,
        // and aoHabilitarControles reports the final row once.
        if (!FDataSet->isControlesDesabilitados())
            emit linhaAtualAlterada(FDataSet->getRecNo());
    });
    connect(FDataSet, &TDataSet::controlesHabilitados, this, &TDataSetModel::aoHabilitarControles);
    montarColunas();
}

void TDataSetModel::montarColunas()
{
    FColunas.clear();
    // With an explicit list, the list's order rules, names that are unknown or not Visivel are
    // skipped, and check boxes get no front place.
    if (!FColunasExibidas.isEmpty()) {
        for (const QString &campo : FColunasExibidas) {
            const int coluna = FDataSet->IndiceCampo(campo);
            if (coluna >= 0 && FDataSet->getColuna(coluna).Visivel)
                FColunas.append(coluna);
        }
        return;
    }
    // Without a list, editable check-box columns come first (even when not Visivel), then the
    // other visible columns; e.g. columns A, Mark, B give model order Mark, A, B.
    QList<int> comuns;
    for (int coluna = 0; coluna < FDataSet->getQtdeColunas(); ++coluna) {
        const TMarcacao *marcacao = getMarcacao(coluna);
        if (marcacao && marcacao->Editavel)
            FColunas.append(coluna);
        else if (FDataSet->getColuna(coluna).Visivel)
            comuns.append(coluna);
    }
    FColunas.append(comuns);
}

void TDataSetModel::aoAlterarLinhas()
{
    // If linhasAlteradas arrives without a preceding linhasAlterando, the reset starts here so
    // begin and end stay paired.
    if (!FEmReset)
        beginResetModel();
    // Must run before montarColunas, which reads the Visivel flags it sets.
    aplicarTitulosEColunas();
    montarColunas();
    FEmReset = false;
    endResetModel();
}

void TDataSetModel::setColunaMarcacao(const QString &campo, const QVariant &marcado, const QVariant &desmarcado,
                                      bool editavel)
{
    // Removing first keeps a single entry per name, so the new values replace the old ones; this
    // costs a second reset.
    removerColunaMarcacao(campo);
    beginResetModel();
    FMarcacoes.append({campo, marcado, desmarcado, editavel});
    montarColunas();
    endResetModel();
}

void TDataSetModel::removerColunaMarcacao(const QString &campo)
{
    beginResetModel();
    FMarcacoes.removeIf([&](const TMarcacao &m) { return m.Campo.compare(campo, Qt::CaseInsensitive) == 0; });
    montarColunas();
    endResetModel();
}

void TDataSetModel::setTituloClicavel(bool valor)
{
    FTituloClicavel = valor;
    if (!FColunas.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(FColunas.size()) - 1);
}

void TDataSetModel::setTituloColuna(const QString &campo, const QString &titulo)
{
    // Kept by lower-case name so aplicarTitulosEColunas applies it to each new result; the current
    // result takes it at once.
    FTitulos.insert(campo.toLower(), titulo);
    const int coluna = FDataSet->IndiceCampo(campo);
    if (coluna >= 0) {
        FDataSet->getColuna(coluna).Titulo = titulo;
        const int colunaModelo = FColunas.indexOf(coluna);
        if (colunaModelo >= 0)
            emit headerDataChanged(Qt::Horizontal, colunaModelo, colunaModelo);
    }
}

void TDataSetModel::setColunasExibidas(const QStringList &campos)
{
    beginResetModel();
    FColunasExibidas = campos;
    aplicarTitulosEColunas();
    montarColunas();
    endResetModel();
}

void TDataSetModel::setColunasExibidas(const QList<TColunaExibida> &colunas)
{
    QStringList campos;
    for (const auto &coluna : colunas) {
        // Titles are stored before the reset so the string overload's aplicarTitulosEColunas
        // applies them to the current result.
        FTitulos.insert(coluna.Campo.toLower(), coluna.Titulo);
        campos << coluna.Campo;
    }
    setColunasExibidas(campos);
}

// A new result comes with default titles and every column visible.
void TDataSetModel::aplicarTitulosEColunas()
{
    // With no shown-column list, Visivel is left as the dataset has it; with one, a column is
    // visible exactly when its name is in the list, ignoring case.
    for (int coluna = 0; coluna < FDataSet->getQtdeColunas(); ++coluna) {
        TColunaDataSet &c = FDataSet->getColuna(coluna);
        const auto titulo = FTitulos.constFind(c.getNome().toLower());
        if (titulo != FTitulos.constEnd())
            c.Titulo = *titulo;
        if (!FColunasExibidas.isEmpty())
            c.Visivel = FColunasExibidas.contains(c.getNome(), Qt::CaseInsensitive);
    }
}

const TDataSetModel::TMarcacao *TDataSetModel::getMarcacao(int colunaDataSet) const
{
    const QString &nome = FDataSet->getColuna(colunaDataSet).getNome();
    for (const auto &m : FMarcacoes)
        if (m.Campo.compare(nome, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

// An unknown field gives index -1, which is not in FColunas, so the result is -1.
int TDataSetModel::getColunaModelo(const QString &campo) const { return FColunas.indexOf(FDataSet->IndiceCampo(campo)); }

int TDataSetModel::getColunaDataSet(int colunaModelo) const { return FColunas.value(colunaModelo, -1); }

int TDataSetModel::rowCount(const QModelIndex &parent) const
{
    // During a reset no rows are reported, so views do not read the dataset while it changes.
    return parent.isValid() || FEmReset ? 0 : FDataSet->RecordCount();
}

int TDataSetModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(FColunas.size()); }

QVariant TDataSetModel::data(const QModelIndex &index, int role) const
{
    const int coluna = getColunaDataSet(index.column());
    if (!index.isValid() || coluna < 0)
        return {};
    const TMarcacao *marcacao = getMarcacao(coluna);
    switch (role) {
    case Qt::DisplayRole:
        // Check-box columns show no text, only their check state.
        return marcacao ? QVariant() : QVariant(FDataSet->getTextoExibicao(index.row(), coluna));
    case Qt::EditRole:
        return FDataSet->getValor(index.row(), coluna);
    case Qt::CheckStateRole: {
        if (!marcacao)
            return {};
        const QVariant valor = FDataSet->getValor(index.row(), coluna);
        // Texts match the checked value's text ignoring case, so "s" matches "S"; other values
        // must be non-null and equal to it. Anything else, including null, shows unchecked.
        const bool marcado = valor.typeId() == QMetaType::QString
            ? valor.toString().compare(marcacao->Marcado.toString(), Qt::CaseInsensitive) == 0
            : !valor.isNull() && valor == marcacao->Marcado;
        return marcado ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        if (marcacao)
            return int(Qt::AlignCenter);
        if (FDataSet->getColuna(coluna).isNumerico())
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

bool TDataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int coluna = getColunaDataSet(index.column());
    const TMarcacao *marcacao = coluna < 0 ? nullptr : getMarcacao(coluna);
    // TDataSet::setValor writes the current row, so the cursor is moved to the clicked row first;
    // if the move fails the edit is refused.
    if (role != Qt::CheckStateRole || !marcacao || !marcacao->Editavel || !FDataSet->irParaPosicao(index.row()))
        return false;
    // Only a fully checked state counts as marked; Qt::PartiallyChecked writes the unchecked
    // value.
    const bool marcado = value.toInt() == Qt::Checked;
    FDataSet->setValor(coluna, marcado ? marcacao->Marcado : marcacao->Desmarcado);
    return true;
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    const int coluna = getColunaDataSet(section);
    if (coluna < 0)
        return {};
    if (role == Qt::DisplayRole)
        return FDataSet->getTituloExibicao(coluna);
    // Bold only when title clicks sort the grid and this column is the sorted one.
    if (role == PapelTituloDestacado)
        return FTituloClicavel && coluna == FDataSet->getColunaOrdenacao();
    if (role == Qt::TextAlignmentRole && getMarcacao(coluna))
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int coluna = getColunaDataSet(index.column());
    const TMarcacao *marcacao = coluna >= 0 ? getMarcacao(coluna) : nullptr;
    if (marcacao && marcacao->Editavel)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

void TDataSetModel::setLinhaAtual(int linha)
{
    // Moving only to a different row avoids re-sending a cursor change for the row the view
    // already shows.
    if (linha != FDataSet->getRecNo())
        FDataSet->irParaPosicao(linha);
}

void TDataSetModel::aoAlterarValor(int posicao, int coluna)
{
    const int colunaModelo = FColunas.indexOf(coluna);
    if (colunaModelo < 0 || rowCount() == 0)
        return;
    // A negative position means the column changed on every row, so the whole column is refreshed;
    // e.g. -1 with 10 rows refreshes rows 0 to 9.
    const int inicio = posicao < 0 ? 0 : posicao;
    const int fim = posicao < 0 ? rowCount() - 1 : posicao;
    emit dataChanged(index(inicio, colunaModelo), index(fim, colunaModelo));
}

void TDataSetModel::aoHabilitarControles()
{
    // Changes made while controls were disabled were not reported one by one, so one dataChanged
    // covers every cell.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    emit linhaAtualAlterada(FDataSet->getRecNo());
}
