// The caption, zone and weekday services.
#include "Calc_sweRu.h"
#include "ChartData.h"
#include "DateValue.h"
#include "EngineFixture.h"
#include "SystemClock.h"
#include "calc.h"

#include <QTimeZone>

namespace {

struct FakeLabels : IChartWindowLabels {
    QString caption = QStringLiteral("unchanged");
    void SetZodiacCaption(const QString& text) override { caption = text; }
    void SetDateLabel(const QString&) override {}
};

class Services : public EngineTest {
protected:
    void TearDown() override
    {
        calc::SetChartWindowLabels(nullptr);
        SystemClock::setZoneSource({});
        SystemClock::setNowSource({});
        EngineTest::TearDown();
    }
};

TEST_F(Services, ZodiacCaption)
{
    FakeLabels labels;
    calc::SetChartWindowLabels(&labels);
    setSwitches(1, 2);
    calc::ShowZodiacCaption();
    EXPECT_EQ(labels.caption, QStringLiteral("Сидерический\n\rЭклиптикальная\n\rГеоцентрическая\n\rPlacidus\n\r"
                                             "Айанамса Раман"));
    EXPECT_EQ(ZodiacIndex, 1);
    EXPECT_EQ(AyanamsaIndex, 2);
    setSwitches(0, 2);
    WriteIniValue(QStringLiteral("SYSTEMA"), QStringLiteral("HOUSE"), QStringLiteral("Koch"));
    calc::ShowZodiacCaption();
    EXPECT_EQ(labels.caption, QStringLiteral("Тропический\n\rЭклиптикальная\n\rГеоцентрическая\n\rKoch"));
    setSwitches(2, 0);
    calc::ShowZodiacCaption();
    EXPECT_EQ(labels.caption, QStringLiteral("Тропический\n\rЭклиптикальная\n\rГеоцентрическая\n\rKoch"));
    calc::SetChartWindowLabels(nullptr);
    setSwitches(0, 0);
    EXPECT_NO_THROW(calc::ShowZodiacCaption());  // no chart window: nothing to write
}

TEST_F(Services, SystemZoneFollowsTheZoneRuleAndIgnoresDaylightSaving)
{
    const struct { const char* zone; const char* text; const char* hours; double offset; } cases[] = {
        {"Europe/Moscow", "3:0", "3", 3.0},
        {"Asia/Kolkata", "5:30", "5", 5.5},
        {"Asia/Kathmandu", "5:45", "5", 5.75},
        {"UTC", "0:0", "0", 0.0},
        {"America/St_Johns", "-4:30", "-4", -3.5},  // 3:30 west, written as -4 and 30
        {"Europe/Helsinki", "2:0", "2", 2.0},        // in summer too
    };
    SystemClock::setNowSource([] { return QDateTime(QDate(2024, 7, 1), QTime(12, 0), QTimeZone::utc()); });
    for (const auto& c : cases) {
        const QTimeZone zone(c.zone);
        ASSERT_TRUE(zone.isValid()) << c.zone;
        SystemClock::setZoneSource([zone] { return zone; });
        const QString text = calc::GetSysTimeZoneText();
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.zone;
        EXPECT_EQ(calc::GetSysTimeZoneHours(), QString::fromLatin1(c.hours)) << c.zone;
        // read back the way the chart window does
        const QStringList parts = text.split(QLatin1Char(':'));
        EXPECT_DOUBLE_EQ(ChartDataFile::zoneOffsetHours(parts[0].toInt(), parts[1].toInt()), c.offset) << c.zone;
    }
}

TEST_F(Services, ListFieldsWeekdaysAndTimeParts)
{
    TStrList list;
    list.Assign({QStringLiteral("1.5.12")});
    EXPECT_EQ(calc::ListItemField(list, 0, 0), QStringLiteral("1"));
    EXPECT_EQ(calc::ListItemField(list, 2, 0), QStringLiteral("12"));
    EXPECT_EQ(calc::ListItemField(list, 3, 0), QString());
    EXPECT_EQ(calc::ListItemFieldInt(list, 1, 0), 5);
    EXPECT_THROW(calc::ListItemFieldInt(list, 3, 0), EConvertError);
    EXPECT_THROW(calc::ListItemField(list, 0, 1), EListError);

    const double sunday = DateValue::encodeDate(2024, 6, 16);
    EXPECT_EQ(calc::IsoWeekday(sunday), 7);
    EXPECT_EQ(calc::WeekdayAbbrev(sunday), QStringLiteral("Вс"));
    EXPECT_EQ(calc::WeekdayAbbrev(sunday + 1), QStringLiteral("Пн"));
    EXPECT_EQ(calc::IsoWeekday(DateValue::encodeDate(1850, 3, 4)), 1);  // before 1899 too

    const double t = DateValue::encodeDateTime(2024, 6, 16, 12, 1, 0);
    EXPECT_EQ(calc::GetHour(t), 12);
    EXPECT_EQ(calc::GetMinute(t), 1);
}

}  // namespace
