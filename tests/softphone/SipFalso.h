/*
 * Test doubles for the SIP agent and the call line. Each overridden method appends a readable line
 * to chamadas and returns the answer held in a public flag, so a test scripts failures and then
 * compares the call log. The address and error getters return fixed strings that the tests compare
 * against.
 */
#pragma once

#include "softphone/LinhaSip.h"
#include "softphone/SipPhone.h"

#include <QFileInfo>
#include <QStringList>

// A SIP agent that writes down what it is asked and answers as told.
class TSipPhoneFalso final : public TSipPhone
{
public:
    bool Inicializar(const TDadosRegistroSip &Dados) override
    {
        // Logs server:port, user and local address on one line; the whole data is also kept in
        // ultimos so tests can check fields left out of the log, such as the password.
        chamadas << QStringLiteral("Inicializar %1:%2 %3 %4")
                        .arg(Dados.Servidor)
                        .arg(Dados.Porta)
                        .arg(Dados.Usuario, Dados.MeuIP);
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
        // The line stays busy only when disconnecting is told to fail.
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
        // Only the file name is logged, so expectations do not depend on the directory.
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
