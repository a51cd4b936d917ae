#include "ChartData.h"
#include "DateEdit.h"
#include "Dm.h"
#include "ErrorGuard.h"
#include "Messages.h"
#include "SystemClock.h"
#include "TestHome.h"
#include "TestUnit.h"
#include "TypedDate.h"
#include "Zyqini.h"
#include "about.h"
#include "main.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <QTimer>
#include "ShellFixture.h"
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace {

class CalendarCommands : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        SystemClock::setZoneSource([] { return QTimeZone("Europe/Moscow"); });
        start();
    }
    // Triggers an action and returns the object name of the modal window it opened.
    QString opened(const QString& action)
    {
        QString name;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                name = d->objectName();
                d->accept();
            }
        });
        window->Action(action)->trigger();
        QApplication::processEvents();
        return name;
    }
};

TEST_F(CalendarCommands, TheDynamicsMenuOpensTheCalendarWindows)
{
    EXPECT_EQ(opened("ToolButton13"), "PlanetHourFrm");
    EXPECT_EQ(opened("ToolButton14"), "SunDayFrm");
    EXPECT_EQ(opened("ToolButton15"), "MoonDayFrm");
    EXPECT_EQ(opened("ToolButton17"), "BiorFrm");
    // The menu items forward to the buttons; the two hidden items stay hidden.
    EXPECT_EQ(opened("N10"), "PlanetHourFrm");
    EXPECT_EQ(opened("N87"), "BiorFrm");
    EXPECT_FALSE(window->Action("N85")->isVisible());
    EXPECT_FALSE(window->Action("N86")->isVisible());
}

TEST_F(CalendarCommands, EveryDateFieldTakesADateTypedAfterAClick)
{
    // Data entry, the calendar windows and the Chinese windows: each date field shown.
    for (const char* action : {"ToolButton8", "ToolButton10", "ToolButton13", "ToolButton14", "ToolButton15",
                               "ToolButton17", "ToolButton9", "ToolButton3"}) {
        QStringList typed;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            for (TDateEdit* e : d->findChildren<TDateEdit*>())
                if (e->isVisible())
                    typed << e->objectName() + " " + TypeAndLeave(e, 0, "16122026");
            d->reject();
        });
        window->Action(action)->trigger();
        QApplication::processEvents();
        EXPECT_FALSE(typed.isEmpty()) << action << " shows a date field";
        for (const QString& t : typed)
            EXPECT_TRUE(t.endsWith(" 16.12.2026")) << action << ": " << t.toStdString();
    }
    TTestUnitFrm form(window.get());
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(TypeAndLeave(form.TargetDate, 0, "16122026").toStdString(), "16.12.2026");
}

TEST_F(CalendarCommands, TheCircleOfTimeOpensFromTheAboutBox)
{
    ASSERT_TRUE(TAboutFrm::OpenCircleOfTime);
    QString name;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            name = d->objectName();
            d->accept();
        }
    });
    TAboutFrm::OpenCircleOfTime();
    EXPECT_EQ(name, "About_FullFrm");
}

// What a calendar window tells while it fills itself as it opens (here an unreadable zodiac
// switch) is shown over that window while it stands, not after it has closed.
TEST_F(CalendarCommands, AMessageToldAsAWindowOpensIsShownOverIt)
{
    int n = 0;
    for (const char* action : {"ToolButton14", "ToolButton15"}) {
        SCOPED_TRACE(action);
        // A value not told before: each is told once.
        WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Индекс"), QStringLiteral("x%1").arg(++n));
        QString text, over;
        Messages::setShownObserver([&](const QString& shown) {
            text = shown;
            QWidget* modal = QApplication::activeModalWidget();
            over = modal && modal->isVisible() ? modal->objectName() : QString();
            if (modal)
                QTimer::singleShot(0, modal, [modal] { static_cast<QDialog*>(modal)->reject(); });
        });
        struct Reset {
            ~Reset() { Messages::setShownObserver({}); }
        } reset;
        // The window closes by itself should the message not come while it stands.
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        fallback.start(1000);
        // Clicked, as by the user: the command runs inside an event.
        bool done = false;
        QTimer::singleShot(0, [&] {
            window->Action(QLatin1String(action))->trigger();
            done = true;
        });
        for (int i = 0; i < 300 && !done; ++i)
            QTest::qWait(10);
        ASSERT_TRUE(done);
        EXPECT_TRUE(text.contains(QStringLiteral("«Индекс» раздела [Зодиак] не читается"))) << text.toStdString();
        EXPECT_EQ(over.toStdString(), std::string_view(action) == "ToolButton14" ? "SunDayFrm" : "MoonDayFrm");
    }
}

TEST_F(CalendarCommands, AMissingNatalFileIsReportedAndNoWindowStays)
{
    QFile::remove(ChartDataFile::userFilePath(ChartDataFile::NatalFileName));
    EXPECT_EQ(opened("ToolButton13"), "");
    EXPECT_TRUE(OrbiscaApplication::lastError().contains(ChartDataFile::NatalFileName)) << OrbiscaApplication::lastError().toStdString();
}

}  // namespace
