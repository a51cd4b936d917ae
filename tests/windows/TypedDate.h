#pragma once
// Typing into a date field as a user does: a click on one part of it (0 day, 1 month,
// 2 year of "dd.MM.yyyy", 3 the empty room right of the text), then the keys. Returns the
// field's text afterwards.
#include "DateEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QHash>
#include <gtest/gtest.h>
#include <QTest>
#include <QToolButton>

inline QString TypeIntoDate(TDateEdit* field, int part, const QString& keys)
{
    // A point over the part's second character (its first for the year): "dd.MM.yyyy".
    const int y = field->height() / 2;
    int x = field->width() - field->calendarButton()->width() - 4;
    if (part < 3) {
        const int character = part == 0 ? 1 : part == 1 ? 4 : 8;
        x = 0;
        while (x < field->width() && field->cursorPositionAt(QPoint(x, y)) < character)
            ++x;
    }
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, y));
    QTest::keyClicks(field, keys);
    QApplication::processEvents();
    return field->text();
}

// Types as TypeIntoDate does, then leaves the field; returns the text it shows then.
inline QString TypeAndLeave(TDateEdit* field, int part, const QString& keys)
{
    TypeIntoDate(field, part, keys);
    field->clearFocus();
    QApplication::processEvents();
    return field->text();
}

// Pastes a text over the selection as Ctrl+V does.
inline void PasteIntoDate(TDateEdit* field, const QString& text)
{
    QApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
}

// Opens the field's calendar pop-up as a click on its button does; returns the pop-up open.
inline QWidget* OpenDatePopup(TDateEdit* field)
{
    QTest::mouseClick(field->calendarButton(), Qt::LeftButton);
    QApplication::processEvents();
    return QApplication::activePopupWidget();
}

// Closes the open pop-up with Escape.
inline void EscapeDatePopup()
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        QWidget* target = popup->focusWidget() ? popup->focusWidget() : popup;
        QTest::keyClick(target, Qt::Key_Escape);
    }
    QApplication::processEvents();
}

// Clicks the day of the month the open pop-up shows.
inline bool PickInDatePopup(TDateEdit* field, int day)
{
    auto* view = field->calendarWidget()->findChild<QAbstractItemView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!view || !QApplication::activePopupWidget())
        return false;
    const QString text = QString::number(day);
    // Rows 1 to 6 hold the weeks; a day of the month shown lies in row 1 to 5 with its number
    // unique between the days of the months before and after (from 8 to 21).
    for (int row = 1; row < view->model()->rowCount(); ++row)
        for (int column = 0; column < view->model()->columnCount(); ++column) {
            const QModelIndex index = view->model()->index(row, column);
            if (index.data().toString() != text)
                continue;
            const QPoint at = view->visualRect(index).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QApplication::processEvents();
            return true;
        }
    return false;
}

// Drives a date field by a script of steps separated by blanks, as a user's keys and mouse:
// "click" (on the text, as TypeIntoDate's part 1), "clickEnd" (right of the text), "Home",
// "End", "Left", "Right", "S-Left" (Shift+Left), "Del", "BS", "Up", "Down", "Tab" (the focus
// leaves), "C-a", "C-z", "C-x", "Enter", "v:TEXT" (TEXT pasted over the selection) and
// "t:TEXT" (TEXT typed); in TEXT an underscore stands for a blank.
inline void DriveDate(TDateEdit* field, const QString& script)
{
    static const QHash<QString, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys = {
        {"Home", {Qt::Key_Home, {}}},       {"End", {Qt::Key_End, {}}},
        {"Left", {Qt::Key_Left, {}}},       {"Right", {Qt::Key_Right, {}}},
        {"S-Left", {Qt::Key_Left, Qt::ShiftModifier}},
        {"Del", {Qt::Key_Delete, {}}},      {"BS", {Qt::Key_Backspace, {}}},
        {"Up", {Qt::Key_Up, {}}},           {"Down", {Qt::Key_Down, {}}},
        {"C-a", {Qt::Key_A, Qt::ControlModifier}}, {"C-z", {Qt::Key_Z, Qt::ControlModifier}},
        {"C-x", {Qt::Key_X, Qt::ControlModifier}}, {"Enter", {Qt::Key_Return, {}}},
    };
    for (const QString& step : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("click"))
            TypeIntoDate(field, 1, QString());
        else if (step == QLatin1String("clickEnd"))
            TypeIntoDate(field, 3, QString());
        else if (step == QLatin1String("Tab")) {
            field->clearFocus();
            QApplication::processEvents();
        } else if (step.startsWith(QLatin1String("v:")))
            PasteIntoDate(field, step.mid(2).replace(QLatin1Char('_'), QLatin1Char(' ')));
        else if (step.startsWith(QLatin1String("t:")))
            QTest::keyClicks(field, step.mid(2).replace(QLatin1Char('_'), QLatin1Char(' ')));
        else if (keys.contains(step))
            QTest::keyClick(field, keys[step].first, keys[step].second);
        else
            ADD_FAILURE() << "no such step: " << step.toStdString();
    }
    QApplication::processEvents();
}

