#include "xcalClass.h"

#include "astro_datevalue.h"

#include <cctype>
#include <cmath>
#include <cstdio>

double DateTimeToJD(double d)
{
    return d + 2415018.5;
}

bool TryJDToDateTime(double jd, double& d)
{
    const double x = jd - 2415018.5;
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
            const std::size_t close = pattern.find(c, i + 1);
            const std::size_t end = close == std::string::npos ? pattern.size() : close;
            out.append(pattern, i + 1, end - i - 1);
            i = close == std::string::npos ? end : end + 1;
            continue;
        }
        const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::size_t run = 1;
        while (i + run < pattern.size() &&
               std::tolower(static_cast<unsigned char>(pattern[i + run])) == lower)
            ++run;
        switch (lower) {
        case 'y':
            out += run >= 3 ? Padded(date.year, 4) : Padded(((date.year % 100) + 100) % 100, 2);
            break;
        case 'm':
            if (afterHour)
                out += run >= 2 ? Padded(time.minute, 2) : std::to_string(time.minute);
            else
                out += run >= 2 ? Padded(date.month, 2) : std::to_string(date.month);
            afterHour = false;
            break;
        case 'd':
            out += run >= 2 ? Padded(date.day, 2) : std::to_string(date.day);
            break;
        case 'h':
            out += run >= 2 ? Padded(time.hour, 2) : std::to_string(time.hour);
            afterHour = true;
            i += run;
            continue;
        case 'n':
            out += run >= 2 ? Padded(time.minute, 2) : std::to_string(time.minute);
            break;
        case 's':
            out += run >= 2 ? Padded(time.second, 2) : std::to_string(time.second);
            break;
        case 'z':
            out += run >= 3 ? Padded(time.msec, 3) : std::to_string(time.msec);
            break;
        case '/':
            out.append(run, '.');
            break;
        default:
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
