/*
 * Models the pause dialog and a campaign's pause parameters without their windows, plus texts and
 * colours for the pause screens. TDespausa keeps the two unpause flags coupled: every setter and
 * every load calls Acoplar with whether a maximum currently allows the late unpause, so that flag
 * follows the operator's unpause whenever it cannot be chosen apart. TempoPausa converts between
 * "hh:mm:ss" text and seconds when loading and saving. The campaign form shows either the pause's
 * defaults or the link's own values, chosen by UsarPadrao, yet it always saves the link's own
 * values.
 */
#include "app/CadastroPausa.h"

#include "data/pauses/DaoPausa.h"
#include "data/pauses/DaoPausaCampanha.h"

#include <QRegularExpression>

// For example, with Permite false, OperDespausa true and DespausarAtrasado false, the late flag
// becomes true. With OperDespausa false, it becomes false whatever Permite is.
void TDespausa::Acoplar(bool Permite)
{
    if (!OperDespausa || !isDespausarAtrasadoHabilitado(Permite))
        DespausarAtrasado = OperDespausa;
}

// Turning the operator's unpause off always turns the late unpause off through Acoplar.
void TDespausa::setOperDespausa(bool Valor, bool Permite)
{
    OperDespausa = Valor;
    Acoplar(Permite);
}

// Unchecking the late unpause while it is not enabled has no effect: Acoplar copies OperDespausa
// back into it.
void TDespausa::setDespausarAtrasado(bool Valor, bool Permite)
{
    DespausarAtrasado = Valor;
    if (Valor)
        OperDespausa = true;
    Acoplar(Permite);
}

bool TempoPausa::Ler(const QString &Texto, int &Segundos)
{
    // Hours must be exactly two digits, and minutes and seconds must be 00 to 59. "1:00:00" and
    // "00:60:00" fail, and Segundos is left untouched on failure.
    static const QRegularExpression formato(QStringLiteral("^(\\d{2}):([0-5]\\d):([0-5]\\d)$"));
    const auto partes = formato.match(Texto.trimmed());
    if (!partes.hasMatch())
        return false;
    // "01:30:15" gives 3600 + 1800 + 15 = 5415.
    Segundos = partes.captured(1).toInt() * 3600 + partes.captured(2).toInt() * 60 + partes.captured(3).toInt();
    return true;
}

