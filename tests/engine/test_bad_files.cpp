// The engine's readers of shipped files that a user copy can replace, given broken and hostile
// copies: each returns, says what is wrong naming the file, and leaves the user's files as
// they were.
#include "BadFiles.h"
#include "CryptUtils.h"
#include "Errors.h"
#include "StrList.h"
#include "TestHome.h"
#include "TextFile.h"
#include "TextSection.h"
#include "calc_power.h"

#include <gtest/gtest.h>

namespace {

using namespace BadFiles;

struct Case {
    const char* name;
    QByteArray bytes;
    Special special;
    const char* message;  // nullptr: read without a word
};

// Puts the case's file into a fresh user folder, runs `read` under the watchdog and checks what
// it says and that nothing changed.
void check(const Case& c, const QString& fileName, const std::function<void()>& read)
{
    SCOPED_TRACE(c.name);
    TestHome home;
    const QString path = home.file(fileName);
    ASSERT_TRUE(place(path, c.bytes, c.special));
    const auto before = snapshot(home.path());
    QString error;
    ASSERT_TRUE(returnsInTime(home.path(), [&] {
        try {
            read();
        } catch (const EOrbiscaError& e) {
            error = e.message();
        }
    })) << "blocked";
    if (c.message) {
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message)) && error.contains(path)) << error.toStdString();
        EXPECT_LT(error.size(), 400) << "a bad value is quoted short";
    } else {
        EXPECT_EQ(error, QString());
    }
    EXPECT_EQ(snapshot(home.path()), before) << "the user's files are unchanged";
}

}  // namespace

TEST(BadFiles, InterpretationFile)
{
    const Case cases[] = {
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
        {"a link to /dev/zero", {}, Special::DevZeroLink, "не является обычным файлом"},
        {"a folder", {}, Special::Folder, "не является обычным файлом"},
        {"over 8 MB", "[1]\r\none\r\n[2]\r\n" + QByteArray(9 * 1024 * 1024, 'x'), Special::None, "слишком велик"},
        {"the last section without its closer", "[1]\r\none\r\n", Special::None, nullptr},
        {"binary", QByteArray("\xEF\xBB\xBF\xFF\xFE\x00[1]\x00\x80", 10), Special::None, nullptr},
    };
    for (const Case& c : cases) {
        QStringList memo;
        check(c, "PlanetZodiac.txt", [&] { calc::AppendTextSection(memo, 1, "PlanetZodiac.txt"); });
        if (!c.message) {
            EXPECT_EQ(memo, QStringList({""})) << "a missing section is one empty line";
        }
    }
}

TEST(BadFiles, DignityTable)
{
    const QByteArray shipped = readRaw(QStringLiteral(ORBISCA_SOURCE_DATA "/PowerInZodiac.ini"));
    ASSERT_GT(shipped.size(), 100);
    // The first lines whole and 10 hexadecimal digits of line n (4 characters unscrambled).
    auto cutInLine = [&shipped](int n) {
        qsizetype pos = 0;
        for (int i = 1; i < n; ++i)
            pos = shipped.indexOf('\n', pos) + 1;
        return shipped.left(pos + 10);
    };
    const Case cases[] = {
        {"empty", "", Special::None, "Таблица достоинств"},
        {"cut in its sixth line", cutInLine(6), Special::None,
         "повреждена, строка 6: оценка знака 12 «» не является целым числом"},
        {"only five lines", linesBytes(TextFile::splitLines(TextFile::decode(shipped)).mid(0, 5)), Special::None,
         "повреждена, строка 6: строка пуста или её нет"},
        {"not hexadecimal", "R\xF2" "0102\r\n", Special::None, "повреждена, строка 1: «Rт» не является шестнадцатеричным"},
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
        {"a link to /dev/zero", {}, Special::DevZeroLink, "не является обычным файлом"},
        {"a folder", {}, Special::Folder, "не является обычным файлом"},
        {"over 1 MB", shipped + QByteArray(1100000, '0'), Special::None, "слишком велик"},
    };
    for (const Case& c : cases)
        check(c, calc::PowerTableName, [] {
            for (int body = 0; body <= 9; ++body)
                calc::DignityScore(body, 12);
        });
}
