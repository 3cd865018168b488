/*
 * A table model over a borrowed import source and column vector. MontarLinhas maps each view row
 * to a file line, with 0 for the header. Campos splits lines only when data asks for them, keeping
 * up to 2048 split lines in a QCache. Carregar, Limpar and setApenasInconsistencias rebuild that
 * map inside a model reset.
 */
#include "forms/ModeloPreviaImportacao.h"

#include "app/FonteArquivoImportacao.h"

#include <algorithm>

namespace {

// Cell text is cut to this many characters.
constexpr int TamanhoMaximoCelula = 255;

} // namespace

TModeloPreviaImportacao::TModeloPreviaImportacao(QObject *parent) : QAbstractTableModel(parent) {}

void TModeloPreviaImportacao::setCores(const QColor &Ignorada, const QColor &Linha, const QColor &Inconsistente)
{
    CorIgnorada = Ignorada;
    CorLinha = Linha;
    CorInconsistente = Inconsistente;
}

void TModeloPreviaImportacao::Carregar(const TFonteArquivoImportacao *fonte,
                                       const std::vector<TColunaImportacao> *colunas, const QSet<int> &inconsistentes)
{
    beginResetModel();
    Fonte = fonte;
    Colunas = colunas;
    FInconsistentes = inconsistentes;
    // The cache is keyed by line number, so entries from the previous source must go.
    FCache.clear();
    MontarLinhas();
    endResetModel();
}

void TModeloPreviaImportacao::Limpar()
{
    beginResetModel();
    Fonte = nullptr;
    Colunas = nullptr;
    FInconsistentes.clear();
    FCache.clear();
    FLinhas.clear();
    endResetModel();
}

void TModeloPreviaImportacao::setApenasInconsistencias(bool apenas)
{
    if (apenas == FApenasInconsistencias)
        return;
    beginResetModel();
    FApenasInconsistencias = apenas;
    MontarLinhas();
    endResetModel();
}

void TModeloPreviaImportacao::MontarLinhas()
{
    FLinhas.clear();
    if (!Fonte)
        return;
    // The header row comes first in both modes.
    if (Fonte->isPossuiHeader())
        FLinhas.push_back(0);
    if (FApenasInconsistencias) {
        // The set is sorted so FLinhas stays ascending after the header, which getRow's binary
        // search needs. Lines outside 1..getQtdeLinhas and blank lines are skipped.
        QList<int> linhas(FInconsistentes.cbegin(), FInconsistentes.cend());
        std::sort(linhas.begin(), linhas.end());
        for (int linha : linhas)
            if (linha > 0 && linha <= Fonte->getQtdeLinhas() && !Fonte->isEmBranco(linha))
                FLinhas.push_back(linha);
        return;
    }
    // The extra slot is for the header entry.
    FLinhas.reserve(size_t(Fonte->getQtdeLinhas()) + 1);
    for (int linha = 1; linha <= Fonte->getQtdeLinhas(); ++linha)
        if (!Fonte->isEmBranco(linha))
            FLinhas.push_back(linha);
}

int TModeloPreviaImportacao::getLinha(int row) const
{
    return row >= 0 && size_t(row) < FLinhas.size() ? FLinhas[size_t(row)] : -1;
}

int TModeloPreviaImportacao::getRow(int Linha) const
{
    // The search skips the header entry. With FLinhas {0,3,7} and a header, getRow(7) is 2, and
    // both getRow(5) and getRow(0) are -1.
    const auto inicio = FLinhas.begin() + (Fonte && Fonte->isPossuiHeader() && !FLinhas.empty() ? 1 : 0);
    const auto it = std::lower_bound(inicio, FLinhas.end(), Linha);
    return it != FLinhas.end() && *it == Linha ? int(it - FLinhas.begin()) : -1;
}

int TModeloPreviaImportacao::getQtdeRegistrosExibidos() const
{
    // With FLinhas {0,3,7} and a header this gives 2.
    return int(FLinhas.size()) - (Fonte && Fonte->isPossuiHeader() && !FLinhas.empty() ? 1 : 0);
}

int TModeloPreviaImportacao::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FLinhas.size());
}

int TModeloPreviaImportacao::columnCount(const QModelIndex &parent) const
{
    // The extra column is "Linha". There are no columns until Carregar supplies them.
    return parent.isValid() || !Colunas ? 0 : int(Colunas->size()) + 1;
}

const QStringList &TModeloPreviaImportacao::Campos(int Linha) const
{
    // QCache owns the lists inserted into it and may evict them on a later insert. The returned
    // reference is used at once by data.
    if (QStringList *guardados = FCache.object(Linha))
        return *guardados;
    auto *campos = new QStringList(Linha == 0 ? Fonte->getCabecalho() : Fonte->getCampos(Linha));
    FCache.insert(Linha, campos);
    return *campos;
}

QVariant TModeloPreviaImportacao::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !Fonte || !Colunas)
        return {};
    const int linha = getLinha(index.row());
    const int coluna = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (coluna == 0)
            return linha > 0 ? QVariant(linha) : QVariant();
        return (*Colunas)[size_t(coluna - 1)].ValorDe(Campos(linha)).left(TamanhoMaximoCelula);
    case Qt::BackgroundRole:
        // The inconsistency colour covers the whole row, the line column included, ahead of the
        // line and ignored-column colours.
        if (linha > 0 && FInconsistentes.contains(linha))
            return CorInconsistente;
        if (coluna == 0 || linha == 0)
            return CorLinha;
        if ((*Colunas)[size_t(coluna - 1)].Ignorar)
            return CorIgnorada;
        return {};
    case Qt::ForegroundRole:
        if (linha > 0 && FInconsistentes.contains(linha))
            return QColor(Qt::white);
        return {};
    default:
        return {};
    }
}

QVariant TModeloPreviaImportacao::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QStringLiteral("Linha");
    // Sections past the last layout column get nothing.
    if (!Colunas || section < 1 || size_t(section) > Colunas->size())
        return {};
    return (*Colunas)[size_t(section - 1)].ColunaDesc;
}
