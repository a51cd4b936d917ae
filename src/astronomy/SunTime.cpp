/*
 * Computes local sunrise, sunset and solar noon for a date and place with low-precision solar
 * formulas, and holds the place in sign-degree-minute-second angle classes. TAngle carries
 * overflow upward and reports edits through OnChange; BeginUpdate and EndUpdate group several
 * edits into one call. TSunTime attaches Invalidate to the OnChange of its latitude, longitude and
 * zenith distance and calls it on date and zone changes. Result runs Compute only when fReady is
 * false. The zone is either looked up from the bias provider for each date or fixed in hours.
 */
#include "SunTime.h"

#include "astro_datevalue.h"

#include <cmath>
#include <optional>

namespace {

constexpr double kPiSun = 3.141592653589793;

double Rad(double deg) { return deg * kPiSun / 180.0; }
double Deg(double rad) { return rad * 180.0 / kPiSun; }

// Provider used by every TSunTime built without its own; SetDefaultZoneBiasProvider replaces it.
TZoneBiasProvider& DefaultProvider()
{
    static TZoneBiasProvider provider;
    return provider;
}

// Reducing modulo 65536 before the cast keeps the value in range of uint16_t, so 70000 gives 4464.
std::uint16_t WordOf(double wholeDegrees)
{
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(std::fmod(wholeDegrees, 65536.0)));
}

// ---- the low-precision Sun, T in Julian centuries from J2000.0

double CenturiesOf(double jd) { return (jd - 2451545.0) / 36525.0; }

double MeanLongitude(double T)
{
    // The loops remove whole turns one at a time; T = 1 gives 36281.24, which 100 subtractions
    // bring to 281.24.
    double L0 = 280.46646 + T * (36000.76983 + 0.0003032 * T);
    while (L0 > 360.0)
        L0 -= 360.0;
    while (L0 < 0.0)
        L0 += 360.0;
    return L0;
}

// Left unreduced, since it only feeds sines and cosines.
double MeanAnomaly(double T) { return 357.52911 + T * (35999.05029 - 0.0001537 * T); }

double Eccentricity(double T) { return 0.016708634 - T * (0.000042037 + 0.0000001267 * T); }

double Obliquity(double T)
{
    // The mean obliquity is 23°26′21.448″ less a polynomial in T in arc-seconds; the 0.00256° term
    // in the node argument then gives the value used.
    const double eps0 = 23.0 + (26.0 + (21.448 - T * (46.815 + T * (0.00059 - 0.001813 * T))) / 60.0) / 60.0;
    return eps0 + 0.00256 * std::cos(Rad(125.04 - 1934.136 * T));
}

double Declination(double T)
{
    const double M = Rad(MeanAnomaly(T));
    const double C = std::sin(M) * (1.914602 - T * (0.004817 + 0.000014 * T)) +
                     std::sin(2 * M) * (0.019993 - 0.000101 * T) + 0.000289 * std::sin(3 * M);
    // Apparent longitude: the mean longitude plus the equation of centre C, less 0.00569° and a
    // term in the same node argument as the obliquity.
    const double lambda = MeanLongitude(T) + C - 0.00569 - 0.00478 * std::sin(Rad(125.04 - 1934.136 * T));
    return Deg(std::asin(std::sin(Rad(Obliquity(T))) * std::sin(Rad(lambda))));
}

// Minutes.
double EquationOfTime(double T)
{
    const double eps = Rad(Obliquity(T));
    const double L0 = Rad(MeanLongitude(T));
    const double e = Eccentricity(T);
    const double M = Rad(MeanAnomaly(T));
    double y = std::tan(eps / 2.0);
    y *= y;
    // At 4 minutes of time per degree, the angular equation becomes minutes.
    return 4.0 * Deg(y * std::sin(2 * L0) - 2 * e * std::sin(M) + 4 * e * y * std::sin(M) * std::cos(2 * L0) -
                     0.5 * y * y * std::sin(4 * L0) - 1.25 * e * e * std::sin(2 * M));
}

// Hour angle of the Sun at the zenith distance; none when the Sun does not reach it.
std::optional<double> HourAngle(double latitude, double declination, double zenith)
{
    const double phi = Rad(latitude);
    const double delta = Rad(declination);
    // c is the cosine of the hour angle. Outside -1..1 the Sun never reaches the zenith distance
    // that day, and the negated range test also rejects NaN.
    const double c = std::cos(Rad(zenith)) / (std::cos(phi) * std::cos(delta)) - std::tan(phi) * std::tan(delta);
    if (!(c >= -1.0 && c <= 1.0))
        return std::nullopt;
    return Deg(std::acos(c));
}

}  // namespace

// ---------------------------------------------------------------- TAngle

