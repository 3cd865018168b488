/*
 * Converts the decimal fields of the dialer settings page between the locale's text and numbers,
 * and maps aggressiveness to a track bar in tenths. It also copies the page's fields to and from
 * the settings object. De turns the object into field form. Aplicar parses every decimal before it
 * writes any member. Gravar calls Aplicar, then saves the settings inside one transaction, and
 * also saves the stock limits when they are manual.
 */
#include "app/ConfiguracaoDiscador.h"

#include "data/DaoApoio.h"
#include "data/dialer/DaoConfGrupoUsuarioPreditivo.h"

#include <cmath>

EConversaoNumero::EConversaoNumero(const QString &texto)
    : std::runtime_error(QStringLiteral("'%1' não é um valor numérico válido.").arg(texto).toStdString())
{
}

namespace NumerosDiscador {

std::optional<double> Numero(const QString &Texto, const QLocale &Local)
{
    bool ok = false;
    // Surrounding blanks are trimmed, and parsing follows the locale, so under a comma-decimal
    // locale " 2,5 " reads as 2.5.
    const double valor = Local.toDouble(Texto.trimmed(), &ok);
    // Infinity and NaN are refused along with unparsable text, so callers only ever get finite
    // values.
    if (!ok || !std::isfinite(valor))
        return std::nullopt;
    return valor;
}

double NumeroOuErro(const QString &Texto, const QLocale &Local)
{
    if (const auto valor = Numero(Texto, Local))
        return *valor;
    throw EConversaoNumero(Texto);
}

QString Formatar(double Valor, const QLocale &Local)
{
    QLocale semGrupos = Local;
    // Without group separators, 1234.5 shows as "1234,5" rather than "1.234,5" under a
    // comma-decimal locale; 'f' with one place turns 2.46 into "2,5".
    semGrupos.setNumberOptions(QLocale::OmitGroupSeparator);
    return semGrupos.toString(Valor, 'f', 1);
}

QString FormatarMultiplicador(const QString &Texto, const QLocale &Local)
{
    // Text that is not a number becomes 0 formatted with one decimal place rather than raising an
    // error.
    return Formatar(Numero(Texto, Local).value_or(0.0), Local);
}

QString FormatarAgressividade(const QString &Texto, const QLocale &Local)
{
    const QString texto = FormatarMultiplicador(Texto, Local);
    // The limit is checked on the already reformatted text, so 5.04 becomes "5,0" and is kept,
    // while 5.06 becomes "5,1" and is replaced by "5", which has no decimal place.
    return Numero(texto, Local).value_or(0.0) > AgressividadeMax ? QStringLiteral("5") : texto;
}

int PosicaoBarra(double Valor)
{
    // Rounded tenths: 2.34 gives 23, 0.3 gives 3 and is raised to 5, and 7.2 gives 72 and is
    // capped at 50, so int() never sees a huge value.
    const double decimos = std::round(Valor * 10.0);
    // The negated comparison also sends NaN to the minimum, because any comparison with NaN is
    // false.
    if (!(decimos > BarraMin))
        return BarraMin;
    return decimos >= BarraMax ? BarraMax : int(decimos);
}

std::optional<int> PosicaoBarra(const QString &Texto, const QLocale &Local)
{
    if (const auto valor = Numero(Texto, Local))
        return PosicaoBarra(*valor);
    return std::nullopt;
}

QString TextoBarra(int Posicao, const QLocale &Local)
{
    // Position 23 is shown as 2.3 in the locale's notation.
    return Formatar(Posicao / 10.0, Local);
}

} // namespace NumerosDiscador

