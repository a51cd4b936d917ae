#pragma once
// A user folder on a full disk: a tmpfs of 256 KB mounted for the test and filled up. Only root
// can mount one (as CI runs); elsewhere the test is skipped.
#include "TestHome.h"

#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "a full disk needs a small tmpfs, which only root can mount: skipped";
        if (::mount("tmpfs", QFile::encodeName(m_mount.path()).constData(), "tmpfs", 0, "size=256k") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: skipped";
        m_mounted = true;
    }
    void TearDown() override
    {
        if (m_mounted)
            ::umount(QFile::encodeName(m_mount.path()).constData());
    }
    QString file(const QString& name) const { return m_mount.file(name); }
    // Fills the disk to the last byte.
    void fill()
    {
        QFile f(file("filler"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        while (f.write(block) == block.size() && f.flush()) {
        }
        f.close();
        QFile one(file("filler2"));
        ASSERT_TRUE(one.open(QIODevice::WriteOnly));
        while (one.write("f", 1) == 1 && one.flush()) {
        }
    }
    void unfill()
    {
        QFile::remove(file("filler"));
        QFile::remove(file("filler2"));
    }

    TestHome m_mount;  // the user folder the tmpfs is mounted on
    bool m_mounted = false;
};
