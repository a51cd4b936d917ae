#include "AADate.h"

#include "julian_day.h"

#include <cmath>
#include <limits>

namespace {

// A calendar field as an int; values beyond int (Julian days far outside any calendar)
// are clamped rather than converted with undefined behaviour.
int ToInt(double v)
{
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    if (!(v >= lo))
        return std::numeric_limits<int>::min();
    if (v > hi)
        return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

} // namespace

void TAADate::Set(double JD, bool bGregorianCalendar)
{
    m_dblJulian = JD;
    SetInGregorianCalendar(bGregorianCalendar);
}

void TAADate::SetInGregorianCalendar(bool bGregorianCalendar)
{
    m_bGregorianCalendar = bGregorianCalendar && AfterPapalReform(m_dblJulian);
}

bool TAADate::AfterPapalReform(double JD)
{
    return JD >= 2299160.5;
}

bool TAADate::AfterPapalReform(int Year, int Month, double Day)
{
    return Year > 1582 || (Year == 1582 && Month > 10) || (Year == 1582 && Month == 10 && Day >= 15);
}

double TAADate::INT(double value)
{
    // Trunc(value) for value >= 0, else Trunc(value - 1): the published rule. It gives one less
    // than the floor for negative whole numbers (INT(-2) = -3), which the calendar formulas,
    // fed with years above -4716, never meet.
    return value >= 0 ? std::trunc(value) : std::trunc(value - 1);
}

double TAADate::DateToJD(int Year, int Month, double Day, bool bGregorianCalendar)
{
    return MeeusCalendarToJulianDay(Year, Month, Day, bGregorianCalendar, INT);
}

bool TAADate::IsLeap(int Year, bool bGregorianCalendar)
{
    if (bGregorianCalendar && Year % 100 == 0)
        return Year % 400 == 0;
    return Year % 4 == 0;
}

void TAADate::Get(int& Year, int& Month, int& Day, int& Hour, int& Minute, double& Second) const
{
    const double jd = m_dblJulian + 0.5;
    const double Z = std::floor(jd);
    const double F = jd - Z;
    const TMeeusCalendarDate date = MeeusJulianDayToCalendar(Z, m_bGregorianCalendar, INT);
    Day = ToInt(date.day);
    Month = ToInt(date.month);
    Year = ToInt(date.year);
    const double hours = F * 24.0;
    Hour = ToInt(hours);
    const double minutes = (hours - Hour) * 60.0;
    Minute = ToInt(minutes);
    Second = (minutes - Minute) * 60.0;
}

int TAADate::Year() const
{
    int y, m, d, h, mi;
    double s;
    Get(y, m, d, h, mi, s);
    return y;
}

double TAADate::FractionalYear() const
{
    const int y = Year();
    const double start = DateToJD(y, 1, 1, AfterPapalReform(y, 1, 1));
    const double days = IsLeap(y, m_bGregorianCalendar) ? 366.0 : 365.0;
    return y + (m_dblJulian - start) / days;
}
