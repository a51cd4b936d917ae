// The season text, the Taoist holidays and the two star tables given broken and hostile user
// copies: the window or the reader returns, says what is wrong naming the file, and leaves the
// user's files as they were.
#include "BadFileCases.h"
#include "ChartData.h"
#include "DateValue.h"
#include "FengStarsChart.h"
#include "FourPillars.h"
#include "Messages.h"
#include "SystemClock.h"
#include "TaoistHolidays.h"
#include "TextFile.h"

#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <memory>

using namespace BadFiles;

namespace {

// A fixed "now" (1 January 2000, 12:00 in zone UTC+3).
class ChineseBadFiles : public ::testing::Test {
protected:
    // Pins "now" at 09:00 UT on 1 January 2000 and the system zone at UTC+3, so every opening
    // computes for local noon of that day whatever the machine's clock and zone are.
    void SetUp() override
    {
        SystemClock::setNowSource([] { return QDateTime(QDate(2000, 1, 1), QTime(9, 0), Qt::UTC); });
        SystemClock::setZoneSource([] { return QTimeZone(3 * 3600); });
    }
    // Empty sources are handed back so that later tests do not inherit the pinned clock and zone.
    void TearDown() override
    {
        SystemClock::setNowSource({});
        SystemClock::setZoneSource({});
    }
    // Writes a well-formed natal file for 1 January 2000 into the user folder. The season and
    // holiday cases pass it as checkReader's extra step, so the natal file is present while the
    // file under test is broken.
    static void writeNatal(const TestHome&)
    {
        TextFile::writeLines(ChartDataFile::userFilePath(ChartDataFile::NatalFileName),
                             ChartDataFile::defaultNatalLines(QDate(2000, 1, 1)));
    }
    // What the Four Pillars window says on opening and then on turning to page `page`.
    static QString openAt(int page)
    {
        // Cleared first, so an empty result means this opening told nothing, not that an earlier
        // case's message is left over.
        Messages::clearLastMessage();
        TFourPillarsFrm w;
        w.TimeZoneHours->setValue(3);
        w.show();
        // Only page 0 is computed on opening; the other pages read their files when turned to, so
        // the holiday cases must turn to page 6.
        if (page > 0)
            w.PageControl1->setCurrentIndex(page);
        // Only the last message is returned: if one opening tells several, the earlier ones are
        // not seen.
        return Messages::lastMessage();
    }
};

// Builds UTF-8 bytes with a byte order mark and one CRLF-ended line per copy, with %1 taken as the
// 1-based number. For example, repeated("плохая строка %1", 2) gives the BOM, then "плохая строка
// 1\r\n", then "плохая строка 2\r\n".
QByteArray repeated(const QString& line, int times)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (int i = 0; i < times; ++i)
        bytes += QString(line).arg(i + 1).toUtf8() + "\r\n";
    return bytes;
}

}  // namespace

TEST_F(ChineseBadFiles, SeasonText)
{
    // Each case gives a label, the bytes to write, the special kind of file to make instead, and a
    // fragment that the message must contain.
    const ReaderCase cases[] = {
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
        {"a link to /dev/zero", {}, Special::DevZeroLink, "не является обычным файлом"},
        {"a folder", {}, Special::Folder, "не является обычным файлом"},
        {"over 8 MB", QByteArray(9 * 1024 * 1024, ' '), Special::None, "слишком велик"},
        {"no sections", QByteArray("\x00\x01\xFF", 3), Special::None, "нет раздела ["},
        {"empty", "", Special::None, "пуст"},
    };
    for (const ReaderCase& c : cases)
        checkReader(c, "season.txt", [] { return openAt(0); }, writeNatal);
}

TEST_F(ChineseBadFiles, TaoistHolidays)
{
    const ReaderCase cases[] = {
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
        {"a link to /dev/zero", {}, Special::DevZeroLink, "не является обычным файлом"},
        {"a folder", {}, Special::Folder, "не является обычным файлом"},
        {"over 64 KB", repeated(QStringLiteral("[15.1] Праздник фонарей %1"), 3000), Special::None, "слишком велик"},
        {"empty", "", Special::None, "пуст"},
        {"only blank lines", "\r\n   \r\n", Special::None, "пуст"},
        {"500 bad lines", repeated(QStringLiteral("плохая строка %1"), 500), Special::None,
         "пропущены строки:\nстрока 1 («плохая строка 1»): нет пометки вида [день.месяц]"},
    };
    for (const ReaderCase& c : cases)
        checkReader(c, TaoistHolidays::FileName, [] { return openAt(6); }, writeNatal);
}

