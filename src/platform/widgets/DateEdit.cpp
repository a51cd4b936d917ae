#include "DateEdit.h"

#include "DateValue.h"
#include "Errors.h"
#include "Messages.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTimer>

namespace {
bool isSeparatorText(const QString& text)
{
    return text.size() == 1 && QStringLiteral(".,/- ").contains(text.at(0));
}

bool isDigitText(const QString& text) { return text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 128; }

constexpr int kPartLength[3] = {2, 2, 4};

// The parts of a field text split at its points; missing parts are empty.
void splitParts(const QString& text, QString (&parts)[3])
{
    const QStringList split = text.split(QLatin1Char('.'));
    for (int i = 0; i < 3; ++i)
        parts[i] = i < split.size() ? split[i].trimmed() : QString();
}

// The part of "d.m.y" in which a cursor position lies.
int partAt(const QString& text, int position)
{
    const int first = text.indexOf(QLatin1Char('.'));
    if (first < 0 || position <= first)
        return 0;
    const int second = text.indexOf(QLatin1Char('.'), first + 1);
    return second < 0 || position <= second ? 1 : 2;
}

// The date a field text names where it names one that exists ("12.04.1200"), else none.
QDate namedDate(const QString& text)
{
    QString parts[3];
    splitParts(text, parts);
    for (int i = 0; i < 3; ++i) {
        if (parts[i].isEmpty() || parts[i].size() > kPartLength[i])
            return {};
        for (const QChar c : parts[i])
            if (!c.isDigit() || c.unicode() >= 128)
                return {};
    }
    return QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
}

// Where part `part` starts in the text of the parts joined by points.
int partStart(const QString (&parts)[3], int part)
{
    int start = 0;
    for (int i = 0; i < part; ++i)
        start += int(parts[i].size()) + 1;
    return start;
}
}  // namespace

QLocale TDateEdit::InterfaceLocale()
{
    QLocale ru(QLocale::Russian, QLocale::Russia);
    ru.setNumberOptions(QLocale::OmitGroupSeparator);
    return ru;
}

TDateEdit::TDateEdit(QWidget* parent) : TDateEdit(QDate(2000, 1, 1), parent) {}

TDateEdit::TDateEdit(const QDate& date, QWidget* parent) : QDateEdit(date, parent)
{
    setLocale(InterfaceLocale());
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    // The field takes its typing itself (below); the spin box's validator would turn a date
    // that does not exist into another one (31.02 into 28.02) as soon as it is shown.
    lineEdit()->setValidator(nullptr);
    if (QCalendarWidget* calendar = calendarWidget()) {
        calendar->setLocale(InterfaceLocale());
        calendar->setFirstDayOfWeek(Qt::Monday);
        // The pop-up that holds the calendar: its opening and closing are watched, and a day
        // clicked or activated in it is a pick (anything else that closes it is not).
        m_popup = calendar->window();
        if (m_popup != window())
            m_popup->installEventFilter(this);
        else
            m_popup = nullptr;
        for (auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
            connect(calendar, signal, this, [this] { m_popupPicked = true; });
    }
    lineEdit()->installEventFilter(this);
    // A date set from outside ends the typing and mends a wrong text. While the pop-up is open
    // its days walked to are not told to the window: the day picked is, once it has closed.
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!m_committing) {
            m_typing = Typing::None;
            setWrong(false, !m_popupShown);
        }
        if (!m_popupShown && !m_restoringPopup)
            emit dateSettled();
    });
}

void TDateEdit::setYears(int firstYear, int lastYear)
{
    setDateRange(QDate(firstYear, 1, 1), QDate(lastYear, 12, 31));
}

bool TDateEdit::outsideYears() const
{
    const QDate named = namedDate(m_wrongText);
    return named.isValid() && (named < minimumDate() || named > maximumDate());
}

QString TDateEdit::refusal() const
{
    if (outsideYears())
        return DateValue::outsideYearsMessage(QStringLiteral("Дата"), m_wrongText, minimumDate().year(),
                                              maximumDate().year());
    return DateValue::wrongDateMessage(m_wrongText);
}

