#include "Calc_sweRu.h"
#include "ChartData.h"
#include "DateEdit.h"
#include "DateValue.h"
#include "ErrorGuard.h"
#include "Messages.h"
#include "NumberEdit.h"
#include "ShellFixture.h"
#include "SkyMap.h"
#include "StrList.h"
#include "TextFile.h"
#include "TypedDate.h"
#include "kart.h"
#include "kartEntry.h"
#include "karttransit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/inotify.h>
#include <unistd.h>

using DataEntry = StartedProgram;

TEST_F(DataEntry, NatalConfirmWritesTheFilesAndDrawsTheNewChart)
{
    Tkartfrm form;
    form.DateEdit11->setDate(QDate(1985, 6, 15));
    form.hour->setText("14");
    form.minute->setText("20");
    form.lon_deg->setText("0");
    form.lon_min->setText("30");
    TKartBase::SetItemIndex(form.RGEW, 1);
    form.combo_hsys->setCurrentIndex(1);
    form.Button1Click();

    const QStringList natal = TextFile::readLines(home->file("zyq_radix_db.ini"));
    ASSERT_EQ(natal.size(), 22);
    EXPECT_EQ(natal.mid(0, 12), QStringList({"15", "6", "1985", "11", "20", "0", "0", "30", "0", "55", "45", "0"}));
    EXPECT_EQ(natal[14], "1");
    EXPECT_EQ(natal[16], "1");
    EXPECT_EQ(ReadIniValue("DATA", "BIRTHDAY"), "15.06.1985");
    EXPECT_EQ(ReadIniValue("SYSTEMA", "HOUSE"), "Koch");
    // The natal chart of the new data is on screen; the place keeps its side in the globals.
    EXPECT_EQ(SkyMapFrm->Label85->text(), "15.06.1985 11:20:00");
    EXPECT_TRUE(IsNatalMode);
    EXPECT_EQ(ChartLonDeg, 0);
    EXPECT_EQ(ChartLonMin, -30);
    // The direction values and the natal tab start from the new birth.
    const double birth = DateValue::encodeDateTime(1985, 6, 15, 11, 20, 0);
    EXPECT_DOUBLE_EQ(SkyMapFrm->myDate, birth);
    EXPECT_DOUBLE_EQ(NatalStepDate, birth);
    EXPECT_EQ(SkyMapFrm->Count_Year, 41);
    EXPECT_NEAR(SkyMapFrm->Date1TwoDirect, birth + 41, 1e-9);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(DataEntry, BadInputLeavesFilesAndStateAndKeepsTheFocus)
{
    const QStringList natalBefore = TextFile::readLines(home->file("zyq_radix_db.ini"));
    const QString labelBefore = SkyMapFrm->Label85->text();
    const auto dayBefore = ChartDay;
    const double stepBefore = NatalStepDate;
    Tkartfrm form;
    form.show();
    QApplication::processEvents();
    form.DateEdit11->setDate(QDate(1985, 6, 15));
    form.minute->setText("61");
    Messages::clearLastMessage();
    form.Button1->click();
    QApplication::processEvents();
    EXPECT_TRUE(Messages::lastMessage().contains(QStringLiteral("Минуты"))) << Messages::lastMessage().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), form.minute);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(TextFile::readLines(home->file("zyq_radix_db.ini")), natalBefore);
    EXPECT_EQ(SkyMapFrm->Label85->text(), labelBefore);
    EXPECT_EQ(ChartDay, dayBefore);
    EXPECT_EQ(NatalStepDate, stepBefore);

    // Leaving an empty minute field returns the focus to it; an empty name gets its message.
    form.minute->setText("");
    form.minute->setFocus();
    form.hour->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.minute);
    form.minute->setText("5");
    form.Fio->setText("");
    form.Fio->setFocus();
    Messages::clearLastMessage();
    form.hour->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Messages::lastMessage(), QStringLiteral("Заполните поле Имя"));
    EXPECT_EQ(QApplication::focusWidget(), form.Fio);
}

