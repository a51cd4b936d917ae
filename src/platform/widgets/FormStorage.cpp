#include "FormStorage.h"

#include "DateEdit.h"
#include "Errors.h"
#include "FileLock.h"
#include "Folders.h"
#include "IniFile.h"
#include "Messages.h"
#include "SystemClock.h"
#include "TextFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {
const QString& kStorageName = FormStorage::FileName;

QString storagePath() { return Folders::userPath(kStorageName); }

// The radio buttons of a group box, in their order.
QList<QRadioButton*> radios(QGroupBox* box) { return box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly); }

// The checks of every user file before the stored file is read: no regular file, a link to
// nothing (EFileError). The size limit is the reader's.
void checkReadable(const QString& path)
{
    const QString kind = TextFile::specialKind(path);
    if (!kind.isEmpty())
        throw EFileError(QStringLiteral("Не удаётся прочитать файл «%1»: %2").arg(path, TextFile::notRegularReason(kind)));
}

IniFile storageFile(const QString& path) { return IniFile(path, IniFile::PlainText::Utf8); }

// The stored file keeps the form it has always had, so the files of earlier versions read:
// the ini form of Qt's settings files. Section and key names keep letters, digits, "_", "-"
// and "."; any other character is written %XX (or %UXXXX beyond Latin-1).
QString escapedName(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-' || u == '.')
            out += c;
        else if (u == '/')
            out += QLatin1Char('\\');
        else if (u < 0x100)
            out += QStringLiteral("%%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QStringLiteral("%U%1").arg(int(u), 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// A value as that form writes a text: a text that starts with "@" gets a second one; a
// backslash, a quotation mark and control characters are escaped (\n, \r, \t, \xH); a text
// with blanks at either end or with ",", ";", "=" or a quotation mark is quoted.
QString escapedValue(const QString& text)
{
    const QString v = text.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + text : text;
    QString out;
    bool hexBefore = false;  // after \xH a hex digit would be read as part of the code
    for (const QChar c : v) {
        const char16_t u = c.unicode();
        const bool hex = hexBefore && isHexDigit(c);
        hexBefore = false;
        if (u == '\\' || u == '"')
            out += QLatin1Char('\\') + c;
        else if (u == '\n')
            out += QStringLiteral("\\n");
        else if (u == '\r')
            out += QStringLiteral("\\r");
        else if (u == '\t')
            out += QStringLiteral("\\t");
        else if (u < 0x20 || u == 0x7F || hex) {
            out += QStringLiteral("\\x") + QString::number(int(u), 16);
            hexBefore = true;
        } else
            out += c;
    }
    const bool quote = !v.isEmpty() && (v.front().isSpace() || v.back().isSpace() || v.contains(QLatin1Char(',')) ||
                                        v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('=')) || v.contains(QLatin1Char('"')));
    return quote ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// A stored value back to its text: quotes removed, escapes decoded (\a \b \f \n \r \t \v \" \'
// \\ \?, \x with hex digits, \ with octal digits), blanks outside quotes at either end
// dropped. Sets `ours` to false for a value of another kind (a serialized object, "@…"),
// which is not taken: the form would decode any object it names, pictures among them.
QString valueText(const QString& raw, bool& ours)
{
    QString out;
    qsizetype kept = 0;  // the text up to here stays; unquoted blanks after it are dropped
    bool quoted = false;
    const qsizetype n = raw.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            kept = out.size();
            continue;
        }
        if (c != QLatin1Char('\\')) {
            if (!quoted && c.isSpace() && out.isEmpty())
                continue;
            out += c;
            if (quoted || !c.isSpace())
                kept = out.size();
            continue;
        }
        if (++i >= n)
            break;
        const QChar e = raw.at(i);
        static const QString kNamed = QStringLiteral("abfnrtv\"'\\?");
        static const QString kMeant = QStringLiteral("\a\b\f\n\r\t\v\"'\\?");
        if (const qsizetype at = kNamed.indexOf(e); at >= 0) {
            out += kMeant.at(at);
        } else if (e == QLatin1Char('x') || (e >= QLatin1Char('0') && e <= QLatin1Char('7'))) {
            const int base = e == QLatin1Char('x') ? 16 : 8;
            uint code = 0;
            qsizetype j = e == QLatin1Char('x') ? i + 1 : i;
            for (; j < n && (base == 16 ? isHexDigit(raw.at(j)) : raw.at(j) >= QLatin1Char('0') && raw.at(j) <= QLatin1Char('7')); ++j)
                code = std::min<uint>(code * base + uint(QString(raw.at(j)).toInt(nullptr, 16)), 0xFFFF);
            out += QChar(char16_t(code));
            i = j - 1;
        } else {
            out += e;
        }
        kept = out.size();
    }
    out.truncate(kept);
    ours = !out.startsWith(QLatin1Char('@')) || out.startsWith(QStringLiteral("@@"));
    return ours && out.startsWith(QLatin1Char('@')) ? out.mid(1) : out;
}

