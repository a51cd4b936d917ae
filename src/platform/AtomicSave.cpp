#include "AtomicSave.h"

#include "Errors.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace AtomicSave {

void save(const QString& path, const QByteArray& bytes, Sync sync)
{
    TextFile::checkSaveTarget(path);
    const QFileInfo info(path);
    const QString target = info.isSymLink() ? info.canonicalFilePath() : path;

    QTemporaryFile f(target + QStringLiteral(".XXXXXX"));
    errno = 0;
    if (!f.open())
        throw EFileError(TextFile::writeFailure(path, errno, f));
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw EFileError(TextFile::writeFailure(path, errno, f));  // the temporary file goes with f
    errno = 0;
    if (sync == Sync::ToDisk && ::fsync(f.handle()) != 0)
        throw EFileError(TextFile::writeFailure(path, errno, f));
    const QFileInfo old(target);
    f.setPermissions(old.exists() ? old.permissions()
                                  : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ReadOther);
    f.close();
    errno = 0;
    if (std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        throw EFileError(QStringLiteral("Не удаётся записать файл «%1»: %2")
                             .arg(path, TextFile::failureReason(errno, QStringLiteral("ошибка переименования"))));
    f.setAutoRemove(false);
}

}  // namespace AtomicSave
