#include "Zyqini.h"

#include "Errors.h"
#include "Folders.h"
#include "IniFile.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString kSettingsName = QStringLiteral("zyq3astro.ini");
}

QString SettingsFilePath() { return Folders::findFile(kSettingsName); }

QString ReadIniValue(const QString& section, const QString& key)
{
    return IniFile(SettingsFilePath()).readString(section, key);
}

void WriteIniValue(const QString& section, const QString& key, const QString& value)
{
    // Written in the user folder; a shipped copy is taken over on the first write.
    IniFile(Folders::writableCopy(kSettingsName)).writeString(section, key, value);
}

void EnsureSettingsFile()
{
    if (QFileInfo::exists(SettingsFilePath()))
        return;
    IniFile ini(Folders::userPath(kSettingsName));
    ini.writeString(QStringLiteral("Зодиак"), QStringLiteral("Индекс"), QStringLiteral("0"));
    ini.writeString(QStringLiteral("Зодиак"), QStringLiteral("Направление"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("Айанамса"), QStringLiteral("Индекс"), QStringLiteral("0"));
    ini.writeString(QStringLiteral("Аспект"), QStringLiteral("Цвета"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("SYSTEMA"), QStringLiteral("HOUSE"), QStringLiteral("Placidus"));
}

void CopyFileKeepDate(const QString& src, const QString& dst)
{
    QFile in(src);
    if (!in.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Не удаётся открыть файл «%1»: %2").arg(src, in.errorString()));
    const QByteArray bytes = in.readAll();
    const QDateTime modified = QFileInfo(src).lastModified();
    in.close();
    QFile out(dst);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
        throw EFileError(QStringLiteral("Не удаётся записать файл «%1»: %2").arg(dst, out.errorString()));
    // Written out first: a flush at close would give the copy a new date.
    if (!out.flush())
        throw EFileError(QStringLiteral("Не удаётся записать файл «%1»: %2").arg(dst, out.errorString()));
    out.setFileTime(modified, QFileDevice::FileModificationTime);
    out.close();
}
