/*
 * Estimates solar and lunar eclipses for a lunation number by Meeus's method. CalcEclipse works
 * out the shared quantities: time of maximum, gamma, u and the argument of latitude. FillCommon
 * copies them into the public record, and each Calc function then adds its own magnitudes and
 * durations. The Kind functions classify a record from its bEclipse, gamma, u or magnitude fields
 * alone, so they expect a record produced by the matching Calc function.
 */
#include "AAEclipses.h"

#include "AACoordinateTransformation.h"
#include "AAMoonPhases.h"

#include <cmath>

namespace {

// Shared intermediate results; F and Mp are filled even when the calculation stops early and
// bComputed stays false.
struct TEclipseCommon {
    bool bComputed = false;  // false when |sin F| rules an eclipse out
    bool bEclipse = false;
    double JD = 0, F = 0, u = 0, gamma = 0;
    double Mp = 0;  // Moon's mean anomaly, degrees
};

// fullMoon only switches the coefficients of the two leading periodic terms of the time; T counts
// centuries as k over 1236.85 lunations.
TEclipseCommon CalcEclipse(double k, bool fullMoon)
{
    TEclipseCommon r;
    const double T = k / 1236.85;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T2 * T2;
    const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;
    const double Mdeg = AAMap360(2.5534 + 29.1053567 * k - 0.0000014 * T2 - 0.00000011 * T3);
    const double Mpdeg = AAMap360(201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3 - 0.000000058 * T4);
    const double Fdeg = AAMap360(160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3 + 0.000000011 * T4);
    const double Omdeg = AAMap360(124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3);
    r.F = Fdeg;
    r.Mp = Mpdeg;
    const double F = AADegToRad(Fdeg);
    // Far from a node, with |sin F| above 0.36, no eclipse can occur, so the record goes back with
    // bComputed false and only F and Mp set.
    if (std::fabs(std::sin(F)) > 0.36)
        return r;
    const double M = AADegToRad(Mdeg);
    const double Mp = AADegToRad(Mpdeg);
    const double Om = AADegToRad(Omdeg);
    // F1 corrects F by a small term in Om, and F1 rather than F is used in every periodic term
    // below.
    const double F1 = F - AADegToRad(0.02665) * std::sin(Om);
    const double A1 = AADegToRad(299.77 + 0.107408 * k - 0.009173 * T2);
    r.bComputed = true;

    r.JD = MeanPhaseJD(k) + (fullMoon ? -0.4065 : -0.4075) * std::sin(Mp) + (fullMoon ? 0.1727 : 0.1721) * E * std::sin(M) +
           0.0161 * std::sin(2 * Mp) - 0.0097 * std::sin(2 * F1) + 0.0073 * E * std::sin(Mp - M) -
           0.0050 * E * std::sin(Mp + M) - 0.0023 * std::sin(Mp - 2 * F1) + 0.0021 * E * std::sin(2 * M) +
           0.0012 * std::sin(Mp + 2 * F1) + 0.0006 * E * std::sin(2 * Mp + M) - 0.0004 * std::sin(3 * Mp) -
           0.0003 * E * std::sin(M + 2 * F1) + 0.0003 * std::sin(A1) - 0.0002 * E * std::sin(M - 2 * F1) -
           0.0002 * E * std::sin(2 * Mp - M) - 0.0002 * std::sin(Om);

    const double P = 0.2070 * E * std::sin(M) + 0.0024 * E * std::sin(2 * M) - 0.0392 * std::sin(Mp) +
                     0.0116 * std::sin(2 * Mp) - 0.0073 * E * std::sin(Mp + M) + 0.0067 * E * std::sin(Mp - M) +
                     0.0118 * std::sin(2 * F1);
    const double Q = 5.2207 - 0.0048 * E * std::cos(M) + 0.0020 * E * std::cos(2 * M) - 0.3299 * std::cos(Mp) -
                     0.0060 * E * std::cos(Mp + M) + 0.0041 * E * std::cos(Mp - M);
    // gamma is built from P and Q and the corrected argument F1, with a small factor in |cos F1|;
    // its size against 1.5433 + u decides below whether there is an eclipse.
    r.gamma = (P * std::cos(F1) + Q * std::sin(F1)) * (1 - 0.0048 * std::fabs(std::cos(F1)));
    r.u = 0.0059 + 0.0046 * E * std::cos(M) - 0.0182 * std::cos(Mp) + 0.0004 * std::cos(2 * Mp) -
          0.0005 * std::cos(M + Mp);
    // An eclipse needs |gamma| no more than 1.5433 + u; with gamma 1.2 and u 0.005 the limit is
    // 1.5483, so this counts as an eclipse.
    r.bEclipse = !(std::fabs(r.gamma) > 1.5433 + r.u);
    return r;
}

// The fields both records share; false when the record is to stay zero apart from F.
template <class TInfo>
bool FillCommon(const TEclipseCommon& c, TInfo& info)
{
    info.F = c.F;
    if (!c.bComputed)
        return false;
    info.bEclipse = c.bEclipse;
    info.TimeOfMaximumEclipse = c.JD;
    info.u = c.u;
    info.gamma = c.gamma;
    return true;
}

} // namespace

