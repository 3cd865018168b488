/*
 * Holds a query result in memory column by column and shows it through a cursor over a filtered,
 * sorted view. A load runs IniciarCarga, then adicionarLinhaTexto or adicionarLinha once per row,
 * then ConcluirCarga, which builds the view and moves to the first row. FVisao lists stored row
 * numbers in display order, and FPosicoes maps each stored row back to its view position, or -1
 * when filtered out; reconstruirVisao rebuilds both together. Cursor positions index the view,
 * while TCampo readers and bookmarks resolve to stored rows, and FGeracao, raised on each load,
 * voids old bookmarks. linhasAlterando and linhasAlteradas bracket each change of the rows.
 */
#include "data/DataSet.h"

#include "data/ErroBanco.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

const QString PrefixoAsc = QStringLiteral("↓ ");
const QString PrefixoDesc = QStringLiteral("↑ ");

// Three-way result built from operator< alone, so it serves every type compared here, QDate and
// QByteArray included.
template <typename T>
int comparar(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Compares a cell with a value of any type; the cell is not null.
int compararCelula(const TColunaDataSet &coluna, quint32 linha, const QVariant &valor, Qt::CaseSensitivity caixa)
{
    // The value is converted to the column's type, so against an Inteiro column the text "12"
    // compares as 12; text that does not convert becomes 0 or an invalid date.
    switch (coluna.getTipo()) {
    case TTipoCampo::Inteiro:
    case TTipoCampo::InteiroLongo:
        return comparar(coluna.getInteiro(linha), valor.toLongLong());
    case TTipoCampo::Real:
        return comparar(coluna.getReal(linha), valor.toDouble());
    case TTipoCampo::Data:
        // Data and Hora columns keep a QDateTime; only its date or its time part is compared.
        return comparar(coluna.getDataHora(linha).date(), valor.toDate());
    case TTipoCampo::Hora:
        return comparar(coluna.getDataHora(linha).time(), valor.toTime());
    case TTipoCampo::DataHora:
        return comparar(coluna.getDataHora(linha), valor.toDateTime());
    case TTipoCampo::Binario:
        return comparar(coluna.getBytes(linha), valor.toByteArray());
    case TTipoCampo::Texto:
        break;
    }
    // Texto uses the caller's case rule, and the result is folded to -1, 0 or 1 like the other
    // branches.
    const int r = QString::compare(coluna.getTexto(linha), valor.toString(), caixa);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

} // namespace

// With an empty word, the answer is an Ou filter without any condition; otherwise each listed
// field gets one Contem condition.
TFiltroDataSet TFiltroDataSet::ContemEmQualquer(const QStringList &campos, const QString &palavra)
{
    TFiltroDataSet filtro;
    filtro.Juncao = TJuncao::Ou;
    if (palavra.isEmpty())
        return filtro;
    for (const QString &campo : campos)
        filtro.Condicoes.append({campo, TOperadorFiltro::Contem, palavra});
    return filtro;
}

// ---------------------------------------------------------------------------

QString TCampo::getNome() const { return isValido() ? FDataSet->getColuna(FColuna).getNome() : QString(); }

bool TCampo::isNull() const { return !isValido() || FDataSet->isNull(FDataSet->getRecNo(), FColuna); }

// The typed readers map the cursor to its stored row through getLinhaAtual; with no current row
// they answer 0, an empty string or an invalid QDateTime.
qint64 TCampo::asInteger() const
{
    const qint64 linha = isValido() ? FDataSet->getLinhaAtual() : -1;
    return linha < 0 ? 0 : FDataSet->getColuna(FColuna).getInteiro(quint32(linha));
}

double TCampo::asFloat() const
{
    const qint64 linha = isValido() ? FDataSet->getLinhaAtual() : -1;
    return linha < 0 ? 0 : FDataSet->getColuna(FColuna).getReal(quint32(linha));
}

QString TCampo::asString() const
{
    const qint64 linha = isValido() ? FDataSet->getLinhaAtual() : -1;
    return linha < 0 ? QString() : FDataSet->getColuna(FColuna).getTexto(quint32(linha));
}

QDateTime TCampo::asDateTime() const
{
    const qint64 linha = isValido() ? FDataSet->getLinhaAtual() : -1;
    return linha < 0 ? QDateTime() : FDataSet->getColuna(FColuna).getDataHora(quint32(linha));
}

QVariant TCampo::asVariant() const { return isValido() ? FDataSet->getValor(FDataSet->getRecNo(), FColuna) : QVariant(); }

QString TCampo::getTextoExibicao() const
{
    return isValido() ? FDataSet->getTextoExibicao(FDataSet->getRecNo(), FColuna) : QString();
}

// Does nothing for a field not bound to a column; otherwise it writes to the current row.
void TCampo::setValor(const QVariant &valor)
{
    if (isValido())
        FDataSet->setValor(FColuna, valor);
}

// ---------------------------------------------------------------------------

TDataSet::TDataSet(QObject *parent) : QObject(parent) {}

TDataSet::~TDataSet() = default;

// linhasAlterando is emitted only when no load is already running, so one begin matches one end.
// FMemoria is freed along with the columns, and FGeracao is raised so bookmarks of the previous
// result stop matching.
void TDataSet::IniciarCarga(const QList<TDefinicaoColuna> &colunas)
{
    if (!FEmCarga)
        emit linhasAlterando();
    FEmCarga = true;
    FAberto = false;
    ++FGeracao;
    FColunas.clear();
    FMemoria.liberar();
    FIndiceNomes.clear();
    FColunas.reserve(size_t(colunas.size()));
    for (const auto &definicao : colunas) {
        // Names are indexed lower case; a repeated name points at its last column, since insert
        // replaces the entry.
        FIndiceNomes.insert(definicao.Nome.toLower(), int(FColunas.size()));
        FColunas.emplace_back(definicao.Nome, definicao.Tipo, &FMemoria);
    }
    FQtdeLinhas = 0;
    FVisao.clear();
    FPosicoes.clear();
    FColunaOrdem = -1;
    FOrdemDesc = false;
    FPos = -1;
    FBOF = FEOF = true;
}

// Takes one row of raw cells as the client library gives them; valores and tamanhos need at least
// one entry per column.
void TDataSet::adicionarLinhaTexto(const char *const *valores, const unsigned long *tamanhos)
{
    for (size_t i = 0; i < FColunas.size(); ++i)
        FColunas[i].adicionarTexto(valores[i], tamanhos[i]);
    ++FQtdeLinhas;
}

// Missing trailing values become null cells, and extra values are ignored.
void TDataSet::adicionarLinha(const QVariantList &valores)
{
    for (size_t i = 0; i < FColunas.size(); ++i)
        FColunas[i].adicionarValor(qsizetype(i) < valores.size() ? valores[qsizetype(i)] : QVariant());
    ++FQtdeLinhas;
}

// An out-of-range sort column means unsorted, and descending applies only to a valid column. The
// final First leaves the cursor on row 0, or at -1 with BOF and EOF when there are no rows.
void TDataSet::ConcluirCarga(int colunaOrdem, bool descendente)
{
    FColunaOrdem = colunaOrdem >= 0 && colunaOrdem < getQtdeColunas() ? colunaOrdem : -1;
    FOrdemDesc = FColunaOrdem >= 0 && descendente;
    FEmCarga = false;
    FAberto = true;
    reconstruirVisao();
    emit linhasAlteradas();
    emit titulosAlterados();
    First();
}

// Closing a set that is already closed and empty emits nothing. Otherwise IniciarCarga runs with
// no columns and the load ends at once, leaving FAberto false.
void TDataSet::Close()
{
    if (!FAberto && !FEmCarga && FColunas.empty())
        return;
    IniciarCarga({});
    FEmCarga = false;
    emit linhasAlteradas();
    emit titulosAlterados();
}

// The lookup ignores case and answers -1 for an unknown name.
int TDataSet::IndiceCampo(const QString &nome) const { return FIndiceNomes.value(nome.toLower(), -1); }

TCampo TDataSet::FindField(const QString &nome)
{
    const int coluna = IndiceCampo(nome);
    return coluna < 0 ? TCampo() : TCampo(this, coluna);
}

// Unlike FindField, an unknown name raises EErroBanco naming the field.
TCampo TDataSet::FieldByName(const QString &nome)
{
    const int coluna = IndiceCampo(nome);
    if (coluna < 0)
        throw EErroBanco(QStringLiteral("Campo '%1' não encontrado.").arg(nome));
    return TCampo(this, coluna);
}

// --- cursor ----------------------------------------------------------------

void TDataSet::moverPara(int posicao, bool bof, bool eof)
{
    FPos = posicao;
    FBOF = bof;
    FEOF = eof;
    // Every move emits registroAlterado, even when the position is unchanged.
    emit registroAlterado();
}

void TDataSet::First()
{
    if (FVisao.empty())
        moverPara(-1, true, true);
    else
        moverPara(0, true, false);
}

// Last sets EOF at once, so a loop that tests EOF after Last ends before reading anything.
void TDataSet::Last()
{
    if (FVisao.empty())
        moverPara(-1, true, true);
    else
        moverPara(RecordCount() - 1, false, true);
}

// At the last row, Next only raises EOF, without moving or signalling, so a loop of First, then
// reading and Next until EOF, visits each view row once.
void TDataSet::Next()
{
    if (FPos < 0 || FPos >= RecordCount() - 1)
        FEOF = true;
    else
        moverPara(FPos + 1, false, false);
}

// At the first row, Prior only raises BOF.
void TDataSet::Prior()
{
    if (FPos <= 0)
        FBOF = true;
    else
        moverPara(FPos - 1, false, false);
}

bool TDataSet::irParaPosicao(int posicao)
{
    // Out-of-range positions leave the cursor where it was and answer false.
    if (posicao < 0 || posicao >= RecordCount())
        return false;
    moverPara(posicao, false, false);
    return true;
}

// Maps the cursor's view position to its stored row number; -1 when there is no current row.
qint64 TDataSet::getLinhaAtual() const { return FPos < 0 ? -1 : qint64(FVisao[size_t(FPos)]); }

// A bookmark names the stored row and the load generation, so it survives re-sorting and
// refiltering but not a new load.
TBookmark TDataSet::getBookmark() const
{
    if (FPos < 0)
        return {};
    return {FVisao[size_t(FPos)], FGeracao};
}

bool TDataSet::GotoBookmark(const TBookmark &bookmark)
{
    // A row filtered out of the view has position -1, so irParaPosicao refuses it and the cursor
    // stays put.
    if (!bookmark.isValido() || bookmark.Geracao != FGeracao || bookmark.Linha >= FQtdeLinhas)
        return false;
    return irParaPosicao(posicaoDaLinha(bookmark.Linha));
}

int TDataSet::posicaoDaLinha(quint32 linha) const { return linha < FPosicoes.size() ? FPosicoes[linha] : -1; }

// Scans in display order and stops at the first match, so the cursor lands on the topmost matching
// row; a null cell matches only a null value.
bool TDataSet::Locate(const QString &campo, const QVariant &valor, bool ignorarCaixa)
{
    const int coluna = IndiceCampo(campo);
    if (coluna < 0)
        return false;
    const TColunaDataSet &c = FColunas[size_t(coluna)];
    const Qt::CaseSensitivity caixa = ignorarCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t pos = 0; pos < FVisao.size(); ++pos) {
        const quint32 linha = FVisao[pos];
        const bool igual = c.isNull(linha) ? valor.isNull()
                                           : !valor.isNull() && compararCelula(c, linha, valor, caixa) == 0;
        if (igual)
            return irParaPosicao(int(pos));
    }
    return false;
}

