#include "ChartData.h"
#include "FourPillarsCalc.h"
#include "StrList.h"
#include "moon.h"

#include <gtest/gtest.h>

using namespace FourPillars;

namespace {

PillarInput at(int y, int mo, int d, int h, int mi, double lon = 0, double zone = 0, int sex = 1)
{
    PillarInput in;
    in.year = y;
    in.month = mo;
    in.day = d;
    in.hour = h;
    in.minute = mi;
    in.longitudeEast = lon;
    in.zoneHours = zone;
    in.sexSign = sex;
    return in;
}

}  // namespace

TEST(FourPillars, WorkedExampleOfTheFirstDayOf2000)
{
    const PillarResult r = CalcFourPillars(at(2000, 1, 1, 12, 0));
    EXPECT_DOUBLE_EQ(DayNumberAtMidnight(2000, 1, 1), 2451544.5);
    EXPECT_DOUBLE_EQ(r.jdSolar, 2451545.0);
    EXPECT_NEAR(r.sunLongitude, 280.382, 0.001);
    EXPECT_EQ(r.stemText[YearPillar], QStringLiteral("-Земля [Ji]"));
    EXPECT_EQ(r.branchText[YearPillar], QStringLiteral("Кролик [Mao]"));
    EXPECT_EQ(r.stemText[MonthPillar], QStringLiteral("+Огонь [Bing]"));
    EXPECT_EQ(r.branchText[MonthPillar], QStringLiteral("Крыса [Zi]"));
    EXPECT_EQ(r.stemText[DayPillar], QStringLiteral("+Земля [Wu]"));
    EXPECT_EQ(r.branchText[DayPillar], QStringLiteral("Лошадь [Wu]"));
    EXPECT_EQ(r.hourSlot, 6);
    EXPECT_EQ(r.stemText[HourPillar], QStringLiteral("+Земля [Wu]"));
    EXPECT_EQ(r.branchText[HourPillar], QStringLiteral("Лошадь [Wu]"));
    // Pictures and hidden stems: the Rabbit hides Yi alone, the Horse Ding and Ji.
    EXPECT_EQ(r.stemPicture[YearPillar], "ms6");
    EXPECT_EQ(r.branchPicture[MonthPillar], "mv1");
    EXPECT_EQ(r.hidden[YearPillar][0], QStringLiteral("-Дерево [Yi]"));
    EXPECT_EQ(r.hidden[YearPillar][1], QString());
    EXPECT_EQ(r.hidden[DayPillar][0], QStringLiteral("-Огонь [Ding]"));
    EXPECT_EQ(r.hidden[DayPillar][1], QStringLiteral("-Земля [Ji]"));
    EXPECT_EQ(r.hidden[MonthPillar][0], QStringLiteral("-Вода [Gui]"));
    // Stars of a Rabbit year and a Wu day.
    EXPECT_EQ(r.stars.general, "mv4");
    EXPECT_EQ(r.stars.arts, "mv8");
    EXPECT_EQ(r.stars.travelHorse, "mv6");
    EXPECT_EQ(r.stars.robbery, "mv9");
    EXPECT_EQ(r.stars.death, "mv3");
    EXPECT_EQ(r.stars.loveFlower, "mv1");
    EXPECT_EQ(r.stars.loneliness[0], "mv2");
    EXPECT_EQ(r.stars.loneliness[1], "mv6");
    EXPECT_EQ(r.stars.threeSpikes[0], "mv9");
    EXPECT_EQ(r.stars.threeSpikes[2], "mv11");
    EXPECT_EQ(r.stars.moneyKeeper, "mv5");
}

TEST(FourPillars, YearAndMonthTurnWithTheSunAtUniversalTime)
{
    // The Sun reaches 315 degrees on 4 February 2024 near 08:30 UT and 345 degrees on 5 March
    // near 02:20 UT. With zone 3 the Sun is taken at local time minus 3 hours, once.
    struct Case { int mo, d, h; double zone; int yearStem, yearBranch, monthBranch; };
    const Case cases[] = {
        {2, 4, 5, 0, 10, 4, 2},   // before the spring term: Gui Mao year, Ox month
        {2, 4, 11, 0, 1, 5, 3},   // after it: Jia Chen year, Tiger month
        {2, 4, 14, 3, 1, 5, 3},   // 11:00 UT: after the term although 08:00 with the zone taken twice
        {2, 4, 10, 3, 10, 4, 2},  // 07:00 UT: still before
        {3, 5, 0, 0, 1, 5, 3},    // before the next term: Tiger month
        {3, 5, 6, 0, 1, 5, 4},    // after it: Rabbit month
        {12, 31, 12, 0, 1, 5, 1}, // March to December the year is the current one
    };
    for (const Case& c : cases) {
        const PillarResult r = CalcFourPillars(at(2024, c.mo, c.d, c.h, 0, 0, c.zone));
        SCOPED_TRACE(testing::Message() << c.mo << "/" << c.d << " " << c.h << "h zone " << c.zone << " L=" << r.sunLongitude);
        EXPECT_EQ(r.stem[YearPillar], c.yearStem);
        EXPECT_EQ(r.branch[YearPillar], c.yearBranch);
        EXPECT_EQ(r.branch[MonthPillar], c.monthBranch);
    }
}

