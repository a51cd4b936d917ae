/*
 * Checks that an exception escaping a timer slot is caught by the application, kept as lastError
 * and shown through Messages, while the later timer still fires before the loop quits.
 */
#include "ErrorGuard.h"
#include "Errors.h"
#include "Messages.h"

#include <QTimer>
#include <gtest/gtest.h>

TEST(ErrorGuard, AnErrorEscapingAnEventHandlerIsShownAndTheLoopGoesOn)
{
    bool later = false;
    QTimer::singleShot(0, [] { throw EConvertError(QStringLiteral("«abc» не является целым числом")); });
    QTimer::singleShot(5, [&] { later = true; });
    QTimer::singleShot(20, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    EXPECT_EQ(OrbiscaApplication::lastError(), QStringLiteral("«abc» не является целым числом"));
    EXPECT_EQ(Messages::lastMessage(), OrbiscaApplication::lastError());
    EXPECT_TRUE(later);
}
