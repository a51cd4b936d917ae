#include "TextFile.h"

#include "Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>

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
    default: return otherwise;
    }
}

QString writeFailure(const QString& path, int err, const QFileDevice& device)
{
    return QStringLiteral("Не удаётся записать файл «%1»: %2").arg(path, failureReason(err, device));
}

QByteArray readBytes(const QString& path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw EFileError(QStringLiteral("Файл «%1» не найден").arg(path));
    // A folder, a FIFO or a device (also behind a link) is never read as a data file.
    if (!info.isFile())
        throw EFileError(QStringLiteral("«%1» не является обычным файлом").arg(path));
    if (info.size() > maxBytes)
        throw EFileError(QStringLiteral("Файл «%1» слишком велик: %2 байт, допустимо не больше %3")
                             .arg(path).arg(info.size()).arg(maxBytes));
    QFile f(path);
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Не удаётся открыть файл «%1»: %2").arg(path, failureReason(errno, f)));
    // Read at most one byte more than allowed: a file that grew meanwhile is refused too.
    const QByteArray bytes = f.read(maxBytes + 1);
    if (f.error() != QFileDevice::NoError)
        throw EFileError(QStringLiteral("Не удаётся прочитать файл «%1»: %2").arg(path, f.errorString()));
    if (bytes.size() > maxBytes)
        throw EFileError(QStringLiteral("Файл «%1» слишком велик: допустимо не больше %2 байт").arg(path).arg(maxBytes));
    return bytes;
}

QString readAll(const QString& path, qint64 maxBytes) { return decode(readBytes(path, maxBytes)); }

QStringList readLines(const QString& path, qint64 maxBytes) { return splitLines(readAll(path, maxBytes)); }

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile f(path);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly))
        throw EFileError(writeFailure(path, errno, f));
    // commit() alone may report success although a buffered write failed (a full disk):
    // every write and the flush are checked first, and a failure leaves the old file.
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.flush()) {
        const int err = errno;
        const QString text = writeFailure(path, err, f);
        f.cancelWriting();
        throw EFileError(text);
    }
    errno = 0;
    if (!f.commit())
        throw EFileError(writeFailure(path, errno, f));
}

void writeLines(const QString& path, const QStringList& lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    writeBytes(path, bytes);
}

}  // namespace TextFile
