#include "Zyqini.h"

#include "Errors.h"
#include "FileLock.h"
#include "Folders.h"
#include "IniFile.h"
#include "TextFile.h"

#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint64 kMaxCopyBytes = 64 * 1024 * 1024;

// Two copies of the program on one user folder: each read, change and write of the settings
// file is one step, under the lock the scratch files take.
FileLock settingsLock() { return FileLock(Folders::userPath(SettingsFileName)); }
}  // namespace

QString SettingsFilePath() { return Folders::findFile(SettingsFileName); }

QString ReadIniValue(const QString& section, const QString& key)
{
    return IniFile(SettingsFilePath()).readString(section, key);
}

void WriteIniValue(const QString& section, const QString& key, const QString& value)
{
    const FileLock lock = settingsLock();
    // Written in the user folder; a shipped copy is taken over on the first write.
    IniFile(Folders::writableCopy(SettingsFileName)).writeString(section, key, value);
}

void EnsureSettingsFile()
{
    if (QFileInfo::exists(SettingsFilePath()))
        return;
    const FileLock lock = settingsLock();
    // Looked at again under the lock: another copy may have written it meanwhile.
    if (QFileInfo::exists(SettingsFilePath()))
        return;
    // One save: the file is written whole or not at all.
    TextFile::writeLines(Folders::userPath(SettingsFileName),
                         {QStringLiteral("[Зодиак]"), QStringLiteral("Индекс=0"), QStringLiteral("Направление=1"),
                          QString(), QStringLiteral("[Айанамса]"), QStringLiteral("Индекс=0"), QString(),
                          QStringLiteral("[Аспект]"), QStringLiteral("Цвета=1"), QString(), QStringLiteral("[SYSTEMA]"),
                          QStringLiteral("HOUSE=Placidus")});
}

void CopyFileKeepDate(const QString& src, const QString& dst)
{
    const QByteArray bytes = TextFile::readBytes(src, kMaxCopyBytes);
    const QDateTime modified = QFileInfo(src).lastModified();
    // Whole or not at all: a failed copy leaves dst as it was.
    TextFile::writeBytes(dst, bytes);
    QFile out(dst);
    if (!out.open(QIODevice::Append) || !out.setFileTime(modified, QFileDevice::FileModificationTime))
        throw EFileError(QStringLiteral("Не удаётся установить дату файла «%1»: %2").arg(dst, out.errorString()));
}
