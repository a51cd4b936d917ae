/*
 * Implements the date field: every text change runs readText, which reads the text within the
 * field's years, colours it, sets its tool tip and signals only when the read date differs from
 * the one held. Leaving the field or pressing Enter rewrites a readable text as dd.MM.yyyy through
 * replaceText, as an undoable edit; a wrong text is told later from a timer, once for each
 * distinct text. The calendar is a child pop-up window whose picked day goes through setDate like
 * any date set by code.
 */
#include "DateEdit.h"

#include "Errors.h"
#include "Messages.h"
#include "SystemClock.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {
// setDate, writeTaken and step all write this form; step's selection offsets 0, 3 and 6 rely on
// it.
const QString kFormat = QStringLiteral("dd.MM.yyyy");

// Refuses an edit whose text can never be a date; everything else stands as typed.
class DateTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Never Acceptable, so QLineEdit emits neither returnPressed nor editingFinished; the field
    // handles Enter itself. Invalid refuses the key or paste that made the text.
    State validate(QString& input, int&) const override
    {
        return input.trimmed().isEmpty() || DateValue::mayBecomeDate(input) ? Intermediate : Invalid;
    }
};

// The frame of the calendar: Escape closes it.
class CalendarPopup : public QWidget {
public:
    // Qt::Popup makes it a window of its own that closes on a click outside; focus leaving and
    // returning through it carries PopupFocusReason, which the focus handlers skip.
    explicit CalendarPopup(QWidget* parent) : QWidget(parent, Qt::Popup) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Hidden without a pick, so the field's text stays as it was.
        if (event->key() == Qt::Key_Escape) {
            hide();
            return;
        }
        QWidget::keyPressEvent(event);
    }
};

// The part (0 day, 1 month, 2 year) of a date text in which a cursor position lies: the runs
// of digits that end before it.
int partAt(const QString& text, int position)
{
    int part = 0;
    bool inDigits = false;
    // Example: "05.03.2026" at position 4 sees '0', '5', '.', '0'; the dot after digits ends a
    // run, so part 1, the month. At position 2 no run has ended yet: part 0.
    for (int i = 0; i < position && i < text.size(); ++i) {
        const bool digit = text.at(i).isDigit();
        if (inDigits && !digit)
            ++part;
        inDigits = digit;
    }
    // Runs after the year, as in "1.2.2026.5", still count as the year.
    return std::min(part, 2);
}
}  // namespace

QLocale TDateEdit::InterfaceLocale()
{
    QLocale ru(QLocale::Russian, QLocale::Russia);
    // Russian locale groups thousands; without this option a locale-formatted 2026 would get a
    // separator.
    ru.setNumberOptions(QLocale::OmitGroupSeparator);
    return ru;
}

TDateEdit::TDateEdit(QWidget* parent) : TDateEdit(QDate(2000, 1, 1), parent) {}

TDateEdit::TDateEdit(const QDate& date, QWidget* parent) : QLineEdit(parent)
{
    setLocale(InterfaceLocale());
    setValidator(new DateTextValidator(this));
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("calendarButton"));
    m_button->setArrowType(Qt::DownArrow);
    // NoFocus keeps the field's focus on a button click, so no focus-out formats or tells before
    // the calendar opens.
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setToolTip(QStringLiteral("Календарь"));
    connect(m_button, &QToolButton::clicked, this, &TDateEdit::showCalendar);

    m_popup = new CalendarPopup(this);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(0, 0, 0, 0);
    m_calendar = new QCalendarWidget(m_popup);
    m_calendar->setLocale(InterfaceLocale());
    m_calendar->setFirstDayOfWeek(Qt::Monday);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    layout->addWidget(m_calendar);
    // clicked covers a single click, activated covers Enter and a double click; both end in
    // picked.
    for (auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(m_calendar, signal, this, &TDateEdit::picked);

    // A change made with signals blocked emits nothing here, so setDate and setYears call readText
    // themselves.
    connect(this, &QLineEdit::textChanged, this, &TDateEdit::readText);
    setDate(date);
    // Room for a date with a spare digit plus 36 pixels for the button, at the field's own font.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 36);
}

void TDateEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // Example: height 24, frame 2 gives a 20-pixel square button at x = width − 22; the right text
    // margin keeps typing from running under it.
    const int side = height() - 2 * frame;
    m_button->setGeometry(width() - frame - side, frame, side, side);
    setTextMargins(0, 0, side, 0);
}

