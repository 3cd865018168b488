#pragma once

#include "data/ColunaDataSet.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include <vector>

class TDataSet;

// Position memory of a TDataSet: a row of the current result, valid until the
// result is reloaded or closed; it survives sorting and filtering.
struct TBookmark
{
    quint32 Linha = 0;
    quint64 Geracao = 0; // 0: no bookmark
    bool isValido() const { return Geracao != 0; }
};

enum class TOperadorFiltro { Igual, Diferente, Contem, Nulo, NaoNulo, Maior, Menor, MaiorIgual, MenorIgual };

// One condition of an in-memory filter. Texts compare without regard to case;
// values are typed, never pasted into an expression.
struct TCondicaoFiltro
{
    QString Campo;
    TOperadorFiltro Operador = TOperadorFiltro::Igual;
    QVariant Valor;
};

struct TFiltroDataSet
{
    enum class TJuncao { E, Ou };
    TJuncao Juncao = TJuncao::E;
    QList<TCondicaoFiltro> Condicoes;

    bool isVazio() const { return Condicoes.isEmpty(); }
    // Rows where any of the given columns contains the word (empty word: no filter).
    static TFiltroDataSet ContemEmQualquer(const QStringList &campos, const QString &palavra);
};

// A column of the current row, found by name. Reading without a current row
// (or through a handle without a column) gives null values.
class TCampo
{
public:
    TCampo() = default;
    TCampo(TDataSet *dataSet, int coluna) : FDataSet(dataSet), FColuna(coluna) {}

    bool isValido() const { return FDataSet != nullptr && FColuna >= 0; }
    int getIndice() const { return FColuna; }
    QString getNome() const;
    bool isNull() const;
    qint64 asInteger() const;
    double asFloat() const;
    QString asString() const;
    QDateTime asDateTime() const;
    QVariant asVariant() const;
    QString getTextoExibicao() const;
    // Changes the current row's value in memory only.
    void setValor(const QVariant &valor);

private:
    TDataSet *FDataSet = nullptr;
    int FColuna = -1;
};

// The in-memory result of one SELECT: typed columns, every row fetched, a
// cursor over the visible rows (after the filter, in the sort order), and
// bookmarks, locate, marks and title-click sorting for the grids over it.
//
// Cursor rules: on an empty or closed result BOF and EOF are both true.
// First sets BOF; Last sets EOF; Next on the last row and Prior on the first
// row do not move and set EOF / BOF; any other move clears both.
class TDataSet : public QObject
{
    Q_OBJECT

public:
    struct TDefinicaoColuna
    {
        QString Nome;
        TTipoCampo Tipo;
    };

    explicit TDataSet(QObject *parent = nullptr);
    ~TDataSet() override;

    // Loading: IniciarCarga, one adicionarLinha* per row, ConcluirCarga
    // (which opens the result on its first row).
    void IniciarCarga(const QList<TDefinicaoColuna> &colunas);
    // Values in the text form the database sends; nullptr is null.
    void adicionarLinhaTexto(const char *const *valores, const unsigned long *tamanhos);
    void adicionarLinha(const QVariantList &valores);
    // `colunaOrdem` >= 0 opens the result already sorted by that column.
    void ConcluirCarga(int colunaOrdem = -1, bool descendente = false);
    void Close();
    bool isAberto() const { return FAberto; }

    // Columns, found by name without regard to case.
    int getQtdeColunas() const { return int(FColunas.size()); }
    TColunaDataSet &getColuna(int coluna) { return FColunas[size_t(coluna)]; }
    const TColunaDataSet &getColuna(int coluna) const { return FColunas[size_t(coluna)]; }
    int IndiceCampo(const QString &nome) const;
    TCampo FindField(const QString &nome);
    // Raises EErroBanco when there is no such column.
    TCampo FieldByName(const QString &nome);

    // Cursor over the visible rows.
    int RecordCount() const { return int(FVisao.size()); }
    int getRecNo() const { return FPos; } // 0-based; -1 without a current row
    bool isBOF() const { return FBOF; }
    bool isEOF() const { return FEOF; }
    void First();
    void Last();
    void Next();
    void Prior();
    bool irParaPosicao(int posicao);
    // The physical row (query order) of the current row; -1 without one.
    qint64 getLinhaAtual() const;

    TBookmark getBookmark() const;
    // False, without moving, for an invalid bookmark or a row now filtered out.
    bool GotoBookmark(const TBookmark &bookmark);
    // Moves to the first visible row whose column equals the value (texts
    // compare with or without regard to case). False, without moving, when none.
    bool Locate(const QString &campo, const QVariant &valor, bool ignorarCaixa = false);

    // Values of a visible row (for grids) and of the current row.
    QVariant getValor(int posicao, int coluna) const;
    QString getTextoExibicao(int posicao, int coluna) const;
    bool isNull(int posicao, int coluna) const;
    void setValor(int coluna, const QVariant &valor);

    void setFiltro(const TFiltroDataSet &filtro);
    const TFiltroDataSet &getFiltro() const { return FFiltro; }

    // Sorting keeps the current row; -1 restores the query order.
    void setOrdenacao(int coluna, bool descendente);
    int getColunaOrdenacao() const { return FColunaOrdem; }
    bool isOrdenacaoDescendente() const { return FOrdemDesc; }
    // "TC_" + column (+ "D" descending), empty in the query order.
    QString getIndiceAtivo() const;
    // One click on a column title: ascending ("↓ "), descending ("↑ "), query order.
    void CliqueTitulo(int coluna);
    // The column's title with the arrow of its sort.
    QString getTituloExibicao(int coluna) const;

    // The optional integer column "Mark" (0 or 1), edited in memory only.
    bool isMark() const;
    void setMark(bool valor);
    void setMarkUnmark();
    void setMarkAll(bool valor);
    bool isMarkAll() const;
    int getQtdeMark() const;

    // While disabled (counted), bound views are not told of cursor moves and
    // value changes; enabling the last level tells them once.
    void DisableControls() { ++FControlesDesabilitados; }
    void EnableControls();
    bool isControlesDesabilitados() const { return FControlesDesabilitados > 0; }

    size_t getBytesMemoria() const;

signals:
    void linhasAlterando();
    void linhasAlteradas();
    void titulosAlterados();
    void valorAlterado(int posicao, int coluna);
    // The cursor moved (also while controls are disabled).
    void registroAlterado();
    void controlesHabilitados();

private:
    void reconstruirVisao();
    bool passaFiltro(quint32 linha) const;
    bool passaCondicao(quint32 linha, const TCondicaoFiltro &condicao, int coluna) const;
    void ordenarVisao();
    void moverPara(int posicao, bool bof, bool eof);
    int posicaoDaLinha(quint32 linha) const;
    int colunaMark() const;

    TMemoriaBlocos FMemoria;
    std::vector<TColunaDataSet> FColunas;
    QHash<QString, int> FIndiceNomes; // lower-case name -> column
    quint32 FQtdeLinhas = 0;
    std::vector<quint32> FVisao;      // physical rows in view order
    std::vector<qint32> FPosicoes;    // physical row -> position in FVisao, -1 when hidden
    bool FAberto = false;
    bool FEmCarga = false;
    quint64 FGeracao = 0;
    int FPos = -1;
    bool FBOF = true;
    bool FEOF = true;
    TFiltroDataSet FFiltro;
    int FColunaOrdem = -1;
    bool FOrdemDesc = false;
    int FControlesDesabilitados = 0;
};
