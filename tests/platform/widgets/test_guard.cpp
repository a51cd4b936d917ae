#include "ErrorGuard.h"
#include "Errors.h"
#include "Messages.h"
#include "Notices.h"

#include <QTimer>
#include <algorithm>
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

TEST(ErrorGuard, WhatIsToldBelowTheWindowsIsShownByTheCommandAndAfterTheEvent)
{
    const QString told = QStringLiteral("В файле «zyq3astro.ini» значение не читается: взято значение по умолчанию 0");
    Messages::clearLastMessage();
    EXPECT_TRUE(RunCommand([&] { Notices::tell(told); }));
    EXPECT_EQ(Notices::take(), QStringList()) << "shown when the command ends";
    EXPECT_EQ(Messages::lastMessage(), told);

    // Told before a failure: shown first, the error last.
    const QString failure = QStringLiteral("«x» не является целым числом");
    EXPECT_FALSE(RunCommand([&] {
        Notices::tell(told);
        throw EConvertError(failure);
    }));
    EXPECT_EQ(Notices::take(), QStringList());
    EXPECT_EQ(Messages::lastMessage(), failure);

    // Told inside an event handler: shown once the event is handled.
    Messages::clearLastMessage();
    QStringList pendingAfter;
    QTimer::singleShot(0, [&] { Notices::tell(told); });
    QTimer::singleShot(10, [&] {
        pendingAfter = Notices::take();
        QCoreApplication::quit();
    });
    QCoreApplication::exec();
    EXPECT_EQ(pendingAfter, QStringList());
    EXPECT_EQ(Messages::lastMessage(), told);

    // Told in an event sent before the loop runs (a window shown at the program's start): kept
    // until the loop runs, so no box opens while the window is still being shown.
    Messages::clearLastMessage();
    QEvent event(QEvent::User);
    struct Teller : QObject {
        QString text;
        bool event(QEvent*) override
        {
            Notices::tell(text);
            return true;
        }
    } teller;
    teller.text = told;
    QCoreApplication::sendEvent(&teller, &event);
    EXPECT_TRUE(Notices::pending());
    QCoreApplication::processEvents();
    EXPECT_FALSE(Notices::pending());
}

TEST(ErrorGuard, OneBoxStandsAtATimeAndAHoldKeepsThemAll)
{
    // The observer stands for a box: it runs the event loop, as a box does while it stands.
    QStringList shown;
    int standing = 0, most = 0;
    Messages::setShownObserver([&](const QString& text) {
        shown << text;
        most = std::max(most, ++standing);
        if (text == QStringLiteral("first"))
            QTimer::singleShot(0, [] { Messages::warning(QStringLiteral("asked for while a box stands")); });
        QCoreApplication::processEvents();
        --standing;
    });
    struct Reset {
        ~Reset() { Messages::setShownObserver({}); }
    } reset;

    Messages::warning(QStringLiteral("first"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, QStringList({"first", "asked for while a box stands"}));
    EXPECT_EQ(most, 1) << "no box over another";

    Messages::setShownObserver([&](const QString& text) { shown << text; });
    shown.clear();
    {
        const Messages::Hold hold;
        Notices::tell(QStringLiteral("told"));
        EXPECT_FALSE(RunCommand([] { throw EConvertError(QStringLiteral("failed")); }));
        Messages::showTold();
        QCoreApplication::processEvents();
        EXPECT_TRUE(shown.isEmpty());
        EXPECT_FALSE(Messages::waiting()) << "nothing to show while the hold lives";
    }
    Messages::showTold();
    EXPECT_EQ(shown, QStringList({"told", "failed"}));
}
