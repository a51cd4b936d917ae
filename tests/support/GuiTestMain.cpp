#include "ErrorGuard.h"
#include "Messages.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    OrbiscaApplication app(argc, argv);
    Messages::setSilent(true);
    return RUN_ALL_TESTS();
}
