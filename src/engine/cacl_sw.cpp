/*
 * Turns mode codes into ephemeris flags and wraps the body and house computations the charts need.
 * CalcHouseSetAt and CalcBody overwrite the shared EpheFlags with the flags from EpheFlagsOf
 * before their Swe call. CalcBody and BodyAltitudeAt throw EEphemerisError when a body fails,
 * while a failed house set only adds its warning to an optional report list. The entry points
 * taking degrees and minutes fold them into signed degrees and call the *At versions.
 */
#include "cacl_sw.h"

#include "Calc_sweRu.h"
#include "Errors.h"

#include <cmath>

int EpheFlagsOf(const QString& modeCode)
{
    // The first letter picks the source and the rest picks the kind, so "MSid" gives
    // SEFLG_SIDEREAL_ + SEFLG_MOSEPH_. A code shorter than two characters, an unknown first letter
    // (source stays 0) or an unknown kind gets the default flags.
    if (modeCode.size() >= 2) {
        int source = 0;
        switch (modeCode.at(0).unicode()) {
        case 'S': source = SEFLG_SWIEPH_; break;
        case 'M': source = SEFLG_MOSEPH_; break;
        case 'J': source = SEFLG_JPLEPH_; break;
        default: break;
        }
        const QString kind = modeCode.mid(1);
        int extra = -1;
        if (kind == QLatin1String("Trop")) extra = SEFLG_TRUEPOS_;
        else if (kind == QLatin1String("Sid")) extra = SEFLG_SIDEREAL_;
        else if (kind == QLatin1String("Hel")) extra = SEFLG_HELCTR_;
        else if (kind == QLatin1String("XYZ")) extra = SEFLG_XYZ_;
        else if (kind == QLatin1String("Rad")) extra = SEFLG_RADIANS_;
        else if (kind == QLatin1String("Eq")) extra = SEFLG_EQUATORIAL_;
        else if (kind == QLatin1String("EqR")) extra = SEFLG_RADIANS_ + SEFLG_EQUATORIAL_;
        if (source != 0 && extra >= 0)
            return extra + source;
    }
    return SEFLG_SPEED_ + SEFLG_MOSEPH_;  // "Def"
}

QString ModeCodeOfZodiac(int zodiacIndex)
{
    // Every code starts with S, the Swiss files' letter in EpheFlagsOf; an index outside 0..6
    // gives an empty string, which EpheFlagsOf turns into the default flags.
    static const char* const codes[] = {"STrop", "SSid", "SHel", "SXYZ", "SRad", "SEq", "SXYZ"};
    if (zodiacIndex < 0 || zodiacIndex > 6)
        return QString();
    return QString::fromLatin1(codes[zodiacIndex]);
}

namespace {

double placeValue(double deg, double min)
{
    // The minutes take the sign of the degrees: −37° 30′ gives −37.5 and 37° 30′ gives 37.5.
    return deg < 0 ? deg - min / 60.0 : deg + min / 60.0;
}

double cuspOf(const Swe::HouseResult& houses, int index)
{
    // Indices 1..12 read cusps directly and 13 onward read ascmc from its start; an index past the
    // end of ascmc throws.
    if (index >= 1 && index <= 12)
        return houses.cusps[index];
    if (index >= 13 && index < 13 + int(houses.ascmc.size()))
        return houses.ascmc[index - 13];
    throw ERangeError(QStringLiteral("Номер куспида %1 вне пределов 1..22").arg(index));
}

}  // namespace

void AddChartReport(QStringList* reports, const QString& text)
{
    // A null list is skipped and a text already present is not added again, so a warning repeated
    // over several computations appears once.
    if (reports && !reports->contains(text))
        reports->append(text);
}

Swe::HouseResult CalcHouseSetAt(double jd, QChar houseLetter, const QString& modeCode, double lon, double lat,
                                QStringList* reports)
{
    EpheFlags = EpheFlagsOf(modeCode);
    Swe::HouseResult houses = Swe::HousesEx(jd, EpheFlags, lat, lon, houseLetter);
    if (!houses.ok)
        AddChartReport(reports, houses.warning);
    return houses;
}

double CalcHouseCuspAt(double jd, QChar houseLetter, const QString& modeCode, int index, double lon, double lat,
                       QStringList* reports)
{
    if (index < 1 || index > 22)
        throw ERangeError(QStringLiteral("Номер куспида %1 вне пределов 1..22").arg(index));
    return cuspOf(CalcHouseSetAt(jd, houseLetter, modeCode, lon, lat, reports), index);
}

double CalcHouseCusp(double jd, QChar houseLetter, const QString& modeCode, int index, double lonDeg, double lonMin,
                     double latDeg, double latMin, QStringList* reports)
{
    return CalcHouseCuspAt(jd, houseLetter, modeCode, index, placeValue(lonDeg, lonMin), placeValue(latDeg, latMin),
                           reports);
}

double CalcBody(double jd, int body, const QString& modeCode, int index, QChar, bool* outsideFiles)
{
    EpheFlags = EpheFlagsOf(modeCode);
    const Swe::BodyResult r = Swe::CalcUt(jd, body, EpheFlags);
    if (!r.ok)
        throw EEphemerisError(r.error, r.outsideFiles);
    // outsideFiles is only ever raised here, never cleared, so the caller sets it false first; any
    // index outside 1..6, 0 included, reads the first coordinate.
    if (outsideFiles && r.outsideFiles)
        *outsideFiles = true;
    if (index >= 1 && index <= 6)
        return r.coords[index - 1];
    return r.coords[0];
}

