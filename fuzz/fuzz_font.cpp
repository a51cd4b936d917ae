// The glyph font "Astro.ttf": registration of any bytes as the font file.
#include "FontFile.h"
#include "FuzzHome.h"

#include <QFontDatabase>
#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_font";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process: an application object destroyed among the statics
    // at exit takes Qt's thread data with it.
    static const QGuiApplication* app = new QGuiApplication(argc, argv);
    static const FuzzHome home;
    (void)offscreen;
    (void)app;
    const QString path = home.put(QStringLiteral("Astro.ttf"), data, size);
    const FontFile::Registration r = FontFile::registerFile(path, QStringLiteral("Astro"));
    if (!r.family.isEmpty())
        QFontDatabase::removeAllApplicationFonts();
    return 0;
}
