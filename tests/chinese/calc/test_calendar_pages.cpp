#include "DateValue.h"
#include "EasterFeasts.h"
#include "PillarDials.h"
#include "Errors.h"
#include "SolarTerms.h"
#include "TaoClock.h"
#include "TaoistHolidays.h"
#include "moon.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

double date(int y, int m, int d) { return DateValue::encodeDate(y, m, d); }

QString feastDate(const QStringList& lines, int feast)
{
    return lines[1 + 2 * feast].right(10);
}

}  // namespace

// ---------------------------------------------------------------- Easter

TEST(Easter, OrthodoxNewStyleAcrossCenturies)
{
    // Forgiveness Sunday (-49), the start of Lent (-48), Palm Sunday, Easter, Ascension,
    // Trinity, the start of St Peter's fast. In 1900 and 2100 the Julian calendar has a
    // 29 February that the Gregorian one lacks: the gap between the styles grows there.
    struct Case { int year; const char* feasts[7]; };
    const Case cases[] = {
        {2024, {"17.03.2024", "18.03.2024", "28.04.2024", "05.05.2024", "13.06.2024", "23.06.2024", "01.07.2024"}},
        {1900, {"04.03.1900", "05.03.1900", "15.04.1900", "22.04.1900", "31.05.1900", "10.06.1900", "18.06.1900"}},
        {2100, {"14.03.2100", "15.03.2100", "25.04.2100", "02.05.2100", "10.06.2100", "20.06.2100", "28.06.2100"}},
        {1996, {"25.02.1996", "26.02.1996", "07.04.1996", "14.04.1996", "23.05.1996", "02.06.1996", "10.06.1996"}},
    };
    for (const Case& c : cases) {
        const QStringList lines = EasterFeasts::EasterLines(c.year, EasterFeasts::OrthodoxNewStyle);
        ASSERT_EQ(lines.size(), 15);
        EXPECT_EQ(lines[0], QString(128, QLatin1Char('-')));
        for (int f = 0; f < 7; ++f)
            EXPECT_EQ(feastDate(lines, f), QString::fromLatin1(c.feasts[f])) << c.year << " feast " << f;
        const QDate forgiveness = QDate::fromString(feastDate(lines, 0), QStringLiteral("dd.MM.yyyy"));
        EXPECT_EQ(forgiveness.dayOfWeek(), 7) << c.year;
        EXPECT_EQ(QDate::fromString(feastDate(lines, 1), QStringLiteral("dd.MM.yyyy")).dayOfWeek(), 1) << c.year;
    }
    EXPECT_TRUE(EasterFeasts::EasterLines(2024, EasterFeasts::OrthodoxNewStyle)[7].startsWith(
        QStringLiteral("  Воскресение Господне ПАСХА     ")));
}

TEST(Easter, OldStyleAndWestern)
{
    const QStringList old = EasterFeasts::EasterLines(2024, EasterFeasts::OrthodoxOldStyle);
    EXPECT_EQ(feastDate(old, 3), "22.04.2024");
    // Julian 2100: Easter 18 April, Forgiveness Sunday on the Julian 29 February, which is
    // 14 March in the new style (a gap of 14 days from that day on, 13 before it).
    const QStringList old2100 = EasterFeasts::EasterLines(2100, EasterFeasts::OrthodoxOldStyle);
    EXPECT_EQ(feastDate(old2100, 3), "18.04.2100");
    EXPECT_EQ(feastDate(old2100, 0), "29.02.2100");
    // b = 10 gives 1 April (Julian) in 1996.
    EXPECT_EQ(feastDate(EasterFeasts::EasterLines(1996, EasterFeasts::OrthodoxOldStyle), 3), "01.04.1996");

    const QStringList western = EasterFeasts::EasterLines(2024, EasterFeasts::Western);
    ASSERT_EQ(western.size(), 3);
    EXPECT_EQ(western[1], QStringLiteral("КАТОЛИЧЕСКАЯ ПАСХА   31.03.2024"));
    EXPECT_THROW(EasterFeasts::EasterLines(0, EasterFeasts::Western), EConvertError);
}

// ---------------------------------------------------------------- solar terms

TEST(SolarTerms, QuartersAreCutInWholeDays)
{
    const double s = date(2024, 6, 21) + 0.25;
    const int expected[] = {0, 16, 31, 46, 62, 78, 93};
    for (int k = 0; k <= 6; ++k)
        EXPECT_DOUBLE_EQ(SolarTerms::TermBoundary(s, 93, k) - s, expected[k]) << k;
}

