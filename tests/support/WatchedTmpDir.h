#pragma once
// The system's temporary folder of a test: a fresh folder set as TMPDIR while the object lives,
// watched, so that a test sees also what was made there and removed again.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/inotify.h>
#include <unistd.h>

class WatchedTmpDir {
public:
    WatchedTmpDir() : m_old(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        m_watch = inotify_init1(IN_NONBLOCK);
        if (m_watch >= 0)
            inotify_add_watch(m_watch, QFile::encodeName(m_dir.path()).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~WatchedTmpDir()
    {
        if (m_watch >= 0)
            ::close(m_watch);
        if (m_old.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_old);
    }
    WatchedTmpDir(const WatchedTmpDir&) = delete;
    WatchedTmpDir& operator=(const WatchedTmpDir&) = delete;

    bool watching() const { return m_watch >= 0; }
    // Whether anything was made in the folder since the last call (or since it was set).
    bool createdSince() const
    {
        char events[4096];
        return ::read(m_watch, events, sizeof events) > 0;
    }
    bool empty() const { return QDir(m_dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
    int m_watch = -1;
};
