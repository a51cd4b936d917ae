#include "DateEdit.h"
#include "TypedDate.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QToolButton>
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
