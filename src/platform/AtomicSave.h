#pragma once
#include <QByteArray>
#include <QString>

// The one way the program writes a file: all or nothing. The bytes go to a temporary file
// beside the target, every write and the flush are checked, and the new file then replaces
// the old one in one rename, so a failure (a full disk) leaves the old file as it was.
// A path that is, or leads to, anything but a regular file is refused (TextFile's
// checkSaveTarget); a link to a regular file is saved through: the file it leads to is
// replaced and the link stays. A new file gets rw-r--r--, a replaced one keeps its rights.
// Throws EFileError ("Не удаётся записать файл «path»: …").
namespace AtomicSave {

enum class Sync {
    ToDisk,  // synced before the rename: after a crash the file is the old one or the new one
    None,    // the scratch files, rewritten at every chart: a crash may lose them, never tear them
};

void save(const QString& path, const QByteArray& bytes, Sync sync = Sync::ToDisk);

}  // namespace AtomicSave
