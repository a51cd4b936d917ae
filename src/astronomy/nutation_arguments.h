#pragma once

// The five fundamental arguments of the 1980 nutation series (Meeus, chapter 22) in degrees,
// not yet reduced to 0..360, for T Julian centuries from J2000. Both algorithm sets use them,
// each with its own reduction of the angles and its own table of the series.
struct TNutationArguments {
    double D;   // mean elongation of the Moon from the Sun
    double M;   // mean anomaly of the Sun
    double Mp;  // mean anomaly of the Moon
    double F;   // the Moon's argument of latitude
    double Om;  // longitude of the ascending node of the Moon's mean orbit

    // The five, each reduced by `reduce`.
    template <typename Reduce>
    TNutationArguments Reduced(Reduce reduce) const
    {
        return {reduce(D), reduce(M), reduce(Mp), reduce(F), reduce(Om)};
    }
    // The argument of a row of the series, in degrees: the row's whole multiples D, M, Mp, F
    // and Om of the five.
    template <typename Row>
    double Argument(const Row& row) const
    {
        return row.D * D + row.M * M + row.Mp * Mp + row.F * F + row.Om * Om;
    }
};

inline TNutationArguments NutationArguments(double T)
{
    const double T2 = T * T;
    const double T3 = T2 * T;
    return {297.85036 + 445267.11148 * T - 0.0019142 * T2 + T3 / 189474.0,
            357.52772 + 35999.05034 * T - 0.0001603 * T2 - T3 / 300000.0,
            134.96298 + 477198.867398 * T + 0.0086972 * T2 + T3 / 56250.0,
            93.27191 + 483202.017538 * T - 0.0036825 * T2 + T3 / 327270.0,
            125.04452 - 1934.136261 * T + 0.0020708 * T2 + T3 / 450000.0};
}
