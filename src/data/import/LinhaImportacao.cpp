/*
 * Holds the values one file line gives for each lead table, keyed by upper-cased column name, plus
 * the line's phones. It also maps table names to the indices the writer uses. Iniciar must be
 * called before each line to clear what the previous line left.
 */
#include "data/import/LinhaImportacao.h"

namespace {

// The index of each name here is the table index used everywhere else; IndiceTabela compares names
// ignoring case.
const char *const NomesTabelas[] = {"<%CAMP>.PLANILHA", "<%CAMP>.CRMPLANILHA", "<%CAMP>.CRMENDERECO",
                                    "<%CAMP>.HISTORICOTAB"};

} // namespace

QString TColunaImportacao::ValorDe(const QStringList &Campos) const
{
    // A column that is ignored, or whose position is not inside the line, gets ValorFixo. For
    // example, Numero 3 on a line of two fields gets ValorFixo, and so does Numero 0.
    if (Ignorar || Numero < 1 || Numero > Campos.size())
        return ValorFixo;
    return Campos.at(Numero - 1);
}

int TLinhaImportacao::IndiceTabela(const QString &Tabela)
{
    for (int i = 0; i < QtdeTabelas; ++i)
        if (Tabela.compare(QLatin1String(NomesTabelas[i]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TLinhaImportacao::NomeTabela(int tabela)
{
    // There is no range check, so tabela must be between 0 and QtdeTabelas - 1.
    return QString::fromLatin1(NomesTabelas[tabela]);
}

void TLinhaImportacao::Iniciar(int Linha)
{
    FLinha = Linha;
    for (auto &valores : FValores)
        valores.clear();
    FTelefones.clear();
    DDDPendente.clear();
}

void TLinhaImportacao::setValor(int tabela, const QString &campo, const QString &literal)
{
    // Keys are upper-cased so setValor and getValor match whatever the case. Setting the same
    // column again replaces the earlier literal.
    FValores[size_t(tabela)].insert(campo.toUpper(), literal);
}

QString TLinhaImportacao::getValor(int tabela, const QString &campo, const QString &padrao) const
{
    return FValores[size_t(tabela)].value(campo.toUpper(), padrao);
}