TCamposConfDiscador TCamposConfDiscador::De(const TDaoConfGrupoUsuarioPreditivo &Conf, const QLocale &Local)
{
    TCamposConfDiscador c;
    // Decimals become one-place locale text, and the three yes/no flags become list indexes: 1 for
    // true, 0 for false.
    c.EstoqueManual = Conf.pred_Estoque_MinMax_Manual;
    c.EstoqueMin = Conf.pred_Estoque_Min;
    c.EstoqueMax = Conf.pred_Estoque_Max;
    c.MultiMin = NumerosDiscador::Formatar(Conf.pred_Multi_EstoqueMin, Local);
    c.MultiMax = NumerosDiscador::Formatar(Conf.pred_Multi_EstoqueMax, Local);
    c.TimeOut = Conf.pred_TimeOut;
    c.MinVerificarAGI = Conf.pred_Min_VerificarAGI;
    c.IntervaloTipoAgenda = Conf.pred_Intervalo_TipoAgenda;
    c.PosChamDiscar = Conf.pred_PosCham_Discar;
    c.PosChamSegMinimo = Conf.pred_PosCham_Seg_MinimoDiscar;
    c.DiscarHorizontal = Conf.pred_Discar_Horizontal ? 1 : 0;
    c.PriorizarAgendaProxima = Conf.pred_Priorizar_AgendaProxima ? 1 : 0;
    c.PriorizarImportacaoRecente = Conf.pred_Priorizar_ImportacaoRecente ? 1 : 0;
    c.AgressividadeLivre = NumerosDiscador::Formatar(Conf.pred_Agressividade_Livre, Local);
    c.AgressividadePosCham = NumerosDiscador::Formatar(Conf.pred_Agressividade_PosCham, Local);
    return c;
}

void TCamposConfDiscador::Aplicar(TDaoConfGrupoUsuarioPreditivo &Conf, const QLocale &Local) const
{
    // Every conversion first: a failure leaves the object as it was.
    const double multiMin = NumerosDiscador::NumeroOuErro(MultiMin, Local);
    const double multiMax = NumerosDiscador::NumeroOuErro(MultiMax, Local);
    const double livre = NumerosDiscador::NumeroOuErro(AgressividadeLivre, Local);
    const double posCham = NumerosDiscador::NumeroOuErro(AgressividadePosCham, Local);
    Conf.pred_Estoque_MinMax_Manual = EstoqueManual;
    Conf.pred_Estoque_Min = EstoqueMin;
    Conf.pred_Estoque_Max = EstoqueMax;
    Conf.pred_Multi_EstoqueMin = multiMin;
    Conf.pred_Multi_EstoqueMax = multiMax;
    Conf.pred_TimeOut = TimeOut;
    Conf.pred_Min_VerificarAGI = MinVerificarAGI;
    Conf.pred_Intervalo_TipoAgenda = IntervaloTipoAgenda;
    Conf.pred_PosCham_Discar = PosChamDiscar;
    Conf.pred_PosCham_Seg_MinimoDiscar = PosChamSegMinimo;
    // Any index other than 1 stores false.
    Conf.pred_Discar_Horizontal = DiscarHorizontal == 1;
    Conf.pred_Priorizar_AgendaProxima = PriorizarAgendaProxima == 1;
    Conf.pred_Priorizar_ImportacaoRecente = PriorizarImportacaoRecente == 1;
    Conf.pred_Agressividade_Livre = livre;
    Conf.pred_Agressividade_PosCham = posCham;
}

void TCamposConfDiscador::Gravar(TDaoConfGrupoUsuarioPreditivo &Conf, qint64 idGrupoUsuario, const QLocale &Local) const
{
    // Aplicar runs before the transaction, so a field that is not a number raises before any
    // database work starts.
    Aplicar(Conf, Local);
    DaoApoio::EmTransacao(Conf.getDataModuleConexao(), QStringLiteral("TFConfiguracaoDiscador.Gravar"), [&] {
        Conf.Salvar(idGrupoUsuario);
        // The stock limits are written only when they are set by hand, and inside the same
        // transaction block as Salvar.
        if (EstoqueManual)
            Conf.setEstoqueMinMax(idGrupoUsuario, EstoqueMin, EstoqueMax);
    });
}
