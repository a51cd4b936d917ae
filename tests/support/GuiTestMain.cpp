#include "ErrorGuard.h"
#include "Messages.h"

#include <clocale>
#include <gtest/gtest.h>

// The windows' tests take the session's locale as the program does (the application object
// would do it too). The program then gives the C library a point for numbers; the tests keep
// the session's, so what the windows compute is tested without that help.
int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    OrbiscaApplication app(argc, argv);
    Messages::setSilent(true);
    return RUN_ALL_TESTS();
}
