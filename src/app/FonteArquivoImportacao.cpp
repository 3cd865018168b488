/*
 * Exposes a loaded file's data lines by number from 1, shifting every index one line down past the
 * header when there is one, and walks them in order for the import through Reiniciar and Proxima.
 */
#include "app/FonteArquivoImportacao.h"

#include "foundation/ArquivoCSV.h"

TFonteArquivoImportacao::TFonteArquivoImportacao(const TArquivoCSV &arquivo, QChar separador, bool possuiHeader)
    : Arquivo(arquivo), Separador(separador), PossuiHeader(possuiHeader)
{
}

int TFonteArquivoImportacao::getQtdeLinhas() const
{
    const int linhas = Arquivo.getQtdeLinhas();
    return PossuiHeader && linhas > 0 ? linhas - 1 : linhas;
}

bool TFonteArquivoImportacao::Proxima(int &Linha, QStringList &Campos, bool &EmBranco)
{
    // FProxima runs from 1 to getQtdeLinhas inclusive, so a file with only its header gives no
    // lines.
    if (FProxima > getQtdeLinhas())
        return false;
    Linha = FProxima++;
    EmBranco = isEmBranco(Linha);
    Campos = EmBranco ? QStringList() : getCampos(Linha);
    return true;
}

QStringList TFonteArquivoImportacao::getCampos(int Linha) const
{
    return Arquivo.getLinha(Indice(Linha), Separador);
}

bool TFonteArquivoImportacao::isEmBranco(int Linha) const
{
    return Arquivo.isLinhaEmBranco(Indice(Linha));
}

QStringList TFonteArquivoImportacao::getCabecalho() const
{
    return PossuiHeader && Arquivo.getQtdeLinhas() > 0 ? Arquivo.getLinha(0, Separador) : QStringList();
}
