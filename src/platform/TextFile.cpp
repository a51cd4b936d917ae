#include "TextFile.h"

#include "AtomicSave.h"
#include "Errors.h"
#include "FileStamp.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace TextFile {

QString decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        auto enc = bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
        QStringDecoder dec(enc);
        return dec(bytes.mid(2));
    }
    QStringDecoder dec("windows-1251");
    if (!dec.isValid())
        return QString::fromLatin1(bytes);
    return dec(bytes);
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    QString current;
    const int n = static_cast<int>(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(current);
            current.clear();
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        lines.append(current);
    return lines;
}

QString failureReason(int err, const QFileDevice& device) { return failureReason(err, device.errorString()); }

QString failureReason(int err, const QString& otherwise)
{
    switch (err) {
    case ENOSPC: return QStringLiteral("нет места на диске");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("превышена квота диска");
#endif
    case EACCES:
    case EPERM: return QStringLiteral("нет доступа");
    case EROFS: return QStringLiteral("диск доступен только для чтения");
    case ENOENT: return QStringLiteral("нет такого файла или папки");
    case EIO: return QStringLiteral("ошибка ввода-вывода");
    case ENOTDIR: return QStringLiteral("в пути к нему вместо папки стоит файл");
    case EISDIR: return QStringLiteral("на его месте папка");
    case ELOOP: return QStringLiteral("в пути к нему слишком много ссылок");
    case ENAMETOOLONG: return QStringLiteral("слишком длинное имя");
    default: return otherwise;
    }
}

