/*
 * Exercises the chart settings layer and the chart data files against a throwaway user folder. The
 * covered pieces are the position formatters, the house system table, the ini switches, the
 * line-based data files with their zone and hemisphere rules, the aspect table of the data module,
 * and copying program files. Most tests build a TestHome first, so every read and write lands in
 * that folder. Many tests then check that bad input raises an error whose message names the line
 * and the value.
 */
#include "Calc_sweRu.h"
#include "ChartData.h"
#include "DateValue.h"
#include "Dm.h"
#include "Errors.h"
#include "IniFile.h"
#include "StrList.h"
#include "TestHome.h"
#include "TextFile.h"
#include "ResourceFile.h"
#include "Zyqini.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(ChartState, PositionFormattersRoundToTheMinute)
{
    // 12.5° is 12°30' in the first letter.
    EXPECT_EQ(FormatGlyphPosition(12.5), " 12 A 30");
    // 359.995° rounds to 360°00', which wraps to 0° of the first letter.
    EXPECT_EQ(FormatGlyphPosition(359.995), "  0 A 00");
    // 29.9999° rounds to a whole 30°, so the carry moves to 0° of the next letter.
    EXPECT_EQ(FormatGlyphPosition(29.9999), "  0 B 00");
    EXPECT_EQ(FormatGlyphPosition(-1.0), " 29 L 00") << "a negative longitude counts back from Aries";
    // 215.5° is 7×30 + 5.5, so it reads as 5°30' in the eighth sign, padded to a fixed width of
    // 30.
    const QString s = FormatSignPosition(215.5);
    EXPECT_EQ(s.size(), 30);
    EXPECT_TRUE(s.endsWith(QStringLiteral("  5°30'          Скорпион"))) << s.toStdString();
}

TEST(ChartState, HouseSystemTable)
{
    // Indices 0 to 14 map to letters, and 15 is past the end and throws.
    EXPECT_EQ(HouseLetterOf(0), 'P');
    EXPECT_EQ(HouseLetterOf(14), 'W');
    EXPECT_THROW(HouseLetterOf(15), ERangeError);
    EXPECT_EQ(HouseSystemIndexOfName("Koch"), 1);
    EXPECT_EQ(HouseSystemNames[7], "axial rotation system  Meridian houses");
    EXPECT_EQ(ChartBodyNumbers[14], 57) << "Proserpina";
    EXPECT_EQ(ChartBodyNumbers[13], 56) << "Selena";
}

TEST(ChartState, ReadChartSwitchDefaultsAndRules)
{
    TestHome home;
    // With no ini values, switches 1 and 2 default to 0, and switches 3 and 4 default to 1.
    EXPECT_EQ(ReadChartSwitch(1), 0);
    EXPECT_EQ(ReadChartSwitch(2), 0);
    EXPECT_EQ(ReadChartSwitch(3), 1);
    EXPECT_EQ(ReadChartSwitch(4), 1);

    // Switch 3 is read from this key, switch 1 from Зодиак/Индекс, switch 2 from Айанамса/Индекс,
    // and switch 4 from Аспект/Цвета.
    WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Направление"), " 0");
    EXPECT_EQ(ReadChartSwitch(3), 1) << "a blank before the digit is not numeric";
    WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Направление"), "0");
    EXPECT_EQ(ReadChartSwitch(3), 0);
    WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Индекс"), "abc");
    EXPECT_EQ(ReadChartSwitch(1), 0);
    // Negative whole numbers are accepted as they stand.
    WriteIniValue(QStringLiteral("Айанамса"), QStringLiteral("Индекс"), "-1");
    EXPECT_EQ(ReadChartSwitch(2), -1);
    WriteIniValue(QStringLiteral("Аспект"), QStringLiteral("Цвета"), "1,5");
    EXPECT_EQ(ReadChartSwitch(4), 1) << "a value that is no whole number takes the default";

    // Written in the user folder, never beside the program.
    EXPECT_TRUE(QFileInfo::exists(home.file("zyq3astro.ini")));
    // Latin section and key names round-trip through the same file that IniFile reads.
    WriteIniValue("SYSTEMA", "HOUSE", "Koch");
    WriteIniValue("DATA", "BIRTHDAY", "05.03.1977");
    IniFile ini(home.file("zyq3astro.ini"));
    EXPECT_EQ(ini.readString("SYSTEMA", "HOUSE"), "Koch");
    EXPECT_EQ(ini.readString("DATA", "BIRTHDAY"), "05.03.1977");
}

