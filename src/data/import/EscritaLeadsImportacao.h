#pragma once

#include "data/import/LinhaImportacao.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TDataModuleConexao;

// Writes the leads of an import in batches: one multi-row INSERT per lead
// table for many lines at once, and the phones staged in a temporary table
// of the connection, turned into phone rows by two set statements at the
// end, in file order: the first row of a number is free, its repetitions in
// the file (seen as the lines are added) are set aside as duplicates.
// Everything runs in the caller's transaction.
class TEscritaLeadsImportacao
{
public:
    struct TDestino
    {
        qint64 idCampanha = 0;
        qint64 idLote = 0;
        qint64 idArquivo = 0;
    };

    TEscritaLeadsImportacao(TDataModuleConexao *conexao, const std::vector<TColunaImportacao> &colunas,
                            const TDestino &destino);
    ~TEscritaLeadsImportacao();
    TEscritaLeadsImportacao(const TEscritaLeadsImportacao &) = delete;
    TEscritaLeadsImportacao &operator=(const TEscritaLeadsImportacao &) = delete;

    // Queues the rows of one line under the lead number `idPlanilha`; sends
    // the batch when it is full.
    void Adicionar(qint64 idPlanilha, const TLinhaImportacao &linha);
    // Sends what is queued.
    void Descarregar();
    // Sends what is queued and creates the phone rows of every staged phone
    // (and the shared numbers still unknown), repetitions of a number in the
    // file set aside as duplicates. Answers the highest shared number id
    // known before: the numbers above it are the ones just created.
    qint64 GravarTelefones();

    // The statements, for tests: the beginning of the INSERT of a table.
    QString getInicioInsercao(int tabela) const { return FInicio[size_t(tabela)]; }
    // The statements of the phone step (schema tags not replaced) and the
    // connection's temporary table of staged phones (seq, id_Planilha,
    // id_DDD, tel_Telefone, id_StatusTelefone) they read.
    static QStringList SqlTelefones();
    static QString getTabelaTelefones();

private:
    // The numbers the file has given so far.
    class TNumerosVistos
    {
    public:
        // True the first time a number is seen.
        bool Primeira(qint64 idDDD, const QString &numero);

    private:
        QSet<quint64> Chaves;
        QSet<QString> Textos;
    };

    QString Tupla(int tabela, qint64 idPlanilha, const TLinhaImportacao &linha) const;
    void Executar(const QString &sqlComTags);
    void ExecutarPronto(const QString &pronto);

    TDataModuleConexao *Conexao;
    TDestino Destino;
    // Per table: the columns in order and the literal each takes when the
    // line does not set it ("%id_Planilha" stands for the lead number).
    std::array<QStringList, TLinhaImportacao::QtdeTabelas> FColunas;
    std::array<QStringList, TLinhaImportacao::QtdeTabelas> FPadroes;
    std::array<QString, TLinhaImportacao::QtdeTabelas> FInicio; // ready to send
    std::array<QString, TLinhaImportacao::QtdeTabelas> FTuplas;
    QString FInicioTelefones;
    QString FTuplasTelefones;
    int FQtdeLinhas = 0;
    qint64 FSequenciaTelefone = 0;
    TNumerosVistos FNumerosVistos;
    bool FTabelaTelefones = false;
};
