#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files of the program: read as UTF-8 or UTF-16 when they carry a byte-order mark,
// else as Windows-1251; lines end in CR LF, LF or CR. Written as UTF-8 with a byte-order
// mark and CR LF, all or nothing (QSaveFile).
namespace TextFile {

QString decode(const QByteArray& bytes);
QStringList splitLines(const QString& text);  // no trailing empty line for a final line break

// Throws EFileError (Russian message) when the file cannot be read.
QStringList readLines(const QString& path);
QString readAll(const QString& path);

// Throws EFileError when the file cannot be written; the old file then stays as it was.
void writeLines(const QString& path, const QStringList& lines);
void writeBytes(const QString& path, const QByteArray& bytes);

}  // namespace TextFile
