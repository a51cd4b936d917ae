// Every window with a date field, opened as the user opens it: the first click or Tab into the
// field and a date typed over the whole of it; corrections and pastes, after which the field
// holds what its text shows; an impossible date, typed without a box, told once when the field
// is left and every time the button that computes or accepts from the field, or Enter, is
// pressed, which computes nothing. A window that computes on a change of its date shows nothing
// of the date before under such a text, and computes again once the text is a date, also the
// one the field held. Ctrl+A selects a wrong text; Tab and Backtab leave the field.
#include "Bior.h"
#include "ChartData.h"
#include "DateEdit.h"
#include "Messages.h"
#include "ShellFixture.h"
#include "TestUnit.h"
#include "TextFile.h"
#include "TypedDate.h"
#include "Zyqini.h"

#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QString kWrongDateMessage = QStringLiteral("Дата: «31.02.2026» не является допустимой датой");

struct WindowCase {
    const char* action;  // the command that opens the window; none: the test form, which no command opens
    const char* field;   // the date field
    const char* button;  // the button that computes or accepts from it
    bool computesOnChange;  // a change of the date computes
    // What the button computes (empty: nothing), and how a test clears it first.
    std::function<QString(QWidget*)> result;
    std::function<void(QWidget*)> clear;
    // What the window shows computed from the date, where it is not the result above (which
    // the test then clears before the button is pressed).
    std::function<QString(QWidget*)> shown = {};
};

QString listText(QWidget* w, const char* name)
{
    auto* list = w->findChild<QListWidget*>(QLatin1String(name));
    QStringList rows;
    for (int i = 0; list && i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows.join('\n');
}

std::function<void(QWidget*)> clearList(const char* name)
{
    return [name](QWidget* w) {
        if (auto* list = w->findChild<QListWidget*>(QLatin1String(name)))
            list->clear();
    };
}

std::function<QString(QWidget*)> listResult(const char* name)
{
    return [name](QWidget* w) { return listText(w, name); };
}

QString fileText(const QString& name)
{
    const QString path = ChartDataFile::userFilePath(name);
    return QFile::exists(path) ? TextFile::readLines(path).join('\n') : QString();
}

// The target pillars and their first luck pillar.
std::function<QString(QWidget*)> nothingShown = [](QWidget*) { return QString(); };

const char* const kTargetPillars[5] = {"ys_", "ms_", "ds_", "hs_", "lps1_"};

const WindowCase kCases[] = {
    {"ToolButton8", "DateEdit11", "Button1", false,
     [](QWidget*) { return fileText(ChartDataFile::NatalFileName); },
     [](QWidget*) { QFile::remove(ChartDataFile::userFilePath(ChartDataFile::NatalFileName)); }, nothingShown},
    {"ToolButton10", "DateEdit11", "Button1", false,
     [](QWidget*) { return fileText(ChartDataFile::TransitFileName); },
     [](QWidget*) { QFile::remove(ChartDataFile::userFilePath(ChartDataFile::TransitFileName)); }, nothingShown},
    {"ToolButton13", "TargetDate", "Button1", true, listResult("Phour"), clearList("Phour")},
    {"ToolButton14", "DateEdit1", "Button1", false, listResult("ListBox1"), clearList("ListBox1")},
    {"ToolButton15", "TargetDate", "Button1", false, listResult("Pmoon"), clearList("Pmoon")},
    {"ToolButton9", "TargetDate", "Button1", true,
     [](QWidget* w) {
         QStringList texts;
         for (const char* name : kTargetPillars)
             texts << w->findChild<QLineEdit*>(QLatin1String(name))->text();
         // The solar term of the date.
         texts << w->findChild<QPlainTextEdit*>("Memo1")->toPlainText();
         return texts.join(QString());
     },
     [](QWidget* w) {
         for (const char* name : kTargetPillars)
             w->findChild<QLineEdit*>(QLatin1String(name))->clear();
         w->findChild<QPlainTextEdit*>("Memo1")->clear();
     }},
    {"ToolButton3", "TargetDate", "Button1", false, listResult("ListBox1"), clearList("ListBox1")},
    {"", "TargetDate", "Button4", false, [](QWidget* w) { return w->findChild<QLabel*>("val_chinese")->text(); },
     [](QWidget* w) { w->findChild<QLabel*>("val_chinese")->clear(); }},
};

// The biorhythm window: two fields that its curves are computed from, and the birth date
// that its OK button stores.
std::function<QString(QWidget*)> biorCurves = [](QWidget* w) {
    const int n = static_cast<int>(w->findChild<QChartView*>("Chart1")->chart()->series().size());
    return n ? QString::number(n) : QString();
};
std::function<void(QWidget*)> clearBiorCurves = [](QWidget* w) { w->findChild<QChartView*>("Chart1")->chart()->removeAllSeries(); };

const WindowCase kBiorCases[] = {
    {"ToolButton17", "DEBirth", "Button1", true, biorCurves, clearBiorCurves},
    {"ToolButton17", "DENow", "Button1", true, biorCurves, clearBiorCurves},
    {"ToolButton17", "DEBirth", "BitBtn1", true, [](QWidget*) { return ReadIniValue("DATA", "BIRTHDAY"); },
     [](QWidget*) { WriteIniValue("DATA", "BIRTHDAY", QString()); }, biorCurves},
};

class WindowDateFields : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        start();
    }

    // Opens the window of `c` as the user does and runs `body` on it while it is open.
    void inWindow(const WindowCase& c, const std::function<void(QWidget*)>& body)
    {
        if (!*c.action) {
            TTestUnitFrm form(window.get());
            form.show();
            form.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            body(&form);
            return;
        }
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            ran = true;
            QApplication::processEvents();
            body(d);
            if (d->isVisible())
                d->reject();
        });
        window->Action(QLatin1String(c.action))->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(ran) << c.action << " opens a window";
    }
};

