// The lunar days without a window: the walk over the moonrises, zones, Murmansk, the signs.
#include "CyclesCommon.h"
#include "DateValue.h"
#include "InjectedMoon.h"
#include "MoonDayCalc.h"

#include <gtest/gtest.h>

TEST(MoonDays, TheWalkCountsMoonrisesFromTheNewMoonToTheNext)
{
    const Cycles::ZoneOffset utc = Cycles::FixedZone(0, 0);
    struct Case { double moment; int current; };
    const Case cases[] = {
        {At(2030, 1, 1, 10, 14), 1},   // after the new moon, before the first moonrise
        {At(2030, 1, 1, 10, 30), 2},   // at the moonrise
        {At(2030, 1, 17, 23, 49), 17},
        {At(2030, 1, 18, 12, 0), 18},  // 18 January has no moonrise: day 18 lasts on
        {At(2030, 1, 19, 0, 39), 18},
        {At(2030, 1, 19, 0, 40), 19},
        {At(2030, 1, 30, 12, 0), 30},  // the last moonrise before the new moon
        {At(2030, 1, 30, 22, 30), 1},  // the next lunation
    };
    for (bool repeat : {false, true}) {
        for (const Case& c : cases) {
            const MoonDays::Lunation l = MoonDays::ShowMoonDay(c.moment, utc, Injected(repeat));
            EXPECT_EQ(l.current, c.current) << DateValue::formatDate(c.moment).toStdString() << " "
                                            << DateValue::formatTime(c.moment).toStdString() << " repeat " << repeat;
        }
        const MoonDays::Lunation l = MoonDays::ShowMoonDay(At(2030, 1, 10), utc, Injected(repeat));
        ASSERT_EQ(l.days.size(), 30u);
        EXPECT_EQ(l.rows.size(), 30);
        for (std::size_t i = 1; i < l.days.size(); ++i)
            EXPECT_GT(l.days[i].start, l.days[i - 1].start);
        EXPECT_EQ(l.rows[0], " 01        01.01.2030 10:00:00   Вт");
        EXPECT_EQ(l.rows[29], " 30        30.01.2030 09:50:00   Ср");
    }
}

TEST(MoonDays, ADayWithoutMoonriseWhoseMoonStaysDownIsToldAfterItsLunarDay)
{
    // 18 January has no moonrise; the source finds the Moon below the horizon all that day
    // (and crossing it on every other).
    MoonDays::MoonSource source = Injected();
    source.horizonSide = [](double from, double to) { return from >= At(2030, 1, 18) && to <= At(2030, 1, 19) ? -1 : 0; };
    const MoonDays::Lunation l = MoonDays::ShowMoonDay(At(2030, 1, 20, 12), Cycles::FixedZone(0, 0), source);
    ASSERT_EQ(l.rows.size(), 31);
    EXPECT_TRUE(l.rows[17].startsWith(" 18        17.01.2030 23:50:00")) << l.rows[17].toStdString();
    EXPECT_EQ(l.rows[18], QString(11, ' ') + QStringLiteral("18.01.2030: Луна не восходит"));
    EXPECT_TRUE(l.rows[19].startsWith(" 19        19.01.2030 00:40:00")) << l.rows[19].toStdString();
    ASSERT_EQ(l.stays.size(), 1u);
    EXPECT_EQ(l.stays[0].firstDay, At(2030, 1, 18));
    EXPECT_FALSE(l.stays[0].above);
    EXPECT_EQ(l.current, 20);
    EXPECT_EQ(l.markedRow, 20) << "the row of lunar day 20, after the note";
}

TEST(MoonDays, ALocalMomentIsTakenToUniversalTimeFirst)
{
    // 06:00 at UTC-5 is 11:00 UT: after the new moon (10:00 UT) and its first moonrise.
    const MoonDays::Lunation l = MoonDays::ShowMoonDay(At(2030, 1, 1, 6), Cycles::FixedZone(-5, 0), Injected());
    EXPECT_EQ(l.current, 2);
    EXPECT_EQ(l.rows[0], " 01        01.01.2030 05:00:00   Вт");
    EXPECT_NEAR(l.newMoon, At(2030, 1, 1, 5), 1e-9);
}