// --- values ------------------------------------------------------------------

QVariant TDataSet::getValor(int posicao, int coluna) const
{
    // posicao is a view position; out-of-range arguments answer an invalid QVariant.
    if (posicao < 0 || posicao >= RecordCount() || coluna < 0 || coluna >= getQtdeColunas())
        return {};
    return FColunas[size_t(coluna)].getValor(FVisao[size_t(posicao)]);
}

QString TDataSet::getTextoExibicao(int posicao, int coluna) const
{
    if (posicao < 0 || posicao >= RecordCount() || coluna < 0 || coluna >= getQtdeColunas())
        return {};
    return FColunas[size_t(coluna)].getTextoExibicao(FVisao[size_t(posicao)]);
}

bool TDataSet::isNull(int posicao, int coluna) const
{
    // Out-of-range arguments count as null.
    if (posicao < 0 || posicao >= RecordCount() || coluna < 0 || coluna >= getQtdeColunas())
        return true;
    return FColunas[size_t(coluna)].isNull(FVisao[size_t(posicao)]);
}

// Writes only the current row; with controls disabled the value is stored but valorAlterado is not
// sent.
void TDataSet::setValor(int coluna, const QVariant &valor)
{
    if (FPos < 0 || coluna < 0 || coluna >= getQtdeColunas())
        return;
    FColunas[size_t(coluna)].setValor(FVisao[size_t(FPos)], valor);
    if (!isControlesDesabilitados())
        emit valorAlterado(FPos, coluna);
}

