// Chart lists against direct Swiss Ephemeris calls, the DegMin routines and the angle
// arithmetic of the Arabic points.
#include "Calc_sweRu.h"
#include "ChartList.h"
#include "EngineFixture.h"
#include "NumericLocale.h"
#include "ScopedLocale.h"
#include "cacl_sw.h"
#include "calc5classic.h"
#include "calc5zyq.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <swephexp.h>

#include <cmath>
#include <vector>

namespace {

using ChartEngine::CalcChartList;

// The chart computed here with the library alone: position text and D.M text of a longitude.
QString expectedPosition(double lon, bool retro)
{
    const double x = lon + 1.0 / 120.0;
    int sign = int(x / 30.0);
    const int deg = int(x) - 30 * sign;
    const int min = int((x - std::floor(x)) * 60.0);
    if (sign == 12)
        sign = 0;
    return QString::number(deg) + QChar(u'A' + sign) + QStringLiteral("%1").arg(min, 2, 10, QLatin1Char('0')) +
           (retro ? QStringLiteral("N") : QString());
}

QString expectedDegMin(double lon)
{
    const double x = lon + 1.0 / 120.0;
    int deg = int(x);
    const int min = int((x - std::floor(x)) * 60.0);
    if (deg == 360)
        deg = 0;
    return QStringLiteral("%1.%2").arg(deg).arg(min, 2, 10, QLatin1Char('0'));
}

struct Direct {
    double jd;
    int flags;
    double lon, lat;
};

Direct direct(const ChartInput& c, int flags, int sidMode = -1)
{
    QByteArray path = QFile::encodeName(Folders::ephePath());
    swe_set_ephe_path(path.data());
    if (sidMode >= 0)
        swe_set_sid_mode(sidMode, 0, 0);
    const double hour = c.hour + c.minute / 60.0 + c.second / 3600.0;
    const double lon = (c.lonDeg < 0 ? -1 : 1) * (std::abs(c.lonDeg) + c.lonMin / 60.0);
    const double lat = (c.latDeg < 0 ? -1 : 1) * (std::abs(c.latDeg) + c.latMin / 60.0);
    return {swe_julday(c.year, c.month, c.day, hour, SE_GREG_CAL), flags, lon, lat};
}

// The library's 36 Gauquelin sectors run backwards through the zodiac: house n begins where
// sector 1 + (36 - 3(n - 1)) mod 36 begins (sectors 1, 34, 31, ..., 4).
QStringList directCusps(const Direct& d, char letter)
{
    double cusps[37] = {}, ascmc[10] = {};
    const bool fellBack = swe_houses_ex(d.jd, d.flags, d.lat, d.lon, letter, cusps, ascmc) < 0;
    QStringList out;
    for (int n = 1; n <= 12; ++n) {
        const double c = letter == 'G' && !fellBack ? cusps[1 + (36 - 3 * (n - 1)) % 36] : cusps[n];
        out << QStringLiteral("%1 - House %2       = %3 | %4")
                   .arg(n + 14)
                   .arg(n)
                   .arg(expectedPosition(c, false), expectedDegMin(c));
    }
    return out;
}

QStringList directBodies(const Direct& d)
{
    static const int bodies[15] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 15, 56, 57};
    // The library reads the orbital elements of the White Moon and Proserpina as C text.
    const CNumericLocale cNumbers;
    QStringList out;
    for (int id = 0; id < 15; ++id) {
        double x[6] = {}, v[6] = {};
        char err[256] = {}, name[256] = {};
        swe_calc_ut(d.jd, bodies[id], d.flags, x, err);
        swe_calc_ut(d.jd, bodies[id], SEFLG_SPEED | SEFLG_MOSEPH, v, err);
        swe_get_planet_name(bodies[id], name);
        out << QStringLiteral("%1 - %2             =  %3 | %4")
                   .arg(id)
                   .arg(QString::fromLatin1(name), expectedPosition(x[0], v[3] < 0), expectedDegMin(x[0]));
    }
    return out;
}