TEST(ChartState, SettingsFileCreatedWithDefaults)
{
    TestHome home;
    // A fresh folder gets a file with defaults, and Placidus is the house system.
    EnsureSettingsFile();
    EXPECT_EQ(ReadIniValue("SYSTEMA", "HOUSE"), "Placidus");
    EXPECT_EQ(ReadChartSwitch(3), 1);
    WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Индекс"), "1");
    // The second call must not overwrite the value written just before it.
    EnsureSettingsFile();
    EXPECT_EQ(ReadChartSwitch(1), 1) << "an existing file is kept";
}

namespace {
// Wraps plain strings without a file name, so error messages from these lists start with the
// generic "Данные карты" prefix.
TStrList linesOf(QStringList l)
{
    TStrList t;
    t.Assign(l);
    return t;
}
}  // namespace

TEST(ChartData, ZoneRuleToUniversalTime)
{
    using ChartDataFile::Moment;
    struct Case { Moment local; double h, m; Moment want; };
    // Universal time is local time minus the zone offset. The minutes are added as a positive part
    // even when the hours are negative: -4 h 30 m is an offset of -3.5 h, so 12:00 becomes 15:30.
    const Case cases[] = {
        {{2000, 1, 1, 12, 0, 0}, 3, 0, {2000, 1, 1, 9, 0, 0}},
        {{2000, 1, 1, 12, 0, 0}, -4, 30, {2000, 1, 1, 15, 30, 0}},
        {{2000, 1, 1, 12, 0, 0}, 0, 30, {2000, 1, 1, 11, 30, 0}},  // the minutes count also for h = 0
        {{2001, 3, 1, 1, 30, 45}, 3, 0, {2001, 2, 28, 22, 30, 45}},
        {{2000, 1, 1, 12, 0, 0}, 5, 45, {2000, 1, 1, 6, 15, 0}},
        {{1899, 12, 30, 1, 0, 0}, 3, 0, {1899, 12, 29, 22, 0, 0}},  // across day zero, no patch needed
    };
    for (const Case& c : cases) {
        const Moment u = ChartDataFile::localToUniversal(c.local, c.h, c.m);
        EXPECT_EQ(std::tie(u.year, u.month, u.day, u.hour, u.minute, u.second),
                  std::tie(c.want.year, c.want.month, c.want.day, c.want.hour, c.want.minute, c.want.second))
            << c.h << ":" << c.m;
        // Only the hour is compared after the round trip back to local time.
        const Moment back = ChartDataFile::universalToLocal(u, c.h, c.m);
        EXPECT_EQ(back.hour, c.local.hour);
    }
}

TEST(ChartData, HemisphereFromSignOrFlag)
{
    QStringList l = ChartDataFile::defaultLines();
    // Atlas pick in the west: unsigned degrees with the west flag.
    l[6] = "73"; l[7] = "56"; l[14] = "1";
    // Index 6 and 7 hold longitude degrees and minutes, 14 the west flag. Index 9 and 10 hold
    // latitude degrees and minutes, 15 the south flag.
    l[9] = "40"; l[10] = "40"; l[15] = "0";
    auto p = ChartDataFile::readPlace(linesOf(l));
    EXPECT_NEAR(p.longitude(), -(73 + 56 / 60.0), 1e-12);
    EXPECT_NEAR(p.latitude(), 40 + 40 / 60.0, 1e-12);
    // Signed degrees without the flag keep their meaning; both together do not double up.
    l[6] = "-73"; l[14] = "0";
    EXPECT_NEAR(ChartDataFile::readPlace(linesOf(l)).longitude(), -(73 + 56 / 60.0), 1e-12);
    l[14] = "1";
    EXPECT_NEAR(ChartDataFile::readPlace(linesOf(l)).longitude(), -(73 + 56 / 60.0), 1e-12);
    // Less than a degree south: only the flag can say so.
    l[9] = "0"; l[10] = "30"; l[15] = "1";
    p = ChartDataFile::readPlace(linesOf(l));
    EXPECT_NEAR(p.latitude(), -0.5, 1e-12);
    EXPECT_EQ(p.signedLatDeg(), 0);
    EXPECT_TRUE(p.south);
}

