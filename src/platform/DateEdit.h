#pragma once
#include <QDateEdit>

// The date field of every window, "dd.MM.yyyy" with a calendar pop-up, that takes a date
// typed whole: a click selects the part (day, month or year) under it, digits fill that part
// and move on to the next one when it is full, and a separator (". , / - " or a blank) moves
// on as well, unless the part before it has just been left by its last digit. So "16122026"
// and "16.12.2026" both give 16.12.2026, and "5.3.2026" gives 05.03.2026.
class TDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);
    explicit TDateEdit(const QDate& date, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void selectPartAtCursor();
    bool m_movedOn = false;    // the last digit filled a part and the next one is selected
    bool m_releasing = false;  // the line edit is handling a release sent on by the filter
};