TEST_F(ChineseBadFiles, StarTables)
{
    // Takes the shipped table and drops its last line to get eight lines, which are one short of
    // the nine the reader requires.
    QStringList eight = TextFile::readLines(QStringLiteral(ORBISCA_SOURCE_DATA "/9i.ini"));
    eight.removeLast();
    const ReaderCase cases[] = {
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
        {"a link to /dev/zero", {}, Special::DevZeroLink, "не является обычным файлом"},
        {"a folder", {}, Special::Folder, "не является обычным файлом"},
        {"over 64 KB", QByteArray(65 * 1024, '1'), Special::None, "слишком велик"},
        {"eight lines", linesBytes(eight), Special::None, "повреждена: в ней 8 строк вместо девяти"},
        {"binary", QByteArray("\x00\x01\xFF\r\n", 5), Special::None, "повреждена"},
    };
    // Each case runs against both tables. errorOf catches the message of a bare LoadStarTable
    // call, with no window involved.
    for (const char* table : {"9y.ini", "9i.ini"})
        for (const ReaderCase& c : cases)
            checkReader(c, QLatin1String(table), [table] { return errorOf([table] { FengStars::LoadStarTable(QLatin1String(table)); }); });
}

TEST_F(ChineseBadFiles, NatalFileOfTheFourPillars)
{
    // natalWith changes one line of an otherwise valid natal file. The zone messages must name the
    // file and its line number.
    const ReaderCase cases[] = {
        {"a 2 MB name", natalWith(ChartDataFile::Name, QString(2 * 1024 * 1024, 'x')), Special::None, "слишком велик"},
        {"a zone of 2^31 - 1 hours", natalWith(ChartDataFile::ZoneHours2, "2147483647"), Special::None,
         "zyq_radix_db.ini, строка 21: часовой пояс 2147483647 вне пределов -23..23"},
        {"zone minutes of 100000", natalWith(ChartDataFile::ZoneMinutesLine, "100000"), Special::None,
         "zyq_radix_db.ini, строка 22: минуты часового пояса 100000"},
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
        {"a folder", {}, Special::Folder, "не является обычным файлом"},
    };
    // The window opens with the natal column blank and says why.
    for (const ReaderCase& c : cases)
        checkReader(c, ChartDataFile::NatalFileName, [] { return openAt(0); });
}

TEST(TaoistHolidayLines, OnlyTheFirstBadLinesAreListed)
{
    QStringList file;
    for (int i = 0; i < 300; ++i)
        file << QStringLiteral("[15.1] Фонари %1").arg(i) << QStringLiteral("плохая строка %1").arg(i);
    const double date = DateValue::encodeDate(2023, 6, 1);
    const TaoistHolidays::HolidayList list = TaoistHolidays::CalcTaoistHolidays(file, date);
    // Every good line carries [15.1], so each row of the long list should be the first 15
    // characters of this single row followed by its own name.
    const TaoistHolidays::HolidayList one = TaoistHolidays::CalcTaoistHolidays({file[0]}, date);
    ASSERT_EQ(list.lines.size(), 300);
    ASSERT_EQ(one.lines.size(), 1);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(list.lines[i], one.lines[0].left(15) + QStringLiteral("Фонари %1").arg(i));
    // All 300 bad lines are counted, although only kListedErrors of them are kept.
    EXPECT_EQ(list.skipped, 300);
    EXPECT_EQ(list.errors.size(), TaoistHolidays::kListedErrors);
    const QString text = TaoistHolidays::SkippedLinesText(list, QStringLiteral("/home/holiday.ini"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("В файле «/home/holiday.ini» пропущены строки:\nстрока 2 ")));
    EXPECT_TRUE(text.contains(QStringLiteral("строка 20 («плохая строка 9»)")));
    EXPECT_FALSE(text.contains(QStringLiteral("строка 22 ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n… и ещё строк: 290")));
    // With no bad lines, the text is empty.
    EXPECT_EQ(TaoistHolidays::SkippedLinesText(one, QStringLiteral("/home/holiday.ini")), QString());
}
