#pragma once
#include <QString>
#include <QStringList>

class TStrList;

// The chart list computation both wheel units share, the DegMin routines and the readers of
// chart lines.
//
// A chart line is one text per item:
//   body 0..14     "<id> - <library name>             =  <position> | <D.M>"
//   cusp n (1..12) "<n+14> - House <n>       = <position> | <D.M>"
//   Part of Fortune "27 - Pars Fortunae  = <position> | <D.M>"
// where the position is degrees in the sign, the sign's glyph letter ("A".."L"), the minutes
// (and "N" for a retrograde body), and D.M the longitude as a DegMin text (132.05 is 132°05').
namespace ChartEngine {

enum ChartMode { HouseCuspsMode = 0, BodiesMode = 1, FortuneMode = 2 };
enum : int { FirstCuspId = 15, FortuneId = 27 };
// A filter column that shows every item, whatever the body table says.
enum : int { ShowAllItems = -1 };

// DegMin value (degrees + minutes / 100) to decimal degrees, to 0.01 degree.
double DegMinToDeg(double x);
// Decimal degrees to a DegMin value, to 0.01 degree.
double DegToDegMin(double x);
// The D.M text of a longitude, rounded to the minute; the last half-minute before 360° is
// 0.00 (Aries), never 360.00.
QString FormatDegMin(double lon);

// Reads dataList as chart data lines, clears it and fills it with chart lines: mode 0 the
// house cusps (all twelve when allHouses is not 0, else those shown in filterColumn), mode 1
// the bodies shown, mode 2 the Part of Fortune when shown; any other mode leaves it empty.
// Returns the same list. Throws ERangeError/EConvertError for a short or bad data list. What
// the computation has to report (a body left out, houses in another system) is added to
// *reports when it is given.
TStrList& CalcChartList(TStrList& dataList, int mode, int allHouses, int filterColumn,
                        QStringList* reports = nullptr);

// The house system of the last house cusps CalcChartList computed: the index asked (data
// line 16; -1 before any) and the letter of the system the cusps are in, which differs where
// the library fell back to Porphyry.
struct HouseSystemUsed {
    int asked = -1;
    QChar used;
};
HouseSystemUsed LastHouseSystem();

// While one lives, CalcChartList reads which items are shown once for each filter column, so
// that the lists of one chart come from one reading of the table.
class TShownItemsReading {
public:
    TShownItemsReading();
    ~TShownItemsReading();
    TShownItemsReading(const TShownItemsReading&) = delete;
    TShownItemsReading& operator=(const TShownItemsReading&) = delete;

private:
    bool m_outermost;
};

// The item number of a chart line: the text before its first "-", trimmed (EConvertError
// when it is no integer).
int LineItemNumber(const QString& line);
// Like LineItemNumber, -1 for a line without a number.
int LineItemNumberOr(const QString& line, int fallback);
// The DegMin number after the first "|", rounded to `decimals`; false when there is none.
bool LinePosition(const QString& line, int decimals, double& value);
// The chart line of an item turned by an arc in degrees: the same id and name with the
// position and D.M of the turned longitude (a retrograde mark kept); a line without a
// position stays as it is.
QString TurnChartLine(const QString& line, double arc);

}  // namespace ChartEngine
