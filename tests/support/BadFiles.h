#pragma once
// Helpers of the bad-file tests: raw bytes in and out, the special files a user folder can
// hold by accident, and a folder's snapshot (what "the user's files are unchanged" means).
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

namespace BadFiles {

inline bool writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline QByteArray readRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray linesBytes(const QStringList& lines) { return lines.join("\r\n").toUtf8() + "\r\n"; }

// The bytes of a line file with one line replaced.
inline QByteArray linesWith(QStringList lines, int line, const QString& value)
{
    lines[line] = value;
    return linesBytes(lines);
}

// Every entry of a folder with its bytes (regular files) or its kind.
inline QMap<QString, QByteArray> snapshot(const QString& dir)
{
    QMap<QString, QByteArray> all;
    QDirIterator it(dir, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        if (info.isSymLink())
            all[path] = "link:" + info.symLinkTarget().toUtf8();
        else if (info.isDir())
            all[path] = "dir";
        else if (!info.isFile())
            all[path] = "special";
        else
            all[path] = readRaw(path);
    }
    return all;
}

enum class Special { None, Fifo, DevZeroLink, Folder };

inline bool makeSpecial(const QString& path, Special kind)
{
    switch (kind) {
    case Special::Fifo: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Special::DevZeroLink: return QFile::link("/dev/zero", path);
    case Special::Folder: return QDir().mkdir(path);
    case Special::None: return true;
    }
    return false;
}

// Puts the bad file in place: its bytes, or a special file.
inline bool place(const QString& path, const QByteArray& bytes, Special kind)
{
    return kind == Special::None ? writeRaw(path, bytes) : makeSpecial(path, kind);
}

// Opens every FIFO below dir for writing and closes it again: a reader blocked in open() on
// one goes on and reads the end of the file.
inline void releaseFifos(const QString& dir)
{
    QDirIterator it(dir, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray path = QFile::encodeName(it.next());
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
            continue;
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
}

// Runs f on this thread (a window's code too) while a watchdog waits for it: true when f
// returns within `seconds`. A reader blocked on a FIFO below dir is released after that, so a
// test reports the block instead of hanging.
inline bool returnsInTime(const QString& dir, const std::function<void()>& f, int seconds = 10)
{
    std::promise<void> done;
    std::future<bool> inTime = std::async(std::launch::async, [dir, finished = done.get_future(), seconds] {
        if (finished.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready)
            return true;
        while (finished.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            releaseFifos(dir);
        return false;
    });
    struct Signal {
        std::promise<void>& done;
        ~Signal() { done.set_value(); }
    };
    {
        const Signal signal{done};
        f();
    }
    return inTime.get();
}

}  // namespace BadFiles
