// The event calendar: date conversions, the occurrence list and the listed events.
// Reference instants (universal time) are the published ones of the events named; the
// event calendar computes them by Meeus's methods, accurate to a few seconds for the
// seasons and phases and to a few minutes for eclipses. Tolerances stated per test.
#include "astro_datevalue.h"
#include "xcalAstroEvents.h"
#include "xcalClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

double At(int y, int m, int d, int h = 0, int mi = 0)
{
    return AstroDate::EncodeDateTime(y, m, d, h, mi, 0);
}

constexpr double kMinute = 1.0 / 1440;

struct Expected {
    double date;          // local date value
    std::string title;
};

void ExpectEvents(const TXCalEventOccurenceList& list, const std::vector<Expected>& want, double tolerance)
{
    ASSERT_EQ(list.Count(), static_cast<int>(want.size()));
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_NEAR(list[i].Date, want[i].date, tolerance) << "item " << i << " " << list[i].DisplayText;
        EXPECT_EQ(list[i].DisplayText.substr(0, want[i].title.size()), want[i].title) << "item " << i;
        EXPECT_FALSE(list[i].IsVacation);
    }
}

TXCalendarAstroEvents Only(bool equinoxes, bool phases, bool eclipses)
{
    TXCalendarAstroEvents ev;
    ev.Equinoxes.Enabled = equinoxes;
    ev.MoonPhases.Enabled = phases;
    ev.Eclipses.Enabled = eclipses;
    return ev;
}

} // namespace