void TAngle::Changed()
{
    // While an update is open a change is only recorded; EndUpdate sends one notification when the
    // count drops back to zero.
    if (fUpdateCount > 0) {
        fUpdated = true;
        return;
    }
    fUpdated = false;
    if (OnChange)
        OnChange();
}

void TAngle::SetNegative(bool value)
{
    if (value == fNegative)
        return;
    fNegative = value;
    Changed();
}

void TAngle::SetDegrees(std::uint16_t value)
{
    if (value == fDegrees)
        return;
    // Stored modulo 360, so 370 becomes 10.
    fDegrees = static_cast<std::uint16_t>(value % 360);
    Changed();
}

// Minutes and seconds: 60 or more keeps the remainder and carries the rest upward.
void TAngle::SetPart(std::uint16_t& field, std::uint16_t value, void (TAngle::*carry)(std::uint16_t),
                     int upper)
{
    if (value == field)
        return;
    if (value < 60) {
        field = value;
        Changed();
        return;
    }
    // For example, SetSeconds(75) stores 15 seconds and calls SetMinutes with the minutes plus 1;
    // this path makes no Changed call of its own, and the carried setter notifies instead.
    field = static_cast<std::uint16_t>(value % 60);
    (this->*carry)(static_cast<std::uint16_t>(upper + value / 60));
}

void TAngle::SetMinutes(std::uint16_t value) { SetPart(fMinutes, value, &TAngle::SetDegrees, fDegrees); }

void TAngle::SetSeconds(std::uint16_t value) { SetPart(fSeconds, value, &TAngle::SetMinutes, fMinutes); }

double TAngle::Value() const
{
    const double v = fDegrees + fMinutes / 60.0 + fSeconds / 3600.0;
    return fNegative ? -v : v;
}

// Splits |value| by truncation and drops fractions of a second: -12.375 gives negative, 12°, 22′
// and 30″.
void TAngle::SetValue(double value)
{
    // The bracket keeps the four setter calls to at most one OnChange.
    BeginUpdate();
    const double a = std::fabs(value);
    const double frac = a - std::trunc(a);
    const double minutes = frac * 60.0;
    SetNegative(value < 0.0);
    SetDegrees(WordOf(std::trunc(a)));
    SetMinutes(static_cast<std::uint16_t>(std::trunc(minutes)));
    SetSeconds(static_cast<std::uint16_t>(std::trunc((minutes - std::trunc(minutes)) * 60.0)));
    EndUpdate();
}

double TAngle::Radians() const { return Value() * kPiSun / 180.0; }

void TAngle::SetRadians(double value) { SetValue(value * 180.0 / kPiSun); }

void TAngle::Assign(const TAngle& source) { SetValue(source.Value()); }

void TAngle::BeginUpdate() { ++fUpdateCount; }

void TAngle::EndUpdate()
{
    if (fUpdateCount <= 0)
        return;
    if (--fUpdateCount == 0 && fUpdated)
        Changed();
}

// The sign comes from degrees alone; minutes or seconds of 60 or more carry upward as in SetPart.
void TAngle::Put(int degrees, std::uint16_t minutes, std::uint16_t seconds)
{
    BeginUpdate();
    SetNegative(degrees < 0);
    SetDegrees(static_cast<std::uint16_t>(degrees < 0 ? -degrees : degrees));
    SetMinutes(minutes);
    SetSeconds(seconds);
    EndUpdate();
}

// Subtracts 90 until the value is at most 90, so 100 becomes 10 and 180 becomes 90.
void TLatitude::SetDegrees(std::uint16_t value)
{
    while (value > 90)
        value = static_cast<std::uint16_t>(value - 90);
    TAngle::SetDegrees(value);
}

void TLatitude::Put(std::uint16_t degrees, std::uint16_t minutes, std::uint16_t seconds, TLatitudeDir dir)
{
    // South is stored as a negative angle.
    TAngle::Put(dir == dSouth ? -static_cast<int>(degrees) : degrees, minutes, seconds);
}

// Subtracts 180 until the value is at most 180, so 200 becomes 20.
void TLongitude::SetDegrees(std::uint16_t value)
{
    while (value > 180)
        value = static_cast<std::uint16_t>(value - 180);
    TAngle::SetDegrees(value);
}

void TLongitude::Put(std::uint16_t degrees, std::uint16_t minutes, std::uint16_t seconds, TLongitudeDir dir)
{
    // East is stored as a negative angle, so a west longitude, being positive, makes noon = 720 +
    // 4·lon later in Compute.
    TAngle::Put(dir == dEast ? -static_cast<int>(degrees) : degrees, minutes, seconds);
}

void TZenith::Put(std::uint16_t degrees, std::uint16_t minutes, std::uint16_t seconds)
{
    TAngle::Put(degrees, minutes, seconds);
}