void checkTyping(const WindowCase& c, QWidget* w)
{
    auto* field = w->findChild<TDateEdit*>(QLatin1String(c.field));
    ASSERT_NE(field, nullptr);
    // The user's first click, on the month, wherever the focus was when the window opened.
    EXPECT_EQ(TypeIntoDate(field, 1, "21.06.2026").toStdString(), "21.06.2026") << "the first click";
    EXPECT_EQ(field->date(), QDate(2026, 6, 21));
    // The focus away and back by Tab, then the first click, on the month again: what is typed
    // replaces the whole text, and is written "dd.MM.yyyy" once the field is left.
    auto* button = w->findChild<QPushButton*>(QLatin1String(c.button));
    button->setFocus();
    field->setFocus(Qt::TabFocusReason);
    TypeIntoDate(field, 1, "5.3.27");
    EXPECT_EQ(field->date(), QDate(2027, 3, 5));
    button->setFocus();
    EXPECT_EQ(field->text().toStdString(), "05.03.2027") << "by Tab";
    EXPECT_FALSE(field->IsWrong());
}

// Types keys over the whole field, as after Tab from the button.
void typeOver(TDateEdit* field, QPushButton* button, const QString& keys)
{
    button->setFocus();
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(field, keys);
    QApplication::processEvents();
}

// Leaves the field for another control as a click on it does, without running anything.
void leave(TDateEdit* field, QPushButton* button)
{
    ASSERT_TRUE(field->hasFocus());
    button->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
}

