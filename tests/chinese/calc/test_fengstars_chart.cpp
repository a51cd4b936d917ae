// Flying Stars and Eight Mansions: the word routines, the 24 mountains, periods and annual
// stars, a published period-8 chart, the Gua of birth years and the star tables.
#include "DateValue.h"
#include "Errors.h"
#include "FengStarsChart.h"
#include "Stringlu.h"
#include "TestHome.h"
#include "TextFile.h"

#include <QLocale>
#include <array>
#include <gtest/gtest.h>
#include <vector>

using namespace FengStars;

namespace {
double D(int y, int m, int d) { return DateValue::encodeDate(y, m, d); }

TStarTable Forward() { return LoadStarTable("9y.ini"); }
TStarTable Reverse() { return LoadStarTable("9i.ini"); }

// The star tables come from the data folder; a temporary user folder keeps a user's own copies out.
struct FlyingStars : ::testing::Test {
    TestHome home;
};

// A chart as (mountain, water, period) per palace in table order.
std::vector<std::array<int, 3>> Palaces(const TFlyingStarsChart& c)
{
    std::vector<std::array<int, 3>> out;
    for (int p = 0; p < PalaceCount; ++p)
        out.push_back({c.MountainStars[p], c.WaterStars[p], c.PeriodStars[p]});
    return out;
}
}  // namespace

TEST(Stringlu, WordsAndTheirCount)
{
    const struct {
        const char* text;
        int count;
        int n;
        const char* word;
    } cases[] = {{"1 2 3", 3, 3, "3"},   {"  5  6 ", 2, 2, "6"}, {"one", 1, 2, ""},  {"   ", 0, 1, ""},
                 {"", 0, 1, ""},         {"a  b", 2, 1, "a"},    {"x y", 2, 0, ""},   {" 12 345 ", 2, 2, "345"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CountWords(c.text, " "), c.count) << c.text;
        EXPECT_EQ(NthWord(c.text, " ", c.n), c.word) << c.text << " #" << c.n;
    }
    EXPECT_EQ(CountWords("a,b;;c", ",;"), 3);
    EXPECT_EQ(NthWord("a,b;;c", ",;", 3), "c");
}

TEST_F(FlyingStars, TheMountainItemsReadAsTheTableSays)
{
    const struct {
        double from, to;
        const char16_t* mark;
        const char16_t* palace;
        int trigram, replacement;
        const char* sign;
    } table[24] = {
        {337.5, 352.5, u"З", u"С-1", 1, 2, "+"},   {352.5, 7.5, u"Н", u"С-2", 1, 1, "-"},
        {7.5, 22.5, u"Ч", u"С-3", 1, 1, "-"},      {22.5, 37.5, u"З", u"СВ-1", 8, 7, "-"},
        {37.5, 52.5, u"Н", u"СВ-2", 8, 7, "+"},    {52.5, 67.5, u"Ч", u"СВ-3", 8, 9, "+"},
        {67.5, 82.5, u"З", u"В-1", 3, 1, "+"},     {82.5, 97.5, u"Н", u"В-2", 3, 2, "-"},
        {97.5, 112.5, u"Ч", u"В-3", 3, 2, "-"},    {112.5, 127.5, u"З", u"ЮВ-1", 4, 6, "-"},
        {127.5, 142.5, u"Н", u"ЮВ-2", 4, 6, "+"},  {142.5, 157.5, u"Ч", u"ЮВ-3", 4, 6, "+"},
        {157.5, 172.5, u"З", u"Ю-1", 9, 7, "+"},   {172.5, 187.5, u"Н", u"Ю-2", 9, 9, "-"},
        {187.5, 202.5, u"Ч", u"Ю-3", 9, 9, "-"},   {202.5, 217.5, u"З", u"ЮЗ-1", 2, 2, "-"},
        {217.5, 232.5, u"Н", u"ЮЗ-2", 2, 2, "+"},  {232.5, 247.5, u"Ч", u"ЮЗ-3", 2, 1, "+"},
        {247.5, 262.5, u"З", u"З-1", 7, 9, "+"},   {262.5, 277.5, u"Н", u"З-2", 7, 7, "-"},
        {277.5, 292.5, u"Ч", u"З-3", 7, 7, "-"},   {292.5, 307.5, u"З", u"СЗ-1", 6, 6, "-"},
        {307.5, 322.5, u"Н", u"СЗ-2", 6, 6, "+"},  {322.5, 337.5, u"Ч", u"СЗ-3", 6, 6, "+"},
    };
    // The numbers are read with a point whatever the locale.
    QLocale::setDefault(QLocale(QLocale::German));
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const TMountainItem m = ParseMountainItem(QString::fromUtf16(MountainItems[i]));
        EXPECT_EQ(m.From, table[i].from);
        EXPECT_EQ(m.To, table[i].to);
        EXPECT_EQ(m.Mark, QString::fromUtf16(table[i].mark));
        EXPECT_EQ(m.PalaceLabel, QString::fromUtf16(table[i].palace));
        EXPECT_EQ(m.Trigram, table[i].trigram);
        EXPECT_EQ(m.Replacement, table[i].replacement);
        EXPECT_EQ(m.Sign, table[i].sign);
    }
    QLocale::setDefault(QLocale::c());
}

