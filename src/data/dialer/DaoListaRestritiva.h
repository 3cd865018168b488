#pragma once

#include "data/DAO.h"
#include "data/Enumeracoes.h"

// Table <%DOM>.ListaRestritiva: numbers and documents that must not be
// dialled, each entry of one list kind (the do-not-call register or the block
// list) and for one campaign, or for every campaign when id_Campanha is NULL.
// A phone entry without an area code matches only a number given without one.
class TDaoListaRestritiva : public TDAO
{
public:
    explicit TDaoListaRestritiva(TDataModuleConexao *conexao = nullptr);

    // Entries of a kind (tlrNenhum: any) of the campaign (0: only those of no
    // campaign), joined with those of no campaign when asked, by phone and/or
    // document. Without phone and document only the block list is listed
    // whole; other kinds give no rows. Inactive entries are found too.
    int Selecionar(TRegTipoListaRestritiva idTipoListaRestritiva, qint64 idCampanha, bool JuntarSemCampanha,
                   const QString &DDD, const QString &Telefone, const QString &Documento);

    // The kind of the first active entry of that kind (tlrNenhum: any kind)
    // that holds the phone, in the campaign's lists or in those of no
    // campaign; tlrNenhum when none does. Descricao receives the kind's
    // description.
    TRegTipoListaRestritiva ContemListaRestritiva(TRegTipoListaRestritiva idTipoListaRestritiva, qint64 idCampanha,
                                                  const QString &Telefone, const QString &DDD,
                                                  QString *Descricao = nullptr);
    // The check before a manual dial: every kind of list when TodasListas
    // (the lead's lot asks for it), only the block list otherwise.
    bool Consultar(qint64 idCampanha, const QString &DDD, const QString &Telefone, bool TodasListas,
                   QString *Descricao = nullptr);

    void CarregarPropriedades() override;
    // Entries are only inserted and deleted.
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    QString id_TipoListaRestritiva;
    QString id_Campanha;
    QString res_DDD;
    QString res_Telefone;
    QString res_CPFCNPJ;
    TRegAtivo id_Ativo = TRegAtivo::atNenhum;
    QString local_Restricao;
    QString lsr_Desc;
    int lsr_Ordem = 0;
    QString camp_Desc;
};