DateValue::DateReading TDateEdit::reading() const
{
    // The current year comes from SystemClock, so a test that fixes the clock fixes how readDate
    // reads the text.
    return DateValue::readDate(text(), SystemClock::today().year(), m_firstYear, m_lastYear);
}

void TDateEdit::setDate(const QDate& date)
{
    // An invalid date leaves text and state untouched.
    if (!date.isValid())
        return;
    replaceText(date.toString(kFormat));
    readText();  // also with the field's signals blocked, which holds back textChanged
}

void TDateEdit::setYears(int firstYear, int lastYear)
{
    m_firstYear = firstYear;
    m_lastYear = lastYear;
    readText();
}

void TDateEdit::replaceText(const QString& text)
{
    // An equal text makes no edit and so adds no undo step.
    if (text == this->text())
        return;
    // As an edit, so that Ctrl+Z brings the text before back.
    selectAll();
    insert(text);
}

void TDateEdit::readText()
{
    const DateValue::DateReading r = reading();
    const QDate now = r.ok() ? r.date : QDate();
    const bool wrong = !r.ok();
    // The "wrong" property remembers the last colouring, so the palette changes only when the
    // state flips.
    if (wrong != property("wrong").toBool()) {
        QPalette p = palette();
        p.setColor(QPalette::Text, wrong ? QColor(200, 0, 0) : QApplication::palette(this).color(QPalette::Text));
        setPalette(p);
        setProperty("wrong", wrong);
    }
    if (!wrong)
        setToolTip(QString());
    else if (r.fault == DateValue::DateFault::OutsideYears)
        setToolTip(QStringLiteral("Для расчёта доступны даты %1").arg(DateValue::yearsText(m_firstYear, m_lastYear)));
    else if (r.fault == DateValue::DateFault::NoSuchDay)
        setToolTip(QStringLiteral("Такой даты нет: введите дату в виде ДД.ММ.ГГГГ"));
    else
        setToolTip(QStringLiteral("Дата не полна: введите её в виде ДД.ММ.ГГГГ"));
    // Two invalid dates compare equal: one wrong text to another emits nothing, and "5.3.26"
    // becoming "05.03.2026" reads the same date, so nothing either.
    if (now == m_settled)
        return;
    m_settled = now;
    if (wrong)
        emit turnedWrong();
    else
        emit dateSettled();
}

void TDateEdit::writeTaken()
{
    // A wrong text is left exactly as typed.
    const QDate d = date();
    if (d.isValid())
        replaceText(d.toString(kFormat));
}

QString TDateEdit::refusal() const
{
    const QString shown = text();
    // An empty text gets its own message before any fault from the reader is asked for.
    if (shown.trimmed().isEmpty())
        return QStringLiteral("Дата не введена: введите её в виде ДД.ММ.ГГГГ");
    if (reading().fault == DateValue::DateFault::OutsideYears)
        return DateValue::outsideYearsMessage(QStringLiteral("Дата"), shown, m_firstYear, m_lastYear);
    return DateValue::wrongDateMessage(shown);
}

void TDateEdit::HoldResults(QObject* context, std::function<void()> clear, std::function<void()> compute)
{
    // clear runs on both: when a command's TakenDate refuses the text and when the text turns
    // wrong by itself.
    connect(this, &TDateEdit::dateRefused, context, clear);
    connect(this, &TDateEdit::turnedWrong, context, clear);
    if (compute)
        connect(this, &TDateEdit::dateSettled, context, compute);
}

QDate TDateEdit::date() const
{
    const DateValue::DateReading r = reading();
    return r.ok() ? r.date : QDate();
}

QDate TDateEdit::TakenDate()
{
    // The text is not written anew here: a window that computes on each change asks while
    // the user types on.
    const QDate d = date();
    if (d.isValid())
        return d;
    // Emitted before throwing, so clear runs even though the caller gets an exception.
    emit dateRefused();
    // Recorded as told, so leaving the field does not tell this same text again.
    m_toldText = text();
    // A hidden field takes no focus.
    if (isVisible()) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    }
    if (reading().fault == DateValue::DateFault::OutsideYears)
        throw ERangeError(refusal());
    throw EConvertError(refusal());
}

void TDateEdit::tellWrong()
{
    // Remembered so the next focus-out or queued tell skips the same text.
    m_toldText = text();
    Messages::error(refusal(), window());
}

