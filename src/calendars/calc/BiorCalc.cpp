#include "BiorCalc.h"

#include <cmath>

namespace Bior {

double Value(int curve, double daysSinceBirth)
{
    return 100.0 * std::sin(2.0 * M_PI * daysSinceBirth / kPeriods[static_cast<std::size_t>(curve)]);
}

std::array<Curve, 4> Compute(double birth, double reference)
{
    std::array<Curve, 4> c;
    c[0].title = QStringLiteral("Физ.");
    c[0].colour = Qt::red;
    c[1].title = QStringLiteral("Эмоц.");
    c[1].colour = Qt::blue;
    c[2].title = QStringLiteral("Интел.");
    c[2].colour = QColor(0, 128, 0);
    c[3].title = QStringLiteral(" ");
    c[3].colour = Qt::black;
    // The marker climbs and falls through the curves' range at the reference date.
    double a = -100;
    for (int i = -10; i <= 30; ++i) {
        const double x = reference + i;
        for (int k = 0; k < 3; ++k)
            c[k].points.push_back({x, Value(k, x - birth)});
        a = a / 1.1 + i - 9;
        c[3].points.push_back({reference, a});
    }
    return c;
}

}  // namespace Bior
