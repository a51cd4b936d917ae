#include "DateEdit.h"
#include "Errors.h"
#include "Messages.h"
#include "SystemClock.h"
#include "TypedDate.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A date field beside another field that holds the focus at first, as in every window, with
// the present year 2026.
struct DateFieldWindow {
    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
    TDateEdit* field = new TDateEdit(QDate(1980, 1, 1), &window);

    DateFieldWindow()
    {
        SystemClock::setNowSource([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 41), Qt::UTC); });
        field->move(0, 0);
        field->resize(160, field->sizeHint().height());
        other->move(0, 60);
        window.resize(300, 120);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    ~DateFieldWindow() { SystemClock::setNowSource({}); }
    // The focus elsewhere, the field at `start`, then the script.
    QString drive(const QString& start, const QString& script)
    {
        field->setDate(QDate::fromString(start, QStringLiteral("dd.MM.yyyy")));
        other->setFocus();
        QApplication::processEvents();
        DriveDate(field, script);
        return field->text();
    }
};

// The field's date is the reader's date of its text, or there is none and the field is marked.
::testing::AssertionResult holdsItsText(const TDateEdit* field)
{
    const DateValue::DateReading r = DateValue::readDate(field->text(), 2026, field->minimumDate().year(),
                                                         field->maximumDate().year());
    const bool marked = field->property("wrong").toBool() && !field->toolTip().isEmpty();
    if (r.ok() && field->date() == r.date && !field->IsWrong() && !field->property("wrong").toBool())
        return ::testing::AssertionSuccess();
    if (!r.ok() && !field->date().isValid() && field->IsWrong() && marked)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "text «" << field->text().toStdString() << "» holds "
                                         << field->date().toString("dd.MM.yyyy").toStdString()
                                         << (field->IsWrong() ? ", wrong" : "") << (marked ? ", marked" : "");
}

}  // namespace

// What the user types or pastes, with corrections, is what the field holds: on leaving, a date
// is written "dd.MM.yyyy", a text that is none stays as typed and marked.
TEST(DateField, HoldsWhatItsTextShowsThroughTypingCorrectionsAndPastes)
{
    DateFieldWindow w;
    for (const DateEditCase& c : kDateEdits) {
        SCOPED_TRACE(std::string(c.start) + " " + c.script);
        EXPECT_EQ(w.drive(QString::fromLatin1(c.start), QString::fromLatin1(c.script) + " Tab").toStdString(), c.want);
        EXPECT_EQ(w.field->date(), c.date);
        EXPECT_TRUE(holdsItsText(w.field));
    }
}

TEST(DateField, TheFirstClickSelectsTheWholeTextHoweverTheFocusCame)
{
    // The field first in its window, so that the window's opening gives it the focus.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* field = new TDateEdit(QDate(2026, 12, 16), &window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(field);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(field->hasFocus());
    EXPECT_EQ(TypeIntoDate(field, 1, "21.06.2026").toStdString(), "21.06.2026") << "with the window's opening";
    EXPECT_EQ(field->date(), QDate(2026, 6, 21));
    // The next click places the cursor: Home, Delete and a digit mend the day.
    TypeIntoDate(field, 0, "");
    DriveDate(field, "Home Del t:3");
    EXPECT_EQ(field->text().toStdString(), "31.06.2026");
    EXPECT_TRUE(field->IsWrong());

    // By Tab and Backtab: the whole text is selected at once, and the first click keeps it so.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Backtab);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "1.2.2027");
    EXPECT_EQ(field->date(), QDate(2027, 2, 1)) << "by Backtab, typed at once";
    other->setFocus();
    EXPECT_EQ(field->text().toStdString(), "01.02.2027");
    field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TypeIntoDate(field, 2, "03031999").toStdString(), "03031999") << "by Tab, then a click on the year";
    EXPECT_EQ(field->date(), QDate(1999, 3, 3));
}

