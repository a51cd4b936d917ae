#pragma once
// One temporary user folder for a fuzz run, the shipped data folder as the data folder, and
// the input written as one named file of the user folder.
#include "Folders.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

class FuzzHome {
public:
    FuzzHome()
    {
        qputenv("ORBISCA_HOME", QFile::encodeName(m_dir.path()));
        Folders::setDataDirOverride(QStringLiteral(ORBISCA_SOURCE_DATA));
    }
    // Writes the input as the file `name` of the user folder; returns its path.
    QString put(const QString& name, const std::uint8_t* data, std::size_t size) const
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
        return path;
    }

private:
    QTemporaryDir m_dir;
};

// An application object of type App (QGuiApplication, QApplication) on the offscreen platform,
// made at the first call and kept to the end of the process: one destroyed among the statics at
// exit takes Qt's thread data with it.
template <class App>
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new App(argc, argv);
}
