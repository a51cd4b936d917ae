#include "FileStamp.h"

#include <QFile>

#include <sys/stat.h>
#include <time.h>

namespace {
std::int64_t nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; }
constexpr std::int64_t kSettleNs = 1000000000;  // one second
}  // namespace

bool FileStamp::sameVersionAs(const FileStamp& later) const
{
    return settled && regular && later.regular && device == later.device && inode == later.inode &&
           size == later.size && modifiedNs == later.modifiedNs && changedNs == later.changedNs;
}

FileStamp FileStamp::of(const QString& path)
{
    FileStamp s;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modifiedNs = nanoseconds(st.st_mtim);
    s.changedNs = nanoseconds(st.st_ctim);
    s.regular = S_ISREG(st.st_mode);
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t last = s.modifiedNs > s.changedNs ? s.modifiedNs : s.changedNs;
    s.settled = nanoseconds(now) - last > kSettleNs;
    return s;
}