TEST(MoonDays, MurmanskInJuneAndDecemberGivesAWholeLunation)
{
    const Cycles::Place murmansk{68, 58, 0, 33, 5, 0, false, false};
    for (double moment : {At(2026, 6, 20, 12), At(2026, 12, 20, 12)}) {
        const MoonDays::Lunation l =
            MoonDays::ShowMoonDay(moment, Cycles::FixedZone(3, 0), MoonDays::Astronomy(murmansk.latitude(), murmansk.longitudeWest()));
        // The Moon stays up or down for days at a time here: those lunar days last longer.
        EXPECT_GE(l.days.size(), 10u);
        EXPECT_LE(l.days.size(), 31u);
        EXPECT_LT(l.newMoon, moment);
        EXPECT_GT(l.nextNewMoon, moment);
        for (std::size_t i = 1; i < l.days.size(); ++i) {
            EXPECT_GT(l.days[i].start, l.days[i - 1].start);
            EXPECT_LT(l.days[i].start, l.nextNewMoon);
        }
        EXPECT_GE(l.current, 1);
    }
}

TEST(MoonDays, TwoMoonrisesOnOneUniversalDayOpenTwoLunarDays)
{
    // Murmansk: the Moon rises at 00:25 and 23:52 UT on 30 May 2024, and after the new moon
    // of 27 April 2025 (19:31 UT) once that evening and then not for a week, staying up.
    const Cycles::Place murmansk{68, 58, 0, 33, 5, 0, false, false};
    const MoonDays::MoonSource source = MoonDays::Astronomy(murmansk.latitude(), murmansk.longitudeWest());
    // The row of a lunar day (the rows between tell the days the Moon stays up or down).
    auto rowOf = [](const MoonDays::Lunation& l, int day) {
        for (const QString& row : l.rows)
            if (row.startsWith(QStringLiteral(" %1 ").arg(day, 2, 10, QLatin1Char('0'))))
                return row;
        return QString();
    };
    const MoonDays::Lunation june = MoonDays::ShowMoonDay(At(2024, 6, 3, 23, 29), Cycles::FixedZone(0, 0), source);
    EXPECT_EQ(june.current, 15);
    EXPECT_TRUE(rowOf(june, 10).startsWith(" 10        30.05.2024 00:25:")) << rowOf(june, 10).toStdString();
    EXPECT_TRUE(rowOf(june, 11).startsWith(" 11        30.05.2024 23:52:")) << rowOf(june, 11).toStdString();
    EXPECT_EQ(june.rows.at(june.markedRow), rowOf(june, 15));
    const MoonDays::Lunation april = MoonDays::ShowMoonDay(At(2025, 5, 2, 12, 0), Cycles::FixedZone(3, 0), source);
    EXPECT_EQ(april.current, 2);
    ASSERT_GE(april.rows.size(), 4);
    EXPECT_TRUE(april.rows[1].startsWith(" 02        28.04.2025 02:55:")) << april.rows[1].toStdString();
    EXPECT_EQ(april.rows[2], QString(11, ' ') + QStringLiteral("29.04.2025–04.05.2025: Луна не заходит"));
    EXPECT_TRUE(april.rows[3].startsWith(" 03        05.05.2025 ")) << april.rows[3].toStdString();
    // Every day told holds no moonrise.
    for (const MoonDays::MoonStay& stay : april.stays)
        for (const MoonDays::LunarDay& day : april.days)
            EXPECT_FALSE(day.number > 1 && day.start >= stay.firstDay && day.start < stay.lastDay + 1)
                << "lunar day " << day.number;
}

TEST(MoonDays, SignsOfTheMoonRoundToTheMinute)
{
    EXPECT_EQ(MoonDays::SignOfLongitude(0.0), 1);
    EXPECT_EQ(MoonDays::SignOfLongitude(29.99), 1);   // 29°59'
    EXPECT_EQ(MoonDays::SignOfLongitude(29.995), 2);  // 30°00' after rounding
    EXPECT_EQ(MoonDays::SignOfLongitude(45.0), 2);
    EXPECT_EQ(MoonDays::SignOfLongitude(359.995), 1);  // 360°00' reads as Aries
    EXPECT_EQ(MoonDays::SignOfLongitude(345.0), 12);
    EXPECT_EQ(MoonDays::DayTitle(5), "5-й Лунный день ");
}
