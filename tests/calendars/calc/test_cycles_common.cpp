/*
 * Tests the helpers shared by the cycle windows: zone offsets from the system clock, local and
 * universal moments, the natal place read from the user's data file, the Sun's polar-day test, the
 * chart globals filled from natal lines, and sectioned text files. Most tests run in the
 * CyclesTest fixture. Its SetUp installs a fixed clock and zone and writes a default natal file
 * into a temporary home. A test may replace either through setClock or writeNatal before calling
 * the code under test, and TearDown clears both sources so later tests see the real clock again.
 */
#include "CyclesFixture.h"
#include "Calc_sweRu.h"
#include "CalendarDates.h"
#include "CyclesCommon.h"
#include "DateValue.h"
#include "Errors.h"

#include <QFile>

// Each case pins the zone and asks for the offset in minutes at one UT instant. The Berlin pair on
// 25 October checks that the offset changes exactly at the switch instant. The Kolkata and St
// John's cases check half-hour offsets, negative ones included.
TEST_F(CyclesTest, TheZoneServiceGivesTheOffsetAtTheInstantWithSummerTime)
{
    struct Case { const char* zone; QDateTime instant; int minutes; };
    const Case cases[] = {
        {"Europe/Berlin", QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC), 120},
        {"Europe/Berlin", QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC), 60},
        // The switch to winter time: 01:00 UT on 25 October 2026.
        {"Europe/Berlin", QDateTime(QDate(2026, 10, 25), QTime(0, 59), Qt::UTC), 120},
        {"Europe/Berlin", QDateTime(QDate(2026, 10, 25), QTime(1, 0), Qt::UTC), 60},
        {"Asia/Kolkata", QDateTime(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC), 330},
        {"America/St_Johns", QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC), -210},
        {"America/St_Johns", QDateTime(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC), -150},
        {"Pacific/Kiritimati", QDateTime(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC), 840},
    };
    for (const Case& c : cases) {
        // The lambda captures by reference and so reads the current case. The source stays
        // installed until the next iteration replaces it or TearDown clears it.
        SystemClock::setZoneSource([&] { return QTimeZone(c.zone); });
        EXPECT_EQ(SystemClock::zoneOffsetMinutes(c.instant), c.minutes) << c.zone << " " << c.instant.toString().toStdString();
        // SystemZone returns an offset function of a date value, and it must agree with
        // SystemClock for the same instant after the conversion through fromQDateTime.
        EXPECT_EQ(Cycles::SystemZone()(DateValue::fromQDateTime(c.instant)), c.minutes);
    }
}

TEST_F(CyclesTest, LocalAndUniversalMomentsFollowTheZone)
{
    // 22:30 UT on 1 July is 00:30 on 2 July at Berlin's summer offset of +120 minutes. So the
    // local day rolls over while UT is still on 1 July.
    setClock(QDateTime(QDate(2026, 7, 1), QTime(22, 30), Qt::UTC), "Europe/Berlin");
    EXPECT_NEAR(Cycles::NowLocal(), At(2026, 7, 2, 0, 30), 1e-9);
    EXPECT_EQ(Cycles::TodayLocal(), At(2026, 7, 2));
    const Cycles::ZoneOffset berlin = Cycles::SystemZone();
    EXPECT_NEAR(Cycles::ToUniversal(berlin, At(2026, 7, 2, 0, 30)), At(2026, 7, 1, 22, 30), 1e-9);
    // A zone 3:30 west is -4 hours and 30 minutes by the zone rule.
    const Cycles::ZoneOffset west = Cycles::FixedZone(-4, 30);
    // The hours and minutes add as -4 × 60 + 30 = -210 minutes, so 12:00 UT becomes 08:30 local.
    EXPECT_NEAR(Cycles::ToLocal(west, At(2026, 1, 1, 12)), At(2026, 1, 1, 8, 30), 1e-9);
    int h = 0, m = 0;
    // SplitOffset undoes that sum: -210 gives hours -4 and positive minutes 30, not -3 and -30.
    Cycles::SplitOffset(-210, h, m);
    EXPECT_EQ(h, -4);
    EXPECT_EQ(m, 30);
}

