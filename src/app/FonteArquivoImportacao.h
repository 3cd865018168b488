#pragma once

#include "data/import/DaoImportarArquivo.h"

#include <QChar>
#include <QStringList>

class TArquivoCSV;

// The data lines of a loaded lead file (CSV or workbook) for the import:
// the header line, when there is one, is left out; data lines count from 1
// and keep their numbers across blank lines.
class TFonteArquivoImportacao : public TFonteLinhasImportacao
{
public:
    TFonteArquivoImportacao(const TArquivoCSV &arquivo, QChar separador, bool possuiHeader);

    void Reiniciar() override { FProxima = 1; }
    bool Proxima(int &Linha, QStringList &Campos, bool &EmBranco) override;
    int getQtdeLinhas() const override;

    // The fields of data line `Linha` (from 1) and whether it is blank.
    QStringList getCampos(int Linha) const;
    bool isEmBranco(int Linha) const;
    // The header's fields; empty without a header.
    QStringList getCabecalho() const;
    bool isPossuiHeader() const { return PossuiHeader; }

private:
    int Indice(int Linha) const { return Linha - 1 + (PossuiHeader ? 1 : 0); }

    const TArquivoCSV &Arquivo;
    QChar Separador;
    bool PossuiHeader;
    int FProxima = 1;
};