TEST(ChartData, OutOfRangeValuesGiveClearMessages)
{
    QStringList l = ChartDataFile::defaultLines();
    // Fails the test if read returns normally. Any exception other than EOrbiscaError escapes and
    // gtest reports it.
    auto expectMessage = [](const QStringList& lines, auto read, const char* fragment) {
        try {
            read(linesOf(lines));
            ADD_FAILURE() << "no error for " << fragment;
        } catch (const EOrbiscaError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(fragment))) << e.message().toStdString();
        }
    };
    QStringList bad = l;
    bad[16] = "15";
    expectMessage(bad, ChartDataFile::readHouseSystem, "системы домов 15");
    bad = l;
    bad[0] = "32";
    expectMessage(bad, ChartDataFile::readMoment, "недопустимая дата");
    bad = l;
    bad[3] = "1 2x";
    expectMessage(bad, ChartDataFile::readMoment, "Данные карты, строка 4: «12x»");
    // The first 10 lines end before index 10, which readPlace needs for latitude minutes.
    bad = l.mid(0, 10);
    expectMessage(bad, ChartDataFile::readPlace, "в нём 10 строк, а нужна строка 11");
    expectMessage({}, ChartDataFile::readMoment, "Данные карты: файл пуст");
    bad = l;
    // 181 is past the allowed range for longitude degrees.
    bad[6] = "181";
    expectMessage(bad, ChartDataFile::readPlace, "координаты");
    EXPECT_EQ(ChartDataFile::intLine(linesOf({" 1 2 "}), 0), 12) << "blanks are removed";
}

TEST(ChartData, AListCopiedFromAFileStillNamesIt)
{
    TestHome home;
    QStringList l = ChartDataFile::defaultNatalLines(QDate(1990, 1, 1));
    l[3] = "x";
    const QString path = home.file(ChartDataFile::NatalFileName);
    TextFile::writeLines(path, l);
    TStrList loaded;
    ChartDataFile::loadDataFile(loaded, path);
    auto messageOf = [](const TStrList& lines) {
        try {
            ChartDataFile::readMoment(lines);
        } catch (const EOrbiscaError& e) {
            return e.message();
        }
        return QString();
    };
    TStrList copy;
    // Assigning from another TStrList carries the file name along, so messages cite
    // zyq_radix_db.ini.
    copy.Assign(loaded);
    EXPECT_TRUE(messageOf(copy).startsWith("zyq_radix_db.ini, строка 4: «x»")) << messageOf(copy).toStdString();
    TStrList bare;
    // Assigning from the bare Lines() list drops the file name.
    bare.Assign(loaded.Lines());
    EXPECT_TRUE(messageOf(bare).startsWith("Данные карты, строка 4")) << "bare lines have no file";
}

TEST(ChartData, DefaultFilesAndShortNatalFile)
{
    TestHome home;
    const QDate today(2026, 12, 16);
    ChartDataFile::ensureDefaultFiles(today);
    const QStringList natal = TextFile::readLines(home.file("zyq_radix_db.ini"));
    // The natal file has 22 lines and the transit file 19. Both start with day, month and year of
    // the given date.
    ASSERT_EQ(natal.size(), 22);
    EXPECT_EQ(natal.mid(0, 3), QStringList({"16", "12", "2026"}));
    EXPECT_EQ(natal.mid(19), QStringList({"0", "3", "0"}));
    EXPECT_EQ(natal[17], QStringLiteral("Новый пользователь"));
    const QStringList transit = TextFile::readLines(home.file("zyq_transit_db.ini"));
    ASSERT_EQ(transit.size(), 19);
    EXPECT_EQ(transit.mid(0, 3), QStringList({"16", "12", "2026"}));

    // Natal present, transit missing: the transit file gets the default date.
    QFile::remove(home.file("zyq_transit_db.ini"));
    // The existing natal file is left alone. The rebuilt transit file takes 1.1.1990, not the date
    // passed in.
    ChartDataFile::ensureDefaultFiles(QDate(2030, 1, 1));
    EXPECT_EQ(TextFile::readLines(home.file("zyq_transit_db.ini")).mid(0, 3), QStringList({"1", "1", "1990"}));
    EXPECT_EQ(TextFile::readLines(home.file("zyq_radix_db.ini")).mid(0, 3), QStringList({"16", "12", "2026"}));

    // A 19-line natal file reads as if lines 19..21 were 0, the zone hours, 0.
    TStrList shortFile = linesOf(ChartDataFile::defaultLines());
    // The default lines stop at 19, yet these readers still answer, giving 0, 3 and 0.
    EXPECT_EQ(ChartDataFile::sexLine(shortFile), 0);
    EXPECT_EQ(ChartDataFile::zoneHoursNatal(shortFile), 3);
    EXPECT_EQ(ChartDataFile::zoneMinutesNatal(shortFile), 0);

    // The scratch files live in the user folder.
    EXPECT_EQ(ChartDataFile::userFilePath(ChartDataFile::RadixScratchName), home.file("RL"));
    EXPECT_EQ(ChartDataFile::userFilePath(ChartDataFile::TransitScratchName), home.file("TL"));
}

