/*
 * Provides the console clock, which is a system elapsed timer unless a test clock is installed,
 * and stamps each screen's access time and open flag whenever it is entered or left.
 */
#include "app/ConsoleItemMenu.h"

#include <QElapsedTimer>

namespace {

class TRelogioSistema final : public TRelogioMonotonico
{
public:
    TRelogioSistema() { Inicio.start(); }
    qint64 getTickCount() const override { return Inicio.elapsed(); }

private:
    QElapsedTimer Inicio; // monotonic where the system has such a clock
};

const TRelogioMonotonico *RelogioInstalado = nullptr;

} // namespace

const TRelogioMonotonico &getRelogioConsole()
{
    // The system timer starts on the first call, so ticks count from then; an installed clock
    // takes over while it is set.
    static const TRelogioSistema sistema;
    return RelogioInstalado ? *RelogioInstalado : sistema;
}

void setRelogioConsole(const TRelogioMonotonico *relogio) { RelogioInstalado = relogio; }

void TConsoleItemMenu::EntrarItemMenu(bool)
{
    Aberto = true;
    TickCountAcesso = getRelogioConsole().getTickCount();
}

void TConsoleItemMenu::SaiuItemMenu()
{
    TickCountAcesso = getRelogioConsole().getTickCount();
    Aberto = false;
}