class ChartList : public EngineTest {};

TEST_F(ChartList, GoldenChartMatchesTheLibraryForEveryHouseSystem)
{
    const ChartInput moscow;  // 1 January 1990 12:00 UT, 55°45' N 37°35' E
    const Direct d = direct(moscow, SEFLG_TRUEPOS | SEFLG_SWIEPH);
    for (int h = 0; h < 15; ++h) {
        ChartInput c = moscow;
        c.house = h;
        TStrList data = chartList(c);
        CalcChartList(data, 0, 1, 1);
        EXPECT_EQ(data.Lines(), directCusps(d, HouseSystemLetters.at(h).toLatin1())) << "system " << h;
    }
    TStrList data = chartList(moscow);
    EXPECT_EQ(calc5zyq::CalcChartList(data, 1, 1, 1).Lines(), directBodies(d));
    // The chart state keeps the moment and place of the last list.
    EXPECT_EQ(ChartYear, 1990);
    EXPECT_EQ(ChartLonDeg, 37);
    EXPECT_DOUBLE_EQ(ChartJD, d.jd);
    EXPECT_EQ(EpheFlags, SEFLG_SPEED + SEFLG_MOSEPH);  // the last call was a speed
}

// 10:30 at Moscow on 15 December 1990: in every system the twelve cusps go once round the
// zodiac in its order, and a body's house is the one between the cusps around it. The
// library's Gauquelin sectors run the other way (cusps 284°, 278°, ... and a twelfth house
// of 297°).
TEST_F(ChartList, CuspsGoRoundTheZodiacInItsOrderInEverySystem)
{
    using ChartEngine::DegMinToDeg;
    ChartInput c;
    c.day = 15; c.month = 12; c.hour = 7; c.minute = 30;
    const double lon = 37 + 35 / 60.0, lat = 55.75;
    for (int h = 0; h < 15; ++h) {
        SCOPED_TRACE(testing::Message() << "system " << HouseSystemLetters.at(h).toLatin1());
        c.house = h;
        TStrList data = chartList(c);
        CalcChartList(data, 0, 1, 1);
        ASSERT_EQ(data.Count(), 12);
        std::vector<double> cusp;
        for (const QString& line : data.Lines()) {
            double v = 0;
            ASSERT_TRUE(ChartEngine::LinePosition(line, 2, v));
            cusp.push_back(DegMinToDeg(v));
        }
        double round = 0;
        for (int i = 0; i < 12; ++i) {
            const double house = AngleFrom(cusp[std::size_t(i)], cusp[std::size_t((i + 1) % 12)]);
            EXPECT_GT(house, 0) << "house " << i + 1;
            EXPECT_LT(house, 180) << "house " << i + 1;
            round += house;
        }
        EXPECT_NEAR(round, 360, 0.05);
        const QChar letter = HouseSystemLetters.at(h);
        for (const int body : {0, 1, 5, 9}) {
            const double at = CalcBody(ChartJD, body, QStringLiteral("STrop"), 1, letter);
            const int k = HousePositionAt(ChartJD, body, letter, QStringLiteral("STrop"), lon, lat);
            const double start = cusp[std::size_t(k - 1)];
            EXPECT_LT(AngleFrom(start, at), AngleFrom(start, cusp[std::size_t(k % 12)]) + 0.01)
                << "body " << body << " in house " << k;
        }
    }
}