// --- filter and sort -----------------------------------------------------------

bool TDataSet::passaCondicao(quint32 linha, const TCondicaoFiltro &condicao, int coluna) const
{
    // A condition on an unknown field fails. Under Ou it simply does not help the row pass; under
    // any other junction it excludes every row.
    if (coluna < 0)
        return false;
    const TColunaDataSet &c = FColunas[size_t(coluna)];
    const bool nulo = c.isNull(linha);
    switch (condicao.Operador) {
    case TOperadorFiltro::Nulo:
        return nulo;
    case TOperadorFiltro::NaoNulo:
        return !nulo;
    case TOperadorFiltro::Contem:
        // Contem tests the cell's text for the value as a substring, ignoring case.
        return !nulo && c.getTexto(linha).contains(condicao.Valor.toString(), Qt::CaseInsensitive);
    default:
        break;
    }
    // A null on either side never satisfies a comparison, so Diferente also fails for null cells.
    if (nulo || condicao.Valor.isNull())
        return false;
    // Text comparisons in filters always ignore case.
    const int r = compararCelula(c, linha, condicao.Valor, Qt::CaseInsensitive);
    switch (condicao.Operador) {
    case TOperadorFiltro::Igual:
        return r == 0;
    case TOperadorFiltro::Diferente:
        return r != 0;
    case TOperadorFiltro::Maior:
        return r > 0;
    case TOperadorFiltro::Menor:
        return r < 0;
    case TOperadorFiltro::MaiorIgual:
        return r >= 0;
    case TOperadorFiltro::MenorIgual:
        return r <= 0;
    default:
        return false;
    }
}

