#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The one way the program writes a file: all or nothing. The bytes go to a temporary file
// beside the target (its name followed by "." and six letters or digits), every write and the
// flush are checked, and the new file then replaces the old one in one rename, so a failure
// (a full disk) leaves the old file as it was.
// What a save refuses before it writes anything (TextFile's checkSaveTarget): a path that is,
// or leads to, anything but a regular file; a file the user may not write, or one that no one
// may (its mode has no write bit), also for the superuser; a folder that takes no new file.
// A link to a regular file is saved through: the file it leads to is replaced and the link
// stays. A replaced file keeps its exact mode, and its owner and group where the saver may give
// them (the superuser); a new file gets the mode that open() gives with 0666 and the umask.
// A file with a second hard link is split: the name saved to gets the new file, the other
// names keep the old one.
// Throws EFileError ("Не удаётся записать файл «path»: …", "Файл «path» защищён от записи").
namespace AtomicSave {

enum class Sync {
    ToDisk,  // synced before the rename: after a crash the file is the old one or the new one
    None,    // the scratch files, rewritten at every chart: a crash may lose them, never tear them
};

void save(const QString& path, const QByteArray& bytes, Sync sync = Sync::ToDisk);

// Whether `name` is a temporary file of a save to one of `targets` (file names, case
// ignored): the target's name, ".", and six letters or digits with both cases among them.
bool isTemporaryOf(const QString& name, const QStringList& targets);
// Removes from `dir` the temporaries of saves to `targets` that a save ended before its
// rename left behind (a kill, a crash): regular files only, never one a running save holds.
// Returns the paths removed.
QStringList removeStrayTemporaries(const QString& dir, const QStringList& targets);

}  // namespace AtomicSave
