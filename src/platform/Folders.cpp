#include "Folders.h"

#include "AtomicSave.h"
#include "Errors.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Folders {
namespace {
QString g_dataOverride;
// The shipped files the user edits are small tables and ini files.
constexpr qint64 kMaxShippedCopyBytes = 64 * 1024 * 1024;

QString fromEnv(const char* name)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? QString() : QString::fromLocal8Bit(v);
}
}  // namespace

void setDataDirOverride(const QString& dir) { g_dataOverride = dir; }

QString dataDir()
{
    if (!g_dataOverride.isEmpty())
        return QDir::cleanPath(g_dataOverride);
    const QString env = fromEnv("ORBISCA_DATA");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::cleanPath(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget() + QStringLiteral("/.."));
}

QString userDir()
{
    QString dir = fromEnv("ORBISCA_HOME");
    if (dir.isEmpty()) {
        QString base = fromEnv("XDG_DATA_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.local/share");
        dir = base + QStringLiteral("/zyq-orbisca");
    }
    dir = QDir::cleanPath(dir);
    // Looked up at every file access: the folder made last time is only checked to be there
    // still (one stat), and made again when something outside removed it.
    thread_local QString made;
    if (dir != made || !QFileInfo(dir).isDir()) {
        QDir().mkpath(dir);
        made = dir;
    }
    return dir;
}

QString findInDir(const QString& dir, const QString& name)
{
    if (dir.isEmpty() || name.isEmpty())
        return {};
    const QString exact = dir + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir + QLatin1Char('/') + e;
    return {};
}

QString findFile(const QString& name)
{
    const QString user = findInDir(userDir(), name);
    if (!user.isEmpty())
        return user;
    const QString data = findInDir(dataDir(), name);
    if (!data.isEmpty())
        return data;
    return userDir() + QLatin1Char('/') + name;
}

QString notFoundText(const QString& name)
{
    return QStringLiteral("Файл «%1» не найден ни в папке пользователя (%2), ни в папке программы (%3)")
        .arg(name, userDir(), dataDir());
}

QString requireFile(const QString& name)
{
    const QString path = findFile(name);
    if (!QFileInfo::exists(path))
        throw EFileError(notFoundText(name));
    return path;
}

QString userPath(const QString& name)
{
    const QString dir = userDir();
    const QString existing = findInDir(dir, name);
    return existing.isEmpty() ? dir + QLatin1Char('/') + name : existing;
}

QString writableCopy(const QString& name)
{
    const QString dir = userDir();
    const QString existing = findInDir(dir, name);
    if (!existing.isEmpty())
        return existing;
    const QString target = dir + QLatin1Char('/') + name;
    const QString shipped = findInDir(dataDir(), name);
    if (!shipped.isEmpty()) {
        // Through a checked save: a copy is whole or absent, never empty.
        TextFile::writeBytes(target, TextFile::readBytes(shipped, kMaxShippedCopyBytes));
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
    return target;
}

QStringList removeStrayTemporaries(const QStringList& names)
{
    return AtomicSave::removeStrayTemporaries(userDir(), names);
}

QString ephePath()
{
    return dataDir() + QStringLiteral(":/usr/share/libswe/ephe");
}

}  // namespace Folders
