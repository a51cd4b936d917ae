/*
 * Turns longitudes into sign numbers and looks up each sign's ruler in a fixed table with one
 * column per rulership system. The house functions build on this to name a house's ruler or pick
 * the sign that stands for it from its two cusps. Only PlanetName goes beyond local state, through
 * the ephemeris wrapper.
 */
#include "calc_rulers.h"

#include "Calc_sweRu.h"
#include "ChartList.h"
#include "Convert.h"

#include <array>
#include <cmath>

namespace calc {

namespace {

// Rows: signs 1..12; columns: the systems 0, 1, 2, 3, 5 and 6.
constexpr std::array<std::array<int, 6>, 12> kRulers = {{
    {4, 3, 4, 3, 0, 6},     // Aries
    {3, 4, 3, 9, 1, 7},     // Taurus
    {2, 5, 2, 5, SE_PROSERPINA_, 15},  // Gemini
    {1, 6, 1, 6, 5, 4},     // Cancer
    {0, 6, 0, 7, 9, 8},     // Leo
    {2, 5, 2, 8, 2, 3},     // Virgo
    {3, 4, 3, 4, 6, 0},     // Libra
    {4, 3, 9, 3, 7, 1},     // Scorpio
    {5, 2, 5, 2, 15, SE_PROSERPINA_},  // Sagittarius
    {6, 1, 6, 1, 4, 5},     // Capricorn
    {6, 0, 7, 0, 8, 9},     // Aquarius
    {5, 2, 8, 2, 3, 2},     // Pisces
}};

int columnOf(const QString& code)
{
    // Each system answers to a word or a digit; "5" and "6" land in columns 4 and 5, and "4"
    // matches nothing, giving -1.
    static const char* const names[6][2] = {{"Class", "0"}, {"ClassF", "1"}, {"Modern", "2"},
                                            {"ModernF", "3"}, {"zyq5", "5"}, {"zyq6", "6"}};
    for (int c = 0; c < 6; ++c)
        if (code == QLatin1String(names[c][0]) || code == QLatin1String(names[c][1]))
            return c;
    return -1;
}

}  // namespace

int TruncToInt(double x) { return static_cast<int>(Convert::truncToInt64(x)); }

int SignNumber(double longitude) { return TruncToInt(longitude / 30.0 + 1.0); }

int SignNumberWrapped(double longitude) { return SignNumber(Convert::floorModReal(longitude, 360.0)); }

int SignRuler(double longitude, const QString& code)
{
    const int column = columnOf(code);
    const int sign = SignNumber(longitude);
    if (column < 0)
        return 0;
    // SignNumber(360) is 13; only the classical column reads it as Aries (body 4), which
    // HouseRulerName relies on when x is exactly 360.
    if (sign == 13 && column == 0)
        return kRulers[0][0];
    if (sign < 1 || sign > 12)
        return 0;
    return kRulers[std::size_t(sign - 1)][std::size_t(column)];
}

QString PlanetName(int body) { return Swe::PlanetName(body).left(20); }

QString HouseRulerName(double cusp, double nextCusp)
{
    const int c = TruncToInt(cusp / 30.0);
    // Example: cusp 340, next 20 becomes 380, so c 11 and d 12 give span 1; x is 350, Pisces,
    // ruler 5.
    if (cusp > nextCusp)
        nextCusp += 360.0;
    const int d = TruncToInt(nextCusp / 30.0);
    const int span = d - c;
    if (span == 0)
        return PlanetName(SignRuler(TruncToInt(cusp), QStringLiteral("0")));
    if (span >= 1 && span <= 3) {
        double x = nextCusp - 30.0;
        if (x > 360.0)
            x -= 360.0;
        return PlanetName(SignRuler(TruncToInt(x), QStringLiteral("0")));
    }
    return QString();
}

QString HouseSignNumbers(double cusp, double nextCusp)
{
    const int s1 = SignNumber(cusp);
    int s2 = SignNumber(nextCusp);
    if (s2 < s1) {
        s2 += 12;
        nextCusp += 360.0;
    }
    const int span = s2 - s1;
    int result = s1;
    if (span == 1) {
        // The two parts in degrees: 180 - 162.59 is 17°01', not 17.41.
        const double f = 30.0 * s1;
        const double before = f - ChartEngine::DegMinToDeg(cusp), after = ChartEngine::DegMinToDeg(nextCusp) - f;
        // Example: cusp 162.59, next 195.30: parts 17.02 and 15.50 give sign 6; equal parts go to
        // the next cusp's sign.
        result = before > after ? SignNumber(cusp) : SignNumber(nextCusp);
        // A next cusp raised by 360 gives a sign of 13..24.
        if (result > 12)
            result -= 12;
    } else if (span >= 2) {
        result = s1 == 12 ? 1 : s1 + 1;
    }
    return QString::number(result);
}

}  // namespace calc