void TDateEdit::setWrong(bool wrong, bool byUser)
{
    if (!wrong)
        m_toldText.clear();
    if (wrong == m_wrong)
        return;
    m_wrong = wrong;
    if (wrong)
        m_dateWhenWrong = date();
    else
        setToolTip(QString());
    // The spin box reads its text again when the cursor moves into another part, and mends a
    // text that is no date to a near date (31.02 to 28.02), which it takes: not while the text
    // is wrong.
    if (wrong)
        disconnect(lineEdit(), SIGNAL(cursorPositionChanged(int,int)), this, SLOT(_q_editorCursorPositionChanged(int,int)));
    else
        connect(lineEdit(), SIGNAL(cursorPositionChanged(int,int)), this, SLOT(_q_editorCursorPositionChanged(int,int)));
    QPalette p = lineEdit()->palette();
    p.setColor(QPalette::Text, wrong ? QColor(200, 0, 0) : palette().color(QPalette::Text));
    lineEdit()->setPalette(p);
    setProperty("wrong", wrong);
    if (!byUser)
        return;
    if (wrong)
        emit turnedWrong();
    else if (date() == m_dateWhenWrong)
        emit mendedToSameDate();
}

void TDateEdit::HoldResults(QObject* context, std::function<void()> clear, std::function<void()> compute)
{
    connect(this, &TDateEdit::dateRefused, context, clear);
    if (!compute)
        return;
    connect(this, &TDateEdit::turnedWrong, context, clear);
    for (auto signal : {&TDateEdit::dateSettled, &TDateEdit::mendedToSameDate})
        connect(this, signal, context, compute);
}

bool TDateEdit::setFromOutside() const
{
    return m_wrong && m_typing == Typing::None && lineEdit()->text() != m_wrongText;
}

void TDateEdit::mendIfSetFromOutside()
{
    if (setFromOutside())
        setWrong(false, false);
}

bool TDateEdit::IsWrong() const { return m_wrong && !setFromOutside(); }

void TDateEdit::markWrong(const QString& text)
{
    m_wrongText = text;
    setWrong(true);
    setToolTip(outsideYears() ? QStringLiteral("Для расчёта доступны даты %1")
                                    .arg(DateValue::yearsText(minimumDate().year(), maximumDate().year()))
                              : QStringLiteral("Такой даты нет: введите дату в виде ДД.ММ.ГГГГ"));
}

void TDateEdit::tellWrong()
{
    mendIfSetFromOutside();
    if (!m_wrong || m_wrongText == m_toldText)
        return;
    m_toldText = m_wrongText;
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
        QTimer::singleShot(50, this, [this] { tellWhenFree(); });
        return;
    }
    m_tellQueued = false;
    if (isVisible() && !hasFocus())
        tellWrong();
}

template <class Step>
void TDateEdit::keepingWrongText(Step step)
{
    mendIfSetFromOutside();
    if (!m_wrong) {
        step();
        return;
    }
    // The spin box reads its text as a date and mends one that does not exist to a near one
    // (31.02 to 28.02): while it works it sees the field's own date, and the wrong text comes
    // back after.
    const QDate before = date();
    {
        const QSignalBlocker block(lineEdit());
        lineEdit()->setText(before.toString(displayFormat()));
    }
    step();
    if (m_wrong && date() == before) {
        const QSignalBlocker block(lineEdit());
        lineEdit()->setText(m_wrongText);
    }
}

QDate TDateEdit::TakenDate()
{
    mendIfSetFromOutside();
    finishTyping();
    if (!m_wrong)
        return date();
    emit dateRefused();
    if (m_wrongText == m_toldText)
        throw EAbort();
    m_toldText = m_wrongText;
    if (outsideYears())
        throw ERangeError(refusal());
    throw EConvertError(refusal());
}

void TDateEdit::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // The spin box writes its date into the text when the focus comes by the keyboard.
    keepingWrongText([&] { QDateEdit::focusInEvent(event); });
    if (reason == Qt::PopupFocusReason)
        return;  // back from the calendar pop-up
    m_wholeOnClick = true;
    if (reason != Qt::MouseFocusReason)
        lineEdit()->selectAll();
}

