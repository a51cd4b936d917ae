/*
 * Converts between date values and Julian days and formats date values with a pattern.
 * XCalFormatDateTime decodes the date and the time once, then walks the pattern. Quoted text is
 * copied, and each run of one letter in any case becomes a field. An afterHour flag carried from
 * run to run decides whether m means month or minute.
 */
#include "xcalClass.h"

#include "astro_datevalue.h"

#include <cctype>
#include <cmath>
#include <cstdio>

double DateTimeToJD(double d)
{
    // 0.0, midnight of 30 December 1899, becomes 2415018.5, and 36526.5 becomes 2451545.0.
    return d + 2415018.5;
}

bool TryJDToDateTime(double jd, double& d)
{
    const double x = jd - 2415018.5;
    // The range is half-open, and a NaN fails the test, so it returns false.
    if (!(x >= XCalMinDateTime && x < XCalEndDateTime))
        return false;
    d = x;
    return true;
}

namespace {

std::string Padded(int value, int width)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

} // namespace

std::string XCalFormatDateTime(const std::string& pattern, double d)
{
    const AstroDate::TDateParts date = AstroDate::DecodeDate(d);
    const AstroDate::TTimeParts time = AstroDate::DecodeTime(d);
    std::string out;
    bool afterHour = false;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '"' || c == '\'') {
            // An unclosed quote copies the rest of the pattern.
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t end = close == std::string::npos ? pattern.size() : close;
            out.append(pattern, i + 1, end - i - 1);
            i = close == std::string::npos ? end : end + 1;
            continue;
        }
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // "Hh" counts as one run of two.
        std::size_t run = 1;
        while (i + run < pattern.size() &&
               std::tolower(static_cast<unsigned char>(pattern[i + run])) == lower)
            ++run;
        // A field written `width` times or more is padded with zeros to that width.
        auto field = [run](int value, int width) {
            // "d" writes 7 and "dd" writes 07; a longer run still pads only to the field width.
            return run >= static_cast<std::size_t>(width) ? Padded(value, width) : std::to_string(value);
        };
        switch (lower) {
        case 'y':
            // Three or more y give four digits. Fewer give the year modulo 100, kept in 0..99, so
            // −5 gives 95.
            out += run >= 3 ? Padded(date.year, 4) : Padded(((date.year % 100) + 100) % 100, 2);
            break;
        case 'm':
            if (afterHour)
                out += field(time.minute, 2);
            else
                out += field(date.month, 2);
            afterHour = false;
            break;
        case 'd':
            out += field(date.day, 2);
            break;
        case 'h':
            out += field(time.hour, 2);
            afterHour = true;
            i += run;
            // Skipping the reset below lets the next m read as minutes.
            continue;
        case 'n':
            out += field(time.minute, 2);
            break;
        case 's':
            out += field(time.second, 2);
            break;
        case 'z':
            out += field(time.msec, 3);
            break;
        case '/':
            out.append(run, '.');
            break;
        default:
            // "hh:mm" and "hh mm" give minutes, while "hh-mm" gives the month.
            out.append(pattern, i, run);
            // Separators between the hour and the minutes keep "h:m" reading as minutes.
            if (lower != ':' && lower != ' ')
                afterHour = false;
            i += run;
            continue;
        }
        if (lower != 'm')
            afterHour = false;
        i += run;
    }
    return out;
}
