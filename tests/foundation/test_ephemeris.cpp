#include "Calc_sweRu.h"
#include "DbfRows.h"
#include "ScopedLocale.h"
#include "TestHome.h"

#include <QCoreApplication>

#include <QDir>
#include <QRegularExpression>

#include <cmath>
#include <gtest/gtest.h>
#include <swephexp.h>

// 1 January 1990 12:00 UT.
constexpr double kJd = 2447893.0;

TEST(Ephemeris, EveryChartBodyComputesFromTheInstalledFiles)
{
    TestHome home;
    Swe::SetEphePath();
    EXPECT_DOUBLE_EQ(Swe::JulDay(1990, 1, 1, 12.0), kJd);
    for (int body : ChartBodyNumbers) {
        const Swe::BodyResult r = Swe::CalcUt(kJd, body, SEFLG_SWIEPH_ | SEFLG_SPEED_);
        EXPECT_TRUE(r.ok) << body << " " << r.error.toStdString();
        EXPECT_GT(std::fabs(r.coords[0]), 1e-6) << "body " << body << " must not sit at 0 Aries";
        EXPECT_EQ(BodyCoords[0], r.coords[0]);
    }
    EXPECT_EQ(Swe::PlanetName(15), "Chiron");
    EXPECT_EQ(Swe::PlanetName(57), "Proserpina");
    // The Sun on 1 January 1990 stands near 280.9 degrees.
    EXPECT_NEAR(Swe::CalcUt(kJd, 0, SEFLG_SWIEPH_).coords[0], 280.9, 0.2);
}

// A program that links the core libraries and takes the users' locale (a decimal comma for
// the C library), with no Qt application object, computes the two bodies of the library's
// orbital elements file as under C: Proserpina at 25°54' Scorpio on 17 December 2026 and at
// 22°01' Libra on 12 April 1961, 09:07 at Moscow (06:07 UT), and the White Moon at all.
TEST(Ephemeris, WhiteMoonAndProserpinaInTheUsersLocaleAreThoseOfC)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    TestHome home;
    Swe::SetEphePath();
    struct Case {
        int year, month, day;
        double hour;
        double proserpina;  // degrees
    };
    const Case cases[] = {{2026, 12, 17, 12.0, 210 + 25 + 54 / 60.0}, {1961, 4, 12, 6 + 7 / 60.0, 180 + 22 + 1 / 60.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const double jd = Swe::JulDay(c.year, c.month, c.day, c.hour);
        for (const int body : {SE_WHITE_MOON_, SE_PROSERPINA_}) {
            SCOPED_TRACE(body);
            Swe::BodyResult russian, plain;
            {
                const ScopedLocale session(RussianLocale);
                russian = Swe::CalcUt(jd, body, SEFLG_SWIEPH_ | SEFLG_TRUEPOS_ | SEFLG_SPEED_);
            }
            {
                const ScopedLocale session("C");
                plain = Swe::CalcUt(jd, body, SEFLG_SWIEPH_ | SEFLG_TRUEPOS_ | SEFLG_SPEED_);
            }
            ASSERT_TRUE(russian.ok) << russian.error.toStdString();
            ASSERT_TRUE(plain.ok) << plain.error.toStdString();
            EXPECT_EQ(russian.coords, plain.coords);
            EXPECT_FALSE(russian.outsideFiles);
            if (body == SE_PROSERPINA_) {
                EXPECT_NEAR(russian.coords[0], c.proserpina, 0.5 / 60);
            }
        }
    }
}

// What the user reads names each body as the settings window's body table does, in the case
// the sentence wants; the library's English names stay inside the chart lists.
TEST(Ephemeris, BodiesAreNamedInRussianAsTheSettingsTableNamesThem)
{
    const DbfRows table = ReadDbfRows(QDir(QStringLiteral(ORBISCA_SOURCE_DATA)).filePath(QStringLiteral("Aspect.dbf")));
    const int id = table.fieldIndex(QStringLiteral("ID")), name = table.fieldIndex(QStringLiteral("PLANETA"));
    ASSERT_GE(table.rows.size(), 15);
    for (std::size_t i = 0; i < ChartBodyNumbers.size(); ++i) {
        const QStringList& row = table.rows[int(i)];
        ASSERT_EQ(row[id].trimmed().toInt(), int(i));
        EXPECT_EQ(Swe::BodyNameRu(ChartBodyNumbers[i]), row[name].trimmed()) << i;
        EXPECT_FALSE(Swe::BodyNameRuGenitive(ChartBodyNumbers[i]).contains(QRegularExpression(QStringLiteral("[A-Za-z]"))));
    }
    EXPECT_EQ(Swe::BodyNameRuGenitive(SE_CHIRON), QStringLiteral("Хирона"));
    EXPECT_EQ(Swe::BodyNameRuGenitive(SE_TRUE_NODE), QStringLiteral("Восходящего узла"));
    EXPECT_EQ(Swe::BodyNameRu(99999), QStringLiteral("тело 99999"));
}