void checkWrongDate(const WindowCase& c, QWidget* w)
{
    auto* field = w->findChild<TDateEdit*>(QLatin1String(c.field));
    auto* button = w->findChild<QPushButton*>(QLatin1String(c.button));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(button, nullptr);
    const auto shown = c.shown ? c.shown : c.result;
    const QString held = field->text();

    // Mended into a date that does not exist, from a date the field holds. No box while the user
    // types; no window shows anything of a date before under it.
    int told = Messages::messageCount();
    typeOver(field, button, "05.02.1985");
    DriveDate(field, "Home Del Del t:31");
    EXPECT_EQ(field->text().toStdString(), "31.02.1985");
    EXPECT_TRUE(field->IsWrong());
    EXPECT_EQ(Messages::messageCount() - told, 0) << "while typing";
    EXPECT_EQ(shown(w), QString()) << "nothing of a date before under 31.02.1985";
    // Told once the field is left.
    leave(field, button);
    EXPECT_EQ(Messages::messageCount() - told, 1) << "on leaving the field";
    EXPECT_EQ(Messages::lastMessage(), QStringLiteral("Дата: «31.02.1985» не является допустимой датой"));

    // The button that computes or accepts from the field: told every time it is pressed, the
    // field given the focus with its text selected, and nothing computed.
    typeOver(field, button, held);
    EXPECT_FALSE(field->IsWrong());
    if (c.computesOnChange) {
        EXPECT_NE(shown(w), QString()) << "computed again from " << held.toStdString();
    }
    typeOver(field, button, "31.02.2026");
    if (c.shown)
        c.clear(w);
    told = Messages::messageCount();
    for (int press = 1; press <= 2; ++press) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(Messages::lastMessage(), kWrongDateMessage);
        EXPECT_EQ(Messages::messageCount() - told, press) << "press " << press;
        EXPECT_TRUE(field->hasFocus()) << "press " << press;
        EXPECT_EQ(field->selectedText().toStdString(), "31.02.2026") << "press " << press;
        EXPECT_EQ(c.result(w), QString()) << "nothing computed";
        EXPECT_EQ(shown(w), QString()) << "nothing of another date shown";
        EXPECT_TRUE(w->isVisible());
    }
    // Enter tells it too, every time, and closes nothing.
    for (int press = 1; press <= 2; ++press) {
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(Messages::messageCount() - told, 2 + press) << "Enter " << press;
        EXPECT_TRUE(w->isVisible());
    }
    EXPECT_EQ(field->text().toStdString(), "31.02.2026");

    // Ctrl+A selects the whole text, also after a click that placed the cursor, and what is
    // typed replaces it.
    TypeIntoDate(field, 1, "");
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(field->selectedText().toStdString(), "31.02.2026") << "Ctrl+A on a wrong date";
    QTest::keyClicks(field, "21062026");
    EXPECT_FALSE(field->IsWrong());
    EXPECT_EQ(field->date(), QDate(2026, 6, 21));

    // Enter on a date computes as the window's computing button does (data entry: enters the
    // data and closes); the biorhythms' OK is not that button.
    const bool byOk = QLatin1String(c.button) == QLatin1String("BitBtn1");
    c.clear(w);
    if (byOk)
        clearBiorCurves(w);
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_NE((byOk ? c.shown : c.result)(w), QString()) << "computed from 21.06.2026 by Enter";
    EXPECT_EQ(field->text().toStdString(), "21.06.2026");
    EXPECT_EQ(w->isVisible(), QLatin1String(c.field) != QLatin1String("DateEdit11"))
        << "Enter closes only a window whose button enters the data";
}

// The corrections and pastes a user makes, in each window: the field holds what its text shows.
void checkCorrections(const WindowCase& c, QWidget* w)
{
    auto* field = w->findChild<TDateEdit*>(QLatin1String(c.field));
    auto* button = w->findChild<QPushButton*>(QLatin1String(c.button));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(button, nullptr);
    QString lastTold;
    for (const DateEditCase& r : kDateEdits) {
        SCOPED_TRACE(std::string(r.start) + " " + r.script);
        field->setDate(QDate::fromString(QLatin1String(r.start), QStringLiteral("dd.MM.yyyy")));
        button->setFocus();
        DriveDate(field, QString::fromLatin1(r.script));
        // A date outside the window's years is wrong there.
        const QDate want = r.date >= field->minimumDate() && r.date <= field->maximumDate() ? r.date : QDate();
        EXPECT_EQ(field->date(), want);
        EXPECT_EQ(field->IsWrong(), !want.isValid());
        if (!want.isValid()) {
            EXPECT_EQ((c.shown ? c.shown : c.result)(w), QString()) << "nothing shown under a wrong text";
        }
        const int told = Messages::messageCount();
        leave(field, button);
        EXPECT_EQ(field->text().toStdString(), r.want);
        // A wrong text is told once when left; the same text left again is not told again.
        const bool tell = !want.isValid() && field->text() != lastTold;
        EXPECT_EQ(Messages::messageCount() - told, tell ? 1 : 0);
        if (tell)
            lastTold = field->text();
    }
}

