#include "TextSection.h"

#include "Folders.h"
#include "StrList.h"
#include "TextFile.h"

namespace calc {

QString TextBetween(const QString& marker1, const QString& marker2, const QString& text)
{
    if (marker1.isEmpty() || marker2.isEmpty())
        return QString();
    const qsizetype start = text.indexOf(marker1);
    if (start < 0)
        return QString();
    const qsizetype from = start + marker1.size();
    const qsizetype end = text.indexOf(marker2, from);
    if (end < 0)
        return QString();
    return text.mid(from, end - from);
}

QString SectionMarker(qint64 n) { return QStringLiteral("[%1]").arg(n); }

void AppendTextBetween(QStringList& strings, const QString& marker1, const QString& marker2,
                       const QString& fileName)
{
    TextFileList.LoadFromFile(Folders::findFile(fileName));
    QString whole;
    for (const QString& line : TextFileList.Lines())
        whole += line + QStringLiteral("\r\n");
    const QString found = TextBetween(marker1, marker2, whole);
    if (found.isEmpty()) {
        strings.append(QString());
        return;
    }
    strings.append(TextFile::splitLines(found));
}

void AppendTextBetween(TStrList& strings, const QString& marker1, const QString& marker2, const QString& fileName)
{
    AppendTextBetween(strings.Lines(), marker1, marker2, fileName);
}

void AppendTextSection(QStringList& strings, int n, const QString& fileName)
{
    AppendTextBetween(strings, SectionMarker(n), SectionMarker(qint64(n) + 1), fileName);
}

void AppendTextSection(TStrList& strings, int n, const QString& fileName)
{
    AppendTextSection(strings.Lines(), n, fileName);
}

}  // namespace calc