void TDateEdit::selectAfterClick()
{
    mendIfSetFromOutside();
    // The part under the click, before the end of the typing shows the text anew.
    const int clicked = partAt(lineEdit()->text(), lineEdit()->cursorPosition());
    finishTyping();
    const QString text = lineEdit()->text();
    if (m_wholeOnClick) {
        // The first click since the focus came: the whole date, to be typed over.
        m_wholeOnClick = false;
        lineEdit()->selectAll();
        return;
    }
    QString parts[3];
    splitParts(text, parts);
    lineEdit()->setSelection(partStart(parts, clicked), int(parts[clicked].size()));
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // The mark is never painted on a text that is not the one marked.
    if (watched == lineEdit() && event->type() == QEvent::Paint)
        mendIfSetFromOutside();
    if (watched == m_popup && event->type() == QEvent::Show) {
        finishTyping();
        m_popupShown = true;
        m_popupPicked = false;
        m_popupWrong = m_wrong;
        m_popupText = m_wrongText;
        m_popupTold = m_toldText;
        m_popupDate = date();
    } else if (watched == m_popup && event->type() == QEvent::Hide) {
        // The pop-up puts a date back into the field as it closes: look once it has.
        QTimer::singleShot(0, this, [this] { afterPopup(); });
    }
    // A click selects once the line edit has placed its cursor and ended any drag (which
    // would clear a selection made before).
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && !m_releasing &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        m_releasing = true;
        QCoreApplication::sendEvent(lineEdit(), event);
        m_releasing = false;
        selectAfterClick();
        return true;
    }
    return QDateEdit::eventFilter(watched, event);
}

void TDateEdit::afterPopup()
{
    m_typing = Typing::None;
    m_popupShown = false;
    if (m_popupPicked) {
        // The day picked is the field's date, and the text says it; the window hears of it now,
        // with the pop-up closed, once.
        setWrong(false, false);
        {
            const QSignalBlocker block(lineEdit());
            lineEdit()->setText(date().toString(displayFormat()));
        }
        if (date() != m_popupDate || m_popupWrong)
            emit dateSettled();
        return;
    }
    // Closed without a pick: the date and the text as they were before it opened.
    if (date() != m_popupDate) {
        const QScopedValueRollback<bool> restoring(m_restoringPopup, true);
        setDate(m_popupDate);
    }
    const QSignalBlocker block(lineEdit());
    if (m_popupWrong) {
        lineEdit()->setText(m_popupText);
        markWrong(m_popupText);
        m_toldText = m_popupTold;
    } else {
        lineEdit()->setText(date().toString(displayFormat()));
    }
}

void TDateEdit::startTyping(Typing mode, int part)
{
    m_typing = mode;
    if (mode == Typing::Whole) {
        for (QString& p : m_parts)
            p.clear();
        m_part = 0;
    } else {
        splitParts(lineEdit()->text(), m_parts);
        m_part = part;
    }
    m_partStarted = false;
    m_movedOn = false;
}

QString TDateEdit::composedText() const
{
    const int last = m_typing == Typing::Whole ? m_part : 2;
    QStringList shown;
    for (int i = 0; i <= last; ++i)
        shown << m_parts[i];
    return shown.join(QLatin1Char('.'));
}

bool TDateEdit::typeDigit(QChar digit)
{
    if (!m_partStarted) {
        m_parts[m_part].clear();
        m_partStarted = true;
    }
    m_parts[m_part] += digit;
    m_movedOn = false;
    if (m_parts[m_part].size() < kPartLength[m_part])
        return false;
    if (m_part == 2)
        return true;  // the year is full: the date is complete
    ++m_part;
    m_partStarted = false;
    m_movedOn = true;
    return false;
}

void TDateEdit::typeSeparator()
{
    if (m_movedOn) {
        m_movedOn = false;  // the move the last digit made
        return;
    }
    if (m_part < 2 && !m_parts[m_part].isEmpty() && (m_partStarted || m_typing == Typing::Part)) {
        ++m_part;
        m_partStarted = false;
    }
}

void TDateEdit::typeBackspace()
{
    m_movedOn = false;
    if (m_typing == Typing::Whole && m_parts[m_part].isEmpty() && m_part > 0) {
        --m_part;
        m_partStarted = true;
        return;
    }
    m_partStarted = true;
    m_parts[m_part].chop(1);
}

void TDateEdit::showTyped()
{
    const QString text = composedText();
    auto showText = [&] {
        const QSignalBlocker block(lineEdit());
        lineEdit()->setText(text);
        const int start = partStart(m_parts, m_part);
        if (m_partStarted || m_typing == Typing::Whole)
            lineEdit()->setCursorPosition(start + int(m_parts[m_part].size()));
        else
            lineEdit()->setSelection(start, int(m_parts[m_part].size()));
    };
    showText();
    // A complete text takes effect once the part typed is full, so that a window that reads
    // the date sees it (and a day typed half, the 3 of 30, is no date of its own).
    const bool partFull = m_movedOn || m_parts[m_part].size() >= kPartLength[m_part];
    if (m_typing == Typing::Part && partFull && m_parts[2].size() == 4 && !m_parts[0].isEmpty() &&
        !m_parts[1].isEmpty()) {
        const bool taken = takeDate(QDate(m_parts[2].toInt(), m_parts[1].toInt(), m_parts[0].toInt()));
        if (taken) {
            setWrong(false);
            showText();
        } else {
            markWrong(text);
        }
    }
}

