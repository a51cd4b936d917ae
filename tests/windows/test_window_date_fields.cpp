// Every window with a date field, opened as the user opens it: the first click or Tab into the
// field and a date typed over the whole of it; an impossible date, then the button that computes
// or accepts from the field, which tells it and computes nothing. A window that computes on a
// change of its date shows nothing of the date before under such a text, and computes again
// once the text is a date, also the one the field held.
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
    // replaces the whole date.
    w->findChild<QPushButton*>(QLatin1String(c.button))->setFocus();
    field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TypeIntoDate(field, 1, "5.3.2027").toStdString(), "05.03.2027") << "by Tab";
    EXPECT_EQ(field->date(), QDate(2027, 3, 5));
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

void checkWrongDate(const WindowCase& c, QWidget* w)
{
    auto* field = w->findChild<TDateEdit*>(QLatin1String(c.field));
    auto* button = w->findChild<QPushButton*>(QLatin1String(c.button));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(button, nullptr);
    const auto shown = c.shown ? c.shown : c.result;
    const QString held = field->text();
    int told = Messages::messageCount();
    typeOver(field, button, "31022026");
    ASSERT_EQ(field->text().toStdString(), "31.02.2026");
    ASSERT_TRUE(field->IsWrong());
    // A window whose date change computes tells the impossible date at once; no other does.
    EXPECT_EQ(Messages::messageCount() - told, c.computesOnChange ? 1 : 0);
    if (c.computesOnChange) {
        EXPECT_EQ(shown(w), QString()) << "nothing of the date before under 31.02.2026";
        // The date the field held, typed back: computed again, with nothing told.
        told = Messages::messageCount();
        typeOver(field, button, held);
        EXPECT_FALSE(field->IsWrong());
        EXPECT_NE(shown(w), QString()) << "computed again from " << held.toStdString();
        EXPECT_EQ(Messages::messageCount() - told, 0);
        // Part by part from 16.12.2026, the day first: 31.12.2026 on the way is computed, then
        // the month makes 31.02.2026 and nothing of 31.12.2026 stays.
        typeOver(field, button, "16.12.2026");
        QTest::mouseClick(field->findChild<QLineEdit*>(), Qt::LeftButton);  // the click that selects the whole
        EXPECT_EQ(TypeIntoDate(field, 0, "31").toStdString(), "31.12.2026");
        EXPECT_NE(shown(w), QString()) << "computed from 31.12.2026";
        EXPECT_EQ(TypeIntoDate(field, 1, "02").toStdString(), "31.02.2026");
        EXPECT_EQ(shown(w), QString()) << "nothing of 31.12.2026 under 31.02.2026";
    }

    // What the window shows from the date it computed at its opening goes with the refusal.
    if (c.shown)
        c.clear(w);
    told = Messages::messageCount();
    Messages::clearLastMessage();
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Messages::lastMessage(), kWrongDateMessage);
    EXPECT_EQ(Messages::messageCount() - told, 1);
    EXPECT_EQ(c.result(w), QString()) << "nothing computed";
    EXPECT_EQ(shown(w), QString()) << "nothing of another date shown";
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(field->text().toStdString(), "31.02.2026");
    EXPECT_TRUE(field->IsWrong());

    // From a date that exists the same button computes (what the check above looks at).
    field->setDate(QDate(2026, 6, 21));
    c.clear(w);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_NE(c.result(w), QString()) << "computed from 21.06.2026";
}

TEST_F(WindowDateFields, TheFirstClickOrTabSelectsTheWholeDateAndAWrongDateIsToldOnCompute)
{
    std::vector<WindowCase> cases(std::begin(kCases), std::end(kCases));
    cases.insert(cases.end(), std::begin(kBiorCases), std::end(kBiorCases));
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(std::string(*c.action ? c.action : "test form") + " " + c.field + " " + c.button);
        inWindow(c, [&](QWidget* w) { checkTyping(c, w); });
        inWindow(c, [&](QWidget* w) { checkWrongDate(c, w); });
    }
}

}  // namespace