TEST_F(DataEntry, TransitConfirmWritesOnlyTheTransitFile)
{
    const QStringList natalBefore = TextFile::readLines(home->file("zyq_radix_db.ini"));
    const QImage chartBefore = SkyMapFrm->Image1.image();
    TkarttransitFrm form;
    EXPECT_FALSE(form.RGMW->isVisibleTo(&form));
    EXPECT_EQ(form.Fio->text(), QStringLiteral("Транзит"));
    form.DateEdit11->setDate(QDate(2027, 1, 31));
    form.hour->setText("13");
    form.second->setText("30");
    form.Button1Click();
    const QStringList transit = TextFile::readLines(home->file("zyq_transit_db.ini"));
    ASSERT_EQ(transit.size(), 19);
    EXPECT_EQ(transit.mid(0, 6), QStringList({"31", "1", "2027", "10", "0", "30"}));
    EXPECT_EQ(transit[17], QStringLiteral("Транзит"));
    EXPECT_EQ(TextFile::readLines(home->file("zyq_radix_db.ini")), natalBefore);
    EXPECT_EQ(SkyMapFrm->Image1.image(), chartBefore);
    EXPECT_TRUE(ReadIniValue("DATA", "BIRTHDAY").isEmpty());
    // The transit tab steps from the moment entered.
    EXPECT_DOUBLE_EQ(TransitStepDate, DateValue::encodeDateTime(2027, 1, 31, 10, 0, 30));
}

TEST_F(DataEntry, TypedDateFillsTheDateFieldPartByPart)
{
    Tkartfrm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    struct Case {
        int part;  // clicked: 0 day, 1 month, 2 year
        const char* keys;
        const char* want;
    };
    const Case cases[] = {
        {0, "16122026", "16.12.2026"},
        {0, "16.12.2026", "16.12.2026"},
        {0, "5.3.2026", "05.03.2026"},
        {0, "1/1/2026", "01.01.2026"},
        {1, "16122026", "16.12.2026"},  // the first click selects the whole date
        {2, "5.3.2026", "05.03.2026"},
        {3, "150190", "15.01.1990"},
        {1, "16-12-26", "16.12.2026"},
    };
    for (const Case& c : cases) {
        form.DateEdit11->setDate(QDate(1980, 1, 1));
        form.Fio->setFocus();  // the click brings the focus, as a user's does
        EXPECT_EQ(TypeAndLeave(form.DateEdit11, c.part, QString::fromLatin1(c.keys)).toStdString(), c.want)
            << "part " << c.part << ", typed " << c.keys;
    }
    // Typed again while the field has the focus; the date typed is the one written.
    TypeIntoDate(form.DateEdit11, 0, "16122026");
    form.Button1Click();
    const QStringList natal = TextFile::readLines(home->file("zyq_radix_db.ini"));
    EXPECT_EQ(natal.mid(0, 3), QStringList({"16", "12", "2026"}));
    EXPECT_EQ(ReadIniValue("DATA", "BIRTHDAY"), "16.12.2026");
}

TEST_F(DataEntry, AWrongDateKeptThroughTheCalendarPopupIsToldOnOk)
{
    const QStringList natalBefore = TextFile::readLines(home->file("zyq_radix_db.ini"));
    Tkartfrm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.DateEdit11->setDate(QDate(1980, 1, 1));
    form.Fio->setFocus();
    EXPECT_EQ(TypeIntoDate(form.DateEdit11, 0, "31.02.2026").toStdString(), "31.02.2026");
    ASSERT_NE(OpenDatePopup(form.DateEdit11), nullptr);
    EscapeDatePopup();
    EXPECT_EQ(form.DateEdit11->text().toStdString(), "31.02.2026");
    Messages::clearLastMessage();
    form.Button1->click();
    QApplication::processEvents();
    EXPECT_EQ(Messages::lastMessage(), QStringLiteral("Дата: «31.02.2026» не является допустимой датой"));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(TextFile::readLines(home->file("zyq_radix_db.ini")), natalBefore) << "01.01.1980 is not taken";
}

TEST_F(DataEntry, FieldsAreKeptBetweenOpenings)
{
    {
        Tkartfrm form;
        form.Fio->setText(QStringLiteral("Анна"));
        form.lat_deg->setText("48");
        TKartBase::SetItemIndex(form.RGMW, 1);
        form.hour_val->setValue(-5);
        form.reject();
    }
    Tkartfrm again;
    EXPECT_EQ(again.Fio->text(), QStringLiteral("Анна"));
    EXPECT_EQ(again.lat_deg->text(), "48");
    EXPECT_EQ(TKartBase::ItemIndex(again.RGMW), 1);
    EXPECT_EQ(again.hour_val->value(), -5);
    EXPECT_TRUE(QFileInfo::exists(home->file("formstorage.conf")));
    // The transit window keeps its own values, and not the name.
    TkarttransitFrm transit;
    EXPECT_EQ(transit.lat_deg->text(), "55");
    EXPECT_EQ(transit.Fio->text(), QStringLiteral("Транзит"));
}

