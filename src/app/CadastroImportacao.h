#pragma once

#include "data/import/ParametrosImportacao.h"
#include "data/Enumeracoes.h"

#include <QString>

class TDaoImportacaoCampo;
class TDaoLayout;
class TDaoLayoutColuna;

// A rule of an import dialog that failed: the message (captioned by the
// dialog, information icon) and the field the dialog focuses.
template <typename TCampo>
struct TFalhaCadastroImportacao
{
    QString Mensagem; // empty: every rule passed
    TCampo Campo{};

    bool isValido() const { return Mensagem.isEmpty(); }
};

// The layout dialog ("Layout de Importação") without its window: the
// defaults of a new layout, the validation in order and what is saved.
class TCadastroLayout
{
public:
    enum class TCampo { Nenhum, Ativo, Descricao, DiasVigencia, DiasDescanso };
    using TFalha = TFalhaCadastroImportacao<TCampo>;
    static const QString Titulo; // "Layout"

    // A new layout: active, with a header line, a new lot valid for 90 days,
    // rest by phone for 30 days, open leads searched by phone in every skill.
    TCadastroLayout();
    void Carregar(const TDaoLayout &Layout);
    // The first rule that fails, in the order of the dialog.
    TFalha Validar() const;
    // Every field into the layout (no skill when none is chosen).
    void Aplicar(TDaoLayout &Layout) const;

    qint64 Codigo = 0;
    TRegAtivo Ativo = TRegAtivo::atAtivo;
    QString Descricao;
    QString SeparadorCSV = QStringLiteral(";"); // ";", "," or "#9"
    bool Header = true;
    int idSkillNovoLote = 0;
    int DiasVigencia = 90;
    TRecParamTratamentoImp Tratamento; // its idSkill is not used here
    bool BuscarTodosSkills = true;
};

// The layout column dialog ("Coluna do Layout") without its window.
// Choosing an import field shows its kind and the campaign's name of it; a
// date-time field takes a date format ("DD/MM/YYYY", chosen when none is),
// other kinds none. The fixed value is kept only while the column is ignored.
class TCadastroLayoutColuna
{
public:
    enum class TCampo { Nenhum, Descricao, Coluna, CampoImportacao, Formato };
    using TFalha = TFalhaCadastroImportacao<TCampo>;
    static const QString Titulo;      // "Coluna do Layout"
    static const QString FormatoData; // "DD/MM/YYYY"

    // A new column of the layout at the proposed position.
    void Novo(qint64 idLayout, int ProximoNumero);
    void Carregar(const TDaoLayoutColuna &Coluna);
    void setCampo(int idImportacaoCampo, TRegTipoCampo Tipo, const QString &TipoDesc, const QString &NomeCampanha);
    void setIgnorarColuna(bool Valor) { IgnorarColuna = Valor; }

    bool isFormatoHabilitado() const { return TipoCampo == TRegTipoCampo::tcDataHora; }
    bool isValorFixoHabilitado() const { return IgnorarColuna; }
    bool isIgnorarColuna() const { return IgnorarColuna; }
    int getIdImportacaoCampo() const { return idImportacaoCampo; }
    TRegTipoCampo getTipoCampo() const { return TipoCampo; }
    const QString &getTipoDesc() const { return TipoDesc; }

    TFalha Validar() const;
    // Saves the column (the fixed value only while ignored) and the dialog's
    // description as the campaign's name of its field, in one transaction.
    void Gravar(TDaoLayoutColuna &Coluna, TDaoImportacaoCampo &Campos) const;

    qint64 Codigo = 0;
    qint64 idLayout = 0;
    QString Descricao;
    int Numero = 0;
    QString Formato;
    QString ValorFixo;

private:
    int idImportacaoCampo = 0;
    TRegTipoCampo TipoCampo = TRegTipoCampo::tcNenhum;
    QString TipoDesc;
    bool IgnorarColuna = false;
};

// The campaign's names of an import field as the naming screen asks them.
class TNomeCampoImportacao
{
public:
    TNomeCampoImportacao() = delete;

    static const QString MsgCampoAPIComEspaco;

    // The display name as stored (upper case); false for an empty answer,
    // which changes nothing.
    static bool LerDescricao(const QString &Resposta, QString &Descricao);
    // The refusal of a web-service name (it may not hold blanks); empty when
    // it is stored as it is (the empty answer included).
    static QString ValidarCampoAPI(const QString &Resposta);
};
