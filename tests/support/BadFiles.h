#pragma once
// Helpers of the bad-file tests: raw bytes in and out, the special files a user folder can
// hold by accident, and a folder's snapshot (what "the user's files are unchanged" means).
#include "Errors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace BadFiles {

// The message of the error of ours that f throws; empty when it throws none.
inline QString errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EOrbiscaError& e) {
        return e.message();
    }
    return {};
}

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


// ---- what a save or a lock must never go through ----

// Entries that a user file can be instead of a regular file. The links lead into a folder of
// the test that stands in for the rest of the system ("outside"): a private FIFO, a private
// null device (made with mknod, so only as root), a folder with a file in it, nothing.
enum class Bad { Fifo, Folder, FifoLink, DeviceLink, FolderLink, DanglingLink };

struct BadCase {
    Bad kind;
    const char* name;
};
inline const BadCase kBadCases[] = {
    {Bad::Fifo, "a FIFO"},
    {Bad::Folder, "a folder"},
    {Bad::FifoLink, "a link to a FIFO"},
    {Bad::DeviceLink, "a link to a device"},
    {Bad::FolderLink, "a link to a folder"},
    {Bad::DanglingLink, "a link to nothing"},
};

// The outside folder's entries, made once per folder.
inline bool makeOutside(const QString& outside)
{
    const QString folder = outside + QStringLiteral("/folder");
    return (QFileInfo::exists(outside + QStringLiteral("/fifo")) ||
            ::mkfifo(QFile::encodeName(outside + QStringLiteral("/fifo")).constData(), 0600) == 0) &&
           (QFileInfo(folder).isDir() || QDir().mkdir(folder)) && writeRaw(folder + QStringLiteral("/keep.txt"), "keep");
}

// A null device in the outside folder; false where device nodes cannot be made (not root).
inline bool makeDevice(const QString& outside)
{
    const QByteArray node = QFile::encodeName(outside + QStringLiteral("/null"));
    struct stat st {};
    return (::lstat(node.constData(), &st) == 0 && S_ISCHR(st.st_mode)) ||
           ::mknod(node.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

// Puts the bad entry at path; false when it cannot be made here (a device needs root).
inline bool placeBad(const QString& path, Bad kind, const QString& outside)
{
    if (!makeOutside(outside))
        return false;
    switch (kind) {
    case Bad::Fifo: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Bad::Folder: return QDir().mkdir(path);
    case Bad::FifoLink: return QFile::link(outside + QStringLiteral("/fifo"), path);
    case Bad::DeviceLink: return makeDevice(outside) && QFile::link(outside + QStringLiteral("/null"), path);
    case Bad::FolderLink: return QFile::link(outside + QStringLiteral("/folder"), path);
    case Bad::DanglingLink: return QFile::link(outside + QStringLiteral("/missing"), path);
    }
    return false;
}

// The FIFO a call given that entry could block on; empty for the others.
inline QString fifoOf(const QString& path, Bad kind, const QString& outside)
{
    return kind == Bad::Fifo ? path : kind == Bad::FifoLink ? outside + QStringLiteral("/fifo") : QString();
}

// Runs f on this thread under a watchdog. When f still runs after `limit`, the watchdog notes it
// and calls `release` again and again until f returns, so that a call blocked on a FIFO ends and
// the test fails instead of hanging. Returns whether f ended in time.
inline bool watched(std::chrono::milliseconds limit, const std::function<void()>& release, const std::function<void()>& f)
{
    std::signal(SIGPIPE, SIG_IGN);  // a writer released onto a FIFO nobody reads
    std::atomic<bool> done{false}, late{false};
    std::thread dog([&] {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (done)
            return;
        late = true;
        while (!done) {
            release();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    struct Join {
        std::atomic<bool>& done;
        std::thread& dog;
        ~Join()
        {
            done = true;
            dog.join();
        }
    } join{done, dog};
    f();
    done = true;
    return !late;
}

// Like watched: a late f is released by opening the FIFO `fifo` (if any) both ways and
// draining it.
inline bool endsWithin(std::chrono::milliseconds limit, const QString& fifo, const std::function<void()>& f)
{
    const QByteArray fifoName = QFile::encodeName(fifo);
    return watched(limit, [&] {
        if (fifo.isEmpty())
            return;
        const int fd = ::open(fifoName.constData(), O_RDWR | O_NONBLOCK);
        char buffer[4096];
        while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) {
        }
        if (fd >= 0)
            ::close(fd);
    }, f);
}

constexpr std::chrono::milliseconds kNoBlock{5000};

// One case of a table of bad entries: puts the entry at path (its links lead into a private
// outside folder), runs body with the FIFO a blocked call would wait on, and checks that
// nothing in `home` nor outside changed. Returns false, having run nothing, where the entry
// cannot be made (a device node without root).
inline bool withBadEntry(const QString& home, const QString& path, Bad kind, const std::function<void(const QString& fifo)>& body)
{
    QTemporaryDir outside;
    if (!placeBad(path, kind, outside.path())) {
        EXPECT_EQ(kind, Bad::DeviceLink);
        EXPECT_NE(::geteuid(), 0u) << "a device node cannot be made";
        return false;
    }
    const auto before = snapshot(home);
    const auto outsideBefore = snapshot(outside.path());
    body(fifoOf(path, kind, outside.path()));
    EXPECT_EQ(snapshot(home), before) << "the user's files are unchanged";
    EXPECT_EQ(snapshot(outside.path()), outsideBefore) << "nothing written through the link";
    return true;
}

// The error a refused entry gives: it names the file and says it is no regular file.
inline bool refusedAsNoRegularFile(const QString& error, const QString& path)
{
    return error.contains(QStringLiteral("«%1»").arg(path)) && error.contains(QStringLiteral("не является обычным файлом"));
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
    return watched(std::chrono::seconds(seconds), [&] { releaseFifos(dir); }, f);
}

}  // namespace BadFiles