TEST_F(CyclesTest, TheNatalPlaceTakesItsHemisphereFromTheFlagOrTheSign)
{
    // The west flag is written false, yet the negative degrees alone make the loaded place west,
    // and longitudeWest reports it as +74.
    writeNatal(-74, 0, false, 40, 43, false);  // New York written with a negative longitude
    Cycles::Place p = Cycles::LoadNatalPlace();
    EXPECT_TRUE(p.west);
    EXPECT_NEAR(p.longitudeWest(), 74.0, 1e-9);
    // Here the south flag carries the hemisphere. latitude() is negative for south, and
    // longitudeWest() is negative for east, so 151°12' east gives -151.2.
    writeNatal(151, 12, false, 33, 52, true);  // Sydney, south by the flag
    p = Cycles::LoadNatalPlace();
    EXPECT_NEAR(p.latitude(), -(33 + 52 / 60.0), 1e-9);
    EXPECT_NEAR(p.longitudeWest(), -(151 + 12 / 60.0), 1e-9);
    // The hour table is loaded with it; without it the window cannot open.
    EXPECT_EQ(DataFileList.Count(), 24);
    // With the natal file gone, the next load throws EFileError instead of returning a default
    // place.
    QFile::remove(home->file(ChartDataFile::NatalFileName));
    EXPECT_THROW(Cycles::LoadNatalPlace(), EFileError);
}

TEST(Cycles, TheSunsHeightAtItsCulminationsTellsPolarDayFromPolarNight)
{
    // Places list latitude degrees, minutes and seconds, then longitude, then two flags. By the
    // McMurdo and Utqiagvik notes, the first flag marks south and the second marks west.
    const Cycles::Place murmansk{68, 58, 0, 33, 5, 0, false, false};
    const Cycles::Place moscow{55, 45, 0, 37, 35, 0, false, false};
    const Cycles::Place mcmurdo{77, 51, 0, 166, 40, 0, true, false};  // south, east
    const Cycles::Place barrow{71, 17, 0, 156, 47, 0, false, true};   // north, west
    using K = Cycles::SunDayKind;
    const struct { const char* name; Cycles::Place place; double date; K kind; } cases[] = {
        {"Murmansk June", murmansk, At(2026, 6, 21), K::PolarDay},
        {"Murmansk December", murmansk, At(2026, 12, 21), K::PolarNight},
        {"Murmansk March", murmansk, At(2026, 3, 21), K::RisesAndSets},
        {"Moscow June", moscow, At(2026, 6, 21), K::RisesAndSets},
        {"Moscow December", moscow, At(2026, 12, 21), K::RisesAndSets},
        {"McMurdo June", mcmurdo, At(2026, 6, 21), K::PolarNight},
        {"McMurdo December", mcmurdo, At(2026, 12, 21), K::PolarDay},
        {"Utqiagvik June", barrow, At(2026, 6, 21), K::PolarDay},
        {"Utqiagvik December", barrow, At(2026, 12, 21), K::PolarNight},
    };
    // The solstices are the extreme days. Each place beyond the polar circle has polar day at one
    // solstice and polar night at the other, and the two southern places swap the months. Moscow,
    // at 55°45', rises and sets on both solstices.
    for (const auto& c : cases)
        EXPECT_EQ(Cycles::SunDayKindOf(c.date, c.place), c.kind) << c.name;
    // Each polar kind has its own message, and RisesAndSets gives an empty string.
    EXPECT_EQ(Cycles::PolarText(K::PolarDay), "Полярный день: Солнце не заходит");
    EXPECT_EQ(Cycles::PolarText(K::PolarNight), "Полярная ночь: Солнце не восходит");
    EXPECT_TRUE(Cycles::PolarText(K::RisesAndSets).isEmpty());
}

