// The year planner's cell file: loaded from the file and from a stream, then saved and loaded
// back.
#include "Errors.h"
#include "FuzzHome.h"
#include "HebrewYearplan.h"

#include <QApplication>
#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensureApplication<QApplication>();
    static const FuzzHome home;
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
