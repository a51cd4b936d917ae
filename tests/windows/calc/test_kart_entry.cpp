// The natal and transit data entry's lines from the typed fields.
#include "ChartData.h"
#include "StrList.h"
#include "kartEntry.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using KartEntry::Field;

namespace {

// Baseline fields for every case: 1 January 1980 at 12:00:00, 55°45' north and 37°35' east, with
// every other field left at its default. The unchanged case shows that the default zone is three
// hours, because 12:00 is written as 9.
KartEntry::Fields moscow()
{
    KartEntry::Fields f;
    f.name = QStringLiteral("Новый пользователь");
    f.date = QStringLiteral("01.01.1980");
    f.hour = QStringLiteral("12");
    f.minute = QStringLiteral("00");
    f.second = QStringLiteral("0");
    f.latDeg = QStringLiteral("55");
    f.latMin = QStringLiteral("45");
    f.latSec = QStringLiteral("0");
    f.lonDeg = QStringLiteral("37");
    f.lonMin = QStringLiteral("35");
    f.lonSec = QStringLiteral("0");
    return f;
}

}  // namespace

TEST(KartEntry, LinesFromTheTypedFields)
{
    // Each case edits a fresh baseline. want06 is the day, month and year, then the time less the
    // zone: 02:30:15 on 1 January 1980 less 5:45 gives 20:45:15 on 31 December 1979. The zone
    // minutes are added to the signed hours, so -4 and 30 is 3:30 west and 12:00 becomes 15:30.
    struct Case {
        const char* what;
        std::function<void(KartEntry::Fields&)> change;
        QStringList want06;   // lines 0..5
        QStringList wantPlace;  // lines 6, 7, 9, 10, 14, 15
    };
    // The place lines are the longitude's degrees and minutes, the latitude's degrees and minutes,
    // then the west and south flags. West comes out both as a minus on the degrees and as flag 1,
    // whichever of the two was typed, and minutes typed as 00 are written as 0. Under one degree
    // the degrees stay 0, so only the flag carries the side: 0°08' west gives 0, 8 and 1.
    const QStringList moscowPlace{"37", "35", "55", "45", "0", "0"};
    const Case cases[] = {
        {"zone 3", [](auto&) {}, {"1", "1", "1980", "9", "0", "0"}, moscowPlace},
        {"zone 5:45 across the year",
         [](auto& f) { f.hour = "02"; f.minute = "30"; f.second = "15"; f.zoneHours = 5; f.zoneMinutes = 45; },
         {"31", "12", "1979", "20", "45", "15"}, moscowPlace},
        {"zone 3:30 west written -4 and 30", [](auto& f) { f.zoneHours = -4; f.zoneMinutes = 30; },
         {"1", "1", "1980", "15", "30", "0"}, moscowPlace},
        {"zone 0:30 counts its minutes", [](auto& f) { f.zoneHours = 0; f.zoneMinutes = 30; },
         {"1", "1", "1980", "11", "30", "0"}, moscowPlace},
        {"west by the flag", [](auto& f) { f.lonDeg = "74"; f.lonMin = "00"; f.eastWest = 1; },
         {"1", "1", "1980", "9", "0", "0"}, {"-74", "0", "55", "45", "1", "0"}},
        {"west by the minus", [](auto& f) { f.lonDeg = "-74"; },
         {"1", "1", "1980", "9", "0", "0"}, {"-74", "35", "55", "45", "1", "0"}},
        {"south and less than a degree west",
         [](auto& f) { f.latDeg = "33"; f.latMin = "52"; f.northSouth = 1; f.lonDeg = "0"; f.lonMin = "08"; f.eastWest = 1; },
         {"1", "1", "1980", "9", "0", "0"}, {"0", "8", "-33", "52", "1", "1"}},
    };
    for (const Case& c : cases) {
        KartEntry::Fields f = moscow();
        c.change(f);
        // With true, the entry writes 22 lines. The London check below gets 19 lines with false.
        const QStringList lines = KartEntry::BuildLines(f, true);
        ASSERT_EQ(lines.size(), 22) << c.what;
        EXPECT_EQ(lines.mid(0, 6), c.want06) << c.what;
        EXPECT_EQ(QStringList({lines[6], lines[7], lines[9], lines[10], lines[14], lines[15]}), c.wantPlace) << c.what;
    }

    // The place reads back where it is, also less than a degree west (London).
    KartEntry::Fields london = moscow();
    london.lonDeg = "0";
    london.lonMin = "08";
    london.eastWest = 1;
    london.latDeg = "51";
    london.latMin = "30";
    TStrList l;
    // Read back, 0°08' west is -8/60 of a degree. Because the degrees are zero, the sign moves
    // onto the minutes.
    l.Assign(KartEntry::BuildLines(london, false));
    EXPECT_EQ(l.Count(), 19);
    const ChartDataFile::Place p = ChartDataFile::readPlace(l);
    EXPECT_NEAR(p.longitude(), -8.0 / 60.0, 1e-9);
    EXPECT_EQ(p.signedLonDeg(), 0);
    EXPECT_EQ(p.signedLonMin(), -8);

    // Lines 16..21: no house system chosen writes 0; name, flag, sex and the zone again.
    KartEntry::Fields none = moscow();
    none.houseSystem = -1;
    none.sex = 1;
    none.zoneMinutes = 45;
    const QStringList lines = KartEntry::BuildLines(none, true);
    EXPECT_EQ(lines.mid(12, 10), QStringList({"3", "0", "0", "0", "0", QStringLiteral("Новый пользователь"), "1", "1", "3", "45"}));
}

// Each case breaks one field of the baseline. BuildLines must then throw EEntryError naming that
// field and carrying a message, instead of returning lines. A decimal comma in the seconds is
// refused, 31 February fails as a date and a name of spaces counts as empty. 90°30' latitude is
// charged to the minutes field, not the degrees.
TEST(KartEntry, BadFieldsNameTheirFieldAndWriteNothing)
{
    struct Case {
        std::function<void(KartEntry::Fields&)> change;
        Field field;
    };
    const Case cases[] = {
        {[](auto& f) { f.minute = "61"; }, Field::Minute},
        {[](auto& f) { f.hour = "25"; }, Field::Hour},
        {[](auto& f) { f.second = "1,5"; }, Field::Second},
        {[](auto& f) { f.date = "31.02.1980"; }, Field::Date},
        {[](auto& f) { f.name = "  "; }, Field::Name},
        {[](auto& f) { f.latDeg = "91"; }, Field::LatDeg},
        {[](auto& f) { f.latDeg = "90"; f.latMin = "30"; }, Field::LatMin},
        {[](auto& f) { f.lonMin = "60"; }, Field::LonMin},
        {[](auto& f) { f.lonDeg = ""; }, Field::LonDeg},
        {[](auto& f) { f.zoneMinutes = 61; }, Field::ZoneMinutes},
    };
    for (const Case& c : cases) {
        KartEntry::Fields f = moscow();
        c.change(f);
        try {
            KartEntry::BuildLines(f, true);
            // Reached only when nothing was thrown. The printed field number tells which case was
            // accepted.
            ADD_FAILURE() << "accepted: field " << int(c.field);
        } catch (const KartEntry::EEntryError& e) {
            EXPECT_EQ(e.field(), c.field) << e.message().toStdString();
            EXPECT_FALSE(e.message().isEmpty());
        }
    }
}
