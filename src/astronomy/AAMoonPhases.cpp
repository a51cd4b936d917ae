/*
 * Finds the instants of the Moon's principal phases from lunation numbers by Meeus's algorithm.
 * MoonPhaseK turns a fractional year into a lunation number on a quarter step, and MeanPhaseJD
 * gives the mean phase. TruePhaseJD adds the periodic terms of the table that MoonPhaseQuarter
 * selects, then the planetary terms. It throws for any number not on a quarter.
 */
#include "AAMoonPhases.h"

#include "AACoordinateTransformation.h"
#include "aa_tables.h"
#include "astro_errors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

double MoonPhaseK(double fractionalYear)
{
    // Scaling by 4 before rounding lands k on quarters: for 2024.5, 24.5 × 12.3685 × 4 is 1212.11,
    // which rounds to 1212, giving k = 303.
    return std::nearbyint((fractionalYear - 2000.0) * 12.3685 * 4.0) / 4.0;
}

double MeanPhaseJD(double k)
{
    const double T = k / 1236.85;
    const double T2 = T * T;
    return 2451550.09766 + 29.530588861 * k + 0.00015437 * T2 - 0.00000015 * T2 * T + 0.00000000073 * T2 * T2;
}

int MoonPhaseQuarter(double k)
{
    // frac lies in [0, 1), but a k just below a whole number leaves frac just under 1, which the
    // check after the loop folds back to a new moon.
    const double frac = k - std::floor(k);
    for (int q = 0; q < 4; ++q)
        if (std::fabs(frac - 0.25 * q) < 1e-9)
            return q;
    if (std::fabs(frac - 1.0) < 1e-9)
        return 0;
    return -1;
}

namespace {

double SumPhaseTerms(const TAAPhaseSeries& s, double E, double M, double Mp, double F, double Om)
{
    double sum = 0.0;
    for (int i = 0; i < s.Count; ++i) {
        const TAAPhaseTerm& t = s.Terms[i];
        const double arg = AADegToRad(t.M * M + t.Mp * Mp + t.F * F + t.Om * Om);
        // EPower selects 1, E or E squared, and any value other than 0 or 1 takes E squared.
        const double e = t.EPower == 0 ? 1.0 : (t.EPower == 1 ? E : E * E);
        sum += t.Coef * e * (t.Cosine ? std::cos(arg) : std::sin(arg));
    }
    return sum;
}

// A lunation number as the message writes its other numbers (a decimal comma), whatever the
// session's locale.
std::string lunationText(double k)
{
    char buf[32];
    // to_chars writes the number without the locale, always with a point, which the next line
    // swaps for a comma.
    std::string s(buf, std::to_chars(buf, buf + sizeof buf, k).ptr);
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

} // namespace

double TruePhaseJD(double k)
{
    const int quarter = MoonPhaseQuarter(k);
    if (quarter < 0)
        throw E_OutOfAlgorithmRange("Номер лунации " + lunationText(k) +
                                    " не указывает на главную фазу Луны (дробная часть 0, 0,25, 0,5 или 0,75)");
    const double T = k / 1236.85;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T2 * T2;
    double JDE = MeanPhaseJD(k);
    const double M = AAMap360(2.5534 + 29.1053567 * k - 0.0000014 * T2 - 0.00000011 * T3);
    const double Mp = AAMap360(201.5643 + 385.81693528 * k + 0.0107582 * T2 + 0.00001238 * T3 - 0.000000058 * T4);
    const double F = AAMap360(160.7108 + 390.67050284 * k - 0.0016118 * T2 - 0.00000227 * T3 + 0.000000011 * T4);
    const double Om = AAMap360(124.7746 - 1.56375588 * k + 0.0020672 * T2 + 0.00000215 * T3);
    const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;

    switch (quarter) {
    case 0:
        JDE += SumPhaseTerms(AANewMoonTerms, E, M, Mp, F, Om);
        break;
    case 2:
        JDE += SumPhaseTerms(AAFullMoonTerms, E, M, Mp, F, Om);
        break;
    // Quarters 1 and 3 share one term table, and the extra correction W is added for the first
    // quarter and subtracted for the last.
    default: {
        const double W = SumPhaseTerms(AAQuarterW, E, M, Mp, F, Om);
        JDE += SumPhaseTerms(AAQuarterTerms, E, M, Mp, F, Om) + (quarter == 1 ? W : -W);
        break;
    }
    }
    // The planetary terms apply to every phase, and each argument is reduced to 0..360 before its
    // sine.
    for (const TAAPlanetaryTerm& a : AAPhasePlanetaryTerms)
        JDE += a.Amp * std::sin(AADegToRad(AAMap360(a.C0 + a.Ck * k + a.Ct2 * T2)));
    return JDE;
}
