#pragma once

#include <QString>

// Speed and time left of a long step, from the positions it reports over
// time: "12.345 linhas/s - restam 00:01:23". The speed is measured since the
// first position of the current measure.
class TMedidorProgresso
{
public:
    // `posicao` out of `maximo`, reported `ms` milliseconds after any fixed
    // origin. A position lower than the last one starts a new measure.
    void Registrar(qint64 maximo, qint64 posicao, qint64 ms);
    void Reiniciar();

    double getLinhasPorSegundo() const;
    // -1 while unknown.
    qint64 getSegundosRestantes() const;
    // Empty until there is something to tell.
    QString getTexto() const;

private:
    qint64 Maximo = 0;
    qint64 PosicaoInicial = -1;
    qint64 MsInicial = 0;
    qint64 Posicao = 0;
    qint64 Ms = 0;
};
