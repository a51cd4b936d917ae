/*
 * Tests the natal data-entry form (Tkartfrm) and the transit form (TkarttransitFrm) in the program
 * that StartedProgram has already started. Both forms are used through their shared base
 * TKartBase. Confirming runs through Button1Click or a click on Button1. A valid entry writes the
 * 22-line natal file zyq_radix_db.ini or the 19-line transit file zyq_transit_db.ini, sets global
 * state such as ChartDay, NatalStepDate, TransitStepDate and the chart longitude, and for a natal
 * entry redraws SkyMapFrm. A refused entry shows one message, keeps the form open and the focus on
 * the faulty field, and leaves every file and global as it was. Field values are kept between
 * openings in formstorage.conf in the user folder.
 */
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
#include "WatchedTmpDir.h"
#include "kart.h"
#include "kartEntry.h"
#include "karttransit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using DataEntry = StartedProgram;

TEST_F(DataEntry, NatalConfirmWritesTheFilesAndDrawsTheNewChart)
{
    // The form is not shown here; calling Button1Click directly runs the same confirm path without
    // a click.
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
    // The natal file stores universal time: 14:20 typed becomes hour 11 and minute 20, three hours
    // back, which is the zone the form starts with here.
    EXPECT_EQ(natal.mid(0, 12), QStringList({"15", "6", "1985", "11", "20", "0", "0", "30", "0", "55", "45", "0"}));
    EXPECT_EQ(natal[14], "1");
    EXPECT_EQ(natal[16], "1");
    EXPECT_EQ(ReadIniValue("DATA", "BIRTHDAY"), "15.06.1985");
    // House system index 1 is stored by its name, Koch, not by its index.
    EXPECT_EQ(ReadIniValue("SYSTEMA", "HOUSE"), "Koch");
    // The natal chart of the new data is on screen; the place keeps its side in the globals.
    EXPECT_EQ(SkyMapFrm->Label85->text(), "15.06.1985 11:20:00");
    EXPECT_TRUE(IsNatalMode);
    EXPECT_EQ(ChartLonDeg, 0);
    // With 0°30' the minutes are the only part that is not zero, so the side chosen in RGEW (index
    // 1) shows as the sign of ChartLonMin: -30.
    EXPECT_EQ(ChartLonMin, -30);
    // The direction values and the natal tab start from the new birth.
    const double birth = DateValue::encodeDateTime(1985, 6, 15, 11, 20, 0);
    EXPECT_DOUBLE_EQ(SkyMapFrm->myDate, birth);
    EXPECT_DOUBLE_EQ(NatalStepDate, birth);
    EXPECT_EQ(SkyMapFrm->Count_Year, 41);
    // Date1TwoDirect is the birth value plus Count_Year as a plain number of days, 41 here.
    EXPECT_NEAR(SkyMapFrm->Date1TwoDirect, birth + 41, 1e-9);
    EXPECT_EQ(form.result(), QDialog::Accepted);
}

TEST_F(DataEntry, BadInputLeavesFilesAndStateAndKeepsTheFocus)
{
    // State is captured before the form opens so that any change made by the refused confirm would
    // show.
    const QStringList natalBefore = TextFile::readLines(home->file("zyq_radix_db.ini"));
    const QString labelBefore = SkyMapFrm->Label85->text();
    const auto dayBefore = ChartDay;
    const double stepBefore = NatalStepDate;
    Tkartfrm form;
    form.show();
    QApplication::processEvents();
    form.DateEdit11->setDate(QDate(1985, 6, 15));
    // 61 is out of range for minutes, so the confirm must stop with a message that names the
    // minutes field.
    form.minute->setText("61");
    Messages::clearLastMessage();
    // Clicking the real button, rather than calling Button1Click, runs the path a user takes,
    // including where the focus goes.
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
    // An empty name is checked when the field loses focus, not only on OK.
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
    // The transit form hides the RGMW group and starts with the name "Транзит".
    EXPECT_FALSE(form.RGMW->isVisibleTo(&form));
    EXPECT_EQ(form.Fio->text(), QStringLiteral("Транзит"));
    form.DateEdit11->setDate(QDate(2027, 1, 31));
    form.hour->setText("13");
    form.second->setText("30");
    form.Button1Click();
    const QStringList transit = TextFile::readLines(home->file("zyq_transit_db.ini"));
    ASSERT_EQ(transit.size(), 19);
    // The hour 13 becomes 10 in the file, three hours back; the minute defaults to 0 and the typed
    // second 30 is kept.
    EXPECT_EQ(transit.mid(0, 6), QStringList({"31", "1", "2027", "10", "0", "30"}));
    EXPECT_EQ(transit[17], QStringLiteral("Транзит"));
    EXPECT_EQ(TextFile::readLines(home->file("zyq_radix_db.ini")), natalBefore);
    // A transit confirm does not redraw the natal chart, so the image stays the same down to the
    // pixel.
    EXPECT_EQ(SkyMapFrm->Image1.image(), chartBefore);
    EXPECT_TRUE(ReadIniValue("DATA", "BIRTHDAY").isEmpty());
    // The transit tab steps from the moment entered.
    EXPECT_DOUBLE_EQ(TransitStepDate, DateValue::encodeDateTime(2027, 1, 31, 10, 0, 30));
}

