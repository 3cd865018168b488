#include <gtest/gtest.h>

#include "forms/Aplicacao.h"

// Every test program runs inside the program's application object, so that
// timers, sockets and (offscreen) windows work as they do in the program.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    TAplicacao app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