// 5415 gives "01:30:15". The width of 2 is only a minimum, so 360000 seconds gives "100:00:00".
QString TempoPausa::Texto(int Segundos)
{
    return QStringLiteral("%1:%2:%3")
        .arg(Segundos / 3600, 2, 10, QLatin1Char('0'))
        .arg(Segundos % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(Segundos % 60, 2, 10, QLatin1Char('0'));
}

// --- pause dialog -------------------------------------------------------------

TCadastroPausa::TCadastroPausa() { Despausa.Acoplar(TempoMax); }

void TCadastroPausa::Carregar(const TDaoPausa &Pausa)
{
    Codigo = Pausa.id_Pausa;
    Ativo = Pausa.id_Ativo;
    Descricao = Pausa.psa_Desc;
    Tipo = Pausa.id_TipoPausa;
    SomenteSupervisor = Pausa.psa_SomenteSupervisor_DEF;
    TempoMinimo = TempoPausa::Texto(Pausa.psa_SegMinimoPausado_DEF);
    // A stored maximum of 0 or less means there is no maximum, and the text is clamped so a
    // negative value shows as 00:00:00.
    TempoMax = Pausa.psa_SegTempo > 0;
    TempoMaximo = TempoPausa::Texto(qMax(0, Pausa.psa_SegTempo));
    Decrementar = Pausa.psa_DecrementarTempo;
    SegTravarTela = Pausa.psa_SegTravarTela_DEF;
    Despausa.OperDespausa = Pausa.psa_OperDespausa_DEF;
    Despausa.DespausarAtrasado = Pausa.psa_OperDespausaAtrasado_DEF;
    // Acoplar runs after both flags are loaded, so a stored late flag is overridden by the
    // operator's flag when there is no maximum.
    Despausa.Acoplar(TempoMax);
}

void TCadastroPausa::setTempoMax(bool Valor)
{
    TempoMax = Valor;
    Despausa.Acoplar(TempoMax);
}

// Returns only the caption of the failing field, in form order.
QString TCadastroPausa::Validar() const
{
    int segundos = 0;
    if (Ativo == TRegAtivo::atNenhum)
        return QStringLiteral("Ativo");
    if (Descricao.trimmed().isEmpty())
        return QStringLiteral("Descrição");
    if (Tipo == TRegTipoPausa::tppNenhum)
        return QStringLiteral("Tipo Pausa");
    if (!TempoPausa::Ler(TempoMinimo, segundos))
        return QStringLiteral("Tempo Mínimo");
    // With "Tempo Max." on, 00:00:00 is refused as well as malformed text; segundos is reused from
    // the minimum check.
    if (TempoMax && (!TempoPausa::Ler(TempoMaximo, segundos) || segundos <= 0))
        return QStringLiteral("Tempo Max.");
    return {};
}

// The results of Ler are ignored; malformed text leaves the value at 0, so Validar is expected to
// have passed first.
void TCadastroPausa::Aplicar(TDaoPausa &Pausa) const
{
    int minimo = 0, maximo = 0;
    TempoPausa::Ler(TempoMinimo, minimo);
    if (TempoMax)
        TempoPausa::Ler(TempoMaximo, maximo);
    Pausa.id_Pausa = Codigo;
    Pausa.id_Ativo = Ativo;
    Pausa.psa_Desc = Descricao.trimmed();
    Pausa.id_TipoPausa = Tipo;
    Pausa.psa_SegMinimoPausado_DEF = minimo;
    Pausa.psa_SomenteSupervisor_DEF = SomenteSupervisor;
    Pausa.psa_OperDespausa_DEF = Despausa.OperDespausa;
    Pausa.psa_SegTempo = TempoMax ? maximo : 0;
    Pausa.psa_DecrementarTempo = TempoMax && Decrementar;
    // Without a maximum, the stored late flag equals the operator's flag, whatever the checkbox
    // held.
    Pausa.psa_OperDespausaAtrasado_DEF = TempoMax ? Despausa.DespausarAtrasado : Despausa.OperDespausa;
    Pausa.psa_SegTravarTela_DEF = SegTravarTela;
}

// --- campaign pause parameters ------------------------------------------------

void TParametrosPausaCampanha::Carregar(const TDaoPausaCampanha &Link)
{
    Campanha = QStringLiteral("Campanha: ") + Link.camp_Desc;
    Pausa = QStringLiteral("Pausa: %1 - %2").arg(Link.id_Pausa).arg(Link.psa_Desc);
    UsarPadrao = Link.psc_UsarConfDefault;
    TemMaximo = Link.psa_SegTempo > 0;
    Padrao = {TempoPausa::Texto(Link.psa_SegMinimoPausado_DEF), Link.psa_OperDespausa_DEF,
              Link.psa_SomenteSupervisor_DEF, Link.psa_OperDespausaAtrasado_DEF};
    Proprios.TempoMinimo = TempoPausa::Texto(Link.psc_SegMinimoPausado_VINC);
    Proprios.SomenteSupervisor = Link.psc_SomenteSupervisor_VINC;
    Proprios.Despausa = {Link.psc_OperDespausa_VINC, Link.psc_OperDespausaAtrasado_VINC};
    // With the defaults in use, the link's own flags stay exactly as stored, and PermiteAtrasado
    // would be false anyway.
    if (!UsarPadrao)
        Proprios.Despausa.Acoplar(PermiteAtrasado());
}

// Switching to the defaults leaves Proprios unchanged, so the link's own values reappear if the
// user switches back.
void TParametrosPausaCampanha::setUsarPadrao(bool Valor)
{
    UsarPadrao = Valor;
    if (!UsarPadrao)
        Proprios.Despausa.Acoplar(PermiteAtrasado());
}

TParametrosPausaCampanha::TValores TParametrosPausaCampanha::getExibidos() const
{
    if (UsarPadrao)
        return Padrao;
    return {Proprios.TempoMinimo, Proprios.Despausa.OperDespausa, Proprios.SomenteSupervisor,
            Proprios.Despausa.DespausarAtrasado};
}

void TParametrosPausaCampanha::setTempoMinimo(const QString &Valor)
{
    if (!UsarPadrao)
        Proprios.TempoMinimo = Valor;
}

void TParametrosPausaCampanha::setOperDespausa(bool Valor)
{
    if (!UsarPadrao)
        Proprios.Despausa.setOperDespausa(Valor, PermiteAtrasado());
}

void TParametrosPausaCampanha::setSomenteSupervisor(bool Valor)
{
    if (!UsarPadrao)
        Proprios.SomenteSupervisor = Valor;
}

void TParametrosPausaCampanha::setDespausarAtrasado(bool Valor)
{
    if (!UsarPadrao)
        Proprios.Despausa.setDespausarAtrasado(Valor, PermiteAtrasado());
}

// Validates what is shown, so while the defaults are used, it is the pause's default minimum that
// is checked.
QString TParametrosPausaCampanha::Validar() const
{
    int segundos = 0;
    return TempoPausa::Ler(getExibidos().TempoMinimo, segundos) ? QString() : QStringLiteral("Tempo Mínimo");
}

// The link's own values are written even when UsarPadrao is true, and a malformed own minimum is
// stored as 0.
void TParametrosPausaCampanha::Aplicar(TDaoPausaCampanha &Link) const
{
    int minimo = 0;
    TempoPausa::Ler(Proprios.TempoMinimo, minimo);
    Link.psc_UsarConfDefault = UsarPadrao;
    Link.psc_SegTravarTela = Link.psc_SegTravarTela_VINC; // kept as it is
    Link.psc_SegMinimoPausado = minimo;
    Link.psc_OperDespausa = Proprios.Despausa.OperDespausa;
    Link.psc_SomenteSupervisor = Proprios.SomenteSupervisor;
    Link.psc_OperDespausaAtrasado = Proprios.Despausa.DespausarAtrasado;
}

// --- screens ------------------------------------------------------------------

QString TelaPausas::PerguntaExcluir(const QString &Pausa)
{
    return QStringLiteral("Confirma a exclusão da pausa \"%1\"?").arg(Pausa);
}

QString TelaPausas::PerguntaDesvincular(const QString &Pausa)
{
    return QStringLiteral("Confirma desvincular a pausa \"%1\"?").arg(Pausa);
}

namespace {
// A missing column yields an empty string rather than an error, so callers treat it like any
// unmatched value.
QString texto(const TDataSet &ds, int linha, const char *campo)
{
    const int coluna = ds.IndiceCampo(QLatin1String(campo));
    return coluna < 0 ? QString() : ds.getValor(linha, coluna).toString();
}
} // namespace

bool TelaPausas::isPausaInativa(const TDataSet &DataSet, int Linha)
{
    return IDToRegAtivo(texto(DataSet, Linha, "id_Ativo")) == TRegAtivo::atInativo;
}

TelaPausas::TCorPausaCampanha TelaPausas::CorPausaCampanha(const TDataSet &DataSet, int Linha, const QString &Campo)
{
    // Any psc_Visivel other than "S", including a missing column, marks the whole row inactive,
    // and this test comes before the rule colouring.
    if (texto(DataSet, Linha, "psc_Visivel") != QLatin1String("S") || isPausaInativa(DataSet, Linha))
        return TCorPausaCampanha::Inativa;
    static const QStringList regras{QStringLiteral("CALC_MINIMOPAUSADO"), QStringLiteral("psc_SomenteSupervisor"),
                                    QStringLiteral("psc_OperDespausa"), QStringLiteral("psc_OperDespausaAtrasado")};
    // Only an exact "N" counts as the link's own configuration; the field name is matched
    // case-insensitively.
    if (texto(DataSet, Linha, "psc_UsarConfDefault") == QLatin1String("N") && regras.contains(Campo, Qt::CaseInsensitive))
        return TCorPausaCampanha::Especifica;
    return TCorPausaCampanha::Nenhuma;
}