void tellOnce(const QString& text)
{
    static QStringList told;
    if (told.contains(text))
        return;
    told.append(text);
    Messages::warning(text);
}

// The text a control keeps; a null text for a control that keeps none.
QString valueOf(QWidget* w)
{
    if (auto* date = qobject_cast<TDateEdit*>(w))  // a wrong text is not kept
        return date->IsWrong() ? QString() : date->date().toString(QStringLiteral("dd.MM.yyyy"));
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text().isNull() ? QStringLiteral("") : edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return QString::number(combo->currentIndex());
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return QString::number(spin->value());
    if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w))
        return QVariant(dspin->value()).toString();  // the shortest text that reads back the same
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return check->isChecked() ? QStringLiteral("true") : QStringLiteral("false");
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        const QList<QRadioButton*> items = radios(box);
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isChecked())
                return QString::number(i);
    }
    return {};
}

// Sets a control from its kept text; a text that is no value of its kind leaves it as it is.
void setValue(QWidget* w, const QString& v)
{
    bool ok = false;
    if (auto* date = qobject_cast<TDateEdit*>(w)) {
        const DateValue::DateReading r = DateValue::readDate(v, SystemClock::today().year(), date->minimumDate().year(),
                                                             date->maximumDate().year());
        if (r.ok())
            date->setDate(r.date);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(v);
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int i = v.toInt(&ok);
        if (ok && i >= -1 && i < combo->count())
            combo->setCurrentIndex(i);
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        const int i = v.toInt(&ok);
        if (ok)
            spin->setValue(i);
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w)) {
        const double d = v.toDouble(&ok);
        if (ok)
            dspin->setValue(d);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        if (v == QLatin1String("true") || v == QLatin1String("false") || v == QLatin1String("1") || v == QLatin1String("0"))
            check->setChecked(v == QLatin1String("true") || v == QLatin1String("1"));
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        const QList<QRadioButton*> items = radios(box);
        const int i = v.toInt(&ok);
        if (ok && i >= 0 && i < items.size())
            items[i]->setChecked(true);
    }
}
}  // namespace

FormStorage::FormStorage(QWidget* form, QString section, QStringList controls)
    : m_form(form), m_section(std::move(section)), m_controls(std::move(controls))
{
}

void FormStorage::Restore() const
{
    const QString path = storagePath();
    try {
        checkReadable(path);
        bool wellFormed = true;
        const QList<QPair<QString, QString>> stored = storageFile(path).readSectionValues(escapedName(m_section), &wellFormed);
        bool allOurs = true;
        for (const QString& name : m_controls) {
            const QString key = escapedName(name);
            for (const auto& [k, raw] : stored) {
                if (k != key)
                    continue;
                bool ours = true;
                const QString text = valueText(raw, ours);
                if (ours)
                    setValue(m_form->findChild<QWidget*>(name), text);
                allOurs = allOurs && ours;
                break;
            }
        }
        if (!wellFormed || !allOurs)
            tellOnce(QStringLiteral("Файл «%1» повреждён: значения полей окон прочитаны не все").arg(path));
    } catch (const EFileError& e) {
        tellOnce(e.message() + QStringLiteral("\nПоля окон заполнены значениями по умолчанию"));
    }
}

void FormStorage::Save() const
{
    const QString path = storagePath();
    TextFile::checkSaveTarget(path);
    // One window's read, change and write after another's.
    const FileLock lock(path);
    checkReadable(path);
    QList<QPair<QString, QString>> values;
    for (const QString& name : m_controls) {
        const QString v = valueOf(m_form->findChild<QWidget*>(name));
        if (!v.isNull())
            values.append({escapedName(name), escapedValue(v)});
    }
    // The checked save of every user file: a full disk or a read-only folder leaves the old file.
    storageFile(path).writeValues(escapedName(m_section), values);
}
