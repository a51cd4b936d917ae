#include "FileLock.h"

#include "Errors.h"
#include "TextFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString failure(const QString& path, const QString& reason)
{
    return QStringLiteral("Не удаётся занять файл блокировки «%1»: %2").arg(path, reason);
}

[[noreturn]] void refuseSpecial(const QString& path, const QString& kind)
{
    throw EFileError(failure(path, TextFile::notRegularReason(kind) + QStringLiteral("; удалите его")));
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }
}  // namespace

FileLock::FileLock(const QString& guardedPath, int timeoutMs) : m_path(guardedPath + QStringLiteral(".lock"))
{
    const QString& path = m_path;
    const QByteArray name = QFile::encodeName(path);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Looked at before it is opened: a FIFO or a device would block an open or a read.
        const QString kind = TextFile::specialKind(path);
        if (!kind.isEmpty())
            refuseSpecial(path, kind);
        // Opened without following a link and without waiting, and checked once more
        // through the open file: what is held is a regular file whatever took its place.
        errno = 0;
        const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int err = errno;
            // A link, also one to a regular file: no lock of ours is one.
            if (err == ELOOP && QFileInfo(path).isSymLink())
                refuseSpecial(path, QStringLiteral("ссылка на «%1»").arg(QFileInfo(path).symLinkTarget()));
            // A folder that takes no new file (read-only): no copy can write there, and the
            // write that follows says so, naming its own file.
            struct stat st {};
            if ((err == EROFS || err == EACCES || err == EPERM) && ::lstat(name.constData(), &st) != 0 && errno == ENOENT)
                return;
            throw EFileError(failure(path, TextFile::failureReason(err, QStringLiteral("ошибка блокировки"))));
        }
        struct stat held {};
        if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            ::close(fd);
            refuseSpecial(path, QStringLiteral("особый файл"));
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removed the file between the open and the lock: the lock
            // held is on a file nobody else will open, so it starts again on the new one.
            struct stat now {};
            if (::lstat(name.constData(), &now) == 0 && sameFile(now, held)) {
                m_fd = fd;
                return;
            }
            ::close(fd);
            continue;
        }
        const int err = errno;
        if (err != EWOULDBLOCK && err != EINTR) {
            // A file system that keeps no locks: the copy goes on as a lone copy would.
            m_fd = fd;
            return;
        }
        ::close(fd);
        if (waited.elapsed() > timeoutMs)
            throw EFileError(QStringLiteral("Файл «%1» занят другой копией программы").arg(guardedPath));
        QThread::msleep(2);
    }
}

FileLock::~FileLock()
{
    if (m_fd < 0)
        return;
    // Removed while still held, and only while the name is still this file.
    const QByteArray name = QFile::encodeName(m_path);
    struct stat held {}, now {};
    if (::fstat(m_fd, &held) == 0 && ::lstat(name.constData(), &now) == 0 && sameFile(held, now))
        ::unlink(name.constData());
    ::close(m_fd);
}
