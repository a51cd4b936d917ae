#pragma once
// The chart worked out by hand (HandChart.h) in the natal lists, a user folder of its own, and
// the report texts the keys of the chart should give.
#include "HandChart.h"
#include "InterpretationReports.h"
#include "StrList.h"
#include "TestHome.h"
#include "TextSection.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// The chart worked out by hand: cusps at 10°, 40°, ... 340°; the Sun at 130° (Leo, house 5,
// score 19), the Moon at 250° (Sagittarius, house 9, score 6), Venus at 5°30' (Aries, house
// 12, score -10), Jupiter retrograde at 10° (Aries, house 1, score 1), Chiron at 100°
// (Cancer, house 4, score 8); Mercury, Mars and Saturn hidden.
class HandChartReports : public HandChartTest {
protected:
    // The separator and the section of each key, as the report should hold them.
    static QStringList expected(const QList<int>& keys, const QString& file)
    {
        QStringList out;
        for (int k : keys) {
            out << Reports::SeparatorLine();
            calc::AppendTextSection(out, k, file);
        }
        return out;
    }
    static QString firstText(const QStringList& memo, int separator)
    {
        int seen = -1;
        for (int i = 0; i < memo.size(); ++i)
            if (memo[i] == Reports::SeparatorLine() && ++seen == separator)
                for (int j = i + 1; j < memo.size(); ++j)
                    if (!memo[j].isEmpty())
                        return memo[j];
        return QString();
    }
};
