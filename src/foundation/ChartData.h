#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

class TStrList;

// The chart data files: one value a line. Natal "zyq_radix_db.ini" (22 lines), transit
// "zyq_transit_db.ini" (19 lines), horary "zyq_horar_db.ini" (22 lines).
namespace ChartDataFile {

inline const QString NatalFileName = QStringLiteral("zyq_radix_db.ini");
inline const QString TransitFileName = QStringLiteral("zyq_transit_db.ini");
inline const QString HoraryFileName = QStringLiteral("zyq_horar_db.ini");
inline const QString RadixScratchName = QStringLiteral("RL");
inline const QString TransitScratchName = QStringLiteral("TL");

enum Line {
    Day = 0, Month, Year, Hour, Minute, Second,
    LonDeg, LonMin, LonSec, LatDeg, LatMin, LatSec,
    ZoneHoursLine, TimeScale, EastWest, NorthSouth, HouseSystem, Name, Flag,
    Sex, ZoneHours2, ZoneMinutesLine,
    NatalLineCount, TransitLineCount = Sex
};

// Paths: written in the user folder, read from it (then the data folder).
QString userFilePath(const QString& fileName);

// The whole-number value of a line, blanks removed. Throws ERangeError (Russian, naming the
// file and the line: "zyq_radix_db.ini, строка 3: …") when the list is empty or too short,
// EConvertError when the text is no integer. A zone, a code or a flag no birth can have is an
// ERangeError with the file, the line and the value: zone hours (lines 12 and 20) -23..23,
// zone minutes (21) 0..60, the time scale (13), east/west (14), north/south (15) and sex (19)
// 0 or 1, the house system (16) 0..14.
int intLine(const TStrList& lines, int line);
// Lines 19..21 with the defaults of the short file: 0, the zone hours of line 12, 0.
int sexLine(const TStrList& lines);
int zoneHoursNatal(const TStrList& lines);
int zoneMinutesNatal(const TStrList& lines);

// The moment of lines 0..5 checked: throws ERangeError for an impossible date or time.
struct Moment { int year, month, day, hour, minute, second; };
Moment readMoment(const TStrList& lines);

// The place of lines 6..11, 14 and 15. A longitude is west when its degrees are negative or
// the west flag is set; the same for latitude and the south flag. Minutes count in the
// direction of the degrees. Seconds are kept for display and not used by the charts.
struct Place {
    int lonDeg = 0, lonMin = 0, lonSec = 0, latDeg = 0, latMin = 0, latSec = 0;
    bool west = false, south = false;
    double longitude() const;  // decimal degrees, east positive (degrees and minutes)
    double latitude() const;   // decimal degrees, north positive
    // Degrees and minutes with the sign of the hemisphere, as the chart globals keep them.
    int signedLonDeg() const;
    int signedLatDeg() const;
    // The minutes beside them: negative only for a place less than a degree west or south,
    // whose degrees are 0, so degrees + minutes/60 keeps its side.
    int signedLonMin() const;
    int signedLatMin() const;
};
Place readPlace(const TStrList& lines);
// Writes a place into the chart-state globals in their one meaning: ChartLonDeg and
// ChartLatDeg signed (west and south negative), the minutes beside them (signedLonMin), the
// seconds as they are, LonDir and LatDir the hemisphere of the place (1 west, 1 south).
void storePlaceInChartState(const Place& place);
// Writes a moment into ChartDay .. ChartSecond; a moment shown to the minute leaves
// ChartSecond as it is (MomentSeconds::Keep).
enum class MomentSeconds { Store, Keep };
void storeMomentInChartState(const Moment& m, MomentSeconds seconds = MomentSeconds::Store);

// The house-system index of line 16, checked against the 15 systems (ERangeError).
int readHouseSystem(const TStrList& lines);

// The zone rule: local moment to universal time with offset h + m/60 hours (a zone 3:30
// west is h = -4, m = 30), for every h, also 0.
double zoneOffsetHours(double h, double m);
Moment localToUniversal(const Moment& local, double zoneHours, double zoneMinutes);
Moment universalToLocal(const Moment& ut, double zoneHours, double zoneMinutes);

// The default chart data lines: 19 lines, 1 January 1990 12:00, Moscow, zone 3.
QStringList defaultLines();
// The default natal file: the default lines with the given date, completed to 22 lines
// (19 = 0, 20 = the zone hours of line 12, 21 = 0).
QStringList defaultNatalLines(const QDate& today);

// Writes the default natal and transit files into the user folder where they are missing:
// the natal file with today's date; the transit file with the default lines as they stand
// (today's date when the natal file was missing too, else 1 January 1990). A file that is
// present but empty gets the defaults too. A file too short to be read (fewer than 19 lines)
// keeps the lines it has: it is completed from the defaults in the lines it lacks when the
// lines it has read; when they do not, it is first copied beside itself ("zyq_radix_db.ini.bak",
// else ".bak2" …) and then replaced by the defaults. A link is written through, its target
// kept or completed the same way. The notices returned say what was done to which file, naming
// the copy. Each file is written whole or not at all (EFileError).
QStringList ensureDefaultFiles(const QDate& today);

// Loads a chart data file, refused over 1 MB (EFileError).
void loadDataFile(TStrList& list, const QString& path);

// Saves a result list to the scratch file scratchName ("RL", "TL") in the user folder and
// loads it back into target, as one step across processes: a lock file beside it ("RL.lock")
// is held around the pair (one left behind by a copy that ended is taken over at once). The
// file is replaced whole (a temporary file renamed over it) but not synced to disk: it is
// rewritten at every chart. Throws EFileError when the file stays locked, when it or its lock
// file is no regular file, or when it cannot be written.
void SaveAndReload(const TStrList& list, const QString& scratchName, TStrList& target);

// Sets lines 0..5 of a data list to a moment.
void setMoment(TStrList& lines, const Moment& m);

// The horary chart's data file: the natal file's lines with the moment (universal time, to
// the minute) in place of the birth, loaded into Lines and saved as "zyq_horar_db.ini". The
// natal place and house system are read into the chart state on the way. Returns the moment
// as written.
double writeHoraryFile(TStrList& lines, double momentUt);

}  // namespace ChartDataFile