TEST_F(ChartList, WesternSouthernAndSiderealCharts)
{
    struct Case {
        const char* what;
        ChartInput input;
        int zodiac, ayanamsa, sidMode;
    };
    ChartInput west;  // New York
    west.lonDeg = -74; west.lonMin = 0; west.latDeg = 40; west.latMin = 43; west.house = 1;
    ChartInput south;  // Buenos Aires, given by the hemisphere flags and unsigned degrees
    south.lonDeg = 58; south.lonMin = 22; south.latDeg = 34; south.latMin = 36; south.eastWest = 1;
    south.northSouth = 1; south.house = 3;
    ChartInput halfDegreeWest;  // less than a degree west: only the flag can say so
    halfDegreeWest.lonDeg = 0; halfDegreeWest.lonMin = 30; halfDegreeWest.eastWest = 1;
    const Case cases[] = {
        {"west", west, 0, 0, -1},
        {"south", south, 0, 0, -1},
        {"half degree west", halfDegreeWest, 0, 0, -1},
        {"sidereal Lahiri", ChartInput{}, 1, 0, SE_SIDM_LAHIRI},
        {"sidereal Krishnamurti", west, 1, 3, SE_SIDM_KRISHNAMURTI},
    };
    for (const Case& c : cases) {
        setSwitches(c.zodiac, c.ayanamsa);
        ChartInput signedInput = c.input;
        if (c.input.eastWest == 1) signedInput.lonDeg = -std::abs(c.input.lonDeg);
        if (c.input.northSouth == 1) signedInput.latDeg = -std::abs(c.input.latDeg);
        const int flags = c.zodiac == 1 ? SEFLG_SIDEREAL | SEFLG_SWIEPH : SEFLG_TRUEPOS | SEFLG_SWIEPH;
        Direct d = direct(signedInput, flags, c.sidMode);
        if (c.input.eastWest == 1 && c.input.lonDeg == 0)
            d.lon = -(c.input.lonMin / 60.0);
        const QStringList cusps = directCusps(d, HouseSystemLetters.at(c.input.house).toLatin1());
        const QStringList bodies = directBodies(d);
        TStrList data = chartList(c.input);
        EXPECT_EQ(CalcChartList(data, 0, 1, 1).Lines(), cusps) << c.what;
        data = chartList(c.input);
        EXPECT_EQ(CalcChartList(data, 1, 1, 1).Lines(), bodies) << c.what;
    }
}

TEST_F(ChartList, PolarLatitudeGivesTwelveCuspsAndFortune)
{
    ChartInput polar;
    polar.latDeg = 78; polar.latMin = 13;  // Longyearbyen, Placidus has no solution
    polar.lonDeg = 15; polar.lonMin = 38;
    TStrList data = chartList(polar);
    QStringList reports;
    CalcChartList(data, 0, 1, 1, &reports);
    ASSERT_EQ(data.Count(), 12);
    const Direct d = direct(polar, SEFLG_TRUEPOS | SEFLG_SWIEPH);
    EXPECT_EQ(data.Lines(), directCusps(d, 'O'));  // the library's Porphyry fallback
    ASSERT_EQ(reports.size(), 1) << "reported once, not once per cusp";
    EXPECT_EQ(reports[0],
              QStringLiteral("Система домов «Placidus» не строится на широте 78,22°: дома построены по системе «Порфирий»"));
    data = chartList(polar);
    EXPECT_EQ(CalcChartList(data, 2, 1, 1, &reports).Count(), 1);
    EXPECT_EQ(reports.size(), 1) << "the same text is not added twice";

    // The Gauquelin sectors fall back the same way there.
    polar.house = 12;
    reports.clear();
    data = chartList(polar);
    CalcChartList(data, 0, 1, 1, &reports);
    EXPECT_EQ(data.Lines(), directCusps(d, 'O'));
    EXPECT_EQ(reports, QStringList{QStringLiteral("Система домов «36 Gauquelin sectors» не строится на широте 78,22°: "
                                                  "дома построены по системе «Порфирий»")});

    ChartInput moscow;
    reports.clear();
    data = chartList(moscow);
    CalcChartList(data, 0, 1, 1, &reports);
    EXPECT_TRUE(reports.isEmpty());
}

