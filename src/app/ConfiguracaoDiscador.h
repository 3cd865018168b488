#pragma once

#include <QLocale>
#include <QString>

#include <optional>
#include <stdexcept>

class TDaoConfGrupoUsuarioPreditivo;

// A decimal field whose text is not a number.
class EConversaoNumero : public std::runtime_error
{
public:
    explicit EConversaoNumero(const QString &texto);
};

// The number fields of the dialer settings page: decimals in the locale's
// notation shown with one decimal place, and the aggressiveness coupled with
// a track bar in tenths.
namespace NumerosDiscador {

constexpr int BarraMin = 5;  // 0.5
constexpr int BarraMax = 50; // 5.0
constexpr double AgressividadeMax = 5.0;

std::optional<double> Numero(const QString &Texto, const QLocale &Local = QLocale());
// The number, or EConversaoNumero.
double NumeroOuErro(const QString &Texto, const QLocale &Local = QLocale());
// One decimal place ("2,5").
QString Formatar(double Valor, const QLocale &Local = QLocale());
// A multiplier field once left: reformatted; a text that is not a number is 0.
QString FormatarMultiplicador(const QString &Texto, const QLocale &Local = QLocale());
// An aggressiveness field once left: reformatted as a multiplier, and "5"
// when above 5.
QString FormatarAgressividade(const QString &Texto, const QLocale &Local = QLocale());
// The bar of a value: tenths, rounded and held within the bar's range.
int PosicaoBarra(double Valor);
// The bar of a field's text; none while the text is not a number.
std::optional<int> PosicaoBarra(const QString &Texto, const QLocale &Local = QLocale());
// The field's text of a bar position.
QString TextoBarra(int Posicao, const QLocale &Local = QLocale());

} // namespace NumerosDiscador

// The page's fields as the supervisor edits them: decimals as text, the three
// lists as indexes (1 = 'S').
struct TCamposConfDiscador
{
    bool EstoqueManual = false;
    int EstoqueMin = 0, EstoqueMax = 0;
    QString MultiMin, MultiMax;
    int TimeOut = 0, MinVerificarAGI = 0, IntervaloTipoAgenda = 0;
    bool PosChamDiscar = false;
    int PosChamSegMinimo = 0;
    int DiscarHorizontal = 0, PriorizarAgendaProxima = 0, PriorizarImportacaoRecente = 0;
    QString AgressividadeLivre, AgressividadePosCham;

    static TCamposConfDiscador De(const TDaoConfGrupoUsuarioPreditivo &Conf, const QLocale &Local = QLocale());
    // Copies the fields into `Conf`; raises EConversaoNumero, with `Conf`
    // untouched, when a decimal field is not a number.
    void Aplicar(TDaoConfGrupoUsuarioPreditivo &Conf, const QLocale &Local = QLocale()) const;
    // Stores the group's settings, and its stock limits when they are set by
    // hand, in one transaction.
    void Gravar(TDaoConfGrupoUsuarioPreditivo &Conf, qint64 idGrupoUsuario, const QLocale &Local = QLocale()) const;
};