void TDateEdit::tellWhenFree()
{
    // Not under the mouse button still held (its click may run a command that tells it), nor
    // over a pop-up or another window's box; nothing once the user is back in the field or the
    // window has closed.
    const QWidget* modal = QApplication::activeModalWidget();
    const bool busy = QApplication::mouseButtons() != Qt::NoButton || QApplication::activePopupWidget() ||
                      (modal && modal != window());
    if (busy && isVisible()) {
        // Retries every 50 ms while busy and visible; m_tellQueued stays set meanwhile, so
        // focus-outs add no second chain.
        QTimer::singleShot(50, this, [this] { tellWhenFree(); });
        return;
    }
    m_tellQueued = false;
    // Checked again now: the text may have been fixed, or told by Enter, since the tell was
    // queued.
    if (isVisible() && !hasFocus() && IsWrong() && text() != m_toldText)
        tellWrong();
}

void TDateEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::PopupFocusReason)
        return;  // back from the calendar pop-up
    // The next release of the left button selects the whole text.
    m_wholeOnClick = true;
    // Focus by mouse selects at the release instead; selecting here would be undone by the press
    // placing the cursor.
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void TDateEdit::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    QLineEdit::focusOutEvent(event);
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;  // the field's own pop-up or another window
    m_wholeOnClick = false;
    writeTaken();
    // Queued with a zero delay so the focus change completes before any message box opens.
    if (IsWrong() && text() != m_toldText && !m_tellQueued) {
        m_tellQueued = true;
        QTimer::singleShot(0, this, [this] { tellWhenFree(); });
    }
}

void TDateEdit::mousePressEvent(QMouseEvent* event)
{
    // The focus comes with this press, also where the window is not active yet and the focus
    // event comes only later.
    const bool focusComes = !hasFocus() && event->button() == Qt::LeftButton;
    QLineEdit::mousePressEvent(event);
    if (focusComes)
        m_wholeOnClick = true;
}

void TDateEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // The first click since the focus came selects the whole text, to be typed over.
    if (event->button() == Qt::LeftButton && m_wholeOnClick) {
        m_wholeOnClick = false;
        selectAll();
    }
}

void TDateEdit::step(int key)
{
    // Example: "05.03.2026" with the cursor in the month and PageUp gives addMonths(10),
    // 05.01.2027, and selects "01" at 3, two long; a step past the field's years does nothing.
    const int part = partAt(text(), cursorPosition());
    const int by = (key == Qt::Key_Up || key == Qt::Key_PageUp ? 1 : -1) *
                   (key == Qt::Key_PageUp || key == Qt::Key_PageDown ? 10 : 1);
    const QDate d = date();
    const QDate next = part == 0 ? d.addDays(by) : part == 1 ? d.addMonths(by) : d.addYears(by);
    if (!next.isValid() || next < minimumDate() || next > maximumDate())
        return;
    setDate(next);
    const int starts[3] = {0, 3, 6};
    // Offsets hold because setDate has just written the dd.MM.yyyy form.
    setSelection(starts[part], part == 2 ? 4 : 2);
}

void TDateEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Plain means no modifier but the keypad one, so the keypad Enter counts too.
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        // Formatted first, so the button's command or the told refusal sees the rewritten text.
        writeTaken();
        if (m_enterButton && m_enterButton->isEnabled()) {
            m_enterButton->click();
        } else if (IsWrong()) {
            tellWrong();
            selectAll();
        } else {
            event->ignore();  // the window's own default button
        }
        return;
    }
    if (plain && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        // Accepted even when wrong, so the arrows never reach the parent window.
        event->accept();
        if (!IsWrong())
            step(key);
        return;
    }
    // Alt+Down, as in a combo box, opens the calendar.
    if (key == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        event->accept();
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TDateEdit::showCalendar()
{
    // Set on every opening, so a later setYears is honoured.
    m_calendar->setDateRange(minimumDate(), maximumDate());
    // A wrong text starts the calendar at today.
    const QDate start = date().isValid() ? date() : SystemClock::today();
    m_calendar->setSelectedDate(start);
    m_calendar->setCurrentPage(start.year(), start.month());
    m_popup->adjustSize();
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* s = screen()) {
        const QRect room = s->availableGeometry();
        // Without room below, the pop-up opens above the field instead.
        if (at.y() + m_popup->height() > room.bottom())
            at.setY(mapToGlobal(QPoint(0, 0)).y() - m_popup->height());
        // std::max keeps the upper bound not below the lower one when the pop-up is wider than the
        // screen.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - m_popup->width())));
    }
    m_popup->move(at);
    m_popup->show();
    // The field then loses focus with PopupFocusReason, so neither formats nor tells.
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void TDateEdit::picked(const QDate& day)
{
    // Hidden first, so the focus is back in the field before the text changes.
    m_popup->hide();
    setDate(day);
}