double CalcBodySpeed(double jd, int body, QChar houseLetter)
{
    try {
        // Index 4 reads coords[3] under the default flags, which include SEFLG_SPEED_. If that
        // throws, the body is retried with the Swiss files and speed, and the same coordinate is
        // read. If the retry fails too, the bare throw rethrows the first EEphemerisError.
        return CalcBody(jd, body, QStringLiteral("Def"), 4, houseLetter);
    } catch (const EEphemerisError&) {
        // The built-in theory covers 3000 BC to 3000 AD only; the files reach further.
        const Swe::BodyResult r = Swe::CalcUt(jd, body, SEFLG_SWIEPH_ + SEFLG_SPEED_);
        if (!r.ok)
            throw;
        return r.coords[3];
    }
}

QString OutsideFilesReport(double jd, const QString& modeCode)
{
    const int flags = EpheFlagsOf(modeCode);
    // Named in Russian: those on the chart in the nominative, those left out in the genitive.
    QStringList computed, builtIn, missing;
    // Each chart body is sorted by its result: missing on failure, computed otherwise, and also
    // built-in when outsideFiles is set.
    for (const int body : ChartBodyNumbers) {
        const Swe::BodyResult r = Swe::CalcUt(jd, body, flags);
        if (!r.ok)
            missing << Swe::BodyNameRuGenitive(body);
        else {
            computed << Swe::BodyNameRu(body);
            if (r.outsideFiles)
                builtIn << Swe::BodyNameRu(body);
        }
    }
    const QString years = Swe::EphemerisYearsText();
    QString text = years.isEmpty()
                       ? QStringLiteral("Файлы эфемерид не найдены")
                       : QStringLiteral("Файлы эфемерид охватывают годы %1, дата карты лежит вне их").arg(years);
    const QString list = QStringLiteral(", ");
    // No body computed leaves only the houses. Any body from the built-in theory is noted,
    // together with the missing ones if there are any. Fewer computed than missing lists those
    // shown, and otherwise the missing ones are listed.
    if (computed.isEmpty())
        text += QStringLiteral(": на карте только дома");
    else if (!builtIn.isEmpty())
        text += QStringLiteral(": положения тел вычислены по встроенной приближённой теории") +
                (missing.isEmpty() ? QString() : QStringLiteral(", без %1").arg(missing.join(list)));
    else if (computed.size() < missing.size())
        text += QStringLiteral(": на карте только дома и %1").arg(computed.join(list));
    else
        text += QStringLiteral(": на карте нет %1").arg(missing.join(list));
    return text;
}

int HousePositionAt(double jd, int body, QChar houseLetter, const QString& modeCode, double lon, double lat,
                    QStringList* reports)
{
    // One house computation gives all twelve cusps (each cusp call would compute the same set).
    const Swe::HouseResult houses = CalcHouseSetAt(jd, houseLetter, modeCode, lon, lat, reports);
    // Distances run forward from the first cusp, and the house is the last cusp the body has
    // passed. With cusp 1 at 100° and cusp 2 at 130°, a body at 140° is 40° on, past cusp 2's 30°,
    // so it is in house 2 unless it has passed a later cusp too. A body exactly on cusp j has not
    // passed it and counts in house j − 1.
    const double first = houses.cusps[1];
    const double b = AngleFrom(first, CalcBody(jd, body, modeCode, 0, houseLetter));
    int house = 1;
    for (int j = 2; j <= 12; ++j)
        if (b > AngleFrom(first, houses.cusps[j]))
            house = j;
    return house;
}

int HousePosition(double jd, int body, QChar houseLetter, const QString& modeCode, double lonDeg, double lonMin,
                  double latDeg, double latMin, QStringList* reports)
{
    return HousePositionAt(jd, body, houseLetter, modeCode, placeValue(lonDeg, lonMin), placeValue(latDeg, latMin),
                           reports);
}

double BodyAltitudeAt(double jd, int body, double lon, double lat)
{
    const Swe::BodyResult r = Swe::CalcUt(jd, body, SEFLG_SWIEPH_ + SEFLG_EQUATORIAL_);
    if (!r.ok)
        throw EEphemerisError(r.error, r.outsideFiles);
    return Swe::EquatorialToHorizontal(jd, lon, lat, 0, {r.coords[0], r.coords[1], r.coords[2]})[1];
}

int IsAboveHorizonAt(double jd, int body, double lon, double lat)
{
    return BodyAltitudeAt(jd, body, lon, lat) > 0 ? 1 : 0;
}

int IsAboveHorizon(double jd, int body, QChar, const QString&, double lonDeg, double lonMin, double latDeg,
                   double latMin, QStringList*)
{
    return IsAboveHorizonAt(jd, body, placeValue(lonDeg, lonMin), placeValue(latDeg, latMin));
}

double NormalizeAngle(double x, double modulus)
{
    // A non-positive or NaN modulus, or an infinite or NaN x, is returned unchanged.
    if (!(modulus > 0) || !std::isfinite(x))
        return x;
    double r = std::fmod(x, modulus);
    if (r < 0)
        r += modulus;
    // Adding the modulus to a tiny negative remainder can round to the modulus itself: −1e-20 +
    // 360 is 360.0 in double, which this step brings to 0.
    if (r >= modulus)
        r -= modulus;
    return r;
}

double ArcSum(double a, double b, double c)
{
    // b − c is normalised before a is added: a = 350, b = 10 and c = 20 give −10 and then 350, and
    // 700 and then 340.
    return NormalizeAngle(a + NormalizeAngle(b - c, 360.0), 360.0);
}

double AngleFrom(double from, double to)
{
    // For inputs in [0, 360) this is the forward arc in [0, 360): from 350 to 10, −340 + 360 gives
    // 20.
    double d = to - from;
    if (d < 0)
        d += 360.0;
    if (d > 360.0)
        d -= 360.0;
    return d;
}
