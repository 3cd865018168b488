#pragma once

#include <QtGlobal>

// A monotonic millisecond clock (64 bits: it never wraps). The console's idle
// disposal and its screens read the one set with setRelogioConsole, so that
// tests can drive time.
class TRelogioMonotonico
{
public:
    virtual ~TRelogioMonotonico() = default;
    virtual qint64 getTickCount() const = 0;
};

const TRelogioMonotonico &getRelogioConsole();
// Installs a clock (not owned); nullptr restores the system's monotonic clock.
void setRelogioConsole(const TRelogioMonotonico *relogio);

// The state the administration console keeps of each of its screens: when
// the screen was last entered or left, and whether it is the one shown.
class TConsoleItemMenu
{
public:
    virtual ~TConsoleItemMenu() = default;

    // Shown (PrimeiroAcesso: for the first time since it was created).
    // Descendants call the base and then load or refresh their data.
    virtual void EntrarItemMenu(bool PrimeiroAcesso);
    // Another screen is being shown instead.
    virtual void SaiuItemMenu();

    qint64 getTickCountAcesso() const { return TickCountAcesso; }
    bool isAberto() const { return Aberto; }

private:
    qint64 TickCountAcesso = 0;
    bool Aberto = false;
};
