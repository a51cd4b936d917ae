#include "FontFile.h"

#include "Errors.h"
#include "TextFile.h"

#include <QFontDatabase>

namespace FontFile {
namespace {
constexpr qint64 kMaxFontBytes = 16 * 1024 * 1024;
}

Registration registerFile(const QString& path, const QString& family)
{
    QByteArray bytes;
    try {
        bytes = TextFile::readBytes(path, kMaxFontBytes);
    } catch (const EFileError& e) {
        return {{}, QStringLiteral("Шрифт знаков не загружен. %1").arg(e.message())};
    }
    if (bytes.isEmpty())
        return {{}, QStringLiteral("Шрифт знаков не загружен: файл «%1» пуст").arg(path)};
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    if (id < 0)
        return {{}, QStringLiteral("Шрифт знаков не загружен: файл «%1» повреждён или не является шрифтом").arg(path)};
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (!families.contains(family, Qt::CaseInsensitive)) {
        QFontDatabase::removeApplicationFont(id);
        return {{}, QStringLiteral("Шрифт знаков не загружен: файл «%1» содержит шрифт «%2», а не «%3»")
                        .arg(path, families.join(QStringLiteral(", ")), family)};
    }
    return {family, {}};
}

}  // namespace FontFile
