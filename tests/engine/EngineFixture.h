#pragma once
// A temporary user folder with the shipped tables, the glyph font and helpers to write chart
// data files and settings.
#include "ArabicPoints.h"
#include "Canvas.h"
#include "ChartList.h"
#include "Convert.h"
#include "Dm.h"
#include "Errors.h"
#include "StrList.h"
#include "TestHome.h"
#include "Zyqini.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

struct ChartInput {
    int day = 1, month = 1, year = 1990, hour = 12, minute = 0, second = 0;
    int lonDeg = 37, lonMin = 35, latDeg = 55, latMin = 45;
    int zone = 3, house = 0;
    int eastWest = 0, northSouth = 0;
};

inline QStringList chartLines(const ChartInput& c)
{
    QStringList l;
    for (int v : {c.day, c.month, c.year, c.hour, c.minute, c.second, c.lonDeg, c.lonMin, 0, c.latDeg, c.latMin, 0,
                  c.zone, 0, c.eastWest, c.northSouth, c.house})
        l << QString::number(v);
    l << QStringLiteral("Тест") << QStringLiteral("1");
    return l;
}

inline TStrList chartList(const ChartInput& c)
{
    TStrList t;
    t.Assign(chartLines(c));
    return t;
}

// The compass chart's numbered points of the natal data file, one plain number in degrees a
// line as the compass command lists them, and the chart's turn.
struct CompassPoints {
    TStrList markers;
    double turn = 0;
};

inline CompassPoints compassPoints()
{
    ArabicPoints::Result points;
    CalcArabicPoints(&points);
    CompassPoints c;
    c.turn = Compass::Turn(points.fourthCusp);
    for (int k = 1; k <= ArabicPoints::PointCount; ++k)
        c.markers.Add(Convert::fromDouble(ChartEngine::DegMinToDeg(points.value(k))));
    return c;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        home = std::make_unique<TestHome>();
        ASSERT_FALSE(EnsureAstroFont().isEmpty());
        delete DMFrm;
        DMFrm = new TDMFrm();
    }
    void TearDown() override
    {
        delete DMFrm;
        DMFrm = nullptr;
        home.reset();
    }
    void writeChart(const QString& name, const ChartInput& c)
    {
        TStrList t = chartList(c);
        t.SaveToFile(home->file(name));
    }
    static void setSwitches(int zodiac, int ayanamsa, int direction = 0)
    {
        WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Индекс"), QString::number(zodiac));
        WriteIniValue(QStringLiteral("Айанамса"), QStringLiteral("Индекс"), QString::number(ayanamsa));
        WriteIniValue(QStringLiteral("Зодиак"), QStringLiteral("Направление"), QString::number(direction));
    }
    // Shows or hides item id on both rings, in the user's copy of "Aspect.dbf".
    static void setShown(int id, bool shown)
    {
        DbfTable t(Folders::writableCopy(AspectTableName));
        t.open(true);
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), QString::number(id)));
        t.edit();
        t.setValue(QStringLiteral("IN"), shown ? QStringLiteral("1") : QStringLiteral("0"));
        t.setValue(QStringLiteral("OUT"), shown ? QStringLiteral("1") : QStringLiteral("0"));
        t.post();
        t.close();
    }

    std::unique_ptr<TestHome> home;
};
