#include <QGuiApplication>
#include <clocale>
#include <gtest/gtest.h>

// The main of the test programs below the widgets: text drawing and fonts need a GUI
// application (offscreen in the tests), and nothing here may need a QApplication. They take
// the session's locale as the program does (the application object would do it too).
int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