// Under Ou the first passing condition accepts the row, and otherwise the first failing one
// rejects it. With no conditions, an Ou filter rejects the row and any other junction accepts it.
bool TDataSet::passaFiltro(quint32 linha) const
{
    const bool ou = FFiltro.Juncao == TFiltroDataSet::TJuncao::Ou;
    for (const auto &condicao : FFiltro.Condicoes) {
        const bool passa = passaCondicao(linha, condicao, IndiceCampo(condicao.Campo));
        if (passa == ou)
            return ou;
    }
    return !ou;
}

void TDataSet::ordenarVisao()
{
    if (FColunaOrdem < 0)
        return;
    const TColunaDataSet &c = FColunas[size_t(FColunaOrdem)];
    const bool desc = FOrdemDesc;
    // Nulls come first in ascending order; equal keys keep the query order.
    auto ordenar = [&](auto comparaValores) {
        std::stable_sort(FVisao.begin(), FVisao.end(), [&](quint32 a, quint32 b) {
            // Swapping the arguments reverses the whole order, so in descending order nulls come
            // last.
            if (desc)
                std::swap(a, b);
            const bool na = c.isNull(a), nb = c.isNull(b);
            // Two nulls compare equal, so they keep their order.
            if (na || nb)
                return na && !nb;
            return comparaValores(a, b) < 0;
        });
    };
    switch (c.getTipo()) {
    // Binary columns are never sorted, and CliqueTitulo refuses them as well.
    case TTipoCampo::Binario:
        return;
    case TTipoCampo::Real:
        ordenar([&](quint32 a, quint32 b) { return comparar(c.getReal(a), c.getReal(b)); });
        return;
    case TTipoCampo::Texto: {
        // Texts sort by Brazilian Portuguese collation ignoring case, not by code points.
        QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // Each text is fetched once into a table indexed by stored row, so the comparator does not
        // rebuild strings on every comparison.
        std::vector<QString> textos(FQtdeLinhas);
        for (quint32 linha : FVisao)
            textos[linha] = c.getTexto(linha);
        ordenar([&](quint32 a, quint32 b) { return collator.compare(textos[a], textos[b]); });
        return;
    }
    default:
        ordenar([&](quint32 a, quint32 b) { return comparar(c.getChave(a), c.getChave(b)); });
        return;
    }
}

// Filters, then sorts, then fills FPosicoes. With 4 stored rows, row 2 filtered out and the order
// reversed, FVisao is 3,1,0 and FPosicoes is 2,1,-1,0.
void TDataSet::reconstruirVisao()
{
    FVisao.clear();
    FVisao.reserve(FQtdeLinhas);
    for (quint32 linha = 0; linha < FQtdeLinhas; ++linha)
        if (FFiltro.isVazio() || passaFiltro(linha))
            FVisao.push_back(linha);
    // shrink_to_fit gives memory back when the filter drops most rows; getBytesMemoria counts
    // capacity, not size.
    FVisao.shrink_to_fit();
    ordenarVisao();
    FPosicoes.assign(FQtdeLinhas, -1);
    for (size_t pos = 0; pos < FVisao.size(); ++pos)
        FPosicoes[FVisao[pos]] = qint32(pos);
}