// The standard ephemeris files cover 5401 BC to 5399 AD, Chiron's theory 675 to 4650 AD and
// the library's built-in theory (which gives the speeds) 3000 BC to 3000 AD. Where a body is
// missing, a Russian text says why, once, naming no file and quoting no English of the
// library; outside the files the chart shows the houses and the one body computed without them.
TEST_F(ChartList, DatesTheEphemerisDoesNotCoverAreToldOnceInRussian)
{
    struct Case {
        int year;
        int bodies;
        bool fortune;
        const char* report;  // the one text; empty for none
    };
    const Case cases[] = {
        {1700, 15, true, ""},
        {2500, 15, true, ""},
        {3500, 15, true, ""},  // past the built-in theory the speeds come from the files
        {5000, 14, true, "Положение Хирона вычисляется только для лет с 675 г. по 4650 г.: на карте его нет"},
        {6500, 1, false,
         "Файлы эфемерид охватывают годы с 5401 г. до н. э. по 5399 г., дата карты лежит вне их: "
         "на карте только дома и Лилит"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        ChartInput far;
        far.year = c.year;
        QStringList reports;
        TStrList bodies = chartList(far);
        CalcChartList(bodies, 1, 1, 1, &reports);
        EXPECT_EQ(bodies.Count(), c.bodies);
        bool chiron = false;
        for (const QString& line : bodies.Lines())
            chiron = chiron || line.startsWith(QStringLiteral("12 - Chiron"));
        EXPECT_EQ(chiron, c.bodies == 15);
        TStrList fortune = chartList(far);
        EXPECT_EQ(CalcChartList(fortune, 2, 1, 1, &reports).Count(), c.fortune ? 1 : 0);
        TStrList cusps = chartList(far);
        EXPECT_EQ(CalcChartList(cusps, 0, 1, 1, &reports).Count(), 12);
        EXPECT_EQ(reports, QString::fromUtf8(c.report).isEmpty() ? QStringList() : QStringList{QString::fromUtf8(c.report)});
        for (const QString& text : reports)
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << "no Latin word: " << text.toStdString();
    }
}

// On a Russian desktop (the C library's decimal comma) the chart is that of C, with the White
// Moon and Proserpina and without a word about the ephemeris: Proserpina at 25°54' Scorpio on
// 17 December 2026 and at 22°01' Libra on 12 April 1961, 09:07 at Moscow.
TEST_F(ChartList, TheUsersLocaleGivesTheChartOfC)
{
    struct Case {
        ChartInput birth;
        const char* proserpina;
    };
    Case cases[2];
    cases[0].birth.day = 17; cases[0].birth.month = 12; cases[0].birth.year = 2026;
    cases[0].proserpina = "25H54";
    cases[1].birth.day = 12; cases[1].birth.month = 4; cases[1].birth.year = 1961; cases[1].birth.hour = 6;
    cases[1].birth.minute = 7;
    cases[1].proserpina = "22G01";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.birth.year);
        QStringList lines[2], reports[2];
        int k = 0;
        for (const char* locale : {RussianLocale, "C"}) {
            const ScopedLocale session(locale);
            TStrList bodies = chartList(c.birth);
            lines[k] = CalcChartList(bodies, 1, 1, 1, &reports[k]).Lines();
            ++k;
        }
        EXPECT_EQ(lines[0], lines[1]);
        EXPECT_EQ(reports[0], QStringList());
        ASSERT_EQ(lines[0].size(), 15);
        EXPECT_TRUE(lines[0][13].startsWith(QStringLiteral("13 - Selena"))) << lines[0][13].toStdString();
        EXPECT_TRUE(lines[0][14].contains(QStringLiteral("=  ") + QString::fromLatin1(c.proserpina)))
            << lines[0][14].toStdString();
    }
}

