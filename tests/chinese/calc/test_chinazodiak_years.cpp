// The Chinese zodiac years: New Year dates, animals and elements around a chosen year.
#include "ChinaZodiakYears.h"
#include "DateValue.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(ChineseZodiac, YearsAroundTheChosenOneWithTheirNewYears)
{
    // Chosen 2024: the years 2019..2044; New Year dates as the Hong Kong Observatory publishes them.
    const QStringList rows = ZodiakRows(2024);
    // Each row covers one year from five before the chosen year to twenty after it, so 2024 yields
    // 2019 through 2044 and rows[5] is the chosen year.
    ASSERT_EQ(rows.size(), 26);
    const QDate newYears[26] = {{2019, 2, 5},  {2020, 1, 25}, {2021, 2, 12}, {2022, 2, 1},  {2023, 1, 22},
                                {2024, 2, 10}, {2025, 1, 29}, {2026, 2, 17}, {2027, 2, 6},  {2028, 1, 26},
                                {2029, 2, 13}, {2030, 2, 3},  {2031, 1, 23}, {2032, 2, 11}, {2033, 1, 31},
                                {2034, 2, 19}, {2035, 2, 8},  {2036, 1, 28}, {2037, 2, 15}, {2038, 2, 4},
                                {2039, 1, 24}, {2040, 2, 12}, {2041, 2, 1},  {2042, 1, 22}, {2043, 2, 10},
                                {2044, 1, 30}};
    for (int i = 0; i < 26; ++i) {
        const TZodiakYear y = ZodiakYear(2019 + i);
        EXPECT_EQ(DateValue::toQDate(y.NewYear), newYears[i]) << 2019 + i;
        // Both indices count from year 4, which is Jia-Zi; for 2024 that gives (2024 - 4) % 12 = 4
        // and (2024 - 4) % 10 = 0, the Chen and Jia named in rows[5].
        EXPECT_EQ(y.Branch, (2019 + i - 4) % 12) << 2019 + i;
        EXPECT_EQ(y.Stem, (2019 + i - 4) % 10) << 2019 + i;
    }
    // A row holds the day, the month name and the year, fifteen spaces, the animal, then the
    // element with its yin or yang.
    EXPECT_EQ(rows[5], QStringLiteral("    10  Февраль  2024  ") + QString(15, ' ') + "Дракон [Chen]  -  Дерево Ян [Jia]");
    EXPECT_EQ(rows[4], QStringLiteral("    22  Январь  2023  ") + QString(15, ' ') + "Кролик [Mao]  -  Вода Инь [Gui]")
        << "a New Year in January";
    EXPECT_EQ(rows[0], QStringLiteral("    5  Февраль  2019  ") + QString(15, ' ') + "Свинья [Hai]  -  Земля Инь [Ji]");
    EXPECT_TRUE(rows[25].contains("2044") && rows[25].contains("Крыса [Zi]"));
}

TEST(ChineseZodiac, TheEdgesOfTheSpinEdit)
{
    // The same -5..+20 window holds at the spin edit's limits, giving 1895 and 3020.
    EXPECT_TRUE(ZodiakRows(1900).first().contains("1895"));
    EXPECT_TRUE(ZodiakRows(3000).last().contains("3020"));
}
