#pragma once

#include "data/Enumeracoes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// One column of an import layout as the import reads it: where its value
// comes from in a line and which field of the lead it feeds.
struct TColunaImportacao
{
    int idImportacaoCampo = 0;
    QString ColunaDesc;  // the campaign's name of the field
    QString Tabela;      // target table with its schema tag, upper case ("<%CAMP>.CRMPLANILHA")
    QString Campo;       // target column, upper case
    TRegTipoCampo TipoCampo = TRegTipoCampo::tcCaracter;
    QString Formato;     // date format of a date-time field
    double TamanhoMax = 0;
    bool UsaSinonimo = false;
    QString TabelaSinonimo;
    int Numero = 0;      // position in the line, from 1
    bool Ignorar = false;
    QString ValorFixo;   // used when the column is ignored or the line is short

    // The column's value in the fields of one line.
    QString ValorDe(const QStringList &Campos) const;
};

// One entry of the inconsistency list of an import.
struct TRegLogImportacao
{
    int Linha = 0;
    QString ColunaDesc;
    QString Tabela;
    QString Campo;
    QString TipoLog;
    QString Mensagem;
};

// The values of one line of a lead file on their way to the lead tables:
// per table the literals of the columns the file sets, and the phones found.
class TLinhaImportacao
{
public:
    // The tables a line writes one row into, in the order they are written.
    enum TTabela { tbPlanilha, tbCRMPlanilha, tbCRMEndereco, tbHistoricoTab, QtdeTabelas };
    // The table of a target name (with its schema tag, any case); -1 for another.
    static int IndiceTabela(const QString &Tabela);
    static QString NomeTabela(int tabela); // "<%CAMP>.PLANILHA", ...

    struct TTelefone
    {
        qint64 idDDD = 0;
        QString Numero;
    };

    void Iniciar(int Linha);
    int getLinha() const { return FLinha; }

    void setValor(int tabela, const QString &campo, const QString &literal);
    // The literal of a column, or `padrao` when the line does not set it.
    QString getValor(int tabela, const QString &campo, const QString &padrao) const;

    void addTelefone(qint64 idDDD, const QString &numero) { FTelefones.append({idDDD, numero}); }
    const QList<TTelefone> &getTelefones() const { return FTelefones; }

    // The area code waiting for the next phone column ("" for none).
    QString DDDPendente;

private:
    int FLinha = 0;
    std::array<QHash<QString, QString>, QtdeTabelas> FValores;
    QList<TTelefone> FTelefones;
};
