#pragma once
#include <QDateEdit>
#include <QLocale>

#include <functional>

// The date field of every window, "dd.MM.yyyy" with a calendar pop-up in Russian, that takes
// a date typed whole.
// - The first click after the focus came, whether by that click, by Tab or with the window's
//   opening, selects the whole date: what is typed then replaces it, wherever the click landed
//   ("16122026", "16.12.2026", "5.3.2026", "1/1/2026"). Focus that comes by the keyboard or
//   with the window selects the whole date at once.
// - A further click selects the part (day, month or year) under it: digits fill that part
//   and move on to the next one when it is full.
// - A separator (". , / - " or a blank) ends a short part; right after a part filled by its
//   last digit it is that move and nothing more.
// - A date that does not exist (31.02.2026), or one outside the years the window computes
//   (setYears), stays in the field as typed, marked as wrong (red, with a tool tip that says
//   why), until it is mended; the field's date is then not changed. No message opens while the
//   user types or picks: the text is told once, when the user leaves the field, presses Enter
//   or presses a button whose command computes from the field (TakenDate).
// - Tab and Backtab leave the field for the next or previous one, whatever was typed; Ctrl+A
//   selects the whole text, also a wrong one, and what is typed next replaces it.
// - The calendar pop-up closed without a day picked (Escape, a click elsewhere) leaves the
//   field as it was before it opened, a wrong text with its mark; a day picked replaces the
//   text and clears the mark. A day walked to in the open pop-up is not yet a change of the
//   date for the window (dateSettled): the day picked is, once the pop-up has closed.
// - What a window shows from the field never stands under a text that is no date
//   (HoldResults).
class TDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);
    explicit TDateEdit(const QDate& date, QWidget* parent = nullptr);

    // The text does not make a date the field takes (a day past the month's end, a part
    // missing, a year outside the field's years).
    bool IsWrong() const;

    // The years the window computes, 1 January of the first to 31 December of the last.
    void setYears(int firstYear, int lastYear);

    // The date a command computes or accepts from: the typing ends, and a text that is no date
    // throws EConvertError with the words of DateValue::wrongDateMessage (ERangeError with
    // those of DateValue::outsideYearsMessage for a date outside the field's years), so that
    // the command (run through RunCommand) tells it and computes nothing. A text told already
    // throws EAbort: the command computes nothing and says nothing more.
    QDate TakenDate();

    // Ties what the window shows from this field to its text, so that nothing computed from
    // another date stands under a text that is no date. `clear` brings those results back to
    // what the window shows before its first computation.
    // - With `compute`, for a window that computes on every change of the date: it runs on a
    //   change of the date (dateSettled) and when the text is mended back to the date the field
    //   held; the text turning to one that is no date clears at once, without a message.
    // - Without, for a window that computes when asked: a command that TakenDate refuses
    //   clears, so that what it shows is never taken for what the command was asked for; a
    //   text typed alone changes nothing on screen.
    // Both run within context's lifetime.
    void HoldResults(QObject* context, std::function<void()> clear, std::function<void()> compute = {});

    // The locale of the interface: Russian names of months and days, numbers written as the
    // program writes them (no group separators).
    static QLocale InterfaceLocale();

signals:
    // The field's date has changed and stands: at once for a date typed or set, once the
    // calendar pop-up has closed for a day picked in it (not for each day walked to).
    void dateSettled();
    // The text has turned to one that is no date (by the typing or the calendar pop-up).
    void turnedWrong();
    // The mark has gone by the user's typing or pick, and the field holds the date it held when
    // the text turned wrong: no dateChanged comes.
    void mendedToSameDate();
    // TakenDate refuses the text: the command that asked computes nothing.
    void dateRefused();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    enum class Typing { None, Whole, Part };
    void selectAfterClick();
    void startTyping(Typing mode, int part);
    bool typeDigit(QChar digit);
    void typeSeparator();
    void typeBackspace();
    // Shows the parts typed so far; a complete text that makes a date becomes the field's date.
    void showTyped();
    // Ends the typing: the text becomes the date, or stays as typed and is marked wrong.
    void finishTyping();
    QString composedText() const;
    // Makes d the field's date where the field takes it (a valid date within its range).
    bool takeDate(const QDate& d);
    // Marks the text wrong or takes the mark away; by the user: the typing or a pick did it,
    // and the signals of the change come (a mend noticed of a date set from outside sends none).
    void setWrong(bool wrong, bool byUser = true);
    // A text other than the one marked wrong, while no typing goes on, was written by a date
    // set from outside (the same date as before, so that no change came): it is no longer wrong.
    bool setFromOutside() const;
    void mendIfSetFromOutside();
    // Marks the text shown wrong.
    void markWrong(const QString& text);
    // The message and the tool tip of the wrong text.
    QString refusal() const;
    bool outsideYears() const;
    // Tells the wrong text, once: on Enter at once; on leaving the field once the click or key
    // that left it is over (its command may tell it first) and no pop-up or other box is open.
    void tellWrong();
    void tellWhenFree();
    // Runs a step of the spin box, which writes its date into the text: a wrong text stays.
    template <class Step>
    void keepingWrongText(Step step);
    void afterPopup();

    Typing m_typing = Typing::None;
    QString m_parts[3];        // day, month, year as typed (or as the field showed them)
    int m_part = 0;            // the part being typed
    bool m_partStarted = false;  // a digit has been typed into the current part
    bool m_movedOn = false;    // the last digit filled a part and the next one is current
    bool m_wholeOnClick = false;  // the focus came and no click has been handled since
    bool m_releasing = false;  // the line edit is handling a release sent on by the filter
    bool m_wrong = false;
    QString m_wrongText;       // the text marked wrong
    QDate m_dateWhenWrong;     // the field's date when the text turned wrong
    QString m_toldText;        // the wrong text told last (on leaving the field or by TakenDate)
    bool m_tellQueued = false;  // the field was left with a wrong text not told yet
    bool m_committing = false;  // the typing itself sets the date
    // The calendar pop-up and the field as it was when the pop-up opened.
    QWidget* m_popup = nullptr;
    bool m_popupShown = false;  // from its opening until the field has looked at its close
    bool m_restoringPopup = false;  // the date of before the opening is put back
    bool m_popupPicked = false;
    bool m_popupWrong = false;
    QString m_popupText;
    QString m_popupTold;
    QDate m_popupDate;
};
