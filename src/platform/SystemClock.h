#pragma once
#include <QDateTime>
#include <QTimeZone>
#include <functional>

// The one place where the program asks the system for "now" and for its time zone.
// Windows call it; computations take the moment and the zone as arguments.
// Tests replace the sources with fixed values.
namespace SystemClock {

QDateTime nowUtc();
QDate today();  // the local date of nowUtc() in the system zone
QTimeZone systemZone();
// The system zone's offset from universal time at the instant, in minutes east of Greenwich
// (summer time included): 180 for Moscow, 330 for India, -240 for New York in July.
int zoneOffsetMinutes(const QDateTime& instant);

void setNowSource(std::function<QDateTime()> source);  // empty: back to the system clock
void setZoneSource(std::function<QTimeZone()> source);  // empty: back to the system zone

}  // namespace SystemClock
