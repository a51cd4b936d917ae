#pragma once
#include <QLineEdit>

// A field for a whole number within a range. Its number is, at every moment, what its text
// reads ("-5", " 12 "), or none: a text that is no whole number in the range ("1,5", "25" for
// hours up to 23) stays as typed, marked wrong (red, with a tool tip that names the range),
// and is told when a command takes it. The field never turns a text into another number.
class TWholeNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    // The widest range, for a field that has no bounds of its own (the step amounts): its
    // messages name no range.
    static constexpr int kUnbounded = 999999999;

    TWholeNumberEdit(int minimum, int maximum, int value, QWidget* parent = nullptr);

    // What a text reads as, within [minimum, maximum]; false for anything else.
    static bool readWhole(const QString& text, int minimum, int maximum, int& value);

    bool IsWrong() const { return !m_valid; }
    // The number of the text; the last one it read while the text is wrong.
    int value() const { return m_value; }
    void setValue(int value);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // The number a command uses. A wrong text throws EConvertError with what it is, named by
    // `what` (a caption such as "Шаг"), every time it is asked; the field takes the focus with
    // its text selected.
    int TakenValue(const QString& what);

private:
    void readText();
    // "целое число от -23 до 23", or "целое число" for an unbounded field; `instrumental` for
    // "является целым числом …".
    QString wholeNumberWords(bool instrumental) const;

    int m_minimum;
    int m_maximum;
    int m_value;
    bool m_valid = true;
};
