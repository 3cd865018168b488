/*
 * Turns progress reports of one long step into a speed and a time left. Registrar keeps the latest
 * position and time plus the start of the current measure, and the getters derive lines per
 * second, seconds left and the display text from those two points.
 */
#include "app/MedidorProgresso.h"

#include <QLocale>
#include <QTime>

void TMedidorProgresso::Reiniciar()
{
    *this = TMedidorProgresso();
}

void TMedidorProgresso::Registrar(qint64 maximo, qint64 posicao, qint64 ms)
{
    // A first report, a position going back or a new maximum restarts the measure at this report.
    if (PosicaoInicial < 0 || posicao < Posicao || maximo != Maximo) {
        Maximo = maximo;
        PosicaoInicial = posicao;
        MsInicial = ms;
    }
    Posicao = posicao;
    Ms = ms;
}

double TMedidorProgresso::getLinhasPorSegundo() const
{
    const qint64 decorrido = Ms - MsInicial;
    if (PosicaoInicial < 0 || decorrido < 200 || Posicao <= PosicaoInicial)
        return 0;
    // E.g. from 100 at 1000 ms to 600 at 3000 ms: 500 lines in 2000 ms gives 250 lines/s.
    return double(Posicao - PosicaoInicial) * 1000.0 / double(decorrido);
}

qint64 TMedidorProgresso::getSegundosRestantes() const
{
    const double velocidade = getLinhasPorSegundo();
    if (velocidade <= 0 || Maximo <= 0)
        return -1;
    // E.g. 9500 lines left at 250 lines/s gives 38 s; the 0.5 rounds to the nearest second.
    return qint64(double(std::max<qint64>(Maximo - Posicao, 0)) / velocidade + 0.5);
}

QString TMedidorProgresso::getTexto() const
{
    const double velocidade = getLinhasPorSegundo();
    if (velocidade <= 0)
        return {};
    QString texto = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qint64(velocidade + 0.5))
        + QStringLiteral(" linhas/s");
    const qint64 restantes = getSegundosRestantes();
    if (restantes >= 0)
        texto += QStringLiteral(" - restam ")
            + QStringLiteral("%1:%2:%3")
                  .arg(restantes / 3600, 2, 10, QLatin1Char('0'))
                  .arg((restantes / 60) % 60, 2, 10, QLatin1Char('0'))
                  .arg(restantes % 60, 2, 10, QLatin1Char('0'));
    return texto;
}
