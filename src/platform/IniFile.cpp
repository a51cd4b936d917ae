#include "IniFile.h"

#include "TextFile.h"

#include <QFileInfo>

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

}  // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

QStringList IniFile::load() const
{
    if (!QFileInfo::exists(m_path))
        return {};
    return TextFile::readLines(m_path, TextFile::kMaxSmallFileBytes);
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
    int header = -1, end = -1;
    sectionRange(lines, section, header, end);
    const QString entry = key + QLatin1Char('=') + value;
    if (header < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(entry);
        save(lines);
        return;
    }
    for (int i = header + 1; i < end; ++i) {
        if (same(keyOf(lines[i]), key)) {
            lines[i] = keyOf(lines[i]) + QLatin1Char('=') + value;
            save(lines);
            return;
        }
    }
    // After the last non-empty line of the section.
    int at = end;
    while (at > header + 1 && lines[at - 1].trimmed().isEmpty())
        --at;
    lines.insert(at, entry);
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
