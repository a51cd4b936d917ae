#include "FormStorage.h"

#include "Errors.h"
#include "FileLock.h"
#include "Folders.h"
#include "Messages.h"
#include "TextFile.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QWidget>

#include <cerrno>

namespace {
const QString kStorageName = QStringLiteral("formstorage.conf");

QString storagePath() { return Folders::userPath(kStorageName); }

// The radio buttons of a group box, in their order.
QList<QRadioButton*> radios(QGroupBox* box) { return box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly); }

// The bytes of the stored file, read with the checks of every user file (no regular file, a
// link to nothing, too large: EFileError); empty when there is none yet.
QByteArray storedBytes(const QString& path)
{
    const QString kind = TextFile::specialKind(path);
    if (!kind.isEmpty())
        throw EFileError(QStringLiteral("Не удаётся прочитать файл «%1»: %2").arg(path, TextFile::notRegularReason(kind)));
    if (!QFileInfo::exists(path))
        return {};
    return TextFile::readBytes(path, TextFile::kMaxSmallFileBytes);
}

// The stored lines QSettings is given: its own kinds of values only. The values kept are texts
// and numbers; a value written as a serialized object ("@Variant(…)", "@ByteArray(…)"; a text
// of ours that starts with "@" is written "@@") is none of ours, and QSettings would decode
// any object it names, pictures among them. Those lines are dropped; `dropped` tells.
QByteArray ownValuesOnly(const QByteArray& bytes, bool& dropped)
{
    dropped = false;
    QByteArray kept;
    kept.reserve(bytes.size());
    for (const QByteArray& line : bytes.split('\n')) {
        const int eq = line.indexOf('=');
        const QByteArray value = eq < 0 ? QByteArray() : line.mid(eq + 1).trimmed();
        if (value.startsWith('@') && !value.startsWith("@@")) {
            dropped = true;
            continue;
        }
        kept += line;
        kept += '\n';
    }
    return kept;
}

// A private copy of the stored file for QSettings, in a folder of its own under the temporary
// folder. QSettings never opens the user's file: a FIFO there would block it, and a save cut
// short by a full disk would leave it empty without a word (its status says nothing then).
class WorkingCopy {
public:
    explicit WorkingCopy(const QByteArray& bytes)
    {
        if (!m_dir.isValid())
            throw EFileError(QStringLiteral("Не удаётся создать временную папку для файла «%1»: %2")
                                 .arg(storagePath(), m_dir.errorString()));
        put(path(), ownValuesOnly(bytes, m_dropped));
        m_dropped = m_dropped || bytes.contains('\0');
    }
    // The stored file held what QSettings never writes: a zero byte (where it stops reading
    // without a word) or a serialized object.
    bool damaged() const { return m_dropped; }
    QString path() const { return m_dir.filePath(kStorageName); }
    // A second name in the same folder, which no QSettings has seen.
    QString checkPath() const { return m_dir.filePath(QStringLiteral("check.conf")); }
    // What QSettings left in the copy.
    QByteArray bytes() const
    {
        QFile f(path());
        QByteArray bytes;
        if (f.open(QIODevice::ReadOnly))
            bytes = f.read(TextFile::kMaxSmallFileBytes + 1);
        if (f.error() != QFileDevice::NoError || bytes.size() > TextFile::kMaxSmallFileBytes)
            throw EFileError(failure(storagePath()));
        return bytes;
    }
    // A private file: written plainly (not synced, nor kept as read), every write checked.
    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        errno = 0;
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
            throw EFileError(TextFile::writeFailure(path, errno, f));
    }
    QString failure(const QString& stored) const
    {
        return QStringLiteral("Не удаётся записать файл «%1»: его временная копия в папке «%2» записалась не вся")
            .arg(stored, m_dir.path());
    }

private:
    QTemporaryDir m_dir;
    bool m_dropped = false;
};

void tellOnce(const QString& text)
{
    static QStringList told;
    if (told.contains(text))
        return;
    told.append(text);
    Messages::warning(text);
}

// The value a control keeps; an invalid QVariant for a control that keeps none.
QVariant valueOf(QWidget* w)
{
    if (auto* date = qobject_cast<QDateEdit*>(w))
        return date->date().toString(date->displayFormat());
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    if (auto* spin = qobject_cast<QSpinBox*>(w))
        return spin->value();
    if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w))
        return dspin->value();
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return check->isChecked();
    if (auto* box = qobject_cast<QGroupBox*>(w)) {
        const QList<QRadioButton*> items = radios(box);
        for (int i = 0; i < items.size(); ++i)
            if (items[i]->isChecked())
                return i;
    }
    return {};
}

void setValue(QWidget* w, const QVariant& v)
{
    if (auto* date = qobject_cast<QDateEdit*>(w)) {
        const QDate d = QDate::fromString(v.toString(), date->displayFormat());
        if (d.isValid())
            date->setDate(d);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(v.toString());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int i = v.toInt();
        if (i >= -1 && i < combo->count())
            combo->setCurrentIndex(i);
    } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
        spin->setValue(v.toInt());
    } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w)) {
        dspin->setValue(v.toDouble());
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        check->setChecked(v.toBool());
    } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
        const QList<QRadioButton*> items = radios(box);
        const int i = v.toInt();
        if (i >= 0 && i < items.size())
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
        const QByteArray bytes = storedBytes(path);
        if (bytes.isEmpty())
            return;
        const WorkingCopy copy(bytes);
        QSettings s(copy.path(), QSettings::NativeFormat);
        s.beginGroup(m_section);
        for (const QString& name : m_controls)
            if (s.contains(name))
                setValue(m_form->findChild<QWidget*>(name), s.value(name));
        // Known once the file has been read, at the first value asked for.
        if (s.status() == QSettings::FormatError || copy.damaged())
            tellOnce(QStringLiteral("Файл «%1» повреждён: значения полей окон прочитаны не все").arg(path));
    } catch (const EFileError& e) {
        tellOnce(e.message() + QStringLiteral("\nПоля окон заполнены значениями по умолчанию"));
    }
}

void FormStorage::Save() const
{
    const QString path = storagePath();
    TextFile::checkSaveTarget(path);
    // One copy's read, change and write after another's.
    const FileLock lock(path);
    const WorkingCopy copy(storedBytes(path));
    QVariantMap values;
    for (const QString& name : m_controls) {
        const QVariant v = valueOf(m_form->findChild<QWidget*>(name));
        if (v.isValid())
            values.insert(name, v);
    }
    {
        QSettings s(copy.path(), QSettings::NativeFormat);
        s.beginGroup(m_section);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            s.setValue(it.key(), it.value());
        s.endGroup();
        s.sync();
        if (s.status() == QSettings::AccessError)
            throw EFileError(copy.failure(path));
    }
    // QSettings can report success for a save a full disk cut short: what it wrote must read
    // back with every value, under a name it has not seen (it keeps what it read by name).
    const QByteArray bytes = copy.bytes();
    WorkingCopy::put(copy.checkPath(), bytes);
    QSettings check(copy.checkPath(), QSettings::NativeFormat);
    check.beginGroup(m_section);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (check.value(it.key()).toString() != it.value().toString())
            throw EFileError(copy.failure(path));
    // The checked save of every user file: a full disk or a read-only folder leaves the old file.
    TextFile::writeBytes(path, bytes);
}