bool TDateEdit::takeDate(const QDate& d)
{
    if (!d.isValid() || d < minimumDate() || d > maximumDate())
        return false;
    if (d != date()) {
        const QScopedValueRollback<bool> committing(m_committing, true);
        setDate(d);
    }
    return true;
}

void TDateEdit::finishTyping()
{
    if (m_typing == Typing::None)
        return;
    QString parts[3];
    splitParts(composedText(), parts);
    m_typing = Typing::None;
    bool ok = true;
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool digits = !parts[i].isEmpty() && parts[i].size() <= kPartLength[i];
        for (const QChar c : parts[i])
            digits = digits && c.isDigit();
        ok = ok && digits;
        numbers[i] = digits ? parts[i].toInt() : 0;
    }
    const QDate d(numbers[2], numbers[1], numbers[0]);
    if (ok && takeDate(d)) {
        setWrong(false);
        lineEdit()->setText(d.toString(displayFormat()));
        return;
    }
    // Kept as typed, so that the user sees what to mend; the field's date is not changed.
    const QString text = QStringList({parts[0], parts[1], parts[2]}).join(QLatin1Char('.'));
    const QSignalBlocker block(lineEdit());
    lineEdit()->setText(text);
    markWrong(text);
}

bool TDateEdit::event(QEvent* event)
{
    // Tab and Backtab leave the field, whatever part the spin box takes for the current one
    // (it would step through the parts).
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            mendIfSetFromOutside();
            finishTyping();
            const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            QWidget::focusNextPrevChild(forward);
            key->accept();
            return true;
        }
    }
    return QDateEdit::event(event);
}

void TDateEdit::keyPressEvent(QKeyEvent* event)
{
    mendIfSetFromOutside();
    if (event->matches(QKeySequence::SelectAll)) {
        // The whole text, also a wrong one (the spin box would select its own date's text,
        // which the wrong text then replaces), to be typed over.
        finishTyping();
        lineEdit()->selectAll();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    const bool digit = plain && isDigitText(text);
    const bool separator = plain && isSeparatorText(text);
    const bool backspace = event->key() == Qt::Key_Backspace && m_typing != Typing::None;
    if (digit || separator || backspace) {
        if (m_typing == Typing::None) {
            const QString shown = lineEdit()->text();
            const bool whole = !shown.isEmpty() && lineEdit()->selectedText() == shown;
            startTyping(whole ? Typing::Whole : Typing::Part, partAt(shown, lineEdit()->cursorPosition()));
        }
        bool complete = false;
        if (digit)
            complete = typeDigit(text.at(0));
        else if (separator)
            typeSeparator();
        else
            typeBackspace();
        showTyped();
        if (complete)
            finishTyping();
        event->accept();
        return;
    }
    finishTyping();
    if (plain && !text.isEmpty() && text.at(0).isPrint()) {
        event->accept();  // no letters in a date
        return;
    }
    if (m_wrong && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_PageUp ||
                    event->key() == Qt::Key_PageDown)) {
        event->accept();  // no stepping from a text that is no date
        return;
    }
    if (m_wrong && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();  // told here, once; the text stays
        tellWrong();
        return;
    }
    keepingWrongText([&] { QDateEdit::keyPressEvent(event); });
}

void TDateEdit::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason)
        m_wholeOnClick = false;
    finishTyping();
    // Left for another field or button of the window (not for its own pop-up or another
    // window): the wrong text is told.
    if (m_wrong && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !m_tellQueued) {
        m_tellQueued = true;
        QTimer::singleShot(0, this, [this] { tellWhenFree(); });
    }
    if (m_wrong) {
        // The spin box would put its last date back: the wrong text stays until it is mended.
        QCoreApplication::sendEvent(lineEdit(), event);
        QWidget::focusOutEvent(event);
        return;
    }
    QDateEdit::focusOutEvent(event);
}
