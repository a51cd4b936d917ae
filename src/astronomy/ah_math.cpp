#include "ah_math.h"

#include <cmath>

double DegToRad(double x) { return x / 180.0 * kPi; }

double RadToDeg(double x) { return x * 180.0 / kPi; }

double Tangent(double x) { return std::sin(x) / std::cos(x); }

double ArcTan2(double y, double x)
{
    if (x == 0.0)
        return y > 0.0 ? kPi / 2 : (y < 0.0 ? -kPi / 2 : 0.0);
    const double a = std::atan(y / x);
    return x < 0.0 ? a + kPi : a;
}

double ArcSine(double x)
{
    if (x >= 1.0)
        return kPi / 2;
    if (x <= -1.0)
        return -kPi / 2;
    return std::atan(x / std::sqrt(1.0 - x * x));
}

double ArcCosine(double x) { return kPi / 2 - ArcSine(x); }

double SinDeg(double x) { return std::sin(DegToRad(Normalize360(x))); }

double CosDeg(double x) { return std::cos(DegToRad(Normalize360(x))); }

void SinCosDeg(double x, double& sine, double& cosine)
{
    // glibc's sincos gives exactly the values of its sin and cos.
    ::sincos(DegToRad(Normalize360(x)), &sine, &cosine);
}

double TanDeg(double x) { return Tangent(DegToRad(Normalize360(x))); }

double ArcTan2Deg(double y, double x) { return RadToDeg(ArcTan2(y, x)); }

double ArcSinDeg(double x) { return RadToDeg(ArcSine(x)); }

double ArcCosDeg(double x) { return RadToDeg(ArcCosine(x)); }

double ArcTanDeg(double x) { return RadToDeg(std::atan(x)); }

double Normalize360(double x)
{
    // nearbyint rounds halves to even under the default rounding mode.
    double r = x - 360.0 * std::nearbyint(x / 360.0);
    while (r < 0.0)
        r += 360.0;
    // A tiny negative value plus 360 can round to 360 itself.
    return r >= 360.0 ? 0.0 : r;
}

int ModOneBased(int a, int b)
{
    int r = a % b;
    while (b > 0 && r <= 0)
        r += b;
    return r;
}
