#pragma once
#include "Errors.h"

#include <QString>
#include <QStringList>

// What natal and transit data entry turn the typed fields into: the chart data lines, with
// the local time converted to universal time by the zone rule. Every field is checked before
// anything is written.
namespace KartEntry {

enum class Field {
    Name, Date, Hour, Minute, Second, LatDeg, LatMin, LatSec, LonDeg, LonMin, LonSec, ZoneHours, ZoneMinutes
};

// A field the lines cannot be made from: the Russian message and the field to return to.
class EEntryError : public EOrbiscaError {
public:
    EEntryError(Field field, const QString& message) : EOrbiscaError(message), m_field(field) {}
    Field field() const { return m_field; }

private:
    Field m_field;
};

struct Fields {
    QString name;
    QString date;  // "dd.MM.yyyy", the local date
    QString hour, minute, second;
    QString latDeg, latMin, latSec, lonDeg, lonMin, lonSec;
    int northSouth = 0;  // 0 north, 1 south
    int eastWest = 0;    // 0 east, 1 west
    int timeScale = 0;
    int houseSystem = 0;  // below 0: none chosen, written as 0
    int sex = 0;
    double zoneHours = 3, zoneMinutes = 0;
};

// A text as it is taken from a field into a line of a chart data file: every line break and
// control character becomes a blank (a CR LF pair one blank), so the text stays one line.
QString TakenText(const QString& text);

// The 22 natal lines (natal = true) or the 19 transit lines. A place is west when its degrees
// carry a minus or the west item is chosen, and is then written with both: negative degrees
// (where there are any) and the west flag; the same for south. The name is written as
// TakenText gives it. Throws EEntryError.
QStringList BuildLines(const Fields& f, bool natal);

// The universal moment of the lines (lines 0..4, seconds 0) as a date value.
double MomentOfLines(const QStringList& lines);
// The same with the seconds of line 5.
double MomentWithSecondsOfLines(const QStringList& lines);

// The chart-state globals of checked lines: the universal moment, the place (a place less
// than a degree west or south keeps its side in the signed minutes) and the zone.
void StoreEntryGlobals(const QStringList& lines);

}  // namespace KartEntry