// Tab and Backtab leave the field, also when a date begun before was left wrong and the
// whole date is typed afresh; keys meant for the next field never change the date.
void checkTabLeaves(const WindowCase& c, QWidget* w)
{
    auto* field = w->findChild<TDateEdit*>(QLatin1String(c.field));
    auto* button = w->findChild<QPushButton*>(QLatin1String(c.button));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(button, nullptr);
    struct Way {
        Qt::Key key;
        Qt::FocusReason in;
        const char* keys;
        QDate want;
    };
    for (const Way& way : {Way{Qt::Key_Tab, Qt::TabFocusReason, "15011990", QDate(1990, 1, 15)},
                           Way{Qt::Key_Backtab, Qt::BacktabFocusReason, "16021991", QDate(1991, 2, 16)}}) {
        SCOPED_TRACE(way.key == Qt::Key_Tab ? "Tab" : "Backtab");
        typeOver(field, button, "1");
        leave(field, button);
        field->setFocus(way.in);
        QTest::keyClicks(field, QString::fromLatin1(way.keys));
        EXPECT_EQ(field->date(), way.want);
        QTest::keyClick(field, way.key);
        QApplication::processEvents();
        EXPECT_FALSE(field->hasFocus()) << "the focus stays in the date field";
        if (QWidget* next = QApplication::focusWidget(); next && next != field && !qobject_cast<QPushButton*>(next))
            QTest::keyClicks(next, "09");
        EXPECT_EQ(field->date(), way.want) << "changed by keys meant for "
                                           << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    }
}

TEST_F(WindowDateFields, EachFieldHoldsWhatItsTextShowsAndEveryPressAnswers)
{
    std::vector<WindowCase> cases(std::begin(kCases), std::end(kCases));
    cases.insert(cases.end(), std::begin(kBiorCases), std::end(kBiorCases));
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::string(*c.action ? c.action : "test form") + " " + c.field + " " + c.button);
        inWindow(c, [&](QWidget* w) { checkTyping(c, w); });
        inWindow(c, [&](QWidget* w) { checkWrongDate(c, w); });
        inWindow(c, [&](QWidget* w) { checkTabLeaves(c, w); });
        inWindow(c, [&](QWidget* w) { checkCorrections(c, w); });
    }
}

}  // namespace

// A day picked in the calendar pop-up of the birth date while the other date is wrong: the day
// stays picked, nothing is computed from the two dates and nothing is told over the pop-up;
// the curves come once the other date is mended.
TEST_F(WindowDateFields, ADayPickedInThePopupStaysPickedWhileTheOtherDateIsWrong)
{
    inWindow(kBiorCases[0], [&](QWidget* w) {
        auto* birth = w->findChild<TDateEdit*>("DEBirth");
        auto* now = w->findChild<TDateEdit*>("DENow");
        auto* button = w->findChild<QPushButton*>("Button1");
        ASSERT_TRUE(birth && now && button);
        for (const bool toldBefore : {true, false}) {
            SCOPED_TRACE(toldBefore ? "told before" : "not told yet");
            birth->setDate(QDate(1985, 3, 5));
            typeOver(now, button, "31.02.2026");
            if (toldBefore)
                leave(now, button);
            const int told = Messages::messageCount();
            QStringList overPopup;
            Messages::setShownObserver([&](const QString& text) {
                if (QApplication::activePopupWidget())
                    overPopup << text;
            });
            ASSERT_NE(OpenDatePopup(birth), nullptr);
            ASSERT_TRUE(PickInDatePopup(birth, 15));
            QTest::qWait(150);
            Messages::setShownObserver({});
            EXPECT_EQ(overPopup.join('\n').toStdString(), "") << "told over the open pop-up";
            EXPECT_EQ(birth->date(), QDate(1985, 3, 15)) << "the day picked stays";
            EXPECT_EQ(birth->text().toStdString(), "15.03.1985");
            EXPECT_EQ(Messages::messageCount() - told, 0) << "the pick computes nothing, and tells nothing";
            EXPECT_EQ(biorCurves(w), QString()) << "no curves under 31.02.2026";
            EXPECT_EQ(now->text().toStdString(), "31.02.2026");
            // The other date mended: the curves of the day picked.
            typeOver(now, button, "16122026");
            EXPECT_NE(biorCurves(w), QString());
        }
    });
}