TEST(DateField, AWrongTextIsToldOnceOnLeavingAndEveryTimeItIsTaken)
{
    DateFieldWindow w;
    EXPECT_EQ(w.field->TakenDate(), QDate(1980, 1, 1));
    const int before = Messages::messageCount();
    w.drive("01.01.1980", "click t:31.02.2026");
    EXPECT_EQ(Messages::messageCount(), before) << "nothing while the user types";
    EXPECT_TRUE(w.field->IsWrong());
    EXPECT_EQ(w.field->toolTip(), QStringLiteral("Такой даты нет: введите дату в виде ДД.ММ.ГГГГ"));
    // Enter, in a field without a button of its own, tells it every time.
    for (int press = 1; press <= 2; ++press) {
        QTest::keyClick(w.field, Qt::Key_Return);
        EXPECT_EQ(Messages::messageCount() - before, press);
        EXPECT_EQ(Messages::lastMessage(), QStringLiteral("Дата: «31.02.2026» не является допустимой датой"));
        EXPECT_EQ(w.field->text().toStdString(), "31.02.2026");
    }
    // Leaving the field with the text told does not tell it again; another text is told once.
    w.other->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(Messages::messageCount() - before, 2);
    w.field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.field, "30.02.2026");
    w.other->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(Messages::messageCount() - before, 3);
    w.field->setFocus(Qt::MouseFocusReason);
    w.other->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(Messages::messageCount() - before, 3) << "the same text left again";
    // The command that takes it is refused every time, the field given the focus with the whole
    // text selected, to be typed over.
    for (int press = 0; press < 2; ++press) {
        w.other->setFocus();
        try {
            w.field->TakenDate();
            ADD_FAILURE() << "a wrong date was taken";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Дата: «30.02.2026» не является допустимой датой"));
        }
        EXPECT_TRUE(w.field->hasFocus());
        EXPECT_EQ(w.field->selectedText().toStdString(), "30.02.2026");
    }
    // Outside the years: told so, with the years in the tool tip.
    w.field->setYears(1800, 2399);
    w.drive("01.01.1980", "click t:12.04.1200");
    EXPECT_EQ(w.field->toolTip(), QStringLiteral("Для расчёта доступны даты с\u00A01800 по\u00A02399\u00A0год"));
    EXPECT_THROW(w.field->TakenDate(), ERangeError);
}

TEST(DateField, EnterClicksTheFieldsButtonWhateverTheText)
{
    DateFieldWindow w;
    auto* button = new QPushButton(&w.window);
    int clicks = 0;
    QDate taken;
    QObject::connect(button, &QPushButton::clicked, [&] {
        ++clicks;
        taken = w.field->date();
    });
    w.field->setEnterButton(button);
    w.drive("01.01.1980", "click t:5.3.26 Enter");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(taken, QDate(2026, 3, 5));
    EXPECT_EQ(w.field->text().toStdString(), "05.03.2026") << "written as taken";
    DriveDate(w.field, "C-a t:31.02.2026 Enter Enter");
    EXPECT_EQ(clicks, 3) << "a wrong text goes to the button too, which tells it";
}

TEST(DateField, TheCalendarPopupChangesTheTextOnlyByADayPicked)
{
    DateFieldWindow w;
    QSignalSpy settled(w.field, &TDateEdit::dateSettled);
    const int before = Messages::messageCount();
    w.drive("01.01.1980", "click t:31.02.2026");
    ASSERT_TRUE(w.field->IsWrong());
    settled.clear();
    // Escape, also after walking through the days with the keys.
    for (bool walk : {false, true}) {
        QWidget* popup = OpenDatePopup(w.field);
        ASSERT_NE(popup, nullptr) << "the pop-up opens";
        if (walk) {
            QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Right);
            QApplication::processEvents();
        }
        EscapeDatePopup();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_EQ(w.field->text().toStdString(), "31.02.2026") << "walked " << walk;
        EXPECT_TRUE(w.field->IsWrong());
        QApplication::processEvents();
        EXPECT_EQ(Messages::messageCount(), before) << "the field has not been left";
        EXPECT_EQ(settled.count(), 0) << "no day walked to is a change of the date";
    }
    // The pop-up of a wrong text starts at today; a day picked replaces the text: one change.
    ASSERT_NE(OpenDatePopup(w.field), nullptr);
    EXPECT_EQ(w.field->calendarWidget()->selectedDate(), QDate(2026, 12, 16));
    ASSERT_TRUE(PickInDatePopup(w.field, 15));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(w.field->text().toStdString(), "15.12.2026");
    EXPECT_EQ(w.field->date(), QDate(2026, 12, 15));
    EXPECT_EQ(settled.count(), 1);
    // The pop-up of a date starts at it; Escape leaves it.
    ASSERT_NE(OpenDatePopup(w.field), nullptr);
    EXPECT_EQ(w.field->calendarWidget()->selectedDate(), QDate(2026, 12, 15));
    EscapeDatePopup();
    EXPECT_EQ(w.field->text().toStdString(), "15.12.2026");
    // Ctrl+Z takes a pick back as it takes typing back.
    QTest::keyClick(w.field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.field->text().toStdString(), "31.02.2026");
    EXPECT_TRUE(holdsItsText(w.field));
}

