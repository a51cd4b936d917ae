#pragma once
#include <QString>
#include <QStringList>

class TStrList;

// The text files with numbered sections: section N begins right after the first "[N]" of the
// file and ends right before the first "[N+1]" that follows it. A section without its next
// marker reads as empty, so the last section of a file carries a closing marker of its own.
// Markers are plain text: "[1]" never matches the start of "[10]".
namespace calc {

// The text between the first occurrence of marker1 and the first occurrence of marker2 after
// it; empty when either is missing (an empty marker counts as missing).
QString TextBetween(const QString& marker1, const QString& marker2, const QString& text);

// Section files are refused over this size (EFileError naming the file): the largest text
// shipped is a few hundred kilobytes.
constexpr qint64 kMaxSectionFileBytes = 8 * 1024 * 1024;

// The whole text of a section file (user folder first, then the data folder): its lines, each
// followed by CR LF. The lines are left in TextFileList. A file is read and decoded once for
// each version of it on disk, however many sections are taken from it. Throws EFileError when
// the file is missing, is no regular file, is too large or cannot be read.
QString SectionFileText(const QString& fileName);

// Loads the file (user folder first, then the data folder) into TextFileList and appends the
// text between the two markers to `strings` as lines: a final line break ends the last line,
// and a missing text appends one empty line. Nothing is cleared. Throws EFileError when the
// file cannot be read; nothing is appended then.
void AppendTextBetween(QStringList& strings, const QString& marker1, const QString& marker2,
                       const QString& fileName);
void AppendTextBetween(TStrList& strings, const QString& marker1, const QString& marker2, const QString& fileName);

// The same for section n: the markers "[n]" and "[n+1]".
void AppendTextSection(QStringList& strings, int n, const QString& fileName);
void AppendTextSection(TStrList& strings, int n, const QString& fileName);

// The markers of section n.
QString SectionMarker(qint64 n);

// For a reader that needs its text: the text between the two markers of a section file (user
// folder first, then the data folder), which must be there. Throws EFileError naming the file
// when the file holds nothing but blanks, when it has no marker1, or when no marker2 follows
// it; a section that is empty between its two markers is no error. EFileError also when the
// file cannot be read.
QString RequiredTextBetween(const QString& marker1, const QString& marker2, const QString& fileName);
// The same for section n: the markers "[n]" and "[n+1]".
QString RequiredSectionText(int n, const QString& fileName);

// AppendTextBetween and AppendTextSection for a reader that needs the text: the same lines,
// and the errors of RequiredTextBetween; nothing is appended then.
void AppendRequiredTextBetween(QStringList& strings, const QString& marker1, const QString& marker2,
                               const QString& fileName);
void AppendRequiredTextSection(QStringList& strings, int n, const QString& fileName);

}  // namespace calc
