#include "StrList.h"

#include "Errors.h"
#include "TextFile.h"

#include <QFileInfo>

namespace {
[[noreturn]] void indexError(int index)
{
    throw EListError(QStringLiteral("Индекс списка вне границ (%1)").arg(index));
}

QString asciiUpper(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

// The index of the first line that equals s once both are folded by `fold`; -1 for none.
template <typename Fold>
int indexOfFolded(const QStringList& lines, const QString& s, Fold fold)
{
    const QString want = fold(s);
    for (int i = 0; i < lines.size(); ++i)
        if (fold(lines[i]) == want)
            return i;
    return -1;
}
}  // namespace

QString TStrList::GetItem(int num) const
{
    if (num < 0)
        indexError(num);
    return num < m_lines.size() ? m_lines.at(num) : QString();
}

void TStrList::SetItem(int num, const QString& value)
{
    if (num < 0)
        indexError(num);
    while (m_lines.size() <= num)
        m_lines.append(QString());
    m_lines[num] = value;
}

void TStrList::Insert(int index, const QString& s)
{
    if (index < 0 || index > m_lines.size())
        indexError(index);
    m_lines.insert(index, s);
}

void TStrList::Delete(int index)
{
    if (index < 0 || index >= m_lines.size())
        indexError(index);
    m_lines.removeAt(index);
}

int TStrList::FindIndex(const QString& s) const
{
    const qsizetype i = m_lines.indexOf(s);
    return i < 0 ? 0 : static_cast<int>(i);
}

bool TStrList::Find(const QString& s, int& index) const
{
    index = static_cast<int>(m_lines.indexOf(s));
    return index >= 0;
}

bool TStrList::UpperFind(const QString& s, int& index) const
{
    index = indexOfFolded(m_lines, s, asciiUpper);
    return index >= 0;
}

QChar TStrList::UpperCaseRus(QChar c)
{
    const char16_t u = c.unicode();
    if (u == 0x0451)
        return QChar(0x0401);
    if ((u >= 0x0430 && u <= 0x044F) || (u >= u'a' && u <= u'z'))
        return QChar(u - 32);
    return c;
}

QString TStrList::UpperCaseRusStr(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        c = UpperCaseRus(c);
    return r;
}

bool TStrList::RusUpperFind(const QString& s, int& index) const
{
    // Both sides with the Russian upper-casing, so Cyrillic lines are found too.
    index = indexOfFolded(m_lines, s, UpperCaseRusStr);
    return index >= 0;
}

void TStrList::Pack() { m_lines.removeAll(QString()); }

void TStrList::Assign(const QStringList& value)
{
    m_lines = value;
    m_source.clear();
}

QString TStrList::Text() const
{
    qsizetype length = 0;
    for (const QString& l : m_lines)
        length += l.size() + 2;
    QString t;
    t.reserve(length);
    for (const QString& l : m_lines) {
        t += l;
        t += QStringLiteral("\r\n");
    }
    return t;
}

void TStrList::LoadFromFile(const QString& path, qint64 maxBytes)
{
    m_lines = TextFile::readLines(path, maxBytes);
    m_source = QFileInfo(path).fileName();
}

void TStrList::SaveToFile(const QString& path) const { TextFile::writeLines(path, m_lines); }

TStrList RadixPlanetList, RadixHouseList, RadixShownHouseList, RadixFortuneList;
TStrList DirectPlanetList, DirectHouseList, DirectShownHouseList;
TStrList TransitPlanetList, TransitHouseList, TransitShownHouseList;
TStrList DrawnLineList, PanelLineList, PanelLineCopyList;
TStrList CalcWorkList, CalcWorkList2, FortuneWorkList, PlanetWorkList, HouseWorkList;
TStrList RadixResultList, TransitResultList, RadixFileList, StepTransitList, StepChartList;
TStrList DirectionDataList, DataFileList, TextFileList, CompassList;
TStrList SpareList;

bool IsNatalMode = false, IsStepMode = false, IsProfectionMode = false, IsPrimaryDirMode = false,
     IsSecondaryDirMode = false;