TEST(FourPillars, HourPillarAroundMidnightOfTheSolarDay)
{
    // 1 January 2000 is a Wu day (stem 5); the Rat hour from 23 on carries the next day's stem.
    struct Case { int h, mi; double lon, zone; int slot, hourBranch, hourStem, dayStem; };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 1, 9, 5},      // solar hour 0: first Rat hour of the Wu day (Ren)
        {0, 59, 0, 0, 0, 1, 9, 5},
        {1, 0, 0, 0, 1, 2, 10, 5},     // Ox hour
        {22, 59, 0, 0, 11, 12, 10 + 0, 5},  // Pig hour: 9 + 11 = 20, reduced to 10
        {23, 0, 0, 0, 12, 13, 1, 5},   // Rat from 23: 9 + 12 = 21, reduced to 1 (Jia)
        {23, 59, 0, 0, 12, 13, 1, 5},
        {1, 0, 0, 3, 11, 12, 8, 4},    // solar hour -2: the Pig hour of 31 December (a Ding day)
        {12, 0, 180, 0, 0, 1, 1, 6},   // solar hour 24: the first Rat hour of 2 January (a Ji day)
    };
    for (const Case& c : cases) {
        const PillarResult r = CalcFourPillars(at(2000, 1, 1, c.h, c.mi, c.lon, c.zone));
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.mi << " lon " << c.lon << " zone " << c.zone);
        EXPECT_EQ(r.hourSlot, c.slot);
        EXPECT_EQ(r.branch[HourPillar], c.hourBranch);
        EXPECT_EQ(r.stem[HourPillar], c.hourStem);
        EXPECT_EQ(r.stem[DayPillar], c.dayStem);
    }
    // A moment given in another zone and longitude has the pillars of its solar moment.
    const PillarResult shifted = CalcFourPillars(at(2000, 1, 1, 1, 0, 0, 3));
    const PillarResult plain = CalcFourPillars(at(1999, 12, 31, 22, 0));
    EXPECT_EQ(shifted.stem, plain.stem);
    EXPECT_EQ(shifted.branch, plain.branch);
    // Moscow: the solar hour is the clock hour minus about 0.53.
    EXPECT_NEAR(CalcFourPillars(at(2000, 1, 1, 12, 0, 37, 3)).solarHour, 11.4667, 1e-4);
}

TEST(FourPillars, LuckPillarsOfAManAndAWoman)
{
    // A Ji (yin) year: a man goes backward, a woman forward. The Sun at 280.38 lies in the Rat
    // sector 255..285: backward 25.38 degrees to its start, forward 4.62 to its end.
    const PillarResult man = CalcFourPillars(at(2000, 1, 1, 12, 0, 0, 0, 1));
    EXPECT_EQ(man.direction, -1);
    EXPECT_EQ(man.startAgeHundredths, 846);
    const QStringList manAges{"8,46", "18,46", "28,46", "38,46", "48,46", "58,46", "68,46", "78,46"};
    const int manBranches[8] = {0, 11, 10, 9, 8, 7, 6, 5};
    const int manStems[8] = {2, 1, 0, 9, 8, 7, 6, 5};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(man.luckAge[i], manAges[i]);
        EXPECT_EQ(man.luckBranch[i], manBranches[i]) << i;
        EXPECT_EQ(man.luckStem[i], manStems[i]) << i;
    }
    EXPECT_EQ(man.luckBranchText[0], QStringLiteral("Свинья [Hai]"));
    EXPECT_EQ(man.luckStemText[2], QStringLiteral("-Вода [Gui]"));

    const PillarResult woman = CalcFourPillars(at(2000, 1, 1, 12, 0, 0, 0, -1));
    EXPECT_EQ(woman.direction, 1);
    EXPECT_EQ(woman.startAgeHundredths, 153);
    EXPECT_EQ(woman.luckAge[0], "1,53");
    EXPECT_EQ(woman.luckAge[7], "71,53");
    const int womanStems[8] = {4, 5, 6, 7, 8, 9, 10, 1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(woman.luckBranch[i], i + 2) << i;
        EXPECT_EQ(woman.luckStem[i], womanStems[i]) << i;
    }
    // A Jia (yang) year turns it round: a man goes forward.
    EXPECT_EQ(CalcFourPillars(at(2024, 6, 1, 12, 0, 0, 0, 1)).direction, 1);

    // The Rabbit sector spans 0 degrees; the edges of a sector.
    EXPECT_EQ(StartAgeHundredths(5, 1), 333);
    EXPECT_EQ(StartAgeHundredths(5, -1), 666);
    EXPECT_EQ(StartAgeHundredths(345, 1), 1000);
    EXPECT_EQ(StartAgeHundredths(360, 1), 500);
    EXPECT_EQ(StartAgeHundredths(315, -1), 0);
    EXPECT_EQ(MonthSector(360), 1);
    EXPECT_EQ(MonthSector(314.999), 11);

    EXPECT_EQ(FormatAge(666), "6,66");
    EXPECT_EQ(FormatAge(1000), "10");
    EXPECT_EQ(FormatAge(660), "6,6");
    EXPECT_EQ(FormatAge(5), "0,05");
}

