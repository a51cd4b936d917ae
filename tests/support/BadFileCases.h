#pragma once
// The table-driven check of a reader given a bad user file: the file (its bytes or a special
// file) in a fresh user folder, the reader run under the watchdog, then what it said and what
// is left of the folder.
#include "BadFiles.h"
#include "ChartData.h"
#include "Errors.h"
#include "TestHome.h"

#include <functional>
#include <gtest/gtest.h>

namespace BadFiles {

// The bytes of the default natal file of a 1990 birth with one line replaced.
inline QByteArray natalWith(int line, const QString& value)
{
    return linesWith(ChartDataFile::defaultNatalLines(QDate(1990, 1, 1)), line, value);
}

struct ReaderCase {
    const char* name;
    QByteArray bytes;
    Special special;
    const char* message;  // a part of what the reader says; nullptr: it says nothing
};

// Runs `read` (which returns what the program said, empty for nothing) with the case's file
// named fileName in a fresh user folder, and checks that it returns, that the message holds the
// case's text and names the file, and that the folder is as it was. `prepare` puts the other
// files the reader needs into the folder first.
inline void checkReader(const ReaderCase& c, const QString& fileName, const std::function<QString()>& read,
                        const std::function<void(const TestHome&)>& prepare = {})
{
    SCOPED_TRACE(c.name);
    TestHome home;
    const QString path = home.file(fileName);
    ASSERT_TRUE(place(path, c.bytes, c.special));
    if (prepare)
        prepare(home);
    const auto before = snapshot(home.path());
    QString said;
    ASSERT_TRUE(returnsInTime(home.path(), [&] { said = read(); })) << "blocked";
    if (c.message) {
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.message)) && said.contains(fileName)) << said.toStdString();
        EXPECT_LT(said.size(), 1500) << "a message of a few lines";
    } else {
        EXPECT_EQ(said, QString());
    }
    EXPECT_EQ(snapshot(home.path()), before) << "the user's files are unchanged";
}

}  // namespace BadFiles
