#pragma once

#include "data/Enumeracoes.h"

#include <QString>

class TDataSet;
class TDaoPausa;
class TDaoPausaCampanha;

// Whether the operator may unpause, and may still do so after the maximum.
// "Pode Despausar Atrasado" can be chosen apart only where a maximum allows
// it (`Permite`) and the operator may unpause; otherwise it follows
// "Operador Pode Despausar". Unchecking the operator's unpause unchecks it;
// checking it checks the operator's unpause.
struct TDespausa
{
    bool OperDespausa = true;
    bool DespausarAtrasado = true;

    void setOperDespausa(bool Valor, bool Permite);
    void setDespausarAtrasado(bool Valor, bool Permite);
    // Brings the late unpause in line after a change of `Permite`.
    void Acoplar(bool Permite);
    bool isDespausarAtrasadoHabilitado(bool Permite) const { return Permite && OperDespausa; }
};

// "hh:mm:ss" texts of the pause dialogs (hours up to 99).
namespace TempoPausa {
bool Ler(const QString &Texto, int &Segundos);
QString Texto(int Segundos);
} // namespace TempoPausa

// The pause dialog ("Cadastro de Pausa") without its window: its fields,
// their couplings, the validation in order, and what is saved.
class TCadastroPausa
{
public:
    // A new pause: active, the operator may unpause (also late), minimum 00:00:00.
    TCadastroPausa();
    void Carregar(const TDaoPausa &Pausa);

    // "Tempo Max." enables its time, "Decrementar Tempo" and the late unpause.
    void setTempoMax(bool Valor);
    void setOperDespausa(bool Valor) { Despausa.setOperDespausa(Valor, TempoMax); }
    void setDespausarAtrasado(bool Valor) { Despausa.setDespausarAtrasado(Valor, TempoMax); }
    bool isTempoMax() const { return TempoMax; }
    bool isOperDespausa() const { return Despausa.OperDespausa; }
    bool isDespausarAtrasado() const { return Despausa.DespausarAtrasado; }
    bool isDespausarAtrasadoHabilitado() const { return Despausa.isDespausarAtrasadoHabilitado(TempoMax); }

    // The caption of the first required field that fails, in the order of
    // the form; empty when every field is valid.
    QString Validar() const;
    // Stores the fields in the pause (validated first): without "Tempo Max."
    // no maximum, no countdown, and the late unpause as the operator's unpause.
    void Aplicar(TDaoPausa &Pausa) const;

    qint64 Codigo = 0;
    TRegAtivo Ativo = TRegAtivo::atAtivo;
    QString Descricao;
    TRegTipoPausa Tipo = TRegTipoPausa::tppNenhum;
    bool SomenteSupervisor = false;
    QString TempoMinimo = QStringLiteral("00:00:00");
    QString TempoMaximo = QStringLiteral("00:00:00");
    bool Decrementar = false;
    int SegTravarTela = 0;

private:
    bool TempoMax = false;
    TDespausa Despausa;
};

// The specific parameters of a campaign's pause ("Parâmetros Específicos -
// Pausa da Campanha") without its window. With "Usar Configuração Padrão"
// the fields show the pause's defaults and cannot change; with the link's
// own parameters they show and change the link's values.
class TParametrosPausaCampanha
{
public:
    struct TValores
    {
        QString TempoMinimo;
        bool OperDespausa = true;
        bool SomenteSupervisor = false;
        bool DespausarAtrasado = true;
    };

    void Carregar(const TDaoPausaCampanha &Link);

    void setUsarPadrao(bool Valor);
    bool isUsarPadrao() const { return UsarPadrao; }
    bool isCamposHabilitados() const { return !UsarPadrao; }
    bool isDespausarAtrasadoHabilitado() const { return Proprios.Despausa.isDespausarAtrasadoHabilitado(PermiteAtrasado()); }
    // What the fields show.
    TValores getExibidos() const;

    // Changes of the fields (ignored while the defaults are used).
    void setTempoMinimo(const QString &Valor);
    void setOperDespausa(bool Valor);
    void setSomenteSupervisor(bool Valor);
    void setDespausarAtrasado(bool Valor);

    // "Tempo Mínimo" when it is not a valid time; empty when valid.
    QString Validar() const;
    // The choice and the link's own values into the link.
    void Aplicar(TDaoPausaCampanha &Link) const;

    QString Campanha;   // "Campanha: " + campaign
    QString Pausa;      // "Pausa: " + id + " - " + name

private:
    struct TProprios
    {
        QString TempoMinimo;
        bool SomenteSupervisor = false;
        TDespausa Despausa;
    };
    bool PermiteAtrasado() const { return !UsarPadrao && TemMaximo; }

    bool UsarPadrao = true;
    bool TemMaximo = false;
    TValores Padrao;
    TProprios Proprios;
};

// Texts and colours of the two pause screens.
namespace TelaPausas {
QString PerguntaExcluir(const QString &Pausa);
QString PerguntaDesvincular(const QString &Pausa);

// The pause of the row is inactive ("Pausa Inativa").
bool isPausaInativa(const TDataSet &DataSet, int Linha);
enum class TCorPausaCampanha { Nenhuma, Inativa, Especifica };
// A link's cell: the whole row of a hidden link or an inactive pause is
// "Pausa Inativa (Geral)"; the rule cells of a link with its own rules are
// "Conf. Específica".
TCorPausaCampanha CorPausaCampanha(const TDataSet &DataSet, int Linha, const QString &Campo);
} // namespace TelaPausas