// Each date field takes the years its window computes (a date of 1200 among them) and tells
// a date outside them, naming the years, as a date that exists.
TEST_F(WindowDateFields, ADateOutsideTheYearsAWindowComputesIsToldAsSuch)
{
    struct Years {
        const char* action;
        const char* field;
        int first, last;
    };
    const Years years[] = {
        {"ToolButton13", "TargetDate", 1, 9999}, {"ToolButton14", "DateEdit1", 101, 5398},
        {"ToolButton15", "TargetDate", 1, 5399}, {"ToolButton17", "DEBirth", 1, 9999},
        {"ToolButton17", "DENow", 1, 9999},      {"ToolButton9", "TargetDate", 101, 9998},
        {"ToolButton3", "TargetDate", 2, 9999},  {"", "TargetDate", 2, 9999},
    };
    std::vector<WindowCase> cases(std::begin(kCases), std::end(kCases));
    cases.insert(cases.end(), std::begin(kBiorCases), std::end(kBiorCases));
    for (const Years& y : years) {
        const auto c = std::find_if(cases.begin(), cases.end(), [&](const WindowCase& w) {
            return QLatin1String(w.action) == QLatin1String(y.action) && QLatin1String(w.field) == QLatin1String(y.field);
        });
        ASSERT_NE(c, cases.end());
        SCOPED_TRACE(std::string(*y.action ? y.action : "test form") + " " + y.field);
        inWindow(*c, [&](QWidget* w) {
            auto* field = w->findChild<TDateEdit*>(QLatin1String(y.field));
            auto* button = w->findChild<QPushButton*>(QLatin1String(c->button));
            const QString first = QStringLiteral("01.01.%1").arg(y.first, 4, 10, QLatin1Char('0'));
            const QString last = QStringLiteral("31.12.%1").arg(y.last);
            // Computed, without a word, from the first and the last day of those years and
            // from 12.04.1200.
            for (const QString& date : {QStringLiteral("12.04.1200"), first, last}) {
                const int told = Messages::messageCount();
                typeOver(field, button, date);
                EXPECT_EQ(field->text(), date);
                EXPECT_FALSE(field->IsWrong()) << date.toStdString();
                c->clear(w);
                QTest::mouseClick(button, Qt::LeftButton);
                QApplication::processEvents();
                EXPECT_EQ(Messages::messageCount() - told, 0)
                    << date.toStdString() << ": " << Messages::lastMessage().toStdString();
                EXPECT_NE(c->result(w), QString()) << "computed from " << date.toStdString();
            }
            // The day before and the day after: wrong, with the years in the tool tip, told as
            // outside them on leaving the field or by the button.
            const QString years = QStringLiteral("с\u00A0%1 по\u00A0%2\u00A0год").arg(y.first).arg(y.last);
            const QString before = QStringLiteral("31.12.%1").arg(y.first - 1, 4, 10, QLatin1Char('0'));
            const QString after = QStringLiteral("01.01.%1").arg(y.last + 1);
            for (const QString& date : {before, after}) {
                if (date.endsWith(QLatin1String(".0000")) || date.endsWith(QLatin1String(".10000")))
                    continue;  // no date of the program
                const bool byButton = date == after;
                const int told = Messages::messageCount();
                typeOver(field, button, date);
                EXPECT_EQ(field->text(), date);
                EXPECT_TRUE(field->IsWrong()) << date.toStdString();
                EXPECT_EQ(field->toolTip(), QStringLiteral("Для расчёта доступны даты ") + years);
                if (byButton)
                    QTest::mouseClick(button, Qt::LeftButton);
                else
                    leave(field, button);
                QApplication::processEvents();
                EXPECT_EQ(Messages::messageCount() - told, 1) << date.toStdString();
                EXPECT_EQ(Messages::lastMessage(),
                          QStringLiteral("Дата «%1» лежит вне лет, доступных для расчёта в этом окне: %2").arg(date, years));
            }
        });
    }
}
