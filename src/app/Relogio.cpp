/*
 * Supplies the event-loop timers that TRelogioQt hands out. Each TTemporizadorQt owns a QTimer and
 * forwards its timeout to OnDisparo.
 */
#include "app/Relogio.h"

#include <QTimer>

namespace {

class TTemporizadorQt final : public TTemporizador
{
public:
    explicit TTemporizadorQt(bool repetir)
    {
        FTimer.setSingleShot(!repetir);
        FTimer.setTimerType(Qt::PreciseTimer);
        // OnDisparo is checked at each firing, so it may be set or cleared after construction. The
        // connection goes away with the member timer.
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            if (OnDisparo)
                OnDisparo();
        });
    }
    void Iniciar(int intervaloMs) override { FTimer.start(intervaloMs); }
    void Parar() override { FTimer.stop(); }
    bool isAtivo() const override { return FTimer.isActive(); }

private:
    QTimer FTimer;
};

} // namespace

std::unique_ptr<TTemporizador> TRelogioQt::CriarTemporizador(bool repetir)
{
    return std::make_unique<TTemporizadorQt>(repetir);
}
