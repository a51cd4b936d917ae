#pragma once

#include <string>

// Date values: days since 30 December 1899 with the time of day as the fraction, continuous
// (dates before 1900 are negative and count normally). A Julian day is the value + 2415018.5.

double DateTimeToJD(double d);
// Converts a Julian day to a date value; false (d untouched) outside 1 January 100 up to
// but excluding 1 January 10000.
bool TryJDToDateTime(double jd, double& d);

// First and last date value accepted by TryJDToDateTime (1 January 100, 1 January 10000).
constexpr double XCalMinDateTime = -657434.0;
constexpr double XCalEndDateTime = 2958466.0;

// Formats a date value with a date-time pattern: text between double or single quotes is
// literal; d dd m mm yy yyyy h hh n nn s ss z zzz are the date and time fields (m and mm
// right after an hour field are minutes); "/" writes ".", ":" writes ":"; anything else
// stands as written. "\"Full Moon\" (hh:nn)" gives Full Moon (07:36).
std::string XCalFormatDateTime(const std::string& pattern, double d);