TEST(DateField, TheCalendarSpeaksRussianUnderAnEnglishOrCLocale)
{
    for (const QLocale& system : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        const QLocale before;
        QLocale::setDefault(system);
        TDateEdit field(QDate(2026, 12, 16));
        field.showCalendar();
        QCalendarWidget* calendar = field.calendarWidget();
        ASSERT_NE(calendar, nullptr);
        const auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text().toLower(), QStringLiteral("декабрь")) << month->text().toStdString();
        EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
        const auto* days = calendar->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(days, nullptr);
        QStringList weekdays;  // the header row of the month's table
        for (int c = 0; c < days->model()->columnCount(); ++c)
            weekdays << days->model()->index(0, c).data().toString().toLower();
        EXPECT_TRUE(weekdays.contains(QStringLiteral("пн")) && weekdays.contains(QStringLiteral("вс")))
            << weekdays.join(' ').toStdString();
        // Numbers are written as before: no group separator.
        EXPECT_EQ(TDateEdit::InterfaceLocale().toString(2026), QStringLiteral("2026"));
        EscapeDatePopup();
        QLocale::setDefault(before);
    }
}

// Random keys, pastes, clicks at random places and pop-up picks: after every step the date the
// field hands on (date, TakenDate, each dateSettled) is the reader's date of the text shown, or
// there is none and the field is marked.
TEST(DateField, AfterEveryStepItsDateIsTheDateItsTextReads)
{
    DateFieldWindow w;
    w.field->setYears(101, 5398);
    QRandomGenerator random(20261216);
    QStringList wrongSettled;  // a dateSettled whose date is not the text's
    QObject::connect(w.field, &TDateEdit::dateSettled, [&] {
        const DateValue::DateReading r = DateValue::readDate(w.field->text(), 2026, 101, 5398);
        if (!r.ok() || r.date != w.field->date())
            wrongSettled << w.field->text();
    });
    const QStringList pastes = {"31.02.2026", "01012026", " 5.3.2026 ", "150190", "16-12-26", "1/1/2026",
                                "12.04.1200", "31.12.0100", "29.02.2024", "7", ".", "2026", "abc", "5 3 2026"};
    const QString typed = QStringLiteral("0123456789.,/- ");
    const Qt::Key moves[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right, Qt::Key_Delete,
                             Qt::Key_Backspace, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
    for (int sequence = 0; sequence < 3000 && !HasFailure(); ++sequence) {
        w.field->setDate(QDate(1980, 1, 1).addDays(random.bounded(20000)));
        for (int i = 0; i < 8 && !HasFailure(); ++i) {
            const int kind = random.bounded(100);
            QString what;
            if (kind < 40) {
                const QChar c = typed.at(random.bounded(typed.size()));
                what = QStringLiteral("type ") + c;
                QTest::keyClick(w.field, c.toLatin1());
            } else if (kind < 60) {
                const Qt::Key key = moves[random.bounded(int(std::size(moves)))];
                what = QStringLiteral("key %1").arg(key);
                QTest::keyClick(w.field, key, random.bounded(4) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
            } else if (kind < 70) {
                const char* shortcuts[] = {"a", "z", "x", "c"};
                const char* s = shortcuts[random.bounded(4)];
                what = QStringLiteral("ctrl ") + QLatin1String(s);
                QTest::keyClick(w.field, s[0], Qt::ControlModifier);
            } else if (kind < 80) {
                const QString paste = pastes.at(random.bounded(pastes.size()));
                what = QStringLiteral("paste ") + paste;
                PasteIntoDate(w.field, paste);
            } else if (kind < 90) {
                const int x = random.bounded(w.field->width() - w.field->calendarButton()->width());
                what = QStringLiteral("click at %1").arg(x);
                QTest::mouseClick(w.field, Qt::LeftButton, {}, QPoint(x, w.field->height() / 2));
            } else if (kind < 94) {
                what = QStringLiteral("focus away");
                w.other->setFocus(Qt::TabFocusReason);
            } else if (kind < 97) {
                what = QStringLiteral("pick");
                if (OpenDatePopup(w.field))
                    PickInDatePopup(w.field, 8 + random.bounded(14));
            } else {
                what = QStringLiteral("pop-up escaped");
                if (OpenDatePopup(w.field))
                    EscapeDatePopup();
            }
            EXPECT_TRUE(holdsItsText(w.field)) << "after " << what.toStdString();
            if (random.bounded(8))
                continue;
            QDate taken;
            try {
                taken = w.field->TakenDate();
            } catch (const EOrbiscaError&) {
            }
            EXPECT_EQ(taken, w.field->date()) << "taken from «" << w.field->text().toStdString() << "»";
            EXPECT_TRUE(holdsItsText(w.field)) << "taken, after " << what.toStdString();
        }
    }
    EXPECT_EQ(wrongSettled.join(" | ").toStdString(), "");
}
