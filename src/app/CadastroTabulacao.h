#pragma once

#include "data/Enumeracoes.h"

#include <QString>

class TDaoCategoria;
class TDaoStatusAtendimento;
class TDaoTabulacao;

// The category dialog ("Cadastro de Categoria") without its window. The kind
// is chosen for a new category only. Audit kind and success status belong
// to "FINALIZADO - SUCESSO" alone and are emptied for any other kind; the
// kinds of a success, a refusal and a cancelled success are always
// "Contatado".
class TCadastroCategoria
{
public:
    // Refuses a system category; else takes the row's values.
    void Carregar(const TDaoCategoria &Categoria);

    void setTipo(TRegTipoCategoria Valor);
    void setContatado(bool Valor);
    TRegTipoCategoria getTipo() const { return Tipo; }
    bool isContatado() const { return Contatado; }
    bool isTipoHabilitado() const { return Codigo <= 0; }
    bool isAuditoriaHabilitada() const { return Tipo == TRegTipoCategoria::tcatFinalizadoSucesso; }
    bool isContatadoHabilitado() const { return !isContatadoObrigatorio(Tipo); }
    static bool isContatadoObrigatorio(TRegTipoCategoria Tipo);

    // The caption of the first required field that fails; empty when valid.
    QString Validar() const;
    // The fields into the category (kind, audit kind and success status as
    // the kind allows; effectively contacted only for a finishing kind).
    void Aplicar(TDaoCategoria &Categoria) const;

    static const QString MsgSistema;

    qint64 Codigo = 0;
    QString Descricao;
    TRegTipoAuditoria Auditoria = TRegTipoAuditoria::taudNenhum;
    TRegStatusSucesso StatusSucesso = TRegStatusSucesso::ssuNenhum;

private:
    TRegTipoCategoria Tipo = TRegTipoCategoria::tcatNenhum;
    bool Contatado = false;
};

// The tabulation dialog ("Cadastro de Tabulação") without its window. A
// tabulation of a category that finishes the lead imposes no schedule kind;
// the category of the leads finished by the import takes no new ones; those
// of the category of the dialer are visible nowhere.
class TCadastroTabulacao
{
public:
    static constexpr int TamanhoSigla = 6;

    // A new tabulation of the category: active, visible everywhere (nowhere
    // in the dialer's category). Refuses the import's category.
    void Novo(qint64 idCategoria, bool catFinalizado, const QString &catDesc);
    // Refuses a system tabulation; else takes the row and its category.
    void Carregar(const TDaoTabulacao &Tabulacao);

    bool isTipoAgendaHabilitado() const { return !CatFinalizado; }
    bool isVisibilidadeHabilitada() const { return !isVisibilidadeFixa(idCategoria); }
    static bool isVisibilidadeFixa(qint64 idCategoria);
    // "Categoria: " + its description.
    QString getTextoCategoria() const { return QStringLiteral("Categoria: ") + CatDesc; }

    QString Validar() const;
    // The fields into the tabulation: the abbreviation in upper case, at most
    // six characters; no schedule kind for a finishing category; the
    // visibility in the operator's search as stored ('N' when new).
    void Aplicar(TDaoTabulacao &Tabulacao) const;

    static const QString MsgSistema;
    static const QString MsgCategoriaImportacao;

    qint64 Codigo = 0;
    qint64 idCategoria = 0;
    bool CatFinalizado = false;
    QString CatDesc;
    TRegAtivo Ativo = TRegAtivo::atAtivo;
    QString Sigla;
    QString Descricao;
    TRegTipoAgenda TipoAgenda = TRegTipoAgenda::taNenhum;
    bool VisivelImportado = true;
    bool VisivelReceptivo = true;
    bool VisivelRegrava = true;

private:
    bool VisivelReceptivoPesq = false;
};

// The attendance-status dialog ("Status Atendimento") without its window:
// the kind is chosen for a new status only.
class TCadastroStatusAtendimento
{
public:
    // Refuses a system status; else takes the row's values.
    void Carregar(const TDaoStatusAtendimento &Status);
    bool isTipoHabilitado() const { return Codigo <= 0; }
    QString Validar() const;
    void Aplicar(TDaoStatusAtendimento &Status) const;

    static const QString MsgSistema;

    qint64 Codigo = 0;
    TRegAtivo Ativo = TRegAtivo::atAtivo;
    QString Descricao;
    TRegTipoStatusAtendimento Tipo = TRegTipoStatusAtendimento::tsaNenhum;
    bool PriorizarTelefone = false;
    bool ReiniciarTentativas = false;
};
