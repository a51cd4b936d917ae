// The engine's readers of shipped files that a user copy can replace, given broken and hostile
// copies: each returns, says what is wrong naming the file, and leaves the user's files as
// they were.
#include "BadFileCases.h"
#include "StrList.h"
#include "TextFile.h"
#include "TextSection.h"
#include "calc_power.h"

#include <gtest/gtest.h>

using namespace BadFiles;

TEST(BadFiles, InterpretationFile)
{
    const ReaderCase cases[] = {
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
        {"a link to /dev/zero", {}, Special::DevZeroLink, "не является обычным файлом"},
        {"a folder", {}, Special::Folder, "не является обычным файлом"},
        {"over 8 MB", "[1]\r\none\r\n[2]\r\n" + QByteArray(9 * 1024 * 1024, 'x'), Special::None, "слишком велик"},
        {"the last section without its closer", "[1]\r\none\r\n", Special::None, nullptr},
        {"binary", QByteArray("\xEF\xBB\xBF\xFF\xFE\x00[1]\x00\x80", 10), Special::None, nullptr},
    };
    for (const ReaderCase& c : cases) {
        QStringList memo;
        checkReader(c, "PlanetZodiac.txt", [&] { return errorOf([&] { calc::AppendTextSection(memo, 1, "PlanetZodiac.txt"); }); });
        if (!c.message) {
            EXPECT_EQ(memo, QStringList({""})) << "a missing section is one empty line";
        }
    }
}

// A reader that needs its section says so when the file is empty or lacks the section; a
// section empty between its markers is no error.
TEST(BadFiles, InterpretationFileWithoutTheSectionNeeded)
{
    const ReaderCase cases[] = {
        {"empty", "", Special::None, "пуст"},
        {"only blanks and line breaks", "\xEF\xBB\xBF \r\n\t\r\n", Special::None, "пуст"},
        {"other sections only", "[2]\r\ntwo\r\n[3]\r\n", Special::None, "нет раздела [1]"},
        {"cut before the closing marker", "[1]\r\none\r\n", Special::None, "раздел [1] не закрыт меткой [2]"},
        {"an empty section", "[1]\r\n[2]\r\n", Special::None, nullptr},
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
    };
    for (const ReaderCase& c : cases)
        checkReader(c, "PlanetZodiac.txt", [] {
            QStringList memo;
            return errorOf([&] { calc::AppendRequiredTextSection(memo, 1, "PlanetZodiac.txt"); });
        });
    // The aspect texts lie between markers of their own.
    checkReader({"an aspect's end marker missing", "[0.1.0.1] conjunction [0.1.1.2]", Special::None,
                 "раздел [0.1.0.1] не закрыт меткой [0.1.0.2]"},
                "PlanetsAspects.txt", [] {
                    QStringList memo;
                    return errorOf([&] { calc::AppendRequiredTextBetween(memo, "[0.1.0.1]", "[0.1.0.2]", "PlanetsAspects.txt"); });
                });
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
    const ReaderCase cases[] = {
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
    for (const ReaderCase& c : cases)
        checkReader(c, calc::PowerTableName, [] {
            return errorOf([] {
                for (int body = 0; body <= 9; ++body)
                    calc::DignityScore(body, 12);
            });
        });
}
