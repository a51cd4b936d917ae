// The year planner's cell file: loaded from the file and from a stream, then saved and loaded
// back.
#include "Errors.h"
#include "FuzzHome.h"
#include "HebrewYearplan.h"

#include <QApplication>
#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_planner_cells";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    // Kept to the end of the process, as the font target keeps its application object.
    static const QApplication* app = new QApplication(argc, argv);
    static const FuzzHome home;
    (void)offscreen;
    (void)app;
    const QString path = home.put(QStringLiteral("cells.txt"), data, size);
    THebrewYearPlanner planner;
    try {
        planner.LoadFromFile(path);
        QBuffer saved;
        saved.open(QIODevice::WriteOnly);
        planner.SaveToStream(saved);
        saved.close();
        saved.open(QIODevice::ReadOnly);
        planner.LoadFromStream(saved);
    } catch (const EOrbiscaError&) {
    }
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    try {
        planner.LoadFromStream(stream);
    } catch (const EOrbiscaError&) {
    }
    return 0;
}