TEST(DataModule, IsPlanetShownReadsTheTableAfresh)
{
    TestHome home;
    TDMFrm dm;
    // The constructor opens the aspect table.
    EXPECT_TRUE(dm.aspectclr.isOpen());
    EXPECT_TRUE(dm.IsPlanetShown(27, 1));
    EXPECT_FALSE(dm.IsPlanetShown(27, 2));
    EXPECT_FALSE(dm.IsPlanetShown(99, 1)) << "an id the table does not hold";
    // Id 0 under column 3 is also reported as not shown.
    EXPECT_FALSE(dm.IsPlanetShown(0, 3));

    // The settings window saves into the user copy; the next question sees it.
    DbfTable edit(Folders::writableCopy(AspectTableName));
    // The edit is posted and closed before the next query, so IsPlanetShown sees the stored
    // change. Setting IN to 0 for id 27 turns the answer for column 1 false.
    edit.open(true);
    ASSERT_TRUE(edit.locate("ID", "27"));
    edit.setValue("IN", "0");
    edit.post();
    edit.close();
    EXPECT_FALSE(dm.IsPlanetShown(27, 1));
}

TEST(DataModule, MissingTableIsAnError)
{
    TestHome home;
    QTemporaryDir empty;
    // Pointing the data folder at an empty directory leaves no table in either place the
    // constructor searches.
    Folders::setDataDirOverride(empty.path());
    try {
        TDMFrm dm;
        ADD_FAILURE() << "no error without the tables";
    } catch (const EFileError& e) {
        // Both folders where the table was looked for are named.
        EXPECT_TRUE(e.message().contains(home.path()) && e.message().contains(empty.path())) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("Aspect.dbf"));
    }
}

TEST(ProgramFiles, CopyKeepsBytesAndDateAndMissingPictureIsAnError)
{
    TestHome home;
    const QString src = home.file("Astro.ttf");
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x00\x01glyphs", 8));
        f.flush();
        f.setFileTime(QDateTime(QDate(2020, 5, 1), QTime(10, 0), Qt::UTC), QFileDevice::FileModificationTime);
    }
    const QString dst = home.file("copy.ttf");
    CopyFileKeepDate(src, dst);
    QFile copy(dst);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("\x00\x01glyphs", 8));
    // The times are compared in UTC so the local zone does not affect the check.
    EXPECT_EQ(QFileInfo(dst).lastModified().toUTC(), QDateTime(QDate(2020, 5, 1), QTime(10, 0), Qt::UTC));
    // A missing source throws EFileError rather than leaving the old destination unchanged without
    // notice.
    EXPECT_THROW(CopyFileKeepDate(home.file("missing"), dst), EFileError);

    QImage picture;
    EXPECT_THROW(LoadJpegResource("ms11", picture), EFileError);
}

TEST(ChartData, TheHoraryFileIsTheNatalFileAtTheGivenMinute)
{
    TestHome home;
    QStringList natal = ChartDataFile::defaultNatalLines(QDate(1990, 12, 15));
    natal[ChartDataFile::Name] = QStringLiteral("Петров");
    TextFile::writeLines(ChartDataFile::userFilePath(ChartDataFile::NatalFileName), natal);
    // 16.12.2026 18:25:40 UT: written to the minute, seconds 0.
    const double moment = DateValue::encodeDate(2026, 12, 16) + (18 * 3600 + 25 * 60 + 40) / 86400.0;
    TStrList lines;
    const double t = ChartDataFile::writeHoraryFile(lines, moment);
    // The seconds are truncated, not rounded: 18:25:40 gives 1105 minutes, stored as 1105/1440 of
    // the day.
    EXPECT_NEAR(t, DateValue::encodeDate(2026, 12, 16) + (18 * 60 + 25) / 1440.0, 1e-9);
    TStrList saved;
    ChartDataFile::loadDataFile(saved, ChartDataFile::userFilePath(ChartDataFile::HoraryFileName));
    // The returned list and the saved file hold the same text.
    EXPECT_EQ(saved.Text(), lines.Text());
    const ChartDataFile::Moment m = ChartDataFile::readMoment(saved);
    EXPECT_EQ(QList<int>({m.year, m.month, m.day, m.hour, m.minute, m.second}), QList<int>({2026, 12, 16, 18, 25, 0}));
    // Apart from the moment, the horary file copies the natal file, so the name and the line count
    // match.
    EXPECT_EQ(saved[ChartDataFile::Name], QStringLiteral("Петров"));
    EXPECT_EQ(saved.Count(), int(natal.size()));
}
