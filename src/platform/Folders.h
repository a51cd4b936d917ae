#pragma once
#include <QString>
#include <QStringList>

// The two folders of the program:
//  - the data folder holds the shipped files (beside the executable; ORBISCA_DATA overrides);
//  - the user folder holds everything the program writes (ORBISCA_HOME overrides,
//    else $XDG_DATA_HOME/zyq-orbisca, that is ~/.local/share/zyq-orbisca).
// Nothing is written to the current working folder.
namespace Folders {

QString dataDir();
QString userDir();  // created when missing

// The path of a file the program reads: the user folder first, then the data folder.
// File names match without regard to case. Returns the user-folder path when neither has it.
QString findFile(const QString& name);

// The path of a shipped file the program needs: as findFile, but throws EFileError naming
// both folders where it was looked for when neither has it.
QString requireFile(const QString& name);
// "Файл «name» не найден ни в папке пользователя (…), ни в папке программы (…)".
QString notFoundText(const QString& name);

// The path in the user folder where the program writes the file `name`
// (an existing file whose name differs only in case keeps its spelling).
QString userPath(const QString& name);

// A shipped file the user edits: copied from the data folder to the user folder on first
// write. Returns the user-folder path, which exists afterwards when the data folder has the file.
// A copy that fails (a full disk) throws EFileError and leaves no file behind.
QString writableCopy(const QString& name);

// At start: removes from the user folder the temporary files that saves of the files `names`
// left behind when they were ended before their rename (a kill, a crash, a power cut): such a
// name followed by "." and six letters or digits (AtomicSave). Nothing else is touched, nor
// the temporary of a save that another copy of the program is making. Returns what was removed.
QStringList removeStrayTemporaries(const QStringList& names);

// The ephemeris path for the Swiss Ephemeris: the data folder, then /usr/share/libswe/ephe,
// separated by ':' as the library expects.
QString ephePath();

// Tests and the app may set the data folder explicitly (empty: back to the default rule).
void setDataDirOverride(const QString& dir);

// Existing file `name` in `dir`, matched without regard to case; empty when none.
QString findInDir(const QString& dir, const QString& name);

}  // namespace Folders
