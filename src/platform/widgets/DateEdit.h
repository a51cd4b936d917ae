#pragma once
#include "DateValue.h"

#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QAbstractButton>
#include <QPointer>

#include <functional>

class QCalendarWidget;
class QToolButton;

// The date field of every window: a text field with a calendar button and a Russian calendar
// pop-up. Its date is, at every moment, what DateValue::readDate makes of its text, or none.
// - Editing keys, pastes, Ctrl+Z and the middle button edit the text as in any text field.
//   A key that would make a text that can never be a date (a letter, a ninth digit) is refused.
// - A text that makes no date within the field's years stays as it is, marked wrong: red, with
//   a tool tip that says why. The field then hands on no date.
// - The first click after the focus came, whether by that click, by Tab or with the window's
//   opening, selects the whole text: what is typed then replaces it.
// - On leaving, and on Enter, a date is written "dd.MM.yyyy" ("5.3.26" becomes "05.03.2026");
//   a wrong text stays as typed and is told once on leaving. No message opens while the user
//   types or picks.
// - Enter clicks the field's Enter button (setEnterButton): the window computes or accepts as
//   its button does. Without one, a wrong text is told.
// - Up, Down, PageUp and PageDown step the part under the cursor of a date; never a wrong text.
// - The pop-up starts at the field's date; a day picked replaces the text, anything that
//   closes it otherwise leaves the field as it was.
class TDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);
    explicit TDateEdit(const QDate& date, QWidget* parent = nullptr);

    // The date of the text; none (an invalid date) while the text is wrong.
    QDate date() const;
    // Writes the date "dd.MM.yyyy" into the text.
    void setDate(const QDate& date);
    // What the reader makes of the text now.
    DateValue::DateReading reading() const;

    // The text makes no date within the field's years.
    bool IsWrong() const { return !date().isValid(); }

    // The years the window computes, 1 January of the first to 31 December of the last.
    void setYears(int firstYear, int lastYear);
    QDate minimumDate() const { return QDate(m_firstYear, 1, 1); }
    QDate maximumDate() const { return QDate(m_lastYear, 12, 31); }

    // The button that Enter in the field clicks.
    void setEnterButton(QAbstractButton* button) { m_enterButton = button; }

    // The date a command computes or accepts from. A text that is no date throws EConvertError
    // with the words of DateValue::wrongDateMessage (ERangeError with those of
    // DateValue::outsideYearsMessage for a date outside the field's years), every time it is
    // asked, and the field takes the focus with its text selected, to be typed over.
    QDate TakenDate();

    // Ties what the window shows from this field to its text, so that nothing computed from
    // another date stands under a text that is no date. `clear` brings those results back to
    // what the window shows before its first computation: at once, without a message, when the
    // text turns to one that is no date, and when TakenDate refuses it.
    // - With `compute`, for a window that computes on every change of the date: it runs when
    //   the text turns to a date (dateSettled).
    // - Without, for a window that computes when asked: a date typed changes nothing on screen
    //   until the command is asked for.
    // Both run within context's lifetime.
    void HoldResults(QObject* context, std::function<void()> clear, std::function<void()> compute = {});

    QCalendarWidget* calendarWidget() const { return m_calendar; }
    QToolButton* calendarButton() const { return m_button; }
    // Opens the calendar pop-up under the field.
    void showCalendar();

    // The locale of the interface: Russian names of months and days, numbers written as the
    // program writes them (no group separators).
    static QLocale InterfaceLocale();

signals:
    // The text has turned to a date other than the one the field held, or to a date from a
    // text that was none.
    void dateSettled();
    // The text has turned to one that is no date.
    void turnedWrong();
    // TakenDate refuses the text: the command that asked computes nothing.
    void dateRefused();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void readText();
    // Writes a date of the text in the form "dd.MM.yyyy", as an edit that Ctrl+Z undoes.
    void writeTaken();
    void replaceText(const QString& text);
    void step(int key);
    QString refusal() const;
    void tellWrong();
    void tellWhenFree();
    void picked(const QDate& day);

    QDate m_settled;  // the date last told by dateSettled; none after turnedWrong
    int m_firstYear = 1;
    int m_lastYear = 9999;
    bool m_wholeOnClick = false;  // the focus came and no click has been handled since
    QString m_toldText;           // the wrong text told last on leaving the field
    bool m_tellQueued = false;
    QPointer<QAbstractButton> m_enterButton;
    QToolButton* m_button = nullptr;
    QWidget* m_popup = nullptr;
    QCalendarWidget* m_calendar = nullptr;
};