// A birth whose universal time leaves the years of a chart is refused before anything is
// written, with the date as typed; so is an entry whose files cannot all be written.
TEST_F(DataEntry, AnEntryThatCannotBeTakenWholeWritesNothing)
{
    // Each case either gives a date whose universal time leaves years 1 to 9999, or makes one of
    // the three files read-only first.
    const struct {
        const char* name;
        bool natal;
        QDate date;
        const char *hour, *minute;
        int zone;
        const char* readOnly;  // a file made read-only first
        QString message;
    } cases[] = {
        {"natal before year 1", true, QDate(1, 1, 1), "0", "30", 3, nullptr,
         QStringLiteral("Дата «01.01.0001 00:30» при разнице с Гринвичем +3:00 по всемирному времени выходит за пределы "
                        "лет, доступных для расчёта карты: с\u00A01 по\u00A09999\u00A0год")},
        {"natal after year 9999", true, QDate(9999, 12, 31), "23", "30", -3, nullptr,
         QStringLiteral("Дата «31.12.9999 23:30» при разнице с Гринвичем \u22123:00")},
        {"transit before year 1", false, QDate(1, 1, 1), "0", "30", 3, nullptr, QStringLiteral("с\u00A01 по\u00A09999\u00A0год")},
        {"transit after year 9999", false, QDate(9999, 12, 31), "23", "30", -3, nullptr, QStringLiteral("\u22123:00")},
        {"natal, a read-only settings file", true, QDate(1977, 3, 5), "12", "0", 3, "zyq3astro.ini",
         QStringLiteral("Файл «%1» защищён от записи").arg(home->file("zyq3astro.ini"))},
        {"natal, a read-only natal file", true, QDate(1977, 3, 5), "12", "0", 3, "zyq_radix_db.ini",
         QStringLiteral("Файл «%1» защищён от записи").arg(home->file("zyq_radix_db.ini"))},
        {"transit, a read-only transit file", false, QDate(1977, 3, 5), "12", "0", 3, "zyq_transit_db.ini",
         QStringLiteral("Файл «%1» защищён от записи").arg(home->file("zyq_transit_db.ini"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.readOnly) {
            ASSERT_TRUE(QFile::setPermissions(home->file(c.readOnly), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                                            QFileDevice::ReadOther));
        }
        // The raw bytes of all three files are kept; a missing file reads as empty, so a file
        // created by the refused entry would also show as a change.
        QMap<QString, QByteArray> before;
        for (const char* name : {"zyq_radix_db.ini", "zyq_transit_db.ini", "zyq3astro.ini"}) {
            QFile f(home->file(name));
            before[name] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        const auto dayBefore = ChartDay;
        const double natalStep = NatalStepDate, transitStep = TransitStepDate;
        const QString labelBefore = SkyMapFrm->Label85->text();
        std::unique_ptr<Tkartfrm> natal;
        std::unique_ptr<TkarttransitFrm> transit;
        // Exactly one of the two owners holds a form, and the base pointer lets the rest of the
        // loop treat both the same.
        TKartBase* form = nullptr;
        if (c.natal) {
            natal = std::make_unique<Tkartfrm>();
            form = natal.get();
        } else {
            transit = std::make_unique<TkarttransitFrm>();
            form = transit.get();
        }
        form->show();
        QApplication::processEvents();
        form->DateEdit11->setDate(c.date);
        form->hour->setText(c.hour);
        form->minute->setText(c.minute);
        // The zone is set directly on hour_val and min_val, so each case starts from a known zone
        // whatever was kept from earlier openings.
        form->hour_val->setValue(c.zone);
        form->min_val->setValue(0);
        Messages::clearLastMessage();
        form->Button1->click();
        QApplication::processEvents();
        EXPECT_TRUE(Messages::lastMessage().contains(c.message)) << Messages::lastMessage().toStdString();
        EXPECT_TRUE(form->isVisible());
        for (const QString& name : before.keys()) {
            QFile f(home->file(name));
            EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), before[name]) << name.toStdString();
        }
        EXPECT_EQ(ChartDay, dayBefore);
        EXPECT_EQ(NatalStepDate, natalStep);
        EXPECT_EQ(TransitStepDate, transitStep);
        EXPECT_EQ(SkyMapFrm->Label85->text(), labelBefore);
        // Both forms are destroyed before write permission is given back, so no form can still be
        // writing when the next case starts.
        natal.reset();
        transit.reset();
        if (c.readOnly) {
            // Owner write permission is restored so the next case and the fixture teardown can
            // write the file again.
            ASSERT_TRUE(QFile::setPermissions(home->file(c.readOnly), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        }
    }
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
        // The date is reset each time so that a date left from the previous case cannot make a
        // failing case pass.
        form.DateEdit11->setDate(QDate(1980, 1, 1));
        form.Fio->setFocus();  // the click brings the focus, as a user's does
        // TypeAndLeave types into the clicked part and then moves the focus away. As the cases
        // show, separators may be dots, slashes or dashes or left out, and a two-digit year is
        // read as 2026 for "26" and as 1990 for "90".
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
    // 31.02.2026 is kept as typed even though it is no real date.
    EXPECT_EQ(TypeIntoDate(form.DateEdit11, 0, "31.02.2026").toStdString(), "31.02.2026");
    ASSERT_NE(OpenDatePopup(form.DateEdit11), nullptr);
    // Escaping the calendar popup must not replace the typed text with a valid date.
    EscapeDatePopup();
    EXPECT_EQ(form.DateEdit11->text().toStdString(), "31.02.2026");
    Messages::clearLastMessage();
    form.Button1->click();
    QApplication::processEvents();
    EXPECT_EQ(Messages::lastMessage(), QStringLiteral("Дата: «31.02.2026» не является допустимой датой"));
    EXPECT_TRUE(form.isVisible());
    // The date set before typing, 01.01.1980, is not used in place of the invalid one.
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
        // Values are saved even when the form is rejected; the inner scope destroys the form
        // before the next one reads them back.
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
            // Both the line break and the tab become spaces: "Петров", a break, "Иван" and a tab
            // give "Петров Иван ".
            form.Fio->setText(QStringLiteral("Петров") + QString::fromLatin1(lineBreak) + QStringLiteral("Иван\t"));
            form.Button1Click();
            EXPECT_EQ(form.result(), QDialog::Accepted);
        }
        const QStringList natal = TextFile::readLines(home->file("zyq_radix_db.ini"));
        ASSERT_EQ(natal.size(), 22);
        EXPECT_EQ(natal[17], QStringLiteral("Петров Иван "));
        EXPECT_EQ(natal[18], "1");

        // Destroying the main window and starting again makes the program read the files it just
        // wrote; no message means the natal file still parses.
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
    {
        // Only the temporary folder is watched, for the whole time the form is open and closing;
        // the values still reach formstorage.conf in the user folder.
        const WatchedTmpDir tmp;
        ASSERT_TRUE(tmp.watching());
        {
            Tkartfrm form;
            form.show();
            QApplication::processEvents();
            EXPECT_FALSE(tmp.createdSince()) << "while the window opened";
            EXPECT_TRUE(tmp.empty());
            form.Fio->setText(QStringLiteral("Анна"));
            form.reject();
        }
        EXPECT_FALSE(tmp.createdSince()) << "when it closed";
        EXPECT_TRUE(tmp.empty());
    }
    Tkartfrm again;
    EXPECT_EQ(again.Fio->text(), QStringLiteral("Анна"));
    EXPECT_TRUE(QFileInfo::exists(home->file("formstorage.conf")));
}

TEST_F(DataEntry, CommandsOpenTheWindowsModally)
{
    QString title;
    // A zero-delay timer fires inside the modal loop the command starts, so it sees the kartfrm
    // global while the window is open and rejects it so the trigger returns.
    QTimer::singleShot(0, [&] {
        title = kartfrm ? kartfrm->windowTitle() : QString();
        if (kartfrm)
            kartfrm->reject();
    });
    window->Action("ToolButton8")->trigger();
    EXPECT_EQ(title, QStringLiteral("Исходные данные"));
    // After the modal run the global pointer is cleared again.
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
        // The old text is selected and deleted before typing so that the field holds only the
        // typed text.
        form.hour_val->setFocus();
        form.hour_val->selectAll();
        QTest::keyClick(form.hour_val, Qt::Key_Delete);
        QTest::keyClicks(form.hour_val, QString::fromLatin1(typed));
        // The text is neither corrected nor rounded: it stays as typed and the field is marked
        // wrong.
        EXPECT_EQ(form.hour_val->text().toStdString(), typed);
        EXPECT_TRUE(form.hour_val->IsWrong());
        Messages::clearLastMessage();
        form.Button1->click();
        QApplication::processEvents();
        // The empty entry gets the same message, with empty quotes.
        EXPECT_EQ(Messages::lastMessage(),
                  QStringLiteral("Разница с Гринвичем, часы: «%1» не является целым числом от\u00A0\u221223 до\u00A023").arg(QLatin1String(typed)));
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(TextFile::readLines(home->file("zyq_radix_db.ini")), natalBefore);
    }
    // A valid whole zone, -5, lets the same form close on OK and write a new natal file.
    form.hour_val->selectAll();
    QTest::keyClicks(form.hour_val, "-5");
    form.Button1->click();
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible()) << Messages::lastMessage().toStdString();
    const QStringList natal = TextFile::readLines(home->file("zyq_radix_db.ini"));
    EXPECT_NE(natal, natalBefore);
}
