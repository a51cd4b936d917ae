#include "calc_calendar.h"

#include "Calc_sweRu.h"
#include "ChartData.h"
#include "CryptUtils.h"
#include "DateValue.h"
#include "Errors.h"
#include "cacl_sw.h"
#include "moon.h"

#include <QStringList>
#include <cmath>

namespace calc {
namespace {

double offsetDays(int zoneHours, int zoneMinutes) { return (zoneHours + zoneMinutes / 60.0) / 24.0; }

int fieldInt(const QString& field)
{
    bool ok = false;
    const int v = field.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("«%1» не является целым числом").arg(field));
    return v;
}

}  // namespace

double EasterDate(int year)
{
    if (year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Недопустимый год: %1").arg(year));
    // Knuth's algorithm: golden number, century, the two corrections, epact, full moon, Sunday.
    const int g = year % 19 + 1;
    const int c = year / 100 + 1;
    const int x = 3 * c / 4 - 12;
    const int z = (8 * c + 5) / 25 - 5;
    const int d = 5 * year / 4 - x - 10;
    int e = (11 * g + 20 + z - x) % 30;
    if (e < 0)
        e += 30;
    if ((e == 25 && g > 11) || e == 24)
        ++e;
    int n = 44 - e;
    if (n < 21)
        n += 30;
    n = n + 7 - (d + n) % 7;
    // Counted in days from 1 March, so April and the length of February take care of themselves.
    return DateValue::encodeDate(year, 3, 1) + (n - 1);
}

MoonSource AstronomyMoon(double latitude, double longitudeWest)
{
    MoonSource s;
    s.prevNewMoon = [](double ut) { return PrevMoonPhase(ut, mpNewMoon); };
    s.nextNewMoon = [](double ut) { return NextMoonPhase(ut, mpNewMoon); };
    s.moonrises = [latitude, longitudeWest](double from, double to) {
        return CalcMoonrises(from, to, latitude, longitudeWest);
    };
    s.horizonSide = [latitude, longitudeWest](double from, double to) {
        return MoonHorizonSide(from, to, latitude, longitudeWest);
    };
    return s;
}

int Lunation::dayAt(double ut) const
{
    int day = 1;
    while (day < static_cast<int>(starts.size()) && starts[day] <= ut)
        ++day;
    return day;
}

Lunation LunationAt(double ut, const MoonSource& source)
{
    // Two moonrises are never this close: a value this near the last one is the same rise.
    constexpr double kSameRise = 0.5;
    Lunation l;
    l.newMoon = source.prevNewMoon(ut);
    l.nextNewMoon = source.nextNewMoon(l.newMoon + 1.0);  // new moons are 29.5 days apart
    l.starts.push_back(l.newMoon);
    double last = -1e9;  // the last accepted moonrise
    for (const double rise : source.moonrises(l.newMoon, l.nextNewMoon)) {
        if (rise <= l.newMoon || rise >= l.nextNewMoon || rise < last + kSameRise)
            continue;
        l.starts.push_back(rise);
        last = rise;
    }
    return l;
}

QString LunarDayNumber(double moment, double longitudeWest, double latitude, int zoneHours, int zoneMinutes)
{
    const double ut = moment - offsetDays(zoneHours, zoneMinutes);
    return QString::number(LunationAt(ut, AstronomyMoon(latitude, longitudeWest)).dayAt(ut));
}

QString YearRulerText(double date, int kind)
{
    const DateValue::DateParts d = DateValue::decodeDate(date);
    const int q = DateValue::decodeDate(SeasonStartDate(d.year, 1)).day;
    const int ruling = (d.month < 3 || (d.month == 3 && d.day < q)) ? d.year - 1 : d.year;
    auto floorMod = [](int a, int b) { return ((a % b) + b) % b; };
    switch (kind) {
    case 1: {
        static const char16_t* names[] = {u"Марс", u"Солнце", u"Венера", u"Меркурий", u"Луна", u"Сатурн", u"Юпитер"};
        return QStringLiteral("Планета-управитель года ") + QString::fromUtf16(names[floorMod(ruling, 7)]);
    }
    case 2: {
        const int r = floorMod(ruling, 252);
        const char16_t* name = r == 0 ? u"Солнце" : r <= 35 ? u"Сатурн" : r <= 72 ? u"Венера" : r <= 108 ? u"Юпитер"
                             : r <= 144 ? u"Меркурий" : r <= 180 ? u"Марс" : r <= 216 ? u"Луна" : u"Солнце";
        return QStringLiteral("Планета-управитель длит. периода ") + QString::fromUtf16(name);
    }
    case 3:
        return QString::number((std::max(ruling, 1906) - 1906) % 32 + 1);
    default:
        return {};
    }
}

double ParseDegMinSec(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char(':'));
    int degrees = 0;
    bool ok = false;
    degrees = fields[0].trimmed().toInt(&ok);
    if (!ok) {
        if (!text.startsWith(QLatin1Char('+')) && !text.startsWith(QLatin1Char('-')))
            throw EConvertError(QStringLiteral("«%1» не является целым числом").arg(fields[0]));
        degrees = fieldInt(fields[0].mid(1));
    }
    const double sign = (degrees < 0 || text.contains(QLatin1Char('-'))) ? -1.0 : 1.0;
    double value = sign * std::abs(degrees);
    if (fields.size() > 1)
        value += sign * fieldInt(fields[1]) / 60.0;
    if (fields.size() > 2)
        value += sign * fieldInt(fields[2]) / 3600.0;
    return value;
}

double DegToDegMinValue(double x)
{
    const double v = x + 1.0 / 120.0;
    const double degrees = std::trunc(v);
    const double minutes = std::trunc((v - degrees) * 60.0);
    return RoundTo(degrees + minutes / 100.0, 2);
}

double CalcBodyAtDate(int body, int zoneHours, int zoneMinutes, double localMoment)
{
    ZodiacIndex = ReadChartSwitch(1);
    AyanamsaIndex = ReadChartSwitch(2);
    WheelDirection = ReadChartSwitch(3);
    Swe::SetEphePath();
    // To the minute, then to universal time by the zone rule.
    double l = std::floor(localMoment * 1440.0 + 1e-6) / 1440.0;
    ZoneHours = zoneHours;
    ZoneMinutes = zoneMinutes;
    l -= offsetDays(zoneHours, zoneMinutes);
    const DateValue::DateParts d = DateValue::decodeDate(l);
    const DateValue::TimeParts t = DateValue::decodeTime(l);
    ChartDataFile::storeMomentInChartState({d.year, d.month, d.day, t.hour, t.minute, t.second});
    ChartHourDecimal = t.hour + t.minute / 60.0 + t.second / 3600.0;
    ChartJD = Swe::JulDay(d.year, d.month, d.day, ChartHourDecimal);
    ChartDeltaT = Swe::DeltaT(ChartJD);
    Swe::SetSidMode(AyanamsaIndex);
    const int house = HouseSystemIndex <= 14 ? HouseSystemIndex : 0;
    return CalcBody(ChartJD, body, ModeCodeOfZodiac(ZodiacIndex), 1, HouseLetterOf(house));
}

}  // namespace calc
