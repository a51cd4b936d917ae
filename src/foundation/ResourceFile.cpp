#include "ResourceFile.h"

#include "Errors.h"

#include <QDir>
#include <QFile>

void LoadJpegResource(const QString& name, QImage& picture)
{
    const QDir dir(QStringLiteral(":/jpeg"));
    QString path;
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.section(QLatin1Char('.'), 0, 0).compare(name, Qt::CaseInsensitive) == 0) {
            path = dir.filePath(entry);
            break;
        }
    QImage img;
    if (path.isEmpty() || !img.load(path, "JPEG"))
        throw EFileError(QStringLiteral("Нет рисунка «%1» среди ресурсов программы").arg(name));
    picture = img;
}
