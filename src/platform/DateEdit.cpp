#include "DateEdit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace {
bool isSeparatorText(const QString& text)
{
    return text.size() == 1 && QStringLiteral(".,/- ").contains(text.at(0));
}

bool isDigitText(const QString& text) { return text.size() == 1 && text.at(0).isDigit(); }
}  // namespace

TDateEdit::TDateEdit(QWidget* parent) : TDateEdit(QDate(2000, 1, 1), parent) {}

TDateEdit::TDateEdit(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    lineEdit()->installEventFilter(this);
}

void TDateEdit::selectPartAtCursor()
{
    // The current section follows the cursor that the click has just placed.
    if (!lineEdit()->hasSelectedText() && currentSection() != NoSection)
        setSelectedSection(currentSection());
    m_movedOn = false;
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A click selects the part under it, once the line edit has placed its cursor and ended
    // any drag (which would clear a selection made before).
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !m_releasing &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_releasing = true;
        QCoreApplication::sendEvent(lineEdit(), event);
        m_releasing = false;
        selectPartAtCursor();
        return true;
    }
    return QDateEdit::eventFilter(watched, event);
}

void TDateEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (plain && isSeparatorText(text)) {
        // The part before has just been left by its last digit: the separator is that move.
        if (!m_movedOn && currentSectionIndex() + 1 < sectionCount()) {
            // Moving on completes the part typed so far ("5" becomes 05).
            setSelectedSection(sectionAt(currentSectionIndex() + 1));
        }
        m_movedOn = false;
        event->accept();
        return;
    }
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_movedOn = plain && isDigitText(text) && currentSectionIndex() != before;
}

void TDateEdit::focusOutEvent(QFocusEvent* event)
{
    m_movedOn = false;
    QDateEdit::focusOutEvent(event);
}
