#include <QGuiApplication>
#include <gtest/gtest.h>

// Text drawing needs a GUI application (offscreen in the tests).
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
