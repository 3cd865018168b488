/*
 * Test doubles for the softphone's three SIP interfaces: an agent, a call line and an audio side.
 * Each request to the agent or the line appends one readable text entry to its chamadas list, so a
 * test compares the whole sequence of requests as strings. Public booleans decide what the
 * operations that can fail return. The audio double keeps the chosen devices, volumes and gain in
 * public fields, lists fixed device ids, and reports fixed meter levels, so code reading them gets
 * predictable values.
 */
#pragma once

#include "softphone/AudioSip.h"
#include "softphone/LinhaSip.h"
#include "softphone/SipPhone.h"

#include <QFileInfo>
#include <QPair>
#include <QStringList>

// A SIP agent that writes down what it is asked and answers as told.
class TSipPhoneFalso final : public TSipPhone
{
public:
    bool Inicializar(const TDadosRegistroSip &Dados) override
    {
        // Produces an entry of the form "Inicializar server:port user ip"; the user and own IP go
        // through one two-argument arg call.
        chamadas << QStringLiteral("Inicializar %1:%2 %3 %4")
                        .arg(Dados.Servidor)
                        .arg(Dados.Porta)
                        .arg(Dados.Usuario, Dados.MeuIP);
        // Keeps the whole record, so a test can inspect fields the text entry leaves out.
        ultimos = Dados;
        return inicializa;
    }
    bool Registrar(int SegExpiracao) override
    {
        chamadas << QStringLiteral("Registrar %1").arg(SegExpiracao);
        return registra;
    }
    void ConfigurarMidia() override { chamadas << QStringLiteral("ConfigurarMidia"); }
    void Finalizar() override { chamadas << QStringLiteral("Finalizar"); }
    QString getMeuIP() const override { return QStringLiteral("10.0.0.7"); }
    QString getUltimoErro() const override { return QStringLiteral("7 - sem rede"); }

    QStringList chamadas;
    TDadosRegistroSip ultimos;
    bool inicializa = true;
    bool registra = true;
};

// A call line that writes down what it is asked and answers as told.
class TLinhaSipFalsa final : public TLinhaSip
{
public:
    bool isOcupada() const override { return ocupada; }
    bool Desconectar() override
    {
        chamadas << QStringLiteral("Desconectar");
        // A successful disconnect frees the line. A failing one marks it busy, even if it was free
        // before the call.
        ocupada = !desconecta;
        return desconecta;
    }
    bool Aceitar(const QString &id) override
    {
        chamadas << QStringLiteral("Aceitar ") + id;
        return aceita;
    }
    void Recusar(const QString &id, int codigo) override
    {
        chamadas << QStringLiteral("Recusar %1 %2").arg(id).arg(codigo);
    }
    bool TocarArquivo(const QString &arquivo) override
    {
        // Records only the file name, so entries stay the same whatever temporary directory the
        // file lives in.
        chamadas << QStringLiteral("Tocar ") + QFileInfo(arquivo).fileName();
        return toca;
    }
    void setMudo(bool mudo) override { chamadas << QStringLiteral("Mudo %1").arg(mudo); }
    void EnviarDTMF(QChar d) override { chamadas << QStringLiteral("DTMF ") + d; }
    QString getUltimoErroLinha() const override { return QStringLiteral("12 - linha indisponível"); }

    QStringList chamadas;
    bool ocupada = false;
    bool desconecta = true;
    bool aceita = true;
    bool toca = true;
};

// The sound side of a SIP agent: two devices each way, and what was set.
class TAudioSipFalso final : public TAudioSip
{
public:
    // The outputs have ids 0 and 3, and the initial saida of 3 selects the second one; the inputs
    // have ids 0 and 5.
    QList<TDispositivoAudio> getDispositivosSaida() const override { return {{0, "Placa"}, {3, "Fone USB"}}; }
    QList<TDispositivoAudio> getDispositivosEntrada() const override { return {{0, "Placa"}, {5, "Headset"}}; }
    int getSaidaAtiva() const override { return saida; }
    void setSaidaAtiva(int Id) override { saida = Id; }
    int getEntradaAtiva() const override { return entrada; }
    void setEntradaAtiva(int Id) override { entrada = Id; }
    void setVolumeAltoFalante(int Normal, int Turbo) override { volume = {Normal, Turbo}; }
    int getVolumeMicrofone() const override { return microfone; }
    void setVolumeMicrofone(int Valor) override { microfone = Valor; }
    void setControleGanho(bool Ligado) override { ganho = Ligado; }
    int getNivelAltoFalante() const override { return 40; }
    int getNivelMicrofone() const override { return 20; }

    int saida = 3;
    // -1 matches none of the listed inputs until code sets one.
    int entrada = -1;
    // Both values stay at -1 until setVolumeAltoFalante is called, so a test can tell that the
    // speaker volume was never set.
    QPair<int, int> volume{-1, -1};
    int microfone = 230;
    bool ganho = true;
};