// What a user types, corrects and pastes into a date field, from a date it holds, and what the
// field holds then: the text once the field is left, and its date (none: the text is wrong).
struct DateEditCase {
    const char* start;
    const char* script;  // steps of DriveDate
    const char* want;
    QDate date;
};
inline const DateEditCase kDateEdits[] = {
    // A whole date typed after the first click, wherever it lands.
    {"01.01.1980", "click t:16122026", "16.12.2026", QDate(2026, 12, 16)},
    {"01.01.1980", "clickEnd t:16.12.2026", "16.12.2026", QDate(2026, 12, 16)},
    {"01.01.1980", "click t:5.3.2026", "05.03.2026", QDate(2026, 3, 5)},
    {"01.01.1980", "click t:1/1/2026", "01.01.2026", QDate(2026, 1, 1)},
    {"01.01.1980", "click t:16-12-2026", "16.12.2026", QDate(2026, 12, 16)},
    {"01.01.1980", "click C-a t:150190", "15.01.1990", QDate(1990, 1, 15)},
    {"01.01.1980", "click C-a t:15.01.90", "15.01.1990", QDate(1990, 1, 15)},
    {"01.01.1980", "click t:1.1.26", "01.01.2026", QDate(2026, 1, 1)},
    {"01.01.1980", "click t:17.12.26", "17.12.2026", QDate(2026, 12, 17)},
    // One digit too many is refused.
    {"01.01.1980", "click C-a t:150119905", "15.01.1990", QDate(1990, 1, 15)},
    // Corrections in each part: the keys change the characters at the cursor.
    {"05.07.1975", "click End BS t:6", "05.07.1976", QDate(1976, 7, 5)},
    {"01.01.1980", "click End BS t:6", "01.01.1986", QDate(1986, 1, 1)},
    {"07.01.1985", "click Home Del t:2", "27.01.1985", QDate(1985, 1, 27)},
    {"07.01.1985", "click Home Right Right Right Del Del t:11", "07.11.1985", QDate(1985, 11, 7)},
    {"07.01.1985", "click End BS BS BS BS t:2001", "07.01.2001", QDate(2001, 1, 7)},
    {"07.01.1985", "click End S-Left S-Left S-Left S-Left t:1999", "07.01.1999", QDate(1999, 1, 7)},
    {"07.01.1985", "click End BS BS BS BS", "07.01.", {}},
    {"07.01.1985", "click End BS", "07.01.198", {}},
    // Typed on at the end of a whole date: nothing of it mixes with the date.
    {"16.12.2026", "click clickEnd t:31022026", "16.12.2026", QDate(2026, 12, 16)},
    // A wrong text loses its characters as they are deleted.
    {"01.01.1980", "click C-a t:31.02.2026 BS BS t:7", "31.02.207", {}},
    {"01.01.1980", "click t:31.02.2026", "31.02.2026", {}},
    {"01.01.1980", "click t:31022026", "31022026", {}},
    // Ctrl+Z and Ctrl+X.
    {"01.01.1980", "click t:16.12.2026 C-z", "01.01.1980", QDate(1980, 1, 1)},
    {"01.01.1980", "click t:31.02.2026 C-z", "01.01.1980", QDate(1980, 1, 1)},
    {"01.01.1980", "click C-a C-x", "", {}},
    // Pastes of each form, over the whole text.
    {"01.01.1980", "click C-a v:31.02.2026", "31.02.2026", {}},
    {"01.01.1980", "click C-a v:01012026", "01.01.2026", QDate(2026, 1, 1)},
    {"01.01.1980", "click C-a v:_5.3.2026_", "05.03.2026", QDate(2026, 3, 5)},
    {"01.01.1980", "click C-a v:16-12-26", "16.12.2026", QDate(2026, 12, 16)},
    {"01.01.1980", "click C-a v:abc", "01.01.1980", QDate(1980, 1, 1)},
    // Up and Down step the part under the cursor of a date, never a wrong text.
    {"31.01.1980", "click Home Right Right Right Right Up", "29.02.1980", QDate(1980, 2, 29)},
    {"31.01.1980", "click End Down", "31.01.1979", QDate(1979, 1, 31)},
    {"31.01.1980", "click Home Up", "01.02.1980", QDate(1980, 2, 1)},
    {"01.01.1980", "click t:31.02.2026 Up Down", "31.02.2026", {}},
    // Years as they stand.
    {"01.01.1980", "click t:01.01.0001", "01.01.0001", QDate(1, 1, 1)},
    {"01.01.1980", "click t:12.04.1200", "12.04.1200", QDate(1200, 4, 12)},
    };
