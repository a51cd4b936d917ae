#pragma once
#include <QDateEdit>
#include <QLocale>

// The date field of every window, "dd.MM.yyyy" with a calendar pop-up in Russian, that takes
// a date typed whole.
// - The click that brings the focus selects the whole date: what is typed then replaces it,
//   wherever the click landed ("16122026", "16.12.2026", "5.3.2026", "1/1/2026").
// - A click into the field that has the focus already selects the part (day, month or year)
//   under it: digits fill that part and move on to the next one when it is full.
// - A separator (". , / - " or a blank) ends a short part; right after a part filled by its
//   last digit it is that move and nothing more.
// - A date that does not exist (31.02.2026) stays in the field as typed, marked as wrong,
//   until it is mended; the field's date is then not changed.
class TDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);
    explicit TDateEdit(const QDate& date, QWidget* parent = nullptr);

    // The text does not make a date (a day past the month's end, a part missing).
    bool IsWrong() const { return m_wrong; }

    // The locale of the interface: Russian names of months and days, numbers written as the
    // program writes them (no group separators).
    static QLocale InterfaceLocale();

protected:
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
    void setWrong(bool wrong);

    Typing m_typing = Typing::None;
    QString m_parts[3];        // day, month, year as typed (or as the field showed them)
    int m_part = 0;            // the part being typed
    bool m_partStarted = false;  // a digit has been typed into the current part
    bool m_movedOn = false;    // the last digit filled a part and the next one is current
    bool m_clickFocus = false;  // the focus came with a mouse press that has not been released
    bool m_releasing = false;  // the line edit is handling a release sent on by the filter
    bool m_wrong = false;
    bool m_committing = false;  // the typing itself sets the date
};
