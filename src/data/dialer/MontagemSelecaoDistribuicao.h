#pragma once

#include "data/Enumeracoes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

// Which availability a lead count asks for: none, available now, or waiting
// for a later time (a future start, a future dialler schedule or outside the
// dialling window).
enum class TTipoDisponiveis { dispNaoAtribuido, dispVencidos, dispAgendados };

// A distribution dimension as the campaign uses it.
struct TRecDistribuicao
{
    qint64 idDistribuicao = 0;
    QString dis_Desc;
    QString dis_SQL;
    QString dis_TabelaAlias;
    QString dis_Field_ChaveID;
    QString dis_Field_Desc;
    QString dis_Field_CondicaoFixa;
    bool dis_DescartarTudoSelecionado = false;
    bool dis_Lote = false;

    bool isCondicaoFixa() const { return !dis_Field_CondicaoFixa.trimmed().isEmpty(); }
};

// One item of a dimension with the group's choice.
struct TRecItemDistribuicao
{
    qint64 idDistribuicao = 0;
    QString ChaveID;
    QString CondicaoFixa;
    bool Selecionado = false;
};

// One clause of the join catalogue.
struct TRecJoinDistribuicao
{
    qint64 idJoin = 0;
    QString join_Tabela;
    QString join_Join;
    qint64 idJoinDependencia = 0;
};

// Today's dialling window of the campaign, as times of day.
struct TJanelaDiscagem
{
    QTime Inicio;
    QTime Fim;
};

// Builds, as SQL text with schema tags, the statements that count a group's
// leads per item of a distribution dimension and list the phones the dialer
// would take, from the campaign's dimensions, the group's choices and the
// join catalogue held in memory. No database is touched here.
//
// Conditions of a dimension are "IN (keys)" for a keyed dimension and the
// items' own conditions joined by OR for a dimension of fixed conditions;
// a dimension with nothing counted adds " AND 1 = -1" (nothing is counted).
// Item keys reach the text only as integers: an item whose key is not one is
// left out and reported through the log function.
class TMontagemSelecaoDistribuicao
{
public:
    static const QString CST_JOINS;
    static const QString CST_CONDICAOWHERE;

    TMontagemSelecaoDistribuicao(QList<TRecDistribuicao> Distribuicoes, QList<TRecItemDistribuicao> Itens,
                                 QList<TRecJoinDistribuicao> Joins, TJanelaDiscagem Janela);

    void setLog(std::function<void(const QString &)> log) { FLog = std::move(log); }

    // The statement listing every item of every dimension with the group's
    // choice (each dimension's own query, joined with its choices).
    static QString getSQLSelecaoDistribuicao(const QList<TRecDistribuicao> &Distribuicoes, qint64 idGrupoUsuario);

    // Counts per item of one dimension (all with the schedule kinds new,
    // new-dialled and group schedule and no availability condition).
    QString getQueryQtdeTotais(qint64 idDistribuicao) const;
    QString getQueryQtdeTrabalhadosOper(qint64 idDistribuicao) const;
    QString getQueryQtdeContatados(qint64 idDistribuicao) const;
    QString getQueryQtdeFinalizados(qint64 idDistribuicao) const;
    QString getQueryQtdeRecusa(qint64 idDistribuicao) const;
    QString getQueryQtdeSucesso(qint64 idDistribuicao) const;
    // Availability per item (0: the lot dimension), or per schedule kind
    // when AgruparTipoAgenda.
    QString getQueryQtdeDisponiveis(qint64 idDistribuicao, TTipoDisponiveis TipoDisponiveis, bool AgruparTipoAgenda,
                                    const TSetRegTipoAgendas &TipoAgendas) const;
    // The available lead phones of one schedule kind, as the dialer takes
    // them; extensions restrict them to leads held by those users; a limit
    // above 0 adds LIMIT.
    QString getQueryDisponiveis(TRegTipoAgenda idTipoAgenda, const QStringList &ListaRamalUsuario,
                                int LimiteRows) const;

    // The pieces, public for the screens and tests.
    QString getCondicao(const TRecDistribuicao &Distribuicao, bool SelecionarTodos) const;
    QString getCondicaoWhere(qint64 idBloco, bool Disponiveis, bool Individual, QStringList &TabelasWhere) const;
    QString getJoins(const QStringList &TabelasWhere) const;
    QString getCstQueryWhereDisponiveis(TTipoDisponiveis TipoDisponiveis, const TSetRegTipoAgendas &TipoAgendas) const;

    const QList<TRecDistribuicao> &getDistribuicoes() const { return FDistribuicoes; }
    const TRecDistribuicao *getDistribuicao(qint64 idDistribuicao) const;
    const TRecDistribuicao *getDistribuicaoLote() const;

private:
    QString getQueryQtde(qint64 idDistribuicao, TTipoDisponiveis TipoDisponiveis, const QStringList &TabelasJoinsExtras,
                         const QString &CondicaoWhereExtra, bool SomarReceita, bool AgruparTipoAgenda,
                         const TSetRegTipoAgendas &TipoAgendas) const;
    QList<const TRecItemDistribuicao *> ItensDe(qint64 idDistribuicao) const;
    // The key as an integer text, or empty (and logged) when it is not one.
    QString ChaveInteira(const TRecDistribuicao &Distribuicao, const TRecItemDistribuicao &Item) const;

    QList<TRecDistribuicao> FDistribuicoes;
    QList<TRecItemDistribuicao> FItens;
    QList<TRecJoinDistribuicao> FJoins;
    TJanelaDiscagem FJanela;
    std::function<void(const QString &)> FLog;
};
