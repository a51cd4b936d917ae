#pragma once
#include <QString>

class TChartImage;
class TStrList;

// The chart window's labels the engine writes. The chart window registers itself while it
// exists; the engine includes no widgets.
class IChartWindowLabels {
public:
    virtual ~IChartWindowLabels() = default;
    // The label that names the zodiac, the house system and the ayanamsa.
    virtual void SetZodiacCaption(const QString& text) = 0;
    // The label with the universal date and time of the chart.
    virtual void SetDateLabel(const QString& text) = 0;
};

// Small services of the chart engine that windows of every kind call.
namespace calc {

// The window that shows the labels; nullptr while there is none. A new window (or none) has
// no chart on it yet: the house system shown is forgotten.
void SetChartWindowLabels(IChartWindowLabels* labels);
IChartWindowLabels* ChartWindowLabels();

// The house system of the cusps the natal ring of the chart window shows (of the compass, the
// cusps that turn its dial): the index asked (0..14) and the letter of the system the cusps
// were computed in. Set by the drawing entry points of the natal ring and by the compass,
// which then write the caption again.
void SetShownHouseSystem(int askedIndex, QChar usedLetter);

// The caption text for the current settings (zodiac, house system, ayanamsa); sets
// ZodiacIndex and AyanamsaIndex. Empty for a zodiac switch other than 0 or 1. The house
// system is the one of the cusps shown («Порфирий (вместо Placidus)» where the library fell
// back); before any chart, the settings' "HOUSE" ("Placidus" when empty).
QString ZodiacCaptionText();
// Writes ZodiacCaptionText() to the chart window's caption label; for a zodiac switch other
// than 0 or 1, or while no chart window exists, no label changes.
void ShowZodiacCaption();

// The system zone's standard offset (daylight saving never applied), written by the zone
// rule: hours h and minutes m with offset h + m/60, m in 0..59. So UTC+3 is "3:0", UTC+5:30
// "5:30" and a zone 3:30 west "-4:30".
QString GetSysTimeZoneText();
QString GetSysTimeZoneHours();
// The same for a standard offset in minutes east of Greenwich.
QString ZoneTextOfOffset(int offsetMinutes);
QString ZoneHoursOfOffset(int offsetMinutes);

// Field Field (from 0) of line Line of a "."-separated list; EListError when Line is outside
// the list.
QString ListItemField(const TStrList& list, int field, int line);
// The same as an integer (EConvertError when it is none).
int ListItemFieldInt(const TStrList& list, int field, int line);

// Weekdays of a date value: "Пн".."Вс", and 1 (Monday) .. 7 (Sunday).
QString WeekdayAbbrev(double date);
int IsoWeekday(double date);

// Opens a file or a web address with the desktop's handler; failures are ignored.
void OpenDocument(const QString& target);

int GetHour(double dateTime);
int GetMinute(double dateTime);

void ClearImage(TChartImage& image);

}  // namespace calc
