#pragma once

// Degree-based trigonometry and angle reduction of the astronomy library.
// Angles are degrees unless a routine says radians.

constexpr double kPi = 3.141592653589793;

double DegToRad(double x);
double RadToDeg(double x);

// sin x / cos x, x in radians.
double Tangent(double x);
// arctan(y / x), plus pi when x < 0: radians in (-pi/2, 3pi/2), not reduced further.
// x == 0 gives +pi/2 or -pi/2 by the sign of y (0 for y == 0).
double ArcTan2(double y, double x);
// Radians; +1 and -1 give +pi/2 and -pi/2.
double ArcSine(double x);
double ArcCosine(double x);

double SinDeg(double x);
double CosDeg(double x);
// SinDeg(x) and CosDeg(x) at once (the same two values, one reduction of the angle).
void SinCosDeg(double x, double& sine, double& cosine);
double TanDeg(double x);
double ArcTan2Deg(double y, double x);
double ArcSinDeg(double x);
double ArcCosDeg(double x);
double ArcTanDeg(double x);

// x reduced to [0, 360).
double Normalize360(double x);
// a mod b with the sign of a, then b added while the value is 0 or less: 1..b for b > 0.
int ModOneBased(int a, int b);