TEST(Ephemeris, FailuresAreReportedNotUsed)
{
    TestHome home;
    Swe::SetEphePath();
    const Swe::BodyResult bad = Swe::CalcUt(kJd, 99999, SEFLG_SWIEPH_);  // an asteroid file nobody has
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(bad.error.isEmpty());
    EXPECT_FALSE(bad.error.contains(QStringLiteral(".se1"))) << "no file name: " << bad.error.toStdString();

    // The standard files reach from 5401 BC to 5399 AD; the basic ones only 1800..2399.
    EXPECT_EQ(Swe::EphemerisYearsText(), QStringLiteral("с 5401 г. до н. э. по 5399 г."));
    const Swe::BodyResult early = Swe::CalcUt(Swe::JulDay(1700, 1, 1, 12), 0, SEFLG_SWIEPH_);
    EXPECT_TRUE(early.ok);
    EXPECT_FALSE(early.outsideFiles) << "from the files, not the built-in theory";
    const Swe::BodyResult far = Swe::CalcUt(Swe::JulDay(6500, 1, 1, 12), 0, SEFLG_SWIEPH_);
    EXPECT_FALSE(far.ok);
    EXPECT_TRUE(far.outsideFiles);
    EXPECT_EQ(far.error, QStringLiteral("Положения Солнца на эту дату нет: файлы эфемерид охватывают годы с 5401 г. до н. э. "
                                        "по 5399 г."));

    const Swe::HouseResult ok = Swe::HousesEx(kJd, 0, 55.75, 37.58, 'P');
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(ok.systemUsed, 'P');
    EXPECT_EQ(HouseCusps[1], ok.cusps[1]);
    EXPECT_EQ(AscMc[0], ok.ascmc[0]);

    const Swe::HouseResult polar = Swe::HousesEx(kJd, 0, 70.0, 25.0, 'P');
    EXPECT_FALSE(polar.ok);
    EXPECT_EQ(polar.systemUsed, 'O');
    EXPECT_EQ(polar.warning,
              QStringLiteral("Система домов «Placidus» не строится на широте 70°: дома построены по системе «Порфирий»"));
}

// The library fills 36 Gauquelin sectors backwards through the zodiac; the twelve houses are
// every third sector boundary in zodiacal order: sectors 1, 34, 31, ..., 4.
TEST(Ephemeris, GauquelinSectorsGiveTwelveHousesInZodiacalOrder)
{
    TestHome home;
    Swe::SetEphePath();
    const double jd = Swe::JulDay(1990, 12, 15, 7.5);
    double sectors[37] = {}, ascmc[10] = {};
    ASSERT_GE(swe_houses_ex(jd, 0, 55.75, 37 + 35 / 60.0, 'G', sectors, ascmc), 0);
    const Swe::HouseResult g = Swe::HousesEx(jd, 0, 55.75, 37 + 35 / 60.0, 'G');
    ASSERT_TRUE(g.ok);
    const int sectorOfHouse[13] = {0, 1, 34, 31, 28, 25, 22, 19, 16, 13, 10, 7, 4};
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(g.cusps[std::size_t(k)], sectors[sectorOfHouse[k]]) << "house " << k;
        EXPECT_EQ(HouseCusps[std::size_t(k)], g.cusps[std::size_t(k)]);
    }
    EXPECT_NEAR(g.cusps[1], g.ascmc[0], 1e-9) << "house 1 begins at the Ascendant";
    EXPECT_NEAR(g.cusps[10], g.ascmc[1], 1e-9) << "house 10 begins at the midheaven";
}

TEST(Ephemeris, SiderealModesAndAngleDifference)
{
    TestHome home;
    Swe::SetEphePath();
    const double tropical = Swe::CalcUt(kJd, 0, SEFLG_SWIEPH_).coords[0];
    ASSERT_TRUE(Swe::SetSidMode(0));
    const double lahiri = Swe::CalcUt(kJd, 0, SEFLG_SWIEPH_ | SEFLG_SIDEREAL_).coords[0];
    EXPECT_NEAR(tropical - lahiri, 23.7, 0.1);  // Lahiri's ayanamsa in 1990
    ASSERT_TRUE(Swe::SetSidMode(1));
    const double fagan = Swe::CalcUt(kJd, 0, SEFLG_SWIEPH_ | SEFLG_SIDEREAL_).coords[0];
    EXPECT_NEAR(tropical - fagan, 24.6, 0.1);
    EXPECT_FALSE(Swe::SetSidMode(4));
    EXPECT_DOUBLE_EQ(Swe::DifDeg2n(350, 20), -30);
    EXPECT_DOUBLE_EQ(Swe::DifDeg2n(20, 350), 30);
}
