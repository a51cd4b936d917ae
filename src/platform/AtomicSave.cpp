#include "AtomicSave.h"

#include "Errors.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AtomicSave {

namespace {
constexpr int kTemporaryChars = 6;

bool isUpper(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
bool isLower(QChar c) { return c >= QLatin1Char('a') && c <= QLatin1Char('z'); }
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Six letters or digits with an upper-case and a lower-case letter among them: what every
// temporary of a save ends in, and what a name a user gives a copy ("RL.backup") seldom does.
bool isTemporarySuffix(const QString& s)
{
    if (s.size() != kTemporaryChars)
        return false;
    bool upper = false, lower = false;
    for (const QChar c : s) {
        if (!isUpper(c) && !isLower(c) && !isDigit(c))
            return false;
        upper = upper || isUpper(c);
        lower = lower || isLower(c);
    }
    return upper && lower;
}

QString temporarySuffix()
{
    static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (;;) {
        QString s;
        for (int i = 0; i < kTemporaryChars; ++i)
            s += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
        if (isTemporarySuffix(s))
            return s;
    }
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

QString writeError(const QString& path, int err, const QString& otherwise)
{
    return TextFile::writeFailure(path, TextFile::failureReason(err, otherwise));
}

// The temporary file beside the target, new and held with the system's file lock while the save
// runs, so that the start's clean-up of another copy never takes it. A new file is created with
// 0666 less the umask, as open() gives it; one that replaces a file starts private.
struct Temporary {
    QByteArray name;
    int fd = -1;

    Temporary(const QString& path, const QString& target, bool replacing)
    {
        const mode_t mode = replacing ? 0600 : 0666;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray candidate = QFile::encodeName(target + QLatin1Char('.') + temporarySuffix());
            errno = 0;
            const int f = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
            if (f < 0) {
                if (errno == EEXIST)
                    continue;
                const int err = errno;
                if (err == EACCES || err == EPERM)
                    throw EFileError(TextFile::folderRefusal(path));
                throw EFileError(writeError(path, err, QStringLiteral("не удаётся создать временный файл")));
            }
            // Held before anything is written; a clean-up that took the name meanwhile removed
            // it, and the save starts again under another name.
            struct stat held {}, now {};
            if (::flock(f, LOCK_EX) != 0 && errno != ENOLCK && errno != EOPNOTSUPP) {
                ::close(f);
                continue;
            }
            if (::fstat(f, &held) != 0 || ::lstat(candidate.constData(), &now) != 0 || !sameFile(held, now)) {
                ::close(f);
                continue;
            }
            name = candidate;
            fd = f;
            return;
        }
        throw EFileError(writeError(path, EEXIST, QStringLiteral("не удаётся создать временный файл")));
    }
    ~Temporary()
    {
        if (fd >= 0) {
            ::unlink(name.constData());
            ::close(fd);
        }
    }
    // After the rename: the name is the target's now, and the lock goes with the descriptor.
    void release()
    {
        ::close(fd);
        fd = -1;
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
};

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}
}  // namespace

void save(const QString& path, const QByteArray& bytes, Sync sync)
{
    TextFile::checkSaveTarget(path);
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : path;
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(target).constData(), &old) == 0;

    Temporary temp(path, target, replacing);
    errno = 0;
    if (!writeAll(temp.fd, bytes))
        throw EFileError(writeError(path, errno, QStringLiteral("ошибка записи")));
    if (replacing) {
        // Owner and group first (a change of owner clears the set-id bits), where the saver may
        // give them; a file that stays the saver's own keeps no set-id bit of another's.
        mode_t mode = old.st_mode & 07777;
        struct stat now {};
        if (::fstat(temp.fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
            ::fchown(temp.fd, old.st_uid, old.st_gid) != 0)
            mode &= ~mode_t(S_ISUID | S_ISGID);
        errno = 0;
        if (::fchmod(temp.fd, mode) != 0)
            throw EFileError(writeError(path, errno, QStringLiteral("не удаётся задать права файла")));
    }
    errno = 0;
    if (sync == Sync::ToDisk && ::fsync(temp.fd) != 0)
        throw EFileError(writeError(path, errno, QStringLiteral("ошибка записи")));
    errno = 0;
    if (std::rename(temp.name.constData(), QFile::encodeName(target).constData()) != 0)
        throw EFileError(writeError(path, errno, QStringLiteral("ошибка переименования")));
    temp.release();
}

bool isTemporaryOf(const QString& name, const QStringList& targets)
{
    const qsizetype dot = name.size() - kTemporaryChars - 1;
    if (dot < 1 || name.at(dot) != QLatin1Char('.') || !isTemporarySuffix(name.mid(dot + 1)))
        return false;
    const QString base = name.left(dot);
    for (const QString& t : targets)
        if (base.compare(t, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList removeStrayTemporaries(const QString& dir, const QStringList& targets)
{
    QStringList removed;
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!isTemporaryOf(entry, targets))
            continue;
        const QString path = dir + QLatin1Char('/') + entry;
        const QByteArray name = QFile::encodeName(path);
        // Opened without following a link or waiting on a FIFO, and removed only while it is
        // held here and still bears the name: a save in progress holds its temporary.
        const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {}, now {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::lstat(name.constData(), &now) == 0 && sameFile(held, now) && ::unlink(name.constData()) == 0)
            removed << path;
        ::close(fd);
    }
    return removed;
}

}  // namespace AtomicSave