TEST_F(FlyingStars, AzimuthsFindTheirMountain)
{
    const struct {
        double azimuth;
        int item;
    } cases[] = {{0, 1},   {1, 1},    {7, 1},   {353, 1},  {359, 1}, {352, 0}, {8, 2},    {22, 2},
                 {23, 3},  {180, 13}, {225, 16}, {337, 23}, {360, 1}, {720, 1}, {-10, 0}, {-360, 1}, {370, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(FindMountain(c.azimuth), c.item) << c.azimuth;
    EXPECT_EQ(OppositeDirection("С"), "Ю");
    EXPECT_EQ(OppositeDirection("СВ"), "ЮЗ");
    EXPECT_EQ(OppositeDirection("В"), "З");
    EXPECT_EQ(OppositeDirection("СЗ"), "ЮВ");
}

TEST_F(FlyingStars, PeriodsAndAnnualStarsOfSolarYears)
{
    // The December solstice of 2023 fell on 22 December: the solar year 2024 begins on 5 February.
    EXPECT_EQ(SolarYearOf(D(2024, 2, 4)), 2023);
    EXPECT_EQ(SolarYearOf(D(2024, 2, 5)), 2024);
    EXPECT_EQ(SolarYearOf(D(2024, 1, 31)), 2023) << "January belongs to the year before";
    EXPECT_EQ(AnnualStar(D(2024, 2, 4)), 4);
    EXPECT_EQ(PeriodOfYear(D(2024, 2, 4)), 8);
    EXPECT_EQ(AnnualStar(D(2024, 2, 5)), 3);
    EXPECT_EQ(PeriodOfYear(D(2024, 2, 5)), 9);
    const struct {
        int year, period, star;
    } years[] = {{65, 1, 9},   {84, 2, 8},  {244, 1, 1}, {1864, 1, 1}, {2004, 8, 5}, {2017, 8, 1},
                 {2023, 8, 4}, {2043, 9, 2}, {2044, 1, 1}, {64, 1, 1},   {63, 9, 2},   {45, 9, 2},
                 {1, 6, 1},    {0, 6, 2},    {-1, 6, 3},  {-116, 1, 1}};
    for (const auto& y : years) {
        EXPECT_EQ(PeriodOfSolarYear(y.year), y.period) << y.year;
        EXPECT_EQ(AnnualStarOfYear(y.year), y.star) << y.year;
    }
}

TEST_F(FlyingStars, APeriodEightChartSittingNorthFacingSouth)
{
    // Period 8, sitting Zi (north), facing Wu (south, 180 degrees): the double 8 at the facing.
    const TFlyingStarsChart c = CalcFlyingStars(180, D(2010, 6, 1), false, Forward(), Reverse());
    EXPECT_EQ(c.Period, 8);
    EXPECT_EQ(c.FacingDirection, "Ю");
    EXPECT_EQ(c.BackDirection, "С");
    EXPECT_EQ(c.FacingStar, 3);
    EXPECT_EQ(c.BackStar, 4);
    // (mountain, water, period): centre, N, NE, E, SE, S, SW, W, NW
    const std::vector<std::array<int, 3>> published = {{4, 3, 8}, {9, 7, 4}, {7, 9, 2}, {2, 5, 6}, {3, 4, 7},
                                                        {8, 8, 3}, {1, 6, 5}, {6, 1, 1}, {5, 2, 9}};
    EXPECT_EQ(Palaces(c), published);
    EXPECT_EQ(c.AnnualStars, (TStarLine{8, 4, 2, 6, 7, 3, 5, 1, 9})) << "2010: annual star 8";

    // Replacement stars: the facing star 3 on the second mountains is В-2 with replacement 2
    // (reverse), the back star 4 is ЮВ-2 with replacement 6 (forward).
    const TFlyingStarsChart r = CalcFlyingStars(180, D(2010, 6, 1), true, Forward(), Reverse());
    EXPECT_EQ(r.WaterStars, Reverse().Chart(2));
    EXPECT_EQ(r.MountainStars, Forward().Chart(6));
}

TEST_F(FlyingStars, AFiveEntersTheCentreAndFliesAsThePeriodsTrigram)
{
    // Published charts where the facing or the sitting palace holds the 5 of the period chart.
    // The 5 itself enters the centre; the mountain of the period's trigram (same rank) gives its
    // direction of flight.
    const struct {
        const char* name;
        double azimuth;
        double date;
        std::vector<std::array<int, 3>> palaces;  // (mountain, water, period): centre, N, NE, E, SE, S, SW, W, NW
    } cases[] = {
        // Period 7 sitting west, facing east: the 5 flies in reverse as 7 on З-2, the 7 reaches
        // the facing; the mountain 9 flies in reverse too and brings the 7 to the sitting.
        {"period 7 facing east", 90, D(1990, 6, 1),
         {{9, 5, 7}, {4, 9, 3}, {6, 2, 1}, {2, 7, 5}, {1, 6, 6}, {5, 1, 2}, {3, 8, 4}, {7, 3, 9}, {8, 4, 8}}},
        // The same house turned round: the 5 sits behind, the mountain stars fly from it.
        {"period 7 facing west", 270, D(1990, 6, 1),
         {{5, 9, 7}, {9, 4, 3}, {2, 6, 1}, {7, 2, 5}, {6, 1, 6}, {1, 5, 2}, {8, 3, 4}, {3, 7, 9}, {4, 8, 8}}},
        // Period 9 sitting south, facing north: the double 9 at the facing.
        {"period 9 facing north", 0, D(2025, 6, 1),
         {{4, 5, 9}, {9, 9, 5}, {7, 2, 3}, {2, 7, 7}, {3, 6, 8}, {8, 1, 4}, {1, 8, 6}, {6, 3, 2}, {5, 4, 1}}},
        // Period 8 sitting north-east, facing south-west: the 5 flies forward as 8 on СВ-2, the
        // mountain 8 reaches the facing and the water 8 the sitting.
        {"period 8 facing south-west", 225, D(2010, 6, 1),
         {{2, 5, 8}, {7, 1, 4}, {5, 8, 2}, {9, 3, 6}, {1, 4, 7}, {6, 9, 3}, {8, 2, 5}, {4, 7, 1}, {3, 6, 9}}},
    };
    for (const auto& k : cases) {
        const TFlyingStarsChart c = CalcFlyingStars(k.azimuth, k.date, false, Forward(), Reverse());
        EXPECT_EQ(Palaces(c), k.palaces) << k.name;
        EXPECT_TRUE(c.FacingStar == 5 || c.BackStar == 5) << k.name;
    }
}

TEST_F(FlyingStars, TheGuaOfBirthYearsForMenAndWomen)
{
    // The Eight Mansions Gua as the published tables give them (the year begins in February).
    const struct {
        double date;
        int male, female;
    } births[] = {{D(1967, 6, 1), 6, 9}, {D(1975, 6, 1), 7, 8}, {D(1980, 6, 1), 2, 4}, {D(1984, 6, 1), 7, 8},
                  {D(1984, 1, 15), 8, 7}, {D(1985, 6, 1), 6, 9}, {D(1986, 6, 1), 2, 1}, {D(1990, 6, 1), 1, 8},
                  {D(2000, 6, 1), 9, 6},  {D(2024, 6, 1), 3, 3}};
    for (const auto& b : births) {
        const TFlyingStarsChart c = CalcFlyingStars(0, b.date, false, Forward(), Reverse());
        EXPECT_EQ(c.MaleGua, b.male) << DateValue::formatDate(b.date).toStdString();
        EXPECT_EQ(c.FemaleGua, b.female) << DateValue::formatDate(b.date).toStdString();
    }
    EXPECT_EQ(MaleGuaFix(5), 2);
    EXPECT_EQ(FemaleGuaFromMale(5), 1);
    EXPECT_EQ(FemaleGuaFromMale(0), 0);
    EXPECT_TRUE(MansionRow(1, 1).startsWith(" 1       Вода       Восточная      ЮВ"));
    EXPECT_TRUE(MansionRow(8, 2).endsWith("Ю  "));
    EXPECT_TRUE(MansionRow(5, 1).isEmpty());
    EXPECT_TRUE(MansionRow(1, 3).isEmpty());
}

TEST_F(FlyingStars, StarTablesAreCheckedWhole)
{
    const TStarTable t = Forward();
    EXPECT_EQ(t.Chart(5), (TStarLine{5, 1, 8, 3, 4, 9, 2, 7, 6})) << "the Lo Shu square";
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(Reverse().Chart(k)[Centre], k);
    QStringList lines = TextFile::readLines(Folders::findFile("9y.ini"));
    const struct {
        int line;
        const char* text;
    } damages[] = {{-1, ""}, {3, "4 9 7 2 3 8 1 6 6"}, {3, "5 9 7 2 3 8 1 6 4"}, {3, "4 9 7 2 3 8 1 6"}, {0, "1 x 4 8 9 5 7 3 2"}};
    for (const auto& d : damages) {
        QStringList bad = lines;
        if (d.line < 0)
            bad.removeLast();
        else
            bad[d.line] = d.text;
        EXPECT_THROW(ParseStarTable(bad, "9y.ini"), EFileError) << d.line << " " << d.text;
    }
    EXPECT_THROW(LoadStarTable("no such table.ini"), EFileError);
}
