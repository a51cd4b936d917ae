#pragma once
// A temporary user folder for one test, and the source tree's data folder as the data folder.
#include "Folders.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

class TestHome {
public:
    TestHome()
    {
        m_old = qgetenv("ORBISCA_HOME");
        qputenv("ORBISCA_HOME", m_dir.path().toLocal8Bit());
        Folders::setDataDirOverride(QStringLiteral(ORBISCA_SOURCE_DATA));
    }
    ~TestHome()
    {
        if (m_old.isEmpty())
            qunsetenv("ORBISCA_HOME");
        else
            qputenv("ORBISCA_HOME", m_old);
        Folders::setDataDirOverride(QString());
    }
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_old;
};
