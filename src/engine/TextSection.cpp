#include "TextSection.h"

#include "FileStamp.h"
#include "Folders.h"
#include "StrList.h"
#include "TextFile.h"

#include <QHash>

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

namespace {
// The section files read last, as decoded, kept while their stamp stays the same: a report
// takes dozens of sections from one file, a calendar window a few from each of its files.
struct KeptFile {
    FileStamp stamp;
    TStrList lines;
    QString text;
};
constexpr int kKeptFiles = 16;
constexpr qint64 kKeptBytes = 2 * kMaxSectionFileBytes;

QHash<QString, KeptFile>& keptFiles()
{
    static QHash<QString, KeptFile> files;
    return files;
}

void keep(const QString& path, const FileStamp& before, const TStrList& lines, const QString& text)
{
    // Unchanged while it was read, and settled enough for its stamp to tell the next change.
    if (!before.settled || !before.sameVersionAs(FileStamp::of(path)))
        return;
    QHash<QString, KeptFile>& files = keptFiles();
    qint64 bytes = before.size;
    for (const KeptFile& f : std::as_const(files))
        bytes += f.stamp.size;
    if (files.size() >= kKeptFiles || bytes > kKeptBytes)
        files.clear();
    files.insert(path, {before, lines, text});
}
}  // namespace

QString SectionFileText(const QString& fileName)
{
    const QString path = Folders::requireFile(fileName);
    const FileStamp stamp = FileStamp::of(path);
    QHash<QString, KeptFile>& files = keptFiles();
    const auto it = files.constFind(path);
    if (it != files.constEnd() && it->stamp.sameVersionAs(stamp)) {
        TextFileList.Assign(it->lines);
        return it->text;
    }
    files.remove(path);
    TextFileList.LoadFromFile(path, kMaxSectionFileBytes);
    const QString whole = TextFileList.Text();
    keep(path, stamp, TextFileList, whole);
    return whole;
}

void AppendTextBetween(QStringList& strings, const QString& marker1, const QString& marker2,
                       const QString& fileName)
{
    const QString whole = SectionFileText(fileName);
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