// An orbital elements file of our own in the ephemeris folder, damaged: the body it fails is
// told as such, by name, and the chart shows the rest; the date is within the files, so nothing
// is said of their years.
TEST_F(ChartList, ADamagedOrbitalElementsFileIsToldByTheBodyItFails)
{
    // Elements sets 1..16 stand for the library's own fictitious bodies; 17 is the White Moon
    // and 18 Proserpina.
    QByteArray filler;
    for (int n = 1; n <= 16; ++n)
        filler += "J2000, J2000, 0, 1, 0, 0, 0, 0, Filler " + QByteArray::number(n) + "\n";
    const QByteArray proserpina = "J2000, J2000, 100, 80, 0, 0, 0, 0, Proserpina\n";
    const QString selenaText =
        QStringLiteral("Файл орбитальных элементов повреждён или отсутствует, и положение Селены не вычисляется: на карте его нет");
    const QString proserpinaText = QStringLiteral(
        "Файл орбитальных элементов повреждён или отсутствует, и положение Прозерпины не вычисляется: на карте его нет");
    struct Case {
        const char* what;
        QByteArray file;
        int bodies;
        QStringList reports;
    };
    const Case cases[] = {
        {"a semi-axis of 0", filler + "J2000, J2000, 0, 0, 0, 0, 0, 0, Selena\n" + proserpina, 14, {selenaText}},
        {"cut short after the fictitious bodies of the library", filler, 13, {selenaText, proserpinaText}},
        {"nothing but a comment", "# orbital elements\n", 13, {selenaText, proserpinaText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The data folder comes first on the ephemeris path: the shipped files, and the damaged
        // elements file among them.
        QTemporaryDir data;
        const QDir shipped(QStringLiteral(ORBISCA_SOURCE_DATA));
        for (const QString& name : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::link(shipped.filePath(name), data.filePath(name)));
        QFile elements(data.filePath(QStringLiteral("seorbel.txt")));
        ASSERT_TRUE(elements.open(QIODevice::WriteOnly));
        elements.write(c.file);
        elements.close();
        Folders::setDataDirOverride(data.path());
        QStringList reports;
        TStrList bodies = chartList(ChartInput{});
        CalcChartList(bodies, 1, 1, 1, &reports);
        Folders::setDataDirOverride(QStringLiteral(ORBISCA_SOURCE_DATA));
        EXPECT_EQ(bodies.Count(), c.bodies);
        EXPECT_EQ(reports, c.reports);
    }
    // The library's own file again.
    TStrList bodies = chartList(ChartInput{});
    QStringList reports;
    EXPECT_EQ(CalcChartList(bodies, 1, 1, 1, &reports).Count(), 15);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ChartList, ModesAndHiddenItems)
{
    TStrList data = chartList(ChartInput{});
    EXPECT_EQ(CalcChartList(data, 3, 1, 1).Count(), 0);
    data = chartList(ChartInput{});
    EXPECT_EQ(CalcChartList(data, 0, 0, 1).Count(), 4);  // the shipped table shows cusps 1, 4, 7, 10
    setShown(27, false);
    data = chartList(ChartInput{});
    EXPECT_EQ(CalcChartList(data, 2, 1, 1).Count(), 0);
    setShown(4, false);  // Mars
    data = chartList(ChartInput{});
    CalcChartList(data, 1, 1, 1);
    ASSERT_EQ(data.Count(), 14);
    EXPECT_TRUE(data.GetItem(4).startsWith(QStringLiteral("5 - Jupiter")));
    for (int id = 0; id < 15; ++id)
        setShown(id, false);
    data = chartList(ChartInput{});
    EXPECT_EQ(CalcChartList(data, 1, 1, 1).Count(), 0);
}

TEST_F(ChartList, BadDataLists)
{
    TStrList shortList;
    shortList.Assign(chartLines(ChartInput{}).mid(0, 18));
    EXPECT_THROW(CalcChartList(shortList, 1, 1, 1), ERangeError);
    TStrList notNumber = chartList(ChartInput{});
    notNumber.SetItem(3, QStringLiteral("12:00"));
    EXPECT_THROW(CalcChartList(notNumber, 1, 1, 1), EConvertError);
    ChartInput badHouse;
    badHouse.house = 15;
    TStrList house = chartList(badHouse);
    EXPECT_THROW(CalcChartList(house, 0, 1, 1), ERangeError);
}

TEST_F(ChartList, RetrogradeMarkAndFortuneFormula)
{
    TStrList data = chartList(ChartInput{});
    CalcChartList(data, 1, 1, 1);
    // 1 January 1990: Mercury retrograde, Sun direct.
    EXPECT_TRUE(data.GetItem(2).contains(QStringLiteral("N |"))) << data.GetItem(2).toStdString();
    EXPECT_FALSE(data.GetItem(0).contains(QStringLiteral("N |")));
    // Noon in Moscow: the Sun above the horizon, Fortune = Asc + Moon - Sun.
    const Direct d = direct(ChartInput{}, SEFLG_TRUEPOS | SEFLG_SWIEPH);
    double cusps[37], ascmc[10], sun[6], moon[6];
    char err[256];
    swe_houses_ex(d.jd, d.flags, d.lat, d.lon, 'P', cusps, ascmc);
    swe_calc_ut(d.jd, 0, d.flags, sun, err);
    swe_calc_ut(d.jd, 1, d.flags, moon, err);
    double fortune = std::fmod(cusps[1] + moon[0] - sun[0] + 720.0, 360.0);
    data = chartList(ChartInput{});
    CalcChartList(data, 2, 1, 1);
    EXPECT_EQ(data.GetItem(0), QStringLiteral("27 - Pars Fortunae  = ") + expectedPosition(fortune, false) +
                                   QStringLiteral(" | ") + expectedDegMin(fortune));
    // Midnight: night birth, Asc + Sun - Moon.
    ChartInput night;
    night.hour = 0;
    const Direct n = direct(night, SEFLG_TRUEPOS | SEFLG_SWIEPH);
    swe_houses_ex(n.jd, n.flags, n.lat, n.lon, 'P', cusps, ascmc);
    swe_calc_ut(n.jd, 0, n.flags, sun, err);
    swe_calc_ut(n.jd, 1, n.flags, moon, err);
    fortune = std::fmod(cusps[1] + sun[0] - moon[0] + 720.0, 360.0);
    data = chartList(night);
    CalcChartList(data, 2, 1, 1);
    EXPECT_TRUE(data.GetItem(0).endsWith(expectedDegMin(fortune)));
}

// 15 December 1990 at Moscow the Sun's centre rises at about 06:05 UT and sets at about
// 12:48 UT. Scanned every 10 minutes, every house system gives one day, 06:10 to 12:40, and
// the Part of Fortune's formula of the moment with the Ascendant itself (cusp 1 is not the
// Ascendant in the Vehlow, whole-sign, axial, horizontal, Morinus and Gauquelin systems).
TEST_F(ChartList, DayOrNightFollowsTheHorizonInEveryHouseSystem)
{
    for (int h = 0; h < 15; ++h) {
        const char letter = HouseSystemLetters.at(h).toLatin1();
        SCOPED_TRACE(letter);
        QList<int> dayMinutes;
        for (int minutes = 0; minutes < 24 * 60; minutes += 10) {
            ChartInput c;
            c.day = 15; c.month = 12; c.year = 1990; c.hour = minutes / 60; c.minute = minutes % 60;
            c.house = h;
            const Direct d = direct(c, SEFLG_TRUEPOS | SEFLG_SWIEPH);
            double cusps[37] = {}, ascmc[10] = {}, sun[6] = {}, moon[6] = {};
            char err[256] = {};
            swe_houses_ex(d.jd, d.flags, d.lat, d.lon, letter, cusps, ascmc);
            swe_calc_ut(d.jd, 0, d.flags, sun, err);
            swe_calc_ut(d.jd, 1, d.flags, moon, err);
            const QString day = expectedDegMin(std::fmod(ascmc[0] + moon[0] - sun[0] + 720.0, 360.0));
            const QString night = expectedDegMin(std::fmod(ascmc[0] + sun[0] - moon[0] + 720.0, 360.0));
            TStrList data = chartList(c);
            CalcChartList(data, 2, 1, 1);
            ASSERT_EQ(data.Count(), 1);
            const QString fortune = data.GetItem(0).section(QLatin1Char('|'), 1).trimmed();
            ASSERT_TRUE(fortune == day || fortune == night) << minutes << ": " << fortune.toStdString();
            if (fortune == day)
                dayMinutes << minutes;
            const int above = IsAboveHorizonAt(d.jd, 0, d.lon, d.lat);
            EXPECT_EQ(above == 1, fortune == day) << minutes;
        }
        ASSERT_FALSE(dayMinutes.isEmpty());
        EXPECT_EQ(dayMinutes.first(), 6 * 60 + 10);
        EXPECT_EQ(dayMinutes.last(), 12 * 60 + 40);
        EXPECT_EQ(dayMinutes.size(), (dayMinutes.last() - dayMinutes.first()) / 10 + 1) << "one interval";
    }
}

TEST(DegMin, Conversions)
{
    using namespace ChartEngine;
    EXPECT_DOUBLE_EQ(DegMinToDeg(12.30), 12.5);
    EXPECT_NEAR(DegMinToDeg(12.05), 12.08, 1e-9);
    EXPECT_NEAR(DegToDegMin(12.5), 12.3, 1e-9);
    EXPECT_NEAR(DegToDegMin(12.99), 12.59, 1e-9);
    // whole degrees stay whole (a rounded power of ten would give 90.67 and 89.59...)
    for (double whole : {0.0, 30.0, 90.0, 180.0, 270.0, 359.0}) {
        EXPECT_DOUBLE_EQ(DegMinToDeg(whole), whole);
        EXPECT_DOUBLE_EQ(DegToDegMin(whole), whole);
    }
    EXPECT_DOUBLE_EQ(DegMinToDeg(-12.30), -12.5);
    struct { double lon; const char* text; } cases[] = {
        {12.0833, "12.05"}, {132.0833333, "132.05"}, {0.0, "0.00"}, {359.99, "359.59"},
        // the last half-minute before 360° is the start of Aries, not a 13th sign
        {359.995, "0.00"}, {359.9999, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDegMin(c.lon), QString::fromLatin1(c.text)) << c.lon;
    EXPECT_EQ(calc5classic::FormatDegMin(359.995), QStringLiteral("0.00"));
}

TEST(AngleArithmetic, ArcSumNormalizeAngleFrom)
{
    EXPECT_DOUBLE_EQ(ArcSum(350, 20, 10), 0);
    EXPECT_DOUBLE_EQ(ArcSum(10, 20, 350), 40);
    EXPECT_DOUBLE_EQ(NormalizeAngle(-30, 360), 330);
    EXPECT_DOUBLE_EQ(NormalizeAngle(725, 360), 5);
    EXPECT_DOUBLE_EQ(AngleFrom(350, 10), 20);
    EXPECT_DOUBLE_EQ(AngleFrom(10, 350), 340);
    EXPECT_EQ(EpheFlagsOf(QStringLiteral("STrop")), 18);
    EXPECT_EQ(EpheFlagsOf(QStringLiteral("SSid")), 65538);
    EXPECT_EQ(EpheFlagsOf(QStringLiteral("MEqR")), 10244);
    EXPECT_EQ(EpheFlagsOf(QStringLiteral("nonsense")), 260);
    EXPECT_THROW(CalcHouseCuspAt(2447893.0, 'P', QStringLiteral("STrop"), 23, 37.5, 55.75), ERangeError);
}

TEST_F(ChartList, HousePositionOfTheSun)
{
    const Direct d = direct(ChartInput{}, SEFLG_TRUEPOS | SEFLG_SWIEPH);
    // Local noon in Moscow (09:00 UT) in winter: the Sun near the midheaven, above the horizon;
    // local midnight: below it.
    const double noon = d.jd - 3.0 / 24;
    const int house = HousePosition(noon, 0, 'P', QStringLiteral("STrop"), 37, 35, 55, 45);
    EXPECT_GE(house, 9);
    EXPECT_LE(house, 11);
    EXPECT_EQ(IsAboveHorizon(noon, 0, 'P', QStringLiteral("STrop"), 37, 35, 55, 45), 1);
    EXPECT_EQ(IsAboveHorizon(noon - 0.5, 0, 'P', QStringLiteral("STrop"), 37, 35, 55, 45), 0);
}

}  // namespace