// A pasted name with a line break is taken as one line: the natal file keeps its 22 lines, the
// next start says nothing, and the name kept for the next opening is the one written.
TEST_F(DataEntry, ANameWithALineBreakIsTakenAsOneLine)
{
    for (const char* lineBreak : {"\r", "\n", "\r\n"}) {
        SCOPED_TRACE(QByteArray(lineBreak).toPercentEncoding().toStdString());
        {
            Tkartfrm form;
            form.Fio->setText(QStringLiteral("Петров") + QString::fromLatin1(lineBreak) + QStringLiteral("Иван\t"));
            form.Button1Click();
            EXPECT_EQ(form.result(), QDialog::Accepted);
        }
        const QStringList natal = TextFile::readLines(home->file("zyq_radix_db.ini"));
        ASSERT_EQ(natal.size(), 22);
        EXPECT_EQ(natal[17], QStringLiteral("Петров Иван "));
        EXPECT_EQ(natal[18], "1");

        window.reset();
        QApplication::processEvents();
        Messages::clearLastMessage();
        start();
        EXPECT_EQ(Messages::lastMessage(), QString()) << "the next start";
        EXPECT_EQ(SkyMapFrm->Label85->text(), "01.01.1980 09:00:00");
        Tkartfrm again;
        EXPECT_EQ(again.Fio->text(), QStringLiteral("Петров Иван "));
    }
}

// The form values are read and written in the user folder alone: with a temporary folder of
// its own, nothing is created there while data entry is open, nor when it closes.
TEST_F(DataEntry, NoCopyOfTheFieldsIsMadeOutsideTheUserFolder)
{
    QTemporaryDir tmp;
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(tmp.path()).constData(), IN_CREATE | IN_MOVED_TO), 0);
    auto createdSince = [&] {
        char events[4096];
        return ::read(watch, events, sizeof events) > 0;
    };
    auto empty = [&] { return QDir(tmp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System); };
    {
        Tkartfrm form;
        form.show();
        QApplication::processEvents();
        EXPECT_FALSE(createdSince()) << "while the window opened";
        EXPECT_TRUE(empty());
        form.Fio->setText(QStringLiteral("Анна"));
        form.reject();
    }
    EXPECT_FALSE(createdSince()) << "when it closed";
    EXPECT_TRUE(empty());
    ::close(watch);
    qputenv("TMPDIR", oldTmp);
    if (oldTmp.isEmpty())
        qunsetenv("TMPDIR");
    Tkartfrm again;
    EXPECT_EQ(again.Fio->text(), QStringLiteral("Анна"));
    EXPECT_TRUE(QFileInfo::exists(home->file("formstorage.conf")));
}

TEST_F(DataEntry, CommandsOpenTheWindowsModally)
{
    QString title;
    QTimer::singleShot(0, [&] {
        title = kartfrm ? kartfrm->windowTitle() : QString();
        if (kartfrm)
            kartfrm->reject();
    });
    window->Action("ToolButton8")->trigger();
    EXPECT_EQ(title, QStringLiteral("Исходные данные"));
    EXPECT_EQ(kartfrm, nullptr);
    QTimer::singleShot(0, [&] {
        title = karttransitFrm ? karttransitFrm->objectName() : QString();
        if (karttransitFrm)
            karttransitFrm->reject();
    });
    window->Action("N82")->trigger();  // the pop-up item forwards to the transit command
    EXPECT_EQ(title, "karttransitFrm");
    EXPECT_EQ(karttransitFrm, nullptr);
}

// A zone typed that is no whole number of hours in range stays as typed, marked, and is told on
// OK, with nothing written; it is never taken as another number (3 for "3,5", 2 for "25").
TEST_F(DataEntry, AZoneThatIsNoWholeNumberIsToldOnOkAndNothingIsWritten)
{
    const QStringList natalBefore = TextFile::readLines(home->file("zyq_radix_db.ini"));
    Tkartfrm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (const char* typed : {"3,5", "25", "-24", ""}) {
        SCOPED_TRACE(typed);
        form.hour_val->setFocus();
        form.hour_val->selectAll();
        QTest::keyClick(form.hour_val, Qt::Key_Delete);
        QTest::keyClicks(form.hour_val, QString::fromLatin1(typed));
        EXPECT_EQ(form.hour_val->text().toStdString(), typed);
        EXPECT_TRUE(form.hour_val->IsWrong());
        Messages::clearLastMessage();
        form.Button1->click();
        QApplication::processEvents();
        EXPECT_EQ(Messages::lastMessage(),
                  QStringLiteral("Разница с Гринвичем, часы: «%1» не является целым числом от -23 до 23").arg(QLatin1String(typed)));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(TextFile::readLines(home->file("zyq_radix_db.ini")), natalBefore);
    }
    form.hour_val->selectAll();
    QTest::keyClicks(form.hour_val, "-5");
    form.Button1->click();
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible()) << Messages::lastMessage().toStdString();
    const QStringList natal = TextFile::readLines(home->file("zyq_radix_db.ini"));
    EXPECT_NE(natal, natalBefore);
}