namespace {
QString kindOfMode(mode_t mode, bool accusative)
{
    if (S_ISDIR(mode))
        return accusative ? QStringLiteral("папку") : QStringLiteral("папка");
    if (S_ISFIFO(mode))
        return QStringLiteral("FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("устройство");
    if (S_ISSOCK(mode))
        return QStringLiteral("сокет");
    return QStringLiteral("особый файл");
}
}  // namespace

QString specialKind(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (!S_ISLNK(st.st_mode))
        return kindOfMode(st.st_mode, false);
    const QString target = QFileInfo(path).symLinkTarget();
    if (::stat(name.constData(), &st) != 0)
        return QStringLiteral("ссылка на несуществующий файл «%1»").arg(target);
    if (S_ISREG(st.st_mode))
        return {};
    return QStringLiteral("ссылка на %1 «%2»").arg(kindOfMode(st.st_mode, true), target);
}

QString notRegularReason(const QString& kind) { return QStringLiteral("он не является обычным файлом (это %1)").arg(kind); }

namespace {
constexpr mode_t writeBits = S_IWUSR | S_IWGRP | S_IWOTH;

// The folder a save to path creates its temporary file in: the folder of the file a link
// leads to.
QString saveFolder(const QString& path)
{
    const QFileInfo info(path);
    return QFileInfo(info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath()).absolutePath();
}

// A folder that takes no new file, by the same rule as a file: the user may not write in it,
// or its mode keeps everyone from doing so.
void refuseReadOnlyFolder(const QString& path)
{
    const QByteArray dir = QFile::encodeName(saveFolder(path));
    struct stat st {};
    if (::stat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return;  // the save tells what stands in the way
    errno = 0;
    if (!(st.st_mode & writeBits) || ::access(dir.constData(), W_OK | X_OK) != 0) {
        if (errno == EROFS)
            throw EFileError(writeFailure(path, failureReason(EROFS, QString())));
        throw EFileError(folderRefusal(path));
    }
}
}  // namespace

QString writeFailure(const QString& path, const QString& reason)
{
    return QStringLiteral("Не удаётся записать файл «%1»: %2").arg(path, reason);
}

QString folderRefusal(const QString& path)
{
    return writeFailure(path, QStringLiteral("папка «%1» защищена от записи").arg(saveFolder(path)));
}

void checkSaveTarget(const QString& path)
{
    struct stat st {};
    errno = 0;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
        const int err = errno;
        if (err == ENOENT) {
            refuseReadOnlyFolder(path);
            return;  // a new file; a missing folder on its way is the save's to tell
        }
        throw EFileError(writeFailure(path, failureReason(err, QString::fromLocal8Bit(std::strerror(err)))));
    }
    // Never written through to a device, a FIFO or a folder, nor replaced where it stands.
    const QString kind = specialKind(path);
    if (!kind.isEmpty())
        throw EFileError(writeFailure(path, notRegularReason(kind)));
    const QByteArray name = QFile::encodeName(path);
    errno = 0;
    // A file the user may not write, or that its mode keeps from everyone (the superuser, whom
    // the system lets write anything, too): kept as it is. Through a link, the file it leads to.
    if (::stat(name.constData(), &st) == 0 && (!(st.st_mode & writeBits) || ::access(name.constData(), W_OK) != 0)) {
        if (errno == EROFS)
            throw EFileError(writeFailure(path, failureReason(EROFS, QString())));
        throw EFileError(QStringLiteral("Файл «%1» защищён от записи").arg(path));
    }
    refuseReadOnlyFolder(path);
}

namespace {
// Small files that are read again and again (the settings, the chart data files) are kept as
// read, by path, and read again as soon as their stamp says they changed.
struct CachedFile {
    FileStamp stamp;
    QByteArray bytes;
    bool hasLines = false;  // `lines` holds the decoded bytes
    QStringList lines;
};
constexpr qint64 kCachedFileBytes = 64 * 1024;
constexpr int kCachedFiles = 64;
QMutex g_cacheMutex;
QHash<QString, CachedFile> g_cache;

bool cachedBytes(const QString& path, const FileStamp& stamp, qint64 maxBytes, QByteArray& bytes)
{
    if (!stamp.regular || stamp.size > maxBytes || stamp.size > kCachedFileBytes)
        return false;
    const QMutexLocker locker(&g_cacheMutex);
    const auto it = g_cache.constFind(path);
    if (it == g_cache.constEnd() || !it->stamp.sameVersionAs(stamp))
        return false;
    bytes = it->bytes;
    return true;
}

void keepBytes(const QString& path, const FileStamp& before, const QByteArray& bytes)
{
    if (!before.settled || !before.regular || before.size != bytes.size() || before.size > kCachedFileBytes)
        return;
    // Unchanged while it was read.
    const FileStamp after = FileStamp::of(path);
    if (!before.sameVersionAs(after))
        return;
    const QMutexLocker locker(&g_cacheMutex);
    if (g_cache.size() >= kCachedFiles)
        g_cache.clear();
    g_cache.insert(path, {before, bytes, false, {}});
}

void forget(const QString& path)
{
    const QMutexLocker locker(&g_cacheMutex);
    g_cache.remove(path);
}
}  // namespace

QByteArray readBytes(const QString& path, qint64 maxBytes)
{
    const FileStamp stamp = FileStamp::of(path);
    QByteArray cached;
    if (cachedBytes(path, stamp, maxBytes, cached))
        return cached;
    if (!stamp.exists())
        throw EFileError(QStringLiteral("Файл «%1» не найден").arg(path));
    // A folder, a FIFO or a device (also behind a link) is never read as a data file.
    if (!stamp.regular)
        throw EFileError(QStringLiteral("«%1» не является обычным файлом").arg(path));
    if (stamp.size > maxBytes)
        throw EFileError(QStringLiteral("Файл «%1» слишком велик: %2 байт, допустимо не больше %3")
                             .arg(path).arg(stamp.size).arg(maxBytes));
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Не удаётся открыть файл «%1»: %2").arg(path, failureReason(errno, f)));
    // Read at most one byte more than allowed: a file that grew meanwhile is refused too. The
    // buffer is the size the file has (a small file read often gets no buffer of the limit).
    QByteArray bytes = f.read(std::min<qint64>(stamp.size, maxBytes) + 1);
    if (bytes.size() > stamp.size && bytes.size() <= maxBytes && f.error() == QFileDevice::NoError)
        bytes += f.read(maxBytes + 1 - bytes.size());
    if (f.error() != QFileDevice::NoError)
        throw EFileError(QStringLiteral("Не удаётся прочитать файл «%1»: %2").arg(path, f.errorString()));
    if (bytes.size() > maxBytes)
        throw EFileError(QStringLiteral("Файл «%1» слишком велик: допустимо не больше %2 байт").arg(path).arg(maxBytes));
    keepBytes(path, stamp, bytes);
    return bytes;
}

QString readAll(const QString& path, qint64 maxBytes) { return decode(readBytes(path, maxBytes)); }

QStringList readLines(const QString& path, qint64 maxBytes)
{
    const QByteArray bytes = readBytes(path, maxBytes);
    // A kept file keeps its lines too: the settings are read several times for each chart.
    {
        const QMutexLocker locker(&g_cacheMutex);
        const auto it = g_cache.constFind(path);
        if (it != g_cache.constEnd() && it->hasLines && it->bytes == bytes)
            return it->lines;
    }
    QStringList lines = splitLines(decode(bytes));
    const QMutexLocker locker(&g_cacheMutex);
    const auto it = g_cache.find(path);
    if (it != g_cache.end() && it->bytes == bytes) {
        it->lines = lines;
        it->hasLines = true;
    }
    return lines;
}

EFileError emptyFileError(const QString& path) { return EFileError(QStringLiteral("Файл «%1» пуст").arg(path)); }

QStringList readNonEmptyLines(const QString& path, qint64 maxBytes)
{
    QStringList lines = readLines(path, maxBytes);
    if (std::none_of(lines.cbegin(), lines.cend(), [](const QString& line) { return !line.trimmed().isEmpty(); }))
        throw emptyFileError(path);
    return lines;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    forget(path);
    AtomicSave::save(path, bytes);
}

namespace {
QByteArray encodeLines(const QStringList& lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}
}  // namespace

void writeLines(const QString& path, const QStringList& lines) { writeBytes(path, encodeLines(lines)); }

void writeScratchLines(const QString& path, const QStringList& lines)
{
    forget(path);
    AtomicSave::save(path, encodeLines(lines), AtomicSave::Sync::None);
}

}  // namespace TextFile
