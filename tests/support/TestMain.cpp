#include <clocale>
#include <gtest/gtest.h>

// The main of the test programs without a Qt application object: they take the session's
// locale as the program does, so a run under LC_ALL=ru_RU.UTF-8 tests the users' locale.
int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