// A new filter always sends the cursor to the first row.
void TDataSet::setFiltro(const TFiltroDataSet &filtro)
{
    emit linhasAlterando();
    FFiltro = filtro;
    reconstruirVisao();
    emit linhasAlteradas();
    First();
}

// The current stored row is remembered before re-sorting, and the cursor follows it to its new
// view position.
void TDataSet::setOrdenacao(int coluna, bool descendente)
{
    const qint64 linha = getLinhaAtual();
    emit linhasAlterando();
    FColunaOrdem = coluna >= 0 && coluna < getQtdeColunas() ? coluna : -1;
    FOrdemDesc = FColunaOrdem >= 0 && descendente;
    reconstruirVisao();
    emit linhasAlteradas();
    emit titulosAlterados();
    if (linha < 0)
        First();
    else
        irParaPosicao(posicaoDaLinha(quint32(linha)));
}

// Answers "TC_" plus the column name, with "D" appended when descending, or empty when unsorted.
QString TDataSet::getIndiceAtivo() const
{
    if (FColunaOrdem < 0)
        return {};
    return QStringLiteral("TC_") + getColuna(FColunaOrdem).getNome() + (FOrdemDesc ? QStringLiteral("D") : QString());
}

// Repeated clicks on one title cycle through ascending, descending and unsorted; clicking another
// column starts ascending.
void TDataSet::CliqueTitulo(int coluna)
{
    if (coluna < 0 || coluna >= getQtdeColunas() || getColuna(coluna).getTipo() == TTipoCampo::Binario)
        return;
    if (FColunaOrdem != coluna)
        setOrdenacao(coluna, false);
    else if (!FOrdemDesc)
        setOrdenacao(coluna, true);
    else
        setOrdenacao(-1, false);
}

QString TDataSet::getTituloExibicao(int coluna) const
{
    const QString &titulo = getColuna(coluna).Titulo;
    if (coluna != FColunaOrdem)
        return titulo;
    return (FOrdemDesc ? PrefixoDesc : PrefixoAsc) + titulo;
}

// --- marks ---------------------------------------------------------------------

int TDataSet::colunaMark() const { return IndiceCampo(QStringLiteral("Mark")); }

// Marks live in an integer column named Mark, in any case. Without that column nothing counts as
// marked, and setMark does nothing because setValor refuses column -1.
bool TDataSet::isMark() const
{
    const int coluna = colunaMark();
    return coluna >= 0 && FPos >= 0 && getColuna(coluna).getInteiro(FVisao[size_t(FPos)]) != 0;
}

void TDataSet::setMark(bool valor) { setValor(colunaMark(), valor ? 1 : 0); }

void TDataSet::setMarkUnmark() { setMark(!isMark()); }

// Marks only the rows in the view, so rows hidden by the filter keep their marks; valorAlterado
// goes out once with row -1 instead of once per row.
void TDataSet::setMarkAll(bool valor)
{
    const int coluna = colunaMark();
    if (coluna < 0)
        return;
    for (quint32 linha : FVisao)
        FColunas[size_t(coluna)].setValor(linha, valor ? 1 : 0);
    if (!isControlesDesabilitados())
        emit valorAlterado(-1, coluna);
}

// True only when the view is non-empty and every visible row is marked.
bool TDataSet::isMarkAll() const
{
    return !FVisao.empty() && colunaMark() >= 0 && getQtdeMark() == RecordCount();
}

int TDataSet::getQtdeMark() const
{
    const int coluna = colunaMark();
    if (coluna < 0)
        return 0;
    const TColunaDataSet &c = getColuna(coluna);
    return int(std::count_if(FVisao.begin(), FVisao.end(), [&](quint32 linha) { return c.getInteiro(linha) != 0; }));
}

// Calls beyond zero are ignored; controlesHabilitados is emitted once, when the last disabling
// call is undone.
void TDataSet::EnableControls()
{
    if (FControlesDesabilitados > 0 && --FControlesDesabilitados == 0)
        emit controlesHabilitados();
}

// Counts the shared arena, each column and the capacity of both view vectors.
size_t TDataSet::getBytesMemoria() const
{
    size_t total = FMemoria.getBytesMemoria() + FVisao.capacity() * sizeof(quint32)
        + FPosicoes.capacity() * sizeof(qint32);
    for (const auto &coluna : FColunas)
        total += coluna.getBytesMemoria();
    return total;
}