TEST(FourPillars, CalendarSwitchAndEarlyYears)
{
    EXPECT_DOUBLE_EQ(DayNumberAtMidnight(1585, 6, 1), JulianCalToJD(1585, 6, 1));
    EXPECT_DOUBLE_EQ(DayNumberAtMidnight(1586, 6, 1), GregorianCalToJD(1586, 6, 1));
    // Years before 4 wrap into the cycle: the year 3 (after the spring term) has Yc = 0,
    // that is Gui Pig, and the year 2 is Ren Dog.
    const PillarResult y3 = CalcFourPillars(at(3, 6, 1, 12, 0));
    EXPECT_EQ(y3.stem[YearPillar], 10);
    EXPECT_EQ(y3.branch[YearPillar], 12);
    const PillarResult y2 = CalcFourPillars(at(2, 6, 1, 12, 0));
    EXPECT_EQ(y2.stem[YearPillar], 9);
    EXPECT_EQ(y2.branch[YearPillar], 11);
}

TEST(FourPillars, NatalMomentInItsOwnZoneAndPlace)
{
    // Born 1 January 2000 at 09:00 UT in zone 3 at Moscow (37°35' E): local noon. A short file
    // takes the zone of line 12.
    TStrList lines;
    lines.Assign(ChartDataFile::defaultLines());
    lines.SetItem(ChartDataFile::Day, "1");
    lines.SetItem(ChartDataFile::Month, "1");
    lines.SetItem(ChartDataFile::Year, "2000");
    lines.SetItem(ChartDataFile::Hour, "9");
    lines.SetItem(ChartDataFile::Minute, "0");
    PillarInput in = NatalPillarInput(lines, -1);
    EXPECT_EQ(in.hour, 12);
    EXPECT_DOUBLE_EQ(in.zoneHours, 3);
    EXPECT_NEAR(in.longitudeEast, 37 + 35 / 60.0, 1e-12);
    EXPECT_EQ(in.sexSign, -1);
    // The full file: zone 5:30 from lines 20 and 21, a place 0°30' west.
    lines.SetItem(ChartDataFile::Sex, "0");
    lines.SetItem(ChartDataFile::ZoneHours2, "5");
    lines.SetItem(ChartDataFile::ZoneMinutesLine, "30");
    lines.SetItem(ChartDataFile::LonDeg, "0");
    lines.SetItem(ChartDataFile::LonMin, "30");
    lines.SetItem(ChartDataFile::EastWest, "1");
    in = NatalPillarInput(lines, 1);
    EXPECT_EQ(in.hour, 14);
    EXPECT_EQ(in.minute, 30);
    EXPECT_DOUBLE_EQ(in.zoneHours, 5.5);
    EXPECT_DOUBLE_EQ(in.longitudeEast, -0.5);
    // The solar hour is that of the universal moment at the birth place: 09:00 - 2 min.
    const PillarResult natal = CalcFourPillars(in);
    EXPECT_NEAR(natal.solarHour, 9 - 2 / 60.0, 1e-9);
    EXPECT_NEAR(natal.jdUniversal, 2451544.875, 1e-9);
}
