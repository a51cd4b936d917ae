/*
 * Each change of the text runs readText, which asks readWhole for a whole number in [m_minimum,
 * m_maximum]. A valid text updates m_value and clears the red mark. A wrong text keeps the last
 * number and marks the field red with a tool tip naming the range. TakenValue hands the number to
 * a command or throws. Both its message and the tool tip use wholeNumberWords.
 */
#include "NumberEdit.h"

#include "Errors.h"

#include <QApplication>

TWholeNumberEdit::TWholeNumberEdit(int minimum, int maximum, int value, QWidget* parent)
    : QLineEdit(parent), m_minimum(minimum), m_maximum(maximum), m_value(value)
{
    // Connected before setValue, so the first text goes through readText too; a starting value
    // outside the range is marked wrong at once.
    connect(this, &QLineEdit::textChanged, this, &TWholeNumberEdit::readText);
    setValue(value);
}

bool TWholeNumberEdit::readWhole(const QString& text, int minimum, int maximum, int& value)
{
    QString t = text.trimmed();
    if (t.startsWith(QChar(0x2212)))  // the typographic minus
        t.replace(0, 1, QLatin1Char('-'));
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.at(0) == QLatin1Char('-');
        t.remove(0, 1);
    }
    // At most 10 digits keep n far inside qint64, so the sum below cannot overflow; "12345678901"
    // is refused here.
    if (t.isEmpty() || t.size() > 10)
        return false;
    qint64 n = 0;
    for (const QChar c : t) {
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
        n = n * 10 + (c.unicode() - '0');
    }
    if (negative)
        n = -n;
    // The range is checked on the 64-bit number, so the cast to int below never truncates.
    if (n < minimum || n > maximum)
        return false;
    value = static_cast<int>(n);
    return true;
}

void TWholeNumberEdit::setValue(int value)
{
    setText(QString::number(value));
}

void TWholeNumberEdit::readText()
{
    int v = 0;
    const bool valid = readWhole(text(), m_minimum, m_maximum, v);
    if (valid)
        m_value = v;
    // The palette, property and tool tip change only when validity flips; m_value is still updated
    // on each valid text.
    if (valid == m_valid)
        return;
    m_valid = valid;
    QPalette p = palette();
    p.setColor(QPalette::Text, valid ? QApplication::palette(this).color(QPalette::Text) : QColor(200, 0, 0));
    setPalette(p);
    setProperty("wrong", !valid);
    setToolTip(valid ? QString() : QStringLiteral("Введите ") + wholeNumberWords(false));
}

QString TWholeNumberEdit::wholeNumberWords(bool instrumental) const
{
    const QString words = instrumental ? QStringLiteral("целым числом") : QStringLiteral("целое число");
    if (m_minimum <= -kUnbounded && m_maximum >= kUnbounded)
        return words;
    // No line break after the prepositions; a negative bound with the minus sign.
    const auto bound = [](int n) {
        // Negated as qint64, so the lowest int does not overflow; -23 becomes "−23".
        return n < 0 ? QChar(0x2212) + QString::number(-qint64(n)) : QString::number(n);
    };
    return QStringLiteral("%1 от\u00A0%2 до\u00A0%3").arg(words, bound(m_minimum), bound(m_maximum));
}

int TWholeNumberEdit::TakenValue(const QString& what)
{
    if (m_valid)
        return m_value;
    // A hidden field is not given the focus, but the error is thrown all the same.
    if (isVisible()) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
    throw EConvertError(QStringLiteral("%1: %2 не является %3")
                            .arg(what, QuoteValue(text().trimmed()), wholeNumberWords(true)));
}