TEST_F(CyclesTest, ChartStateKeepsOneMeaningHoweverTheNatalFileWritesTheHemisphere)
{
    // Santiago de Chile, 70°40' west and 33°27' south, by the sign, by the flag, or by both.
    const struct { const char* lonDeg; const char* westFlag; const char* latDeg; const char* southFlag; } files[] = {
        {"-70", "0", "-33", "0"}, {"70", "1", "33", "1"}, {"-70", "1", "-33", "1"}};
    // Every variant resets the globals to zero before the call, so a variant cannot pass on values
    // left by the one before.
    for (const auto& f : files) {
        QStringList l = ChartDataFile::defaultNatalLines(QDate(1990, 1, 1));
        l[ChartDataFile::LonDeg] = f.lonDeg;
        l[ChartDataFile::LonMin] = "40";
        l[ChartDataFile::LatDeg] = f.latDeg;
        l[ChartDataFile::LatMin] = "27";
        l[ChartDataFile::EastWest] = f.westFlag;
        l[ChartDataFile::NorthSouth] = f.southFlag;
        TStrList lines;
        lines.Assign(l);
        ChartLonDeg = ChartLatDeg = ChartLonMin = ChartLatMin = 0;
        LonDir = LatDir = 0;
        Cycles::StoreNatalInChartState(lines);
        const std::string name = std::string(f.lonDeg) + "/" + f.westFlag;
        // All three encodings give the same state: negative degrees for west and south, positive
        // minutes, and both direction flags set to 1.
        EXPECT_EQ(ChartLonDeg, -70) << name;
        EXPECT_EQ(ChartLonMin, 40) << name;
        EXPECT_EQ(ChartLatDeg, -33) << name;
        EXPECT_EQ(ChartLatMin, 27) << name;
        EXPECT_EQ(LonDir, 1) << name;
        EXPECT_EQ(LatDir, 1) << name;
    }
    // Less than a degree west: the minutes carry the side.
    QStringList l = ChartDataFile::defaultNatalLines(QDate(1990, 1, 1));
    l[ChartDataFile::LonDeg] = "0";
    l[ChartDataFile::LonMin] = "7";
    l[ChartDataFile::EastWest] = "1";
    TStrList lines;
    lines.Assign(l);
    Cycles::StoreNatalInChartState(lines);
    // With zero degrees the sign has no degrees to sit on, so the minutes carry it as -7.
    EXPECT_EQ(ChartLonDeg, 0);
    EXPECT_EQ(ChartLonMin, -7);
    // A bad line writes nothing.
    ChartDay = 5;
    l[ChartDataFile::HouseSystem] = "x";
    lines.Assign(l);
    EXPECT_ANY_THROW(Cycles::StoreNatalInChartState(lines));
    EXPECT_EQ(ChartDay, 5);
}

TEST_F(CyclesTest, ASectionRunsFromItsMarkerToTheNextAndIsToldWithoutEither)
{
    // Markers are matched whole, and section n ends only at [n+1]. So [10] and [11] are ordinary
    // lines of section 1, section 10 ends at [11], and section 4, which has no [5], is unclosed.
    TextFile::writeLines(home->file("Probe.txt"), {"[1]", "one", "[10]", "ten", "[11]", "[2]", "two", "lines", "[3]", "[4]"});
    EXPECT_EQ(Cycles::ReadSection("Probe.txt", 1), QStringList({"one", "[10]", "ten", "[11]"}));
    EXPECT_EQ(Cycles::ReadSection("Probe.txt", 2), QStringList({"two", "lines"}));
    EXPECT_EQ(Cycles::ReadSection("Probe.txt", 10), QStringList({"ten"}));
    EXPECT_TRUE(Cycles::ReadSection("Probe.txt", 3).isEmpty()) << "an empty section between its markers";
    const QString probe = home->file("Probe.txt");
    // Returns the message of the EFileError thrown, or an empty string when nothing is thrown, so
    // the exact texts can be compared.
    auto error = [](int n) {
        try {
            Cycles::ReadSection("Probe.txt", n);
        } catch (const EFileError& e) {
            return e.message();
        }
        return QString();
    };
    // Both messages quote the full path of the file in the test home, with the section number and,
    // for an unclosed section, the closing marker expected.
    EXPECT_EQ(error(4), QStringLiteral("В файле «%1» раздел [4] не закрыт меткой [5]").arg(probe));
    EXPECT_EQ(error(12), QStringLiteral("В файле «%1» нет раздела [12]").arg(probe));
    EXPECT_THROW(Cycles::ReadSection("Missing.txt", 1), EFileError);
}

TEST_F(CyclesTest, EveryShippedSectionHasText)
{
    // Each entry gives the inclusive first and last section of a shipped file. SunMonth also has a
    // second block, 131 to 136.
    const struct { const char* file; QList<int> sections; } files[] = {
        {"PlanetHour.txt", {1, 7}},   {"PlanetDays.txt", {1, 7}}, {"SunDays.txt", {1, 30}},
        {"SunMonth.txt", {1, 12}},    {"SunMonth.txt", {131, 136}}, {"SunYear.txt", {1, 32}},
        {"MoonDays.txt", {1, 30}},    {"MoonZodiac.txt", {1, 12}}, {"MoonMed.txt", {1, 12}},
        {"MoonShoz.txt", {1, 12}},    {"MoonPrimet.txt", {1, 30}},
    };
    // Joining and trimming a section's lines rejects sections made only of blank lines as well as
    // sections with no lines at all.
    for (const auto& f : files)
        for (int n = f.sections[0]; n <= f.sections[1]; ++n)
            EXPECT_FALSE(Cycles::ReadSection(f.file, n).join("").trimmed().isEmpty()) << f.file << " [" << n << "]";
}
