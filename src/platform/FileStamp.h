#pragma once
#include <QString>

#include <cstdint>

// What tells one version of a file from another without reading it: the file itself (device
// and inode, so a file replaced by a rename is another file), its size and its times to the
// nanosecond. A stamp taken less than a second after the last change is not trusted to
// remain the same for the same content: the file system's clock is coarser than a write, so a
// second write in place within the same tick could keep every field.
struct FileStamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t size = -1;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool regular = false;
    bool settled = false;  // the last change lies far enough back for the stamp to be kept

    bool exists() const { return size >= 0; }
    // The same version of a file: both stamps are of an existing regular file with the same
    // fields, and the earlier one was settled.
    bool sameVersionAs(const FileStamp& later) const;

    // The stamp of path, following links; size -1 when there is no such file.
    static FileStamp of(const QString& path);
};