TEST(SolarTerms, TermsAroundTheSeasons)
{
    // Beijing time: March equinox 2024 on 20 March 11:06, June solstice 21 June 04:51,
    // December solstice 21 December 17:20.
    struct Case { int m, d, term, angle; };
    const Case cases[] = {
        {3, 20, 6, 180},   // the equinox's day before its moment still belongs to term 6
        {3, 21, 7, 180},   // the day after it opens term 7
        {6, 22, 13, 270},  // the day after the June solstice
        {6, 30, 13, 278},
        {12, 21, 24, 90},  // the solstice's own day, before its moment
        {12, 22, 1, 90},   // after the December solstice: the next cycle's first term
        {12, 31, 1, 99},
        {1, 1, 1, 100},
    };
    for (const Case& c : cases) {
        const SolarTerms::Term t = SolarTerms::CalcSeasonTerm(date(c.m == 1 ? 2025 : 2024, c.m, c.d));
        EXPECT_EQ(t.number, c.term) << c.m << "/" << c.d;
        EXPECT_EQ(t.angle, c.angle) << c.m << "/" << c.d;
    }
}

TEST(SolarTerms, PageShowsTheSectionWithItsTitleInCapitals)
{
    const QString file = QStringLiteral("[1]\r\nЗимнее солнцестояние\r\nТекст первый.\r\n[2]\r\nМалые холода\r\nТекст.\r\n[3]");
    EXPECT_EQ(SolarTerms::SeasonPageLines(file, 1),
              QStringList({QStringLiteral("ЗИМНЕЕ СОЛНЦЕСТОЯНИЕ"), QStringLiteral("Текст первый.")}));
    EXPECT_TRUE(SolarTerms::SeasonPageLines(file, 3).isEmpty());  // no closing marker
    EXPECT_EQ(SolarTerms::SectionText(QStringLiteral("[10]a[11][1]b[2]"), 1), "b");
}

// ---------------------------------------------------------------- Tao clock

TEST(TaoClock, DayHand)
{
    TaoClock::SunEvents sun;
    const double d = date(2024, 3, 21);
    sun.rise = d + 6.0 / 24;
    sun.set = d + 18.0 / 24;
    sun.previousSet = d - 6.0 / 24;
    sun.nextRise = d + 1 + 6.0 / 24;
    EXPECT_EQ(TaoClock::DayCycle(d + 0.5, sun).angle, 270);
    EXPECT_EQ(TaoClock::DayCycle(sun.rise, sun).angle, 210);
    EXPECT_EQ(TaoClock::DayCycle(sun.set, sun).angle, 330);
    EXPECT_EQ(TaoClock::DayCycle(d, sun).angle, 90);  // midnight, halfway through the night
    const TaoClock::Dial dial = TaoClock::DayCycle(d + 0.5, sun);
    EXPECT_DOUBLE_EQ(dial.dates[TaoClock::Top], d + 0.5);
    EXPECT_DOUBLE_EQ(dial.dates[TaoClock::Bottom], d + 1);

    // After sunset the hand runs at tonight's rate: a short night after a long one.
    sun.nextRise = d + 1 + 2.0 / 24;  // an 8-hour night
    EXPECT_EQ(TaoClock::DayCycle(sun.set + 4.0 / 24, sun).angle, 90);

    // Polar day or night: no hand, no dates.
    sun.rise = 0;
    const TaoClock::Dial polar = TaoClock::DayCycle(d + 0.5, sun);
    EXPECT_FALSE(polar.angle.has_value());
    EXPECT_EQ(polar.dates[TaoClock::Top], 0);
}

