#include "IniFile.h"

#include "TextFile.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool isSectionLine(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    if (name)
        *name = t.mid(1, close - 1).trimmed();
    return true;
}

// The key of a key=value line; empty for comments and other lines.
QString keyOf(const QString& line)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return {};
    const int eq = t.indexOf(QLatin1Char('='));
    if (eq <= 0)
        return {};
    return t.left(eq).trimmed();
}

// The value as it stands after "=" (a leading blank is part of it).
QString valueOf(const QString& line)
{
    QString v = line.mid(line.indexOf(QLatin1Char('=')) + 1);
    while (v.endsWith(QLatin1Char('\r')) || v.endsWith(QLatin1Char('\n')))
        v.chop(1);
    return v;
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A line that is none of a section, a key=value, a comment or blank, or holds a zero character.
bool isStrayLine(const QString& line)
{
    if (line.contains(QChar(0)))
        return true;
    const QString t = line.trimmed();
    return !t.isEmpty() && !t.startsWith(QLatin1Char(';')) && !isSectionLine(t) && keyOf(t).isEmpty();
}

// Range [begin, end) of the body lines of a section; begin = -1 when the section is missing.
void sectionRange(const QStringList& lines, const QString& section, int& header, int& end)
{
    header = -1;
    end = -1;
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (!isSectionLine(lines[i], &name))
            continue;
        if (header >= 0) {
            end = i;
            return;
        }
        if (same(name, section))
            header = i;
    }
    if (header >= 0)
        end = static_cast<int>(lines.size());
}

// Sets key=value in section of lines, adding the section or the key where it is missing.
void setValue(QStringList& lines, const QString& section, const QString& key, const QString& value)
{
    int header = -1, end = -1;
    sectionRange(lines, section, header, end);
    const QString entry = key + QLatin1Char('=') + value;
    if (header < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(entry);
        return;
    }
    for (int i = header + 1; i < end; ++i) {
        if (same(keyOf(lines[i]), key)) {
            lines[i] = keyOf(lines[i]) + QLatin1Char('=') + value;
            return;
        }
    }
    // After the last non-empty line of the section.
    int at = end;
    while (at > header + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    lines.insert(at, entry);
}

}  // namespace

IniFile::IniFile(QString path, PlainText plain) : m_path(std::move(path)), m_plain(plain) {}

QStringList IniFile::load() const
{
    if (!QFileInfo::exists(m_path))
        return {};
    if (m_plain == PlainText::Windows1251)
        return TextFile::readLines(m_path, TextFile::kMaxSmallFileBytes);
    const QByteArray bytes = TextFile::readBytes(m_path, TextFile::kMaxSmallFileBytes);
    const bool marked = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    return TextFile::splitLines(marked ? TextFile::decode(bytes) : QString::fromUtf8(bytes));
}

void IniFile::save(const QStringList& lines) { TextFile::writeLines(m_path, lines); }

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QStringList lines = load();
    int header = -1, end = -1;
    sectionRange(lines, section, header, end);
    for (int i = header + 1; header >= 0 && i < end; ++i)
        if (same(keyOf(lines[i]), key))
            return valueOf(lines[i]);
    return defaultValue;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    const QStringList lines = load();
    int header = -1, end = -1;
    sectionRange(lines, section, header, end);
    for (int i = header + 1; header >= 0 && i < end; ++i)
        if (same(keyOf(lines[i]), key))
            return true;
    return false;
}

bool IniFile::sectionExists(const QString& section) const
{
    int header = -1, end = -1;
    sectionRange(load(), section, header, end);
    return header >= 0;
}

QStringList IniFile::readSection(const QString& section) const
{
    const QStringList lines = load();
    int header = -1, end = -1;
    sectionRange(lines, section, header, end);
    QStringList keys;
    for (int i = header + 1; header >= 0 && i < end; ++i) {
        const QString k = keyOf(lines[i]);
        if (!k.isEmpty())
            keys.append(k);
    }
    return keys;
}

QStringList IniFile::readSections() const
{
    QStringList names;
    for (const QString& line : load()) {
        QString name;
        if (isSectionLine(line, &name))
            names.append(name);
    }
    return names;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    QStringList lines = load();
    setValue(lines, section, key, value);
    save(lines);
}

QList<QPair<QString, QString>> IniFile::readSectionValues(const QString& section, bool* wellFormed) const
{
    const QStringList lines = load();
    if (wellFormed)
        *wellFormed = std::none_of(lines.cbegin(), lines.cend(), isStrayLine);
    int header = -1, end = -1;
    sectionRange(lines, section, header, end);
    QList<QPair<QString, QString>> values;
    for (int i = header + 1; header >= 0 && i < end; ++i) {
        const QString k = keyOf(lines[i]);
        if (k.isEmpty() || isStrayLine(lines[i]))
            continue;
        if (std::none_of(values.cbegin(), values.cend(), [&](const auto& v) { return same(v.first, k); }))
            values.append({k, valueOf(lines[i])});
    }
    return values;
}

void IniFile::writeValues(const QString& section, const QList<QPair<QString, QString>>& values)
{
    QStringList lines = load();
    lines.removeIf(isStrayLine);
    for (const auto& [key, value] : values)
        setValue(lines, section, key, value);
    save(lines);
}

void IniFile::eraseSection(const QString& section)
{
    QStringList lines = load();
    int header = -1, end = -1;
    sectionRange(lines, section, header, end);
    if (header < 0)
        return;
    lines.erase(lines.begin() + header, lines.begin() + end);
    save(lines);
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    QStringList lines = load();
    int header = -1, end = -1;
    sectionRange(lines, section, header, end);
    for (int i = header + 1; header >= 0 && i < end; ++i) {
        if (same(keyOf(lines[i]), key)) {
            lines.removeAt(i);
            save(lines);
            return;
        }
    }
}
