/*
 * Answers from the replaceable sources when set, else from the system; today and the zone offset
 * are built on those two, so a test's source reaches all.
 */
#include "SystemClock.h"

namespace SystemClock {
namespace {
std::function<QDateTime()> g_now;
std::function<QTimeZone()> g_zone;
}  // namespace

// A source's moment may be in any zone: it is turned to UTC.
QDateTime nowUtc() { return g_now ? g_now().toUTC() : QDateTime::currentDateTimeUtc(); }

QTimeZone systemZone() { return g_zone ? g_zone() : QTimeZone::systemTimeZone(); }

int zoneOffsetMinutes(const QDateTime& instant) { return systemZone().offsetFromUtc(instant) / 60; }

QDate today() { return nowUtc().toTimeZone(systemZone()).date(); }

void setNowSource(std::function<QDateTime()> source) { g_now = std::move(source); }
void setZoneSource(std::function<QTimeZone()> source) { g_zone = std::move(source); }

}  // namespace SystemClock
