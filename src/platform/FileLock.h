#pragma once
#include <QString>

// A lock across the copies of the program on one user folder: the lock file (such as
// "RL.lock") is held with the system's file lock while the object lives and removed when it
// is released. The system drops the lock of a copy that ends, so a lock file left behind by
// one (empty, damaged, naming a process long gone) holds nothing and is taken over at once.
// A lock path that is no regular file (a FIFO, a folder, a link to a device) is never opened
// in a way that could block, and is refused with a message naming it.
class FileLock {
public:
    // Locks guardedPath through the lock file beside it (guardedPath + ".lock"), waiting up to
    // timeoutMs while another copy holds it. Throws EFileError: that the file is busy when the
    // wait ends, else a Russian message naming the lock file.
    explicit FileLock(const QString& guardedPath, int timeoutMs = 10000);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    QString m_path;
    int m_fd = -1;
};