TEST(TaoClock, YearAndMoonHands)
{
    // June solstice 2024 at 20:51 UT; with zone 0 the hand points up at it.
    const double june = date(2024, 6, 20) + (20 + 51.0 / 60) / 24;
    EXPECT_NEAR(*TaoClock::YearCycle(june, 0).angle, 270, 1);
    // After the December solstice (21 December 09:20 UT) the hand starts the next cycle at the
    // bottom instead of staying where it was.
    const TaoClock::Dial late = TaoClock::YearCycle(date(2024, 12, 31), 0);
    ASSERT_TRUE(late.angle.has_value());
    EXPECT_NEAR(*late.angle, 90 + 180 * 9.6 / 181, 1.5);
    EXPECT_EQ(DateValue::decodeDate(late.dates[TaoClock::Top]).year, 2025);

    // Full moon of 25 January 2024 at 17:54 UT points up; the new moon labels around it.
    const double full = NextMoonPhase(date(2024, 1, 20), mpFullMoon);
    const TaoClock::Dial moon = TaoClock::MoonCycle(full + 3.0 / 24, 3);
    EXPECT_EQ(moon.angle, 270);
    EXPECT_NEAR(moon.dates[TaoClock::Top], full + 3.0 / 24, 1e-6);
    const double nextNew = NextMoonPhase(full, mpNewMoon) + 3.0 / 24;
    const int v = static_cast<int>((moon.dates[TaoClock::UpperRight] - moon.dates[TaoClock::Top]) + 0.5);
    EXPECT_NEAR(moon.dates[TaoClock::LowerRight], nextNew - v, 1e-6);  // the next new moon - v
    EXPECT_EQ(TaoClock::MoonCycle(nextNew, 3).angle, 90);
}

TEST(TaoClock, HandIsDrawnFromTheCentre)
{
    QImage image(53, 51, QImage::Format_RGB32);
    image.fill(Qt::white);
    EXPECT_EQ(TaoClock::HandInset(53), 24);
    TaoClock::DrawClockHand(image, QColor(Qt::blue), 130, 24, 270);  // up
    EXPECT_EQ(image.pixelColor(26, 10), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(26, 0), QColor(Qt::blue));     // clipped at the edge
    EXPECT_EQ(image.pixelColor(26, 40), QColor(Qt::white));   // nothing below the centre
    EXPECT_EQ(image.pixelColor(10, 26), QColor(Qt::white));
}

// ---------------------------------------------------------------- Taoist holidays

TEST(TaoistHolidays, LinesOfTheTable)
{
    const TaoistHolidays::HolidayLine h = TaoistHolidays::ParseHolidayLine(QStringLiteral("[15.1]   Праздник фонарей"));
    EXPECT_EQ(h.day, 15);
    EXPECT_EQ(h.month, 1);
    EXPECT_EQ(h.text, QStringLiteral("Праздник фонарей"));
    for (const char* bad : {"15.1 нет скобок", "[x.1] день", "[15.13] месяц", "[0.1] ноль", "[15] точка"})
        EXPECT_THROW(TaoistHolidays::ParseHolidayLine(QString::fromUtf8(bad)), EConvertError) << bad;
}

TEST(TaoistHolidays, LeapMonthYearIsCountedWithoutTheLeapMonth)
{
    // The Chinese year from 22 January 2023 has a leap second month from 22 March 2023.
    const std::vector<TaoistHolidays::LunarMonth> months = TaoistHolidays::MonthsOfYear(date(2023, 6, 1));
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[0].firstDay, date(2023, 1, 22));
    EXPECT_EQ(months[1].firstDay, date(2023, 2, 20));
    EXPECT_EQ(months[2].firstDay, date(2023, 4, 20));  // month 3, after the leap month
    EXPECT_EQ(months[11].firstDay, date(2024, 1, 11));
    // A date in January 2024 lies in the same Chinese year.
    EXPECT_EQ(TaoistHolidays::MonthsOfYear(date(2024, 1, 20))[0].firstDay, date(2023, 1, 22));

    const QStringList file{QStringLiteral("[1.3] Первый день третьего месяца"), QStringLiteral("[29.2] Последний"),
                           QStringLiteral("плохая строка"), QString(), QStringLiteral("[15.1] Фонари")};
    int calls = 0;
    const TaoistHolidays::HolidayList list =
        TaoistHolidays::CalcTaoistHolidays(file, date(2023, 6, 1), [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 5);
    ASSERT_EQ(list.lines.size(), 3);
    EXPECT_EQ(list.lines[0], QStringLiteral("20.04.2023  -  Первый день третьего месяца"));
    EXPECT_EQ(list.lines[1], QStringLiteral("20.03.2023  -  Последний"));  // the new moon + 28 days
    EXPECT_EQ(list.lines[2], QStringLiteral("05.02.2023  -  Фонари"));
    ASSERT_EQ(list.errors.size(), 1);
    EXPECT_TRUE(list.errors[0].contains(QStringLiteral("строка 3")));
}

