#include "DateEdit.h"
#include "Errors.h"
#include "Messages.h"
#include "TypedDate.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A date field beside another field that holds the focus at first, as in every window.
struct DateFieldWindow {
    QWidget window;
    QLineEdit* other = new QLineEdit(&window);
    TDateEdit* field = new TDateEdit(QDate(1980, 1, 1), &window);

    DateFieldWindow()
    {
        field->move(0, 0);
        field->resize(140, field->sizeHint().height());
        other->move(0, 60);
        window.resize(300, 120);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The focus elsewhere, the date reset, then a click on `part` and the keys.
    QString typeFresh(int part, const QString& keys)
    {
        field->setDate(QDate(1980, 1, 1));
        other->setFocus();
        QApplication::processEvents();
        return TypeIntoDate(field, part, keys);
    }
};

}  // namespace

TEST(DateField, TheFirstClickSelectsTheWholeDateWhereverItLands)
{
    DateFieldWindow w;
    struct Case {
        const char* keys;
        const char* want;
    };
    const Case cases[] = {
        {"16122026", "16.12.2026"},
        {"16.12.2026", "16.12.2026"},
        {"5.3.2026", "05.03.2026"},
        {"1/1/2026", "01.01.2026"},
    };
    for (int part = 0; part < 4; ++part) {  // day, month, year, the empty room right of the text
        for (const Case& c : cases) {
            EXPECT_EQ(w.typeFresh(part, QString::fromLatin1(c.keys)).toStdString(), c.want)
                << "clicked part " << part << ", typed " << c.keys;
            EXPECT_EQ(w.field->date().toString("dd.MM.yyyy").toStdString(), c.want) << "the date taken";
            EXPECT_FALSE(w.field->IsWrong());
        }
    }
}

TEST(DateField, AClickWithTheFocusSelectsThePartUnderIt)
{
    DateFieldWindow w;
    w.typeFresh(0, "16122026");
    // The field has the focus now: the part under the click is typed over.
    EXPECT_EQ(TypeIntoDate(w.field, 1, "03").toStdString(), "16.03.2026");
    EXPECT_EQ(TypeIntoDate(w.field, 2, "1999").toStdString(), "16.03.1999");
    EXPECT_EQ(TypeIntoDate(w.field, 0, "05").toStdString(), "05.03.1999");
    EXPECT_EQ(w.field->date(), QDate(1999, 3, 5)) << "a complete text takes effect at once";
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w.field->text().toStdString(), "05.03.1999");
}

TEST(DateField, ADateThatDoesNotExistIsShownWrongAndNotTaken)
{
    DateFieldWindow w;
    for (int part : {0, 1, 3}) {
        EXPECT_EQ(w.typeFresh(part, "31022026").toStdString(), "31.02.2026") << "clicked part " << part;
        EXPECT_TRUE(w.field->IsWrong());
        EXPECT_EQ(w.field->date(), QDate(1980, 1, 1)) << "neither 28.02.2026 nor any other date";
        w.other->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(w.field->text().toStdString(), "31.02.2026") << "kept on leaving the field";
        EXPECT_TRUE(w.field->IsWrong());
    }
    // Clicks on its parts, after the focus came back by Tab and by the mouse, keep it as typed
    // (the spin box would mend it to 28.02.2026 and take that).
    w.field->setFocus(Qt::TabFocusReason);
    w.other->setFocus(Qt::MouseFocusReason);
    w.field->setFocus(Qt::MouseFocusReason);
    for (int part : {1, 0, 2, 1}) {
        TypeIntoDate(w.field, part, "");
        EXPECT_EQ(w.field->text().toStdString(), "31.02.2026") << "clicked part " << part;
        EXPECT_EQ(w.field->date(), QDate(1980, 1, 1));
    }
    // Mended by typing the day again, once the field has the focus.
    TypeIntoDate(w.field, 3, "");
    EXPECT_EQ(TypeIntoDate(w.field, 0, "28").toStdString(), "28.02.2026");
    EXPECT_FALSE(w.field->IsWrong());
    EXPECT_EQ(w.field->date(), QDate(2026, 2, 28));
    // A day past the end of the month typed into the day alone is wrong too.
    EXPECT_EQ(TypeIntoDate(w.field, 0, "30").toStdString(), "30.02.2026");
    EXPECT_TRUE(w.field->IsWrong());
    EXPECT_EQ(w.field->date(), QDate(2026, 2, 28));
    // A date set by the window mends it.
    w.field->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(w.field->text().toStdString(), "01.03.2026");
    EXPECT_FALSE(w.field->IsWrong());
    // The date it held already too: no change comes, and the mark goes with the text.
    w.typeFresh(0, "31022026");
    ASSERT_TRUE(w.field->IsWrong());
    w.field->setDate(QDate(1980, 1, 1));
    QApplication::processEvents();
    EXPECT_EQ(w.field->text().toStdString(), "01.01.1980");
    EXPECT_FALSE(w.field->IsWrong());
    EXPECT_FALSE(w.field->property("wrong").toBool()) << "not painted red";
}