TSolarEclipseInfo CalcSolarEclipse(double k)
{
    const TEclipseCommon c = CalcEclipse(k, false);
    TSolarEclipseInfo info;
    if (!FillCommon(c, info))
        return info;
    const double g = std::fabs(c.gamma);
    // Only non-central eclipses, with |gamma| between 0.9972 and 1.5433 + u, get a magnitude;
    // central ones keep 0. For gamma 1.2 and u 0.005 the magnitude is 0.3483 / 0.5561, about
    // 0.626.
    if (c.bEclipse && g > 0.9972 && g < 1.5433 + c.u)
        info.GreatestMagnitude = (1.5433 + c.u - g) / (0.5461 + 2 * c.u);
    return info;
}

TSolarEclipseKind SolarEclipseKind(const TSolarEclipseInfo& info)
{
    if (!info.bEclipse)
        return sekNone;
    const double g = std::fabs(info.gamma);
    const double u = info.u;
    // A |gamma| below 0.9972 marks a central eclipse, and the sign and size of u then choose
    // total, annular or annular-total.
    if (g < 0.9972) {
        if (u < 0)
            return sekTotal;
        if (u > 0.0047)
            return sekAnnular;
        // For u between 0 and 0.0047 the limit shrinks with gamma; at gamma 0 and u 0.003 the
        // limit is 0.00464, so the eclipse is annular-total.
        return u < 0.00464 * std::sqrt(1 - info.gamma * info.gamma) ? sekAnnularTotal : sekAnnular;
    }
    // A |gamma| just past 0.9972, by less than |u|, gives a non-central eclipse; beyond that it is
    // partial up to 1.5433 + u.
    if (g < 0.9972 + std::fabs(u))
        return sekNonCentral;
    if (g < 1.5433 + u)
        return sekPartial;
    return sekNone;
}

TLunarEclipseInfo CalcLunarEclipse(double k)
{
    const TEclipseCommon c = CalcEclipse(k, true);
    TLunarEclipseInfo info;
    if (!FillCommon(c, info))
        return info;
    info.PenumbralRadii = c.u + 1.2848;
    info.UmbralRadii = 0.7403 - c.u;
    const double g = std::fabs(c.gamma);
    info.PenumbralMagnitude = (1.5573 + c.u - g) / 0.5450;
    info.UmbralMagnitude = (1.0128 - c.u - g) / 0.5450;
    // Each semi-duration is 60 / n times sqrt(p² − gamma²) minutes for a shadow radius p, or 0
    // when gamma exceeds p. For gamma 0, u 0 and Mp 90, the partial phase lasts 109.93 × 1.0128,
    // about 111.3 minutes either side.
    const double n = 0.5458 + 0.0400 * std::cos(AADegToRad(c.Mp));
    const auto semiDuration = [&](double p) {
        const double d = p * p - c.gamma * c.gamma;
        return d >= 0 ? 60.0 / n * std::sqrt(d) : 0.0;
    };
    info.PartialPhaseSemiDuration = semiDuration(1.0128 - c.u);
    info.TotalPhaseSemiDuration = semiDuration(0.4678 - c.u);
    info.PartialPhasePenumbralSemiDuration = semiDuration(1.5573 + c.u);
    return info;
}

TLunarEclipseKind LunarEclipseKind(const TLunarEclipseInfo& info)
{
    // A record whose calculation stopped early has bEclipse false and magnitude 0, so it is
    // lekNone; an umbral magnitude of 1 or more means totality.
    if (!info.bEclipse || info.PenumbralMagnitude <= 0)
        return lekNone;
    if (info.UmbralMagnitude <= 0)
        return lekPenumbral;
    return info.UmbralMagnitude < 1 ? lekPartial : lekTotal;
}
