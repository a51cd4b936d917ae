// The glyph font "Astro.ttf": registration of any bytes as the font file.
#include "FontFile.h"
#include "FuzzHome.h"

#include <QFontDatabase>
#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensureApplication<QGuiApplication>();
    static const FuzzHome home;
    const QString path = home.put(QStringLiteral("Astro.ttf"), data, size);
    const FontFile::Registration r = FontFile::registerFile(path, QStringLiteral("Astro"));
    if (!r.family.isEmpty())
        QFontDatabase::removeAllApplicationFonts();
    return 0;
}
