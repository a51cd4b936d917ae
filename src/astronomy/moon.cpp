#include "moon.h"

#include "ah_math.h"
#include "astro_datevalue.h"
#include "instant_cache.h"
#include "julian_day.h"
#include "moon_tables.h"
#include "nutation_arguments.h"
#include "vsop.h"

#include <cmath>

namespace {

constexpr double kArcSecond = 1.0 / 3600.0;
constexpr double kAUKilometres = 149597869.0;

// Every search below stops after this many steps; the methods converge in a handful.
constexpr int kMaxSteps = 100;

double Trunc(double x) { return std::trunc(x); }

double Frac(double x) { return x - std::trunc(x); }

// Julian centuries from J2000.0.
double CenturiesJ2000(double date) { return (DateTimeToJulian(date) - 2451545.0) / 36525.0; }

bool IsLeap(int year, bool gregorian)
{
    if (!gregorian)
        return year % 4 == 0;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

double CalToJD(int year, int month, int day, bool gregorian)
{
    if (year < 1 || year > 9999)
        throw EAstroConvertError("Invalid year");
    if (month < 1 || month > 12)
        throw EAstroConvertError("Invalid month");
    int maxDay = 31;
    switch (month) {
    case 4: case 6: case 9: case 11:
        maxDay = 30;
        break;
    case 2:
        maxDay = IsLeap(year, gregorian) ? 29 : 28;
        break;
    default:
        break;
    }
    if (day < 1 || day > maxDay)
        throw EAstroConvertError("Invalid day");
    return MeeusCalendarToJulianDay(year, month, day, gregorian, Trunc);
}

TCalendarDate JDToCal(double jd, bool gregorian)
{
    if (jd < 0.0)
        throw EAstroConvertError("Negative julian dates not supported");
    const TMeeusCalendarDate d = MeeusJulianDayToCalendar(Trunc(jd + 0.5), gregorian, Trunc);
    TCalendarDate r;
    r.day = static_cast<int>(d.day);
    r.month = static_cast<int>(d.month);
    r.year = static_cast<int>(d.year);
    return r;
}

}  // namespace

// ---------------------------------------------------------------- dates

double DateTimeToJulian(double date) { return date + kJulianOffset; }

double JulianToDateTime(double jd) { return jd - kJulianOffset; }

double JulianCalToJD(int year, int month, int day) { return CalToJD(year, month, day, false); }

double GregorianCalToJD(int year, int month, int day) { return CalToJD(year, month, day, true); }

double CalendarToJulian(int year, int month, int day, double calendarSwitch)
{
    const double j = JulianCalToJD(year, month, day);
    if (j < calendarSwitch)
        return j;
    const double g = GregorianCalToJD(year, month, day);
    if (g < calendarSwitch)
        throw EAstroConvertError("Date invalid due to calendar change");
    return g;
}

TCalendarDate JDToJulianCal(double jd) { return JDToCal(jd, false); }

TCalendarDate JDToGregorianCal(double jd) { return JDToCal(jd, true); }

TCalendarDate JulianToCalendar(double jd, double calendarSwitch)
{
    return jd < calendarSwitch ? JDToJulianCal(jd) : JDToGregorianCal(jd);
}

double EncodeHistoricDate(int year, int month, int day)
{
    return JulianToDateTime(CalendarToJulian(year, month, day));
}

TCalendarDate DecodeHistoricDate(double date) { return JulianToCalendar(DateTimeToJulian(date)); }

double HistoricToDateTime(double date)
{
    // Date values are continuous, so the time of day is the part above the floor.
    const TCalendarDate c = DecodeHistoricDate(date);
    return AstroDate::EncodeDate(c.year, c.month, c.day) + (date - std::floor(date));
}

// ---------------------------------------------------------------- nutation, sidereal time

namespace {

TNutation ComputeNutation(double date)
{
    const double T = CenturiesJ2000(date);
    const double T2 = T * T;
    const double T3 = T2 * T;
    const TNutationArguments a = NutationArguments(T).Reduced(Normalize360);

    double dpsi = 0.0;
    double deps = 0.0;
    for (const auto& r : moon_tables::kNutation) {
        double sine = 0.0;
        double cosine = 0.0;
        SinCosDeg(a.Argument(r), sine, cosine);
        dpsi += (r.a + r.b * T) * sine;
        deps += (r.c + r.d * T) * cosine;
    }
    TNutation n;
    n.longitude = dpsi * 0.0001 / 3600.0;
    const double meanObliquity = (84381.448 - 46.815 * T - 0.00059 * T2 + 0.001813 * T3) / 3600.0;
    n.obliquity = meanObliquity + deps * 0.0001 / 3600.0;
    return n;
}

}  // namespace

TNutation CalcNutation(double date)
{
    // The sidereal time of a day and the positions of that instant share one nutation.
    return CachedAt<ComputeNutation>(date);
}

double SiderealTime(double date)
{
    const double jd = DateTimeToJulian(date);
    const double T = (jd - 2451545.0) / 36525.0;
    const TNutation n = CalcNutation(date);
    return Normalize360(280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * T * T -
                        T * T * T / 3.871e7 + n.longitude * CosDeg(n.obliquity));
}

void EclipticToEquatorial(TSunMoonPosition& p, double date)
{
    const TNutation n = CalcNutation(date);
    const double eps = n.obliquity;
    p.longitude = Normalize360(p.longitude + n.longitude);
    p.rightAscension =
        ArcTan2Deg(SinDeg(p.longitude) * CosDeg(eps) - TanDeg(p.latitude) * SinDeg(eps), CosDeg(p.longitude));
    p.declination =
        ArcSinDeg(SinDeg(p.latitude) * CosDeg(eps) + CosDeg(p.latitude) * SinDeg(eps) * SinDeg(p.longitude));
}

// ---------------------------------------------------------------- Sun and Moon

namespace {

TSunMoonPosition ComputeSunPosition(double date)
{
    // The Earth's position is FK5-corrected already; the correction is not applied twice.
    const THeliocentricPosition e = CalcEarthPosition(date);
    TSunMoonPosition p;
    p.longitude = Normalize360(e.longitude + 180.0 - 0.005691611111111111 / e.radius);
    p.latitude = -e.latitude;
    p.distance = e.radius * kAUKilometres;
    EclipticToEquatorial(p, date);
    return p;
}

TSunMoonPosition ComputeMoonPosition(double date)
{
    const double T = CenturiesJ2000(date);
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    const double Lp = Normalize360(218.3164477 + 481267.88123421 * T - 0.0015786 * T2 + T3 / 538841.0 -
                                   T4 / 65194000.0);
    const double D = Normalize360(297.8501921 + 445267.1114034 * T - 0.0018819 * T2 + T3 / 545868.0 -
                                  T4 / 113065000.0);
    const double M = Normalize360(357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000.0);
    const double Mp = Normalize360(134.9633964 + 477198.8675055 * T + 0.0087414 * T2 + T3 / 69699.0 -
                                   T4 / 14712000.0);
    const double F = Normalize360(93.2720950 + 483202.0175233 * T - 0.0036539 * T2 - T3 / 3526000.0 +
                                  T4 / 863310000.0);
    const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;
    const double A1 = Normalize360(119.75 + 131.849 * T);
    const double A2 = Normalize360(53.09 + 479264.29 * T);
    const double A3 = Normalize360(313.45 + 481266.484 * T);

    auto eFactor = [E](int m) { return m == 1 || m == -1 ? E : (m == 2 || m == -2 ? E * E : 1.0); };

    double sl = 0.0;
    double sr = 0.0;
    for (const auto& t : moon_tables::kMoonLR) {
        const double arg = t.D * D + t.M * M + t.Mp * Mp + t.F * F;
        const double e = eFactor(t.M);
        double sine = 0.0;
        double cosine = 0.0;
        SinCosDeg(arg, sine, cosine);
        sl += t.l * e * sine;
        sr += t.r * e * cosine;
    }
    double sb = 0.0;
    for (const auto& t : moon_tables::kMoonB) {
        const double arg = t.D * D + t.M * M + t.Mp * Mp + t.F * F;
        sb += t.b * eFactor(t.M) * SinDeg(arg);
    }
    sl += 3958.0 * SinDeg(A1) + 1962.0 * SinDeg(Lp - F) + 318.0 * SinDeg(A2);
    sb += -2235.0 * SinDeg(Lp) + 382.0 * SinDeg(A3) + 175.0 * SinDeg(A1 - F) + 175.0 * SinDeg(A1 + F) +
          127.0 * SinDeg(Lp - Mp) - 115.0 * SinDeg(Lp + Mp);

    TSunMoonPosition p;
    p.longitude = Lp + sl / 1000000.0;
    p.latitude = sb / 1000000.0;
    p.distance = 385000.56 + sr / 1000.0;
    EclipticToEquatorial(p, date);
    return p;
}

}  // namespace

// Risings and settings ask for the same days again and again: the last positions are kept.
TSunMoonPosition CalcSunPosition(double date) { return CachedAt<ComputeSunPosition>(date); }

TSunMoonPosition CalcMoonPosition(double date) { return CachedAt<ComputeMoonPosition>(date); }

double MoonDistance(double date) { return CalcMoonPosition(date).distance; }

TGeocentricPlace GeocentricPlace(double latitude, double height)
{
    // tan u = (b / a) tan phi, b / a = 0.99664719 the axis ratio of the reference ellipsoid.
    const double u = ArcTanDeg(0.99664719 * TanDeg(latitude));
    const double h = height / 6378140.0;
    TGeocentricPlace g;
    g.rhoSinPhi = 0.99664719 * SinDeg(u) + h * SinDeg(latitude);
    g.rhoCosPhi = CosDeg(u) + h * CosDeg(latitude);
    return g;
}

void ApplyParallax(double& ra, double& dec, double H, double parallax, const TGeocentricPlace& g)
{
    const double sp = SinDeg(parallax);
    const double den = CosDeg(dec) - g.rhoCosPhi * sp * CosDeg(H);
    const double dra = ArcTanDeg(-g.rhoCosPhi * sp * SinDeg(H) / den);
    dec = ArcTanDeg((SinDeg(dec) - g.rhoSinPhi * sp) * CosDeg(dra) / den);
    ra += dra;
}

double TopocentricCorrection(TSunMoonPosition& p, double date, double latitude, double longitude,
                             double height)
{
    const TGeocentricPlace g = GeocentricPlace(latitude, height);
    p.parallax = ArcSinDeg(SinDeg(8.794 * kArcSecond) / (MoonDistance(date) / kAUKilometres));
    const double H = SiderealTime(date) - longitude - p.rightAscension;
    ApplyParallax(p.rightAscension, p.declination, H, p.parallax, g);
    return p.declination;
}

// ---------------------------------------------------------------- phases and seasons

double TruePhaseDate(double date, TMoonPhase phase)
{
    if (phase != mpNewMoon && phase != mpFirstQuarter && phase != mpFullMoon && phase != mpLastQuarter)
        throw E_OutOfAlgorithmRange("Invalid TMoonPhase");
    const double Tc = (date - kDate2000) / 36525.0;
    const double k = std::nearbyint(Tc * 1236.85) + static_cast<int>(phase) / 8.0;
    const double T = k / 1236.85;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;

    double jde = 2451550.09765 + 29.530588853 * k + 0.0001337 * T2 - 0.000000150 * T3 + 0.00000000073 * T4;
    const double M = Normalize360(2.5534 + 29.10535669 * k - 0.0000218 * T2 - 0.00000011 * T3);
    const double Mp = Normalize360(201.5643 + 385.81693528 * k + 0.0107438 * T2 + 0.00001239 * T3 -
                                   0.000000058 * T4);
    const double F = Normalize360(160.7108 + 390.67050274 * k - 0.0016341 * T2 - 0.00000227 * T3 +
                                  0.000000011 * T4);
    const double Om = Normalize360(124.7746 - 1.5637558 * k + 0.0020691 * T2 + 0.00000215 * T3);
    // The eccentricity factor of the phase's own time, so that a phase instant depends on its
    // lunation only and the searches find an instant again from itself.
    const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;

    auto sum = [&](const auto& terms) {
        double s = 0.0;
        for (const auto& t : terms) {
            const double e = t.epow == 1 ? E : (t.epow == 2 ? E * E : 1.0);
            s += t.coef * e * SinDeg(t.Mp * Mp + t.M * M + t.F * F + t.Om * Om);
        }
        return s;
    };
    if (phase == mpNewMoon) {
        jde += sum(moon_tables::kPhaseNewMoon);
    } else if (phase == mpFullMoon) {
        jde += sum(moon_tables::kPhaseFullMoon);
    } else {
        const double W = 0.00306 - 0.00038 * E * CosDeg(M) + 0.00026 * CosDeg(Mp) - 0.00002 * CosDeg(Mp - M) +
                         0.00002 * CosDeg(Mp + M) + 0.00002 * CosDeg(2 * F);
        jde += sum(moon_tables::kPhaseQuarter) + (phase == mpFirstQuarter ? W : -W);
    }
    for (const auto& t : moon_tables::kPhasePlanetary)
        jde += t.coef * SinDeg(t.a + t.b * k + t.c * T2);
    return JulianToDateTime(jde);
}

double MoonAge(double date)
{
    const double moon = CalcMoonPosition(date).longitude;
    const double sun = CalcSunPosition(date).longitude;
    return Normalize360(moon - sun) / 360.0 * kSynodicMonth;
}

double IntermediatePhaseDate(double date, TMoonPhase phase)
{
    double x = date;
    for (int step = 0; step < kMaxSteps; ++step) {
        double v = MoonAge(x) - static_cast<int>(phase) * kSynodicMonth / 8.0;
        if (v > kSynodicMonth / 2.0)
            v -= kSynodicMonth;
        x -= v;
        if (std::fabs(v) < 1e-7)
            break;
    }
    return x;
}

double PhaseDateNear(double date, TMoonPhase phase)
{
    const int p = static_cast<int>(phase);
    if (p < 0 || p >= 8)
        return 0.0;
    if (p % 2 == 0)
        return TruePhaseDate(date, phase);
    return IntermediatePhaseDate(date, phase);
}

double PrevMoonPhase(double date, TMoonPhase phase)
{
    double result = date + 28.0;
    double probe = date + 28.0;
    for (int step = 0; result > date; ++step) {
        if (step >= kMaxSteps)
            throw E_OutOfAlgorithmRange("No TDateTime possible");
        result = PhaseDateNear(probe, phase);
        if (result == 0.0)
            throw E_OutOfAlgorithmRange("No TDateTime possible");
        probe -= 28.0;
    }
    return result;
}

double NextMoonPhase(double date, TMoonPhase phase)
{
    double result = date - 28.0;
    double probe = date - 28.0;
    for (int step = 0; result < date; ++step) {
        if (step >= kMaxSteps)
            throw E_OutOfAlgorithmRange("No TDateTime possible");
        result = PhaseDateNear(probe, phase);
        if (result == 0.0)
            throw E_OutOfAlgorithmRange("No TDateTime possible");
        probe += 28.0;
    }
    return result;
}

double CalcPhaseAngle(double date)
{
    const TSunMoonPosition sun = CalcSunPosition(date);
    const TSunMoonPosition moon = CalcMoonPosition(date);
    const double psi = ArcCosDeg(CosDeg(moon.latitude) * CosDeg(moon.longitude - sun.longitude));
    double i = ArcTanDeg(sun.distance * SinDeg(psi) / (moon.distance - sun.distance * CosDeg(psi)));
    if (i < 0.0)
        i += 180.0;
    return Normalize360(moon.longitude - sun.longitude) > 180.0 ? -i : i;
}

double AngleDiff(double a, double b)
{
    double d = Normalize360(b - a);
    if (d > 180.0)
        d -= 360.0;
    return d;
}

double SunLongitudeDate(int year, int k)
{
    const double start = k * 15.218424583333332 + 80.0;
    double x = AstroDate::EncodeDate(start > 365.0 ? year - 1 : year, 1, 1) + start;
    for (int step = 0; step < kMaxSteps; ++step) {
        const double L = CalcSunPosition(x).longitude;
        if (std::fabs(AngleDiff(L, k * 15.0)) <= 3e-10)
            break;
        x += 58.0 * SinDeg(k * 15.0 - L);
    }
    return x;
}

double SeasonStartDate(int year, int season)
{
    switch (season) {
    case 0: return SunLongitudeDate(year, 18);
    case 1: return SunLongitudeDate(year, 0);
    case 2: return SunLongitudeDate(year, 6);
    case 3: return SunLongitudeDate(year, 12);
    default: return 0.0;
    }
}

// ---------------------------------------------------------------- rising and setting

double Interpolate3(double y1, double y2, double y3, double n)
{
    auto wrap = [](double d) { return d > 100.0 ? d - 360.0 : (d < -100.0 ? d + 360.0 : d); };
    const double a = wrap(y2 - y1);
    const double b = wrap(y3 - y2);
    return y2 + n / 2.0 * (a + b + n * (b - a));
}

double RiseSetCorrection(double m, int which, const TRiseSetData& d)
{
    const double theta = d.theta0 + 360.985647 * m;
    const double ra = Interpolate3(d.ra[0], d.ra[1], d.ra[2], m);
    const double dec = Interpolate3(d.dec[0], d.dec[1], d.dec[2], m);
    double H = Normalize360(theta - d.longitude - ra);
    if (H > 180.0)
        H -= 360.0;
    if (which == 0)
        return -H / 360.0;
    const double h = ArcSinDeg(SinDeg(d.latitude) * SinDeg(dec) + CosDeg(d.latitude) * CosDeg(dec) * CosDeg(H));
    return (h - d.h0) / (360.0 * CosDeg(dec) * CosDeg(d.latitude) * SinDeg(H));
}

namespace {

// Half the diurnal arc at the altitude h0 for the declination of the day (degrees).
// E_NoRiseSet when the body stays above or below that altitude all day.
double HalfDiurnalArc(const TRiseSetData& d)
{
    const double cosH0 = (SinDeg(d.h0) - SinDeg(d.latitude) * SinDeg(d.dec[1])) /
                         (CosDeg(d.latitude) * CosDeg(d.dec[1]));
    if (!(cosH0 >= -1.0 && cosH0 <= 1.0))
        throw E_NoRiseSet("No rises or sets calculable");
    return ArcCosDeg(cosH0);
}

double DayFraction(double m)
{
    m = Frac(m);
    return m < 0.0 ? m + 1.0 : m;
}

}  // namespace

TRiseSetFractions RiseSetFractions(const TRiseSetData& d)
{
    const double H0 = HalfDiurnalArc(d);
    TRiseSetFractions f;
    f.transit = DayFraction((d.ra[1] + d.longitude - d.theta0) / 360.0);
    f.rising = DayFraction(f.transit - H0 / 360.0);
    f.setting = DayFraction(f.transit + H0 / 360.0);
    f.transit += RiseSetCorrection(f.transit, 0, d);
    f.rising += RiseSetCorrection(f.rising, 1, d);
    f.setting += RiseSetCorrection(f.setting, 2, d);
    return f;
}

namespace {

constexpr double kRadian = kPi / 180.0;
constexpr double kSecondOfDay = 1.0 / 86400.0;
// The Moon's events converge in a handful of corrections; a grazing Moon may need more.
constexpr int kMaxMoonCorrections = 50;
// The Moon's altitude is sampled every half hour to bracket an event of the day, and every
// quarter hour where every rise of an interval is wanted.
constexpr int kMoonSamplesPerDay = 48;
constexpr int kMoonRiseSamplesPerDay = 96;

// The Moon over the day before, the day and the day after, geocentric, with the altitude of
// its event at each of those instants.
struct TMoonDay {
    TRiseSetData data;
    double sinH0[3] = {};
    double sinLat = 0.0;
    double cosLat = 0.0;
};

// The Moon at the day fraction m, interpolated.
struct TMoonSample {
    double hourAngle = 0.0;  // degrees, (-180, 180]
    double declination = 0.0;
    double sinAltitude = 0.0;
    double sinH0 = 0.0;
};

TMoonSample SampleMoon(const TMoonDay& day, double m)
{
    const TRiseSetData& d = day.data;
    TMoonSample s;
    const double ra = Interpolate3(d.ra[0], d.ra[1], d.ra[2], m);
    s.declination = Interpolate3(d.dec[0], d.dec[1], d.dec[2], m);
    s.hourAngle = std::remainder(d.theta0 + 360.985647 * m - d.longitude - ra, 360.0);
    const double dec = s.declination * kRadian;
    s.sinAltitude =
        day.sinLat * std::sin(dec) + day.cosLat * std::cos(dec) * std::cos(s.hourAngle * kRadian);
    s.sinH0 = Interpolate3(day.sinH0[0], day.sinH0[1], day.sinH0[2], m);
    return s;
}

// The altitude of the Moon's centre, geocentric, at its event of the given kind: the upper
// limb on the horizon with 34' of refraction (h0 = parallax - 34' - semidiameter, the
// semidiameter being 0.2725 of the parallax), or the twilight altitude seen from the place
// (the parallax lowers the Moon by parallax * cos h).
double MoonEventAltitude(int kind, double parallax)
{
    switch (kind) {
    case 0: case 1: return 0.7275 * parallax - 34.0 / 60.0;
    case 3: case 6: return -6.0 + parallax * CosDeg(-6.0);
    case 4: case 7: return -12.0 + parallax * CosDeg(-12.0);
    case 5: case 8: return -18.0 + parallax * CosDeg(-18.0);
    default: return 0.0;
    }
}

TMoonDay MoonDay(double D, double latitude, double longitude, int kind)
{
    TMoonDay day;
    TRiseSetData& d = day.data;
    d.theta0 = SiderealTime(D);
    d.latitude = latitude;
    d.longitude = longitude;
    for (int i = 0; i < 3; ++i) {
        const TSunMoonPosition p = CalcMoonPosition(D - 1.0 + i);
        d.ra[i] = p.rightAscension;
        d.dec[i] = p.declination;
        const double parallax = ArcSinDeg(SinDeg(8.794 * kArcSecond) / (p.distance / kAUKilometres));
        const double h0 = MoonEventAltitude(kind, parallax);
        day.sinH0[i] = SinDeg(h0);
        if (i == 1)
            d.h0 = h0;
    }
    day.sinLat = SinDeg(latitude);
    day.cosLat = CosDeg(latitude);
    return day;
}

// The Moon's upper transit on the day, by the hour angle of the instant itself.
double MoonTransit(const TMoonDay& day)
{
    const TRiseSetData& d = day.data;
    double m = DayFraction((d.ra[1] + d.longitude - d.theta0) / 360.0);
    for (int step = 0; step < kMaxMoonCorrections; ++step) {
        const double correction = -SampleMoon(day, m).hourAngle / 360.0;
        m += correction;
        if (std::fabs(correction) < kSecondOfDay)
            break;
    }
    // The Moon transits about 50 minutes later each day: one day a month has no transit.
    if (!(m >= 0.0 && m < 1.0))
        throw E_NoRiseSet("No rises or sets calculable");
    return m;
}

// The standard correction of a rising or setting at the day fraction m, with the hour angle
// and declination of that instant: dm = (h - h0) / (360 cos dec cos lat sin H).
double MoonCorrection(const TMoonDay& day, const TMoonSample& s)
{
    const double h = std::asin(s.sinAltitude) / kRadian;
    const double h0 = std::asin(s.sinH0) / kRadian;
    return (h - h0) /
           (360.0 * std::cos(s.declination * kRadian) * day.cosLat * std::sin(s.hourAngle * kRadian));
}

// How far the Moon stands above the altitude of its event (in sines).
double AltitudeExcess(const TMoonSample& s) { return s.sinAltitude - s.sinH0; }

double MoonEventInBracket(const TMoonDay& day, double a, double fa, double b, double fb);

// The Moon's rising (or setting) on the day. First the standard way: the estimate from the
// day's declination, corrected until the correction moves less than a second; it is taken
// when it lands on that day on the rising (setting) side of the meridian. Where it does not
// (a grazing Moon, an event near midnight), the first half hour of the day in which the
// altitude passes h0 upwards (downwards) brackets the event and the correction is repeated
// inside the bracket. A Moon that does not pass h0 that way during the day raises E_NoRiseSet.
double MoonRiseOrSet(const TMoonDay& day, bool rising)
{
    const TRiseSetData& d = day.data;
    const double cosH0 = (SinDeg(d.h0) - day.sinLat * SinDeg(d.dec[1])) / (day.cosLat * CosDeg(d.dec[1]));
    if (cosH0 >= -1.0 && cosH0 <= 1.0) {
        const double H0 = ArcCosDeg(cosH0) / 360.0;
        const double transit = DayFraction((d.ra[1] + d.longitude - d.theta0) / 360.0);
        double m = DayFraction(rising ? transit - H0 : transit + H0);
        for (int step = 0; step < kMaxMoonCorrections && m > -0.5 && m < 1.5; ++step) {
            const TMoonSample s = SampleMoon(day, m);
            const double correction = MoonCorrection(day, s);
            m += correction;
            if (std::fabs(correction) < kSecondOfDay) {
                if (m >= 0.0 && m < 1.0 && (SampleMoon(day, m).hourAngle < 0.0) == rising)
                    return m;
                break;
            }
        }
    }

    auto passes = [rising](double before, double after) {
        return rising ? before < 0.0 && after >= 0.0 : before > 0.0 && after <= 0.0;
    };
    double a = 0.0;
    double fa = AltitudeExcess(SampleMoon(day, a));
    for (int i = 1; i <= kMoonSamplesPerDay; ++i) {
        const double m = static_cast<double>(i) / kMoonSamplesPerDay;
        const double f = AltitudeExcess(SampleMoon(day, m));
        if (passes(fa, f))
            return MoonEventInBracket(day, a, fa, m, f);
        a = m;
        fa = f;
    }
    throw E_NoRiseSet("No rises or sets calculable");
}

// The event between the day fractions a and b, where the altitude passes h0 (fa and fb are the
// excesses at a and b), by the standard correction kept inside the bracket.
double MoonEventInBracket(const TMoonDay& day, double a, double fa, double b, double fb)
{
    double m = a + (b - a) * fa / (fa - fb);
    for (int step = 0; step < kMaxMoonCorrections; ++step) {
        const TMoonSample s = SampleMoon(day, m);
        const double f = AltitudeExcess(s);
        if (f == 0.0)
            break;
        if ((f < 0.0) == (fa < 0.0)) {
            a = m;
            fa = f;
        } else {
            b = m;
        }
        double next = m + MoonCorrection(day, s);
        if (!(next > a && next < b))
            next = 0.5 * (a + b);  // a grazing Moon: the step would leave the bracket
        const double moved = next - m;
        m = next;
        if (std::fabs(moved) < kSecondOfDay)
            break;
    }
    return m;
}

double MoonEvent(double D, double latitude, double longitude, int kind)
{
    const TMoonDay day = MoonDay(D, latitude, longitude, kind);
    switch (kind) {
    case 0: case 3: case 4: case 5: return D + MoonRiseOrSet(day, true);
    case 1: case 6: case 7: case 8: return D + MoonRiseOrSet(day, false);
    case 2: return D + MoonTransit(day);
    default:
        HalfDiurnalArc(day.data);
        return 0.0;
    }
}

double SunEvent(double D, double latitude, double longitude, int kind)
{
    double h0 = 0.0;
    switch (kind) {
    case 0: case 1: h0 = -0.8333; break;
    case 3: case 6: h0 = -6.0; break;
    case 4: case 7: h0 = -12.0; break;
    case 5: case 8: h0 = -18.0; break;
    default: h0 = 0.0; break;
    }
    TRiseSetData d;
    d.theta0 = SiderealTime(D);
    d.latitude = latitude;
    d.longitude = longitude;
    d.h0 = h0;
    const TSunMoonPosition today = CalcSunPosition(D);
    d.ra[1] = today.rightAscension;
    d.dec[1] = today.declination;
    HalfDiurnalArc(d);  // a polar day or night needs no further positions
    for (int i = 0; i < 3; i += 2) {
        const TSunMoonPosition p = CalcSunPosition(D - 1.0 + i);
        d.ra[i] = p.rightAscension;
        d.dec[i] = p.declination;
    }
    const TRiseSetFractions f = RiseSetFractions(d);
    switch (kind) {
    case 0: case 3: case 4: case 5: return D + f.rising;
    case 1: case 6: case 7: case 8: return D + f.setting;
    case 2: return D + f.transit;
    default: return 0.0;
    }
}

}  // namespace

double CalcRiseSetTime(double day, double latitude, double longitude, bool isSun, int kind)
{
    const double D = std::floor(day);
    return isSun ? SunEvent(D, latitude, longitude, kind) : MoonEvent(D, latitude, longitude, kind);
}

double CalcSunrise(double day, double latitude, double longitude)
{
    return CalcRiseSetTime(day, latitude, longitude, true, 0);
}

double CalcSunset(double day, double latitude, double longitude)
{
    return CalcRiseSetTime(day, latitude, longitude, true, 1);
}

double CalcMoonrise(double day, double latitude, double longitude)
{
    return CalcRiseSetTime(day, latitude, longitude, false, 0);
}

std::vector<double> CalcMoonrises(double from, double to, double latitude, double longitude)
{
    std::vector<double> rises;
    // The excess at a day's end is carried to the next day, so that a rise at midnight is
    // found once.
    double fa = 0.0;
    for (double D = std::floor(from); D < to; D += 1.0) {
        const TMoonDay day = MoonDay(D, latitude, longitude, 0);
        double a = 0.0;
        if (D == std::floor(from))
            fa = AltitudeExcess(SampleMoon(day, a));
        for (int i = 1; i <= kMoonRiseSamplesPerDay; ++i) {
            const double b = static_cast<double>(i) / kMoonRiseSamplesPerDay;
            const double fb = AltitudeExcess(SampleMoon(day, b));
            if (fa < 0.0 && fb >= 0.0) {
                const double rise = D + MoonEventInBracket(day, a, fa, b, fb);
                if (rise >= from && rise < to)
                    rises.push_back(rise);
            }
            a = b;
            fa = fb;
        }
    }
    return rises;
}

int MoonHorizonSide(double from, double to, double latitude, double longitude)
{
    bool above = false, below = false;
    const auto sample = [&](const TMoonDay& day, double m) {
        (AltitudeExcess(SampleMoon(day, m)) >= 0.0 ? above : below) = true;
    };
    for (double D = std::floor(from); D < to && !(above && below); D += 1.0) {
        const TMoonDay day = MoonDay(D, latitude, longitude, 0);
        if (D == std::floor(from))
            sample(day, from - D);
        for (int i = 1; i <= kMoonRiseSamplesPerDay; ++i) {
            const double t = D + static_cast<double>(i) / kMoonRiseSamplesPerDay;
            if (t > from && t < to)
                sample(day, t - D);
        }
        if (to <= D + 1.0)
            sample(day, to - D);
    }
    return above && below ? 0 : above ? 1 : -1;
}

// ---------------------------------------------------------------- Chinese calendar

namespace {

// Beijing time: UT + 8 h after 1928, the local mean time of Beijing up to 1928.
double BeijingOffset(double date)
{
    return DecodeHistoricDate(date).year > 1928 ? 8.0 / 24.0 : 0.32337962962962963;
}

double BeijingDay(double ut) { return std::floor(UtToBeijing(ut)); }

}  // namespace

double UtToBeijing(double date) { return date + BeijingOffset(date); }

double BeijingToUt(double date) { return date - BeijingOffset(date); }

int MajorTermIndex(int month) { return (2 * month + 18) % 24; }

namespace {

// The principal term of the month of the date, then month by month forward (or back)
// until one lies at or after (before) the date.
double MajorTermFrom(double date, int direction)
{
    const TCalendarDate c = DecodeHistoricDate(date);
    int year = c.year;
    int month = c.month;
    double term = 0.0;
    for (int step = 0; step < kMaxSteps; ++step) {
        term = SunLongitudeDate(year, MajorTermIndex(month));
        if (direction > 0 ? term >= date : term < date)
            break;
        month += direction;
        if (month > 12 || month < 1) {
            month = month > 12 ? 1 : 12;
            year += direction;
        }
    }
    return term;
}

}  // namespace

double NextMajorTerm(double date) { return MajorTermFrom(date, 1); }

double PrevMajorTerm(double date) { return MajorTermFrom(date, -1); }

double PrevNewMoonBeijing(double day) { return BeijingDay(PrevMoonPhase(BeijingToUt(day), mpNewMoon)); }

double NextNewMoonBeijing(double day) { return BeijingDay(NextMoonPhase(BeijingToUt(day), mpNewMoon)); }

double NextMajorTermBeijing(double day) { return BeijingDay(NextMajorTerm(BeijingToUt(day))); }

double PrevMajorTermBeijing(double day) { return BeijingDay(PrevMajorTerm(BeijingToUt(day))); }

bool NoMajorTermInMonth(double monthStart)
{
    return PrevMajorTermBeijing(monthStart) == PrevMajorTermBeijing(NextNewMoonBeijing(monthStart + 2));
}

bool AnyNoMajorTerm(double from, double monthStart)
{
    // Month by month back from the month beginning on monthStart to the first one that
    // does not begin after `from`.
    for (int step = 0; step < kMaxSteps; ++step) {
        if (NoMajorTermInMonth(monthStart))
            return true;
        if (!(from < monthStart))
            return false;
        monthStart = PrevNewMoonBeijing(monthStart - 1);
    }
    return false;
}

namespace {

// The Beijing day of the December solstice of a calendar year. The search starts on
// 1 December, before the solstice in either calendar: in the Julian calendar the solstice
// comes a day earlier every 128 years or so, down to 11 or 12 December in the 1500s; in the
// Gregorian it stays on 21 or 22 December.
double WinterSolsticeBeijing(int year) { return NextMajorTermBeijing(EncodeHistoricDate(year, 12, 1)); }

}  // namespace

TChineseCalendarDate CalcChineseDate(double date)
{
    const int Y = DecodeHistoricDate(date).year;
    const double D = std::floor(date);
    const double s0 = WinterSolsticeBeijing(Y - 1);
    const double s1 = WinterSolsticeBeijing(Y);
    double a = 0.0;
    double b = 0.0;
    if (s0 <= D && D < s1) {
        a = s0 + 1;
        b = s1 + 1;
    } else {
        const double s2 = WinterSolsticeBeijing(Y + 1);
        a = s1 + 1;
        b = s2 + 1;
    }
    const double f = NextNewMoonBeijing(a);
    const double g = PrevNewMoonBeijing(b);
    const double h = PrevNewMoonBeijing(D + 1);

    TChineseCalendarDate r;
    r.leapYear = std::nearbyint((g - f) / kSynodicMonth) == 12.0;
    int month = static_cast<int>(std::nearbyint((h - f) / kSynodicMonth));
    r.leapMonth = r.leapYear && NoMajorTermInMonth(h) && !AnyNoMajorTerm(f, PrevNewMoonBeijing(h));
    if (r.leapYear && (r.leapMonth || AnyNoMajorTerm(f, h)))
        --month;
    r.month = ModOneBased(month, 12);
    r.day = static_cast<int>(D - h) + 1;

    r.year = Y + 2636 + ((r.month <= 10 || D > EncodeHistoricDate(Y, 7, 1)) ? 1 : 0);
    r.cycle = (r.year - 1) / 60 + 1;
    r.yearInCycle = ModOneBased(r.year, 60);
    r.yearBranch = static_cast<unsigned char>((r.yearInCycle - 1) % 12);
    r.yearStem = static_cast<unsigned char>((r.yearInCycle - 1) % 10);

    const int dn = ModOneBased(static_cast<int>(D - kDate2000) - 6, 60);
    r.dayBranch = static_cast<unsigned char>(dn % 12);
    r.dayStem = static_cast<unsigned char>(dn % 10);

    const int rn = static_cast<int>(std::nearbyint((h - kDate1999 - 13) / kSynodicMonth));
    const int mn = ModOneBased(rn + 1, 60);
    r.monthBranch = static_cast<unsigned char>(mn % 12);
    r.monthStem = static_cast<unsigned char>(mn % 10);
    return r;
}

double ChineseNewYearDate(int year)
{
    const double s0 = WinterSolsticeBeijing(year - 1);
    const double s1 = WinterSolsticeBeijing(year);
    const double m12 = NextNewMoonBeijing(s0 + 1);
    const double m1 = NextNewMoonBeijing(m12 + 4);
    if (std::nearbyint((PrevNewMoonBeijing(s1 + 1) - m12) / kSynodicMonth) == 12.0 &&
        (NoMajorTermInMonth(m12) || NoMajorTermInMonth(m1)))
        return NextNewMoonBeijing(m1 + 1);
    return m1;
}
