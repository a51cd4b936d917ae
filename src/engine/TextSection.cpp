#include "TextSection.h"

#include "Errors.h"
#include "FileStamp.h"
#include "Folders.h"
#include "StrList.h"
#include "TextFile.h"

#include <QHash>

namespace calc {

namespace {
// Where the search for the text between two markers ended (an empty marker counts as missing).
enum class Found { Text, NoMarker1, NoMarker2 };
Found findBetween(const QString& marker1, const QString& marker2, const QString& text, QString& between)
{
    const qsizetype start = marker1.isEmpty() ? -1 : text.indexOf(marker1);
    if (start < 0)
        return Found::NoMarker1;
    const qsizetype from = start + marker1.size();
    const qsizetype end = marker2.isEmpty() ? -1 : text.indexOf(marker2, from);
    if (end < 0)
        return Found::NoMarker2;
    between = text.mid(from, end - from);
    return Found::Text;
}
}  // namespace

QString TextBetween(const QString& marker1, const QString& marker2, const QString& text)
{
    QString between;
    return findBetween(marker1, marker2, text, between) == Found::Text ? between : QString();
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

namespace {
// A section's text as memo lines: one empty line for an empty text.
void appendLines(QStringList& strings, const QString& found)
{
    if (found.isEmpty())
        strings.append(QString());
    else
        strings.append(TextFile::splitLines(found));
}
}  // namespace

void AppendTextBetween(QStringList& strings, const QString& marker1, const QString& marker2,
                       const QString& fileName)
{
    appendLines(strings, TextBetween(marker1, marker2, SectionFileText(fileName)));
}

QString RequiredTextBetween(const QString& marker1, const QString& marker2, const QString& fileName)
{
    const QString whole = SectionFileText(fileName);
    QString between;
    const Found found = findBetween(marker1, marker2, whole, between);
    if (found == Found::Text)
        return between;
    // Said as the file's path: a user's copy or the shipped file.
    const QString path = Folders::findFile(fileName);
    if (whole.trimmed().isEmpty())
        throw TextFile::emptyFileError(path);
    if (found == Found::NoMarker1)
        throw EFileError(QStringLiteral("В файле «%1» нет раздела %2").arg(path, marker1));
    throw EFileError(QStringLiteral("В файле «%1» раздел %2 не закрыт меткой %3").arg(path, marker1, marker2));
}

QString RequiredSectionText(int n, const QString& fileName)
{
    return RequiredTextBetween(SectionMarker(n), SectionMarker(qint64(n) + 1), fileName);
}

void AppendRequiredTextBetween(QStringList& strings, const QString& marker1, const QString& marker2,
                               const QString& fileName)
{
    appendLines(strings, RequiredTextBetween(marker1, marker2, fileName));
}

void AppendRequiredTextSection(QStringList& strings, int n, const QString& fileName)
{
    appendLines(strings, RequiredSectionText(n, fileName));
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