TEST(XCalClass, JulianDaysAndFormatting)
{
    EXPECT_DOUBLE_EQ(DateTimeToJD(0), 2415018.5);
    EXPECT_DOUBLE_EQ(DateTimeToJD(-1.25), 2415017.25);  // 28 December 1899, 18:00, continuous
    double d = 42;
    EXPECT_TRUE(TryJDToDateTime(2415017.25, d));
    EXPECT_DOUBLE_EQ(d, -1.25);
    EXPECT_TRUE(TryJDToDateTime(DateTimeToJD(XCalMinDateTime), d));
    EXPECT_DOUBLE_EQ(d, At(100, 1, 1));
    d = 42;
    EXPECT_FALSE(TryJDToDateTime(DateTimeToJD(XCalMinDateTime) - 0.001, d));
    EXPECT_FALSE(TryJDToDateTime(DateTimeToJD(At(9999, 12, 31)) + 1, d));
    EXPECT_EQ(d, 42);

    const double t = At(2000, 3, 20, 7, 5) + 9.0 / 86400;
    struct Case { const char* pattern; const char* want; };
    const Case cases[] = {
        {"\"Spring Equinox\" (hh:nn)", "Spring Equinox (07:05)"},
        {"dd/mm/yyyy hh:mm:ss", "20.03.2000 07:05:09"},
        {"'d' d, h:n, yy", "d 20, 7:5, 00"},
        {"\"unclosed", "unclosed"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XCalFormatDateTime(c.pattern, t), c.want) << c.pattern;
    EXPECT_EQ(XCalFormatDateTime("dd.mm.yyyy hh:nn", At(1850, 6, 1, 23, 59)), "01.06.1850 23:59");
}

TEST(XCalEventOccurenceList, AccessFindSortAndOwnership)
{
    TXCalEventOccurenceList list;
    EXPECT_EQ(list.Add(10.75, "c", false, nullptr), 0);
    EXPECT_EQ(list.Add(10.25, "b", false, nullptr), 1);
    EXPECT_EQ(list.Add(10.25, "a", true, nullptr), 2);
    EXPECT_EQ(list.Add(-1.5, "z", false, nullptr), 3);
    EXPECT_EQ(list.IndexOf(10.9), 0);
    EXPECT_EQ(list.IndexOf(10.0, 1), 1);
    EXPECT_EQ(list.IndexOf(10.0, -5), 0);
    EXPECT_EQ(list.IndexOf(-1.2), 3);  // the day of -1.5 is -2 .. -1
    EXPECT_EQ(list.IndexOf(-0.5), -1);
    list.SortByDate();
    std::string order;
    for (int i = 0; i < list.Count(); ++i)
        order += list[i].DisplayText;
    EXPECT_EQ(order, "zabc");  // equal dates: the holiday first
    EXPECT_EQ(list.First().DisplayText, "z");
    EXPECT_EQ(list.Last().DisplayText, "c");
    list.Delete(0);
    EXPECT_EQ(list.Count(), 3);
    auto replacement = std::make_unique<TXCalEventOccurence>();
    replacement->DisplayText = "r";
    list.Put(1, std::move(replacement));
    EXPECT_EQ(list.Get(1).DisplayText, "r");
    EXPECT_THROW(list.Get(3), EXCalListError);
    EXPECT_THROW(list.Get(-1), EXCalListError);
    EXPECT_THROW(list.Put(0, nullptr), EXCalListError);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_THROW(list.First(), EXCalListError);
}

TEST(XCalendarAstroEvents, SeasonsOfAYearInOrder)
{
    // 2000: 20 March 07:35, 21 June 01:48, 22 September 17:28, 21 December 13:37 UT.
    // Tolerance 1 minute.
    TXCalendarAstroEvents ev = Only(true, false, false);
    TXCalEventOccurenceList list;
    ev.FindIntervalEvents(At(2000, 1, 1), At(2000, 12, 31), list);
    ExpectEvents(list,
                 {{At(2000, 3, 20, 7, 35), "Spring Equinox (07:3"},
                  {At(2000, 6, 21, 1, 48), "Summer Solstice (01:4"},
                  {At(2000, 9, 22, 17, 28), "Autumn Equinox (17:2"},
                  {At(2000, 12, 21, 13, 37), "Winter Solstice (13:3"}},
                 kMinute);
    EXPECT_EQ(list[0].DisplayText, "Spring Equinox (07:35)");

    // A zone moves the listed dates, not the interval; items already in the list stay.
    ev.TimeZone = 3;
    ev.FindIntervalEvents(At(2000, 1, 1), At(2000, 12, 31), list);
    ASSERT_EQ(list.Count(), 8);
    EXPECT_NEAR(list[4].Date - list[0].Date, 3.0 / 24, 1e-9);
    EXPECT_EQ(list[4].DisplayText, "Spring Equinox (10:35)");
}

TEST(XCalendarAstroEvents, MoonPhasesBefore2000CarryTheirOwnTitles)
{
    // January 1999 (k < 0): full moon 2 Jan 02:50, last quarter 9 Jan 14:22, new moon
    // 17 Jan 15:46, first quarter 24 Jan 19:15, full moon 31 Jan 16:07 UT. Tolerance 2 minutes.
    TXCalendarAstroEvents ev = Only(false, true, false);
    TXCalEventOccurenceList list;
    ev.FindIntervalEvents(At(1999, 1, 1), At(1999, 1, 31), list);
    ExpectEvents(list,
                 {{At(1999, 1, 2, 2, 50), "Full Moon ("},
                  {At(1999, 1, 9, 14, 22), "Last Quarter Moon ("},
                  {At(1999, 1, 17, 15, 46), "New Moon ("},
                  {At(1999, 1, 24, 19, 15), "First Quarter Moon ("},
                  {At(1999, 1, 31, 16, 7), "Full Moon ("}},
                 2 * kMinute);

    // January 2000: new moon 6 Jan 18:14, first quarter 14 Jan 13:34, full moon 21 Jan 04:40,
    // last quarter 28 Jan 07:57 UT.
    list.Clear();
    ev.FindIntervalEvents(At(2000, 1, 1), At(2000, 1, 31), list);
    ExpectEvents(list,
                 {{At(2000, 1, 6, 18, 14), "New Moon ("},
                  {At(2000, 1, 14, 13, 34), "First Quarter Moon ("},
                  {At(2000, 1, 21, 4, 40), "Full Moon ("},
                  {At(2000, 1, 28, 7, 57), "Last Quarter Moon ("}},
                 2 * kMinute);
}

TEST(XCalendarAstroEvents, EclipsesOf2017)
{
    // Penumbral lunar 11 February 00:44, annular solar 26 February 14:54, partial lunar
    // 7 August 18:21, total solar 21 August 18:26 UT (greatest eclipse). Tolerance 10 minutes.
    TXCalendarAstroEvents ev = Only(false, false, true);
    TXCalEventOccurenceList list;
    ev.FindIntervalEvents(At(2017, 1, 1), At(2017, 12, 31), list);
    ExpectEvents(list,
                 {{At(2017, 2, 11, 0, 44), "Penumbral Lunar Eclipse ("},
                  {At(2017, 2, 26, 14, 54), "Annular Solar Eclipse ("},
                  {At(2017, 8, 7, 18, 21), "Partial Lunar Eclipse ("},
                  {At(2017, 8, 21, 18, 26), "Total Solar Eclipse ("}},
                 10 * kMinute);
}

TEST(XCalendarAstroEvents, IntervalCoversWholeUniversalDays)
{
    // First quarter of 12 February 2000 at 23:21 UT: with zone +3 it is listed for the UT
    // day 12 February with the local date 13 February 02:21 (tolerance 2 minutes).
    TXCalendarAstroEvents ev = Only(false, true, false);
    ev.TimeZone = 3;
    TXCalEventOccurenceList list;
    ev.FindDateEvents(At(2000, 2, 12, 15), list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_NEAR(list[0].Date, At(2000, 2, 13, 2, 21), 2 * kMinute);
    EXPECT_EQ(list[0].DisplayText.substr(0, 24), "First Quarter Moon (02:2");
    list.Clear();
    ev.FindDateEvents(At(2000, 2, 13), list);
    EXPECT_EQ(list.Count(), 0);
    ev.FindIntervalEvents(At(2000, 2, 10), At(2000, 2, 11), list);
    EXPECT_EQ(list.Count(), 0);
    // An interval ending before it starts lists nothing; one beyond the convertible dates
    // lists what lies within them.
    ev.FindIntervalEvents(At(2000, 3, 1), At(2000, 2, 1), list);
    EXPECT_EQ(list.Count(), 0);
    ev.FindIntervalEvents(1e12, 2e12, list);
    ev.FindIntervalEvents(-1e12, XCalMinDateTime + 9, list);  // phases every 7.4 days
    ASSERT_GE(list.Count(), 1);
    EXPECT_GE(list[0].Date, XCalMinDateTime);
}

TEST(XCalendarAstroEvents, OnOccurVetoesOrRetitlesAndTitlesMayStayPatterns)
{
    TXCalendarAstroEvents ev = Only(true, false, false);
    std::vector<TXCalAstroEventType> seen;
    ev.OnOccur = [&](TXCalendarAstroEvents&, TXCalAstroEventType type, double& date, std::string& text, bool& allow) {
        seen.push_back(type);
        if (type == aeSummerSolstice)
            allow = false;
        if (type == aeWinterSolstice) {
            text = "\"Зимнее солнцестояние\" dd/mm hh:nn";
            date += 1;
        }
    };
    TXCalEventOccurenceList list;
    ev.FindIntervalEvents(At(2000, 1, 1), At(2000, 12, 31), list);
    EXPECT_EQ(seen, (std::vector<TXCalAstroEventType>{aeSpringEquinox, aeSummerSolstice, aeAutumnEquinox,
                                                      aeWinterSolstice}));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[2].DisplayText, "Зимнее солнцестояние 22.12 13:37");

    ev.OnOccur = nullptr;
    ev.FormatTitles = false;
    ev.Equinoxes.Titles.SpringEquinox = "\"Весна\" hh:nn";
    list.Clear();
    ev.FindIntervalEvents(At(2000, 3, 1), At(2000, 3, 31), list);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0].DisplayText, "\"Весна\" hh:nn");

    TXCalAstroEventEquinoxTitles titles;
    titles.Assign(ev.Equinoxes.Titles);
    EXPECT_EQ(titles.SpringEquinox, "\"Весна\" hh:nn");
    EXPECT_EQ(titles.WinterSolstice, "\"Winter Solstice\" (hh:nn)");
}