TEST(TaoistHolidays, TheFestivalsOf2025FallOnTheirPublishedDates)
{
    // Day D of a month is the month's first day + D - 1. The year has a leap sixth month
    // (from 25 July 2025), which takes no number.
    const struct { const char* line; const char* date; } cases[] = {
        {"[1.1] Новый год", "29.01.2025"},        {"[15.1] Праздник фонарей", "12.02.2025"},
        {"[2.2] День Бога земли", "01.03.2025"},  {"[3.3] Шансы", "31.03.2025"},
        {"[5.5] Драконьи лодки", "31.05.2025"},   {"[7.7] Две семёрки", "29.08.2025"},
        {"[15.7] Земной чиновник", "06.09.2025"}, {"[15.8] Середина осени", "06.10.2025"},
        {"[9.9] Две девятки", "29.10.2025"},      {"[1.10] Зимние одежды", "20.11.2025"},
        {"[8.12] Лаба", "26.01.2026"},            {"[23.12] Проводы Бога очага", "10.02.2026"},
        {"[30.11] Тридцатый день", "18.01.2026"}, // the eleventh month has 30 days,
        {"[30.12] Нет такого дня", ""},           // the twelfth 29 (New Year 17.02.2026)
    };
    QStringList file;
    for (const auto& c : cases)
        file << QString::fromUtf8(c.line);
    for (double when : {date(2025, 3, 1), date(2026, 2, 16)}) {
        const TaoistHolidays::HolidayList list = TaoistHolidays::CalcTaoistHolidays(file, when);
        ASSERT_EQ(list.lines.size(), std::size(cases));
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(list.lines[i].section(QStringLiteral("  -  "), 0, 0), QString::fromUtf8(cases[i].date)) << cases[i].line;
    }
}

TEST(SeasonDial, NamesOfTheSolsticesAndEquinoxesStandClearOfEveryBorder)
{
    const PillarDials::SeasonDialGeometry g = PillarDials::SeasonDialLayout(340, 330);
    auto crosses = [](const QLineF& line, const QRectF& box) {
        if (box.contains(line.p1()) || box.contains(line.p2()))
            return true;
        const QLineF edges[4] = {{box.topLeft(), box.topRight()}, {box.topRight(), box.bottomRight()},
                                 {box.bottomRight(), box.bottomLeft()}, {box.bottomLeft(), box.topLeft()}};
        for (const QLineF& e : edges)
            if (line.intersects(e, nullptr) == QLineF::BoundedIntersection)
                return true;
        return false;
    };
    for (int i = 0; i < 4; ++i) {
        const PillarDials::SeasonCaption& c = g.captions[i];
        ASSERT_FALSE(c.box.isEmpty()) << i;
        // Inside the inner disc, so the ring's circle does not cut it either.
        for (const QPointF& corner : {c.box.topLeft(), c.box.topRight(), c.box.bottomLeft(), c.box.bottomRight()})
            EXPECT_LT(QLineF(g.centre, corner).length(), g.innerRadius) << c.text.toStdString();
        for (const QLineF& spoke : g.spokes)
            EXPECT_FALSE(crosses(spoke, c.box)) << c.text.toStdString();
        for (int j = i + 1; j < 4; ++j)
            EXPECT_FALSE(c.box.intersects(g.captions[j].box)) << c.text.toStdString() << " and " << g.captions[j].text.toStdString();
    }
    // The names lie on their axes: winter below the centre, spring left, summer above, autumn right.
    EXPECT_GT(g.captions[0].box.top(), g.centre.y());
    EXPECT_LT(g.captions[1].box.right(), g.centre.x());
    EXPECT_LT(g.captions[2].box.bottom(), g.centre.y());
    EXPECT_GT(g.captions[3].box.left(), g.centre.x());
}

TEST(SeasonDial, TheNamesAsDrawnKeepClearOfTheInnerRing)
{
    // The pixels of the names as the face draws them (maroon on the pale quarters), not only
    // the boxes the layout gives them: a name drawn wider than measured would touch the ring.
    const int width = 340, height = 330;
    const QImage face = PillarDials::SeasonDialFace(width, height);
    const PillarDials::SeasonDialGeometry g = PillarDials::SeasonDialLayout(width, height);
    double farthest = 0;
    int pixels = 0;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x) {
            const QColor c = face.pixelColor(x, y);
            if (c.red() - c.green() > 60 && c.red() - c.blue() > 60) {
                ++pixels;
                farthest = std::max(farthest, QLineF(g.centre, QPointF(x + 0.5, y + 0.5)).length());
            }
        }
    ASSERT_GT(pixels, 200);
    // The ring's line is 2 pixels wide; a clear gap of a small letter's height lies between.
    EXPECT_LE(farthest, g.innerRadius - 1 - 8) << "inner radius " << g.innerRadius;
}