TEST(DateField, TheFirstClickSelectsTheWholeDateHoweverTheFocusCame)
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
    EXPECT_EQ(TypeIntoDate(field, 0, "05").toStdString(), "05.06.2026") << "the next click selects a part";

    // By Tab and Backtab: the whole date is selected at once, and the first click keeps it so.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Backtab);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "1.2.2027");
    EXPECT_EQ(field->text().toStdString(), "01.02.2027") << "by Backtab, typed at once";
    other->setFocus();
    field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TypeIntoDate(field, 2, "03031999").toStdString(), "03.03.1999") << "by Tab, then a click on the year";
    EXPECT_FALSE(field->IsWrong());
}

TEST(DateField, AWrongDateIsToldOnceWhenTheFieldIsLeftAndStaysAsTyped)
{
    DateFieldWindow w;
    EXPECT_EQ(w.field->TakenDate(), QDate(1980, 1, 1));
    const int before = Messages::messageCount();
    w.typeFresh(0, "31022026");
    QApplication::processEvents();
    EXPECT_EQ(Messages::messageCount(), before) << "nothing while the user types";
    // Enter tells it, once; Tab, the arrows and Home keep the text as typed.
    QTest::keyClick(w.field, Qt::Key_Return);
    EXPECT_EQ(Messages::lastMessage(), QStringLiteral("Дата: «31.02.2026» не является допустимой датой"));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Home, Qt::Key_Up}) {
        QTest::keyClick(w.field, key);
        EXPECT_EQ(w.field->text().toStdString(), "31.02.2026") << "key " << key;
    }
    // The command that takes it computes nothing and says nothing more.
    EXPECT_THROW(w.field->TakenDate(), EAbort);
    w.other->setFocus();
    w.field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w.field->text().toStdString(), "31.02.2026") << "the focus back by Tab";
    EXPECT_TRUE(w.field->IsWrong());
    EXPECT_EQ(w.field->date(), QDate(1980, 1, 1));
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Messages::messageCount() - before, 1) << "the same text is not told again";
    // Another wrong date is, when the field is left; a command tells one it takes first.
    w.field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.field, "30022026");
    QApplication::processEvents();
    EXPECT_EQ(Messages::messageCount() - before, 1);
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Messages::messageCount() - before, 2);
    EXPECT_EQ(Messages::lastMessage(), QStringLiteral("Дата: «30.02.2026» не является допустимой датой"));
    w.field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.field, "29022026");
    try {
        w.field->TakenDate();
        ADD_FAILURE() << "a wrong date was taken";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Дата: «29.02.2026» не является допустимой датой"));
    }
    w.other->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Messages::messageCount() - before, 2) << "told by the command, not again on leaving";
}

TEST(DateField, TheCalendarPopupKeepsWhatWasTypedUnlessADayIsPicked)
{
    DateFieldWindow w;
    QSignalSpy settled(w.field, &TDateEdit::dateSettled);
    const int before = Messages::messageCount();
    w.typeFresh(0, "31022026");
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
        EXPECT_EQ(w.field->date(), QDate(1980, 1, 1));
        QApplication::processEvents();
        EXPECT_EQ(Messages::messageCount(), before) << "the field has not been left";
        EXPECT_EQ(settled.count(), 0) << "no day walked to is a change of the date";
    }
    // A day picked replaces the text and clears the mark: one change, once the pop-up is closed.
    ASSERT_NE(OpenDatePopup(w.field), nullptr);
    ASSERT_TRUE(PickInDatePopup(w.field, 15));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QApplication::processEvents();
    EXPECT_EQ(w.field->text().toStdString(), "15.01.1980");
    EXPECT_FALSE(w.field->IsWrong());
    EXPECT_EQ(w.field->date(), QDate(1980, 1, 15));
    EXPECT_EQ(settled.count(), 1);
    // The day the field held, picked while the text is wrong, is shown too.
    w.typeFresh(0, "31022026");
    ASSERT_NE(OpenDatePopup(w.field), nullptr);
    ASSERT_TRUE(PickInDatePopup(w.field, 1));
    EXPECT_EQ(w.field->text().toStdString(), "01.01.1980");
    EXPECT_FALSE(w.field->IsWrong());
    // A date that exists stays as it was after Escape.
    ASSERT_NE(OpenDatePopup(w.field), nullptr);
    EscapeDatePopup();
    EXPECT_EQ(w.field->text().toStdString(), "01.01.1980");
}

TEST(DateField, TheCalendarSpeaksRussianUnderAnEnglishOrCLocale)
{
    for (const QLocale& system : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        const QLocale before;
        QLocale::setDefault(system);
        TDateEdit field(QDate(2026, 12, 16));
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
        QLocale::setDefault(before);
    }
}