// ---------------------------------------------------------------- TSunTime

void TSunTime::SetDefaultZoneBiasProvider(TZoneBiasProvider provider)
{
    DefaultProvider() = std::move(provider);
}

TSunTime::TSunTime(double date, TZoneBiasProvider zoneBias)
    : fZoneBias(zoneBias ? std::move(zoneBias) : DefaultProvider())
{
    // The handlers are attached before the Put below, so that Put already goes through Invalidate.
    auto invalidate = [this] { Invalidate(); };
    fLatitude.OnChange = invalidate;
    fLongitude.OnChange = invalidate;
    fZenithDistance.OnChange = invalidate;
    // The default zenith distance is 90°50′.
    fZenithDistance.Put(90, 50, 0);
    fDate = date;
    // fDate must already be set here, because the zone is looked up for it.
    SetUseSysTimeZone(true);
}

// The bias is in minutes with the zone in hours being -bias/60, so a bias of -180 gives +3; it is
// 0 without a provider.
double TSunTime::ZoneBias(double date) const { return fZoneBias ? fZoneBias(date) : 0.0; }

void TSunTime::SetDate(double value)
{
    if (value == fDate)
        return;
    fDate = value;
    // A provider-driven zone is looked up again for each new date.
    if (fUseSysTimeZone)
        fTimeZone = -ZoneBias(fDate) / 60.0;
    Invalidate();
}

void TSunTime::SetUseSysTimeZone(bool value)
{
    if (value == fUseSysTimeZone)
        return;
    fUseSysTimeZone = value;
    if (value)
        fTimeZone = -ZoneBias(fDate) / 60.0;
    // Either way the results change: the zone they were converted with is no longer used.
    Invalidate();
}

void TSunTime::SetTimeZone(double value)
{
    // Values outside -12..14 hours, or NaN, are ignored; a valid one turns off the provider-driven
    // zone.
    if (value == fTimeZone || !(value >= -12.0 && value <= 14.0))
        return;
    fTimeZone = value;
    fUseSysTimeZone = false;
    Invalidate();
}

// Index 1 is sunrise, 2 sunset, and anything else noon; the first read after an invalidation runs
// Compute.
double TSunTime::Result(int index)
{
    if (!fReady) {
        Compute();
        fReady = true;
    }
    switch (index) {
    case 1: return fSunrise;
    case 2: return fSunset;
    default: return fNoon;
    }
}

double TSunTime::ToLocal(double minutes) const
{
    const double day = AstroDate::DayOf(fDate);
    // With a provider, the UTC instant u is shifted by the bias looked up at u itself rather than
    // at the date. A fixed zone just adds its hours, so 360 minutes at +3 gives the day plus 9/24.
    if (fUseSysTimeZone) {
        const double u = day + minutes / 1440.0;
        return u - ZoneBias(u) / 1440.0;
    }
    return day + (minutes / 60.0 + fTimeZone) / 24.0;
}

void TSunTime::Compute()
{
    const double jd = AstroDate::DayOf(fDate) + AstroDate::kJulianDayOffset;
    const double lon = fLongitude.Value();
    const double lat = fLatitude.Value();
    const double zenith = fZenithDistance.Value();
    // The first noon estimate in UTC minutes is 720 plus 4 per degree of longitude, west positive,
    // less the equation of time at the longitude-shifted midday.
    const double noon = 720.0 + 4.0 * lon - EquationOfTime(CenturiesOf(jd + lon / 360.0 + 0.5));

    // Two passes from noon; sunrise has the positive hour angle, sunset the negative one.
    auto event = [&](double sign) -> std::optional<double> {
        double minutes = noon;
        for (int pass = 0; pass < 2; ++pass) {
            const double t = CenturiesOf(jd + minutes / 1440.0);
            const std::optional<double> H = HourAngle(lat, Declination(t), zenith);
            if (!H)
                return std::nullopt;
            // H is in degrees, at 4 minutes each. The second pass takes the declination and
            // equation of time again at the first estimate, refining it.
            minutes = 720.0 + 4.0 * (lon - sign * *H) - EquationOfTime(t);
        }
        return minutes;
    };
    auto local = [this](std::optional<double> minutes) {
        // An event that does not occur, or any non-finite result, is stored as 0.
        if (!minutes || !std::isfinite(*minutes))
            return 0.0;
        const double v = ToLocal(*minutes);
        return std::isfinite(v) ? v : 0.0;
    };
    fSunrise = local(event(1.0));
    fSunset = local(event(-1.0));
    // Noon is the single estimate from above and gets no second pass.
    fNoon = local(std::isfinite(noon) ? std::optional<double>(noon) : std::nullopt);
}
