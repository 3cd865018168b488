#pragma once

#include "data/DAO.h"

// The recording file names of a call (<%CAMP>.LigacaoGravacao, one row a
// call): the conversation and the pre-attendance part, each as initial
// folder (ending in "\"), fixed folder and file name.
class TDaoLigacaoGravacao : public TDAO
{
public:
    explicit TDaoLigacaoGravacao(TDataModuleConexao *conexao = nullptr);

    int Selecionar(const QString &idLigacao);
    // Creates the call's row or updates it; returns the call number.
    qint64 InserirGravacao(qint64 idLigacao, const QString &PastaInicial, const QString &PastaFixa, const QString &Arquivo);
    qint64 InserirPreAtendimento(qint64 idLigacao, const QString &PastaInicial, const QString &PastaFixa,
                                 const QString &Arquivo);
    bool isExisteRegistro(qint64 idLigacao);
    bool isExisteGravacao(qint64 idLigacao);
    bool isExistePreAtendimento(qint64 idLigacao);

    void CarregarPropriedades() override;
    bool Salvar() override { return false; }
    bool Excluir() override { return false; }

    qint64 id_Ligacao = 0;
    int id_Pabx = 0;
    QString gra_PastaInicial, gra_PastaFixa, gra_Arquivo;
    QString gra_Pre_PastaInicial, gra_Pre_PastaFixa, gra_Pre_Arquivo;

private:
    qint64 Gravar(qint64 idLigacao, const QString &prefixo, const QString &PastaInicial, const QString &PastaFixa,
                  const QString &Arquivo);
    bool Existe(qint64 idLigacao, const QString &condicao);
};
