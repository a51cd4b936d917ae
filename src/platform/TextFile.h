#pragma once
#include "Errors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QFileDevice;

// Text files of the program: read as UTF-8 or UTF-16 when they carry a byte-order mark,
// else as Windows-1251; lines end in CR LF, LF or CR. Written as UTF-8 with a byte-order
// mark and CR LF, all or nothing (AtomicSave).
namespace TextFile {

// Readers refuse a file over a sane size: any text file of the program, and the small files
// of one value a line or key=value (the chart data files, the settings file).
constexpr qint64 kMaxTextBytes = 32 * 1024 * 1024;
constexpr qint64 kMaxSmallFileBytes = 1024 * 1024;

QString decode(const QByteArray& bytes);
QStringList splitLines(const QString& text);  // no trailing empty line for a final line break

// Throw EFileError (Russian message naming the file) when the file is missing, is no regular
// file (a folder, a FIFO, a device), is larger than maxBytes or cannot be read.
QByteArray readBytes(const QString& path, qint64 maxBytes = kMaxTextBytes);
QStringList readLines(const QString& path, qint64 maxBytes = kMaxTextBytes);
QString readAll(const QString& path, qint64 maxBytes = kMaxTextBytes);
// A file that a reader needs something from: "Файл «path» пуст" (EFileError) for one that
// holds nothing but blanks, and readLines for one that must hold at least one such line.
EFileError emptyFileError(const QString& path);
QStringList readNonEmptyLines(const QString& path, qint64 maxBytes = kMaxTextBytes);

// Throws EFileError when the file cannot be written; the old file then stays as it was
// (AtomicSave::save, synced to disk).
void writeLines(const QString& path, const QStringList& lines);
void writeBytes(const QString& path, const QByteArray& bytes);
// A scratch file, rewritten at every chart: written as writeLines writes, but not synced to
// disk (a crash may lose it, never leave it half-written).
void writeScratchLines(const QString& path, const QStringList& lines);

// What a path is when it is no regular file, in Russian: "папка", "FIFO", "устройство",
// "сокет", "ссылка на папку «…»", "ссылка на несуществующий файл «…»"; empty for a regular
// file, a link to one, and a path where nothing is.
QString specialKind(const QString& path);
// The reason told for such a path: "он не является обычным файлом (это kind)".
QString notRegularReason(const QString& kind);
// Throws EFileError when a save must not go to path: it is, or leads to, anything but a regular
// file, or its folder cannot be reached ("Не удаётся записать файл «path»: …"); the file is
// read-only for the user, or its mode has no write bit (also for the superuser: "Файл «path»
// защищён от записи"); its folder takes no new file, by the same rule (folderRefusal). A new
// file and a link to a regular file (saved through) pass.
void checkSaveTarget(const QString& path);
// "Не удаётся записать файл «path»: папка «folder» защищена от записи", the folder being the
// one the save writes in (that of the file a link leads to).
QString folderRefusal(const QString& path);

// The Russian reason of a failed file operation: the system error err (errno) where it is a
// common one ("нет места на диске"), else the device's own error text.
QString failureReason(int err, const QFileDevice& device);
QString failureReason(int err, const QString& otherwise);
// "Не удаётся записать файл «path»: reason".
QString writeFailure(const QString& path, const QString& reason);

}  // namespace TextFile
