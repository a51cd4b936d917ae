// "9y.ini" and "9i.ini": the star table reader, then a chart from the table read.
#include "Errors.h"
#include "FengStarsChart.h"
#include "FuzzHome.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzHome home;
    home.put(QStringLiteral("9y.ini"), data, size);
    home.put(QStringLiteral("9i.ini"), data, size);
    try {
        const FengStars::TStarTable forward = FengStars::LoadStarTable(QStringLiteral("9y.ini"));
        const FengStars::TStarTable reverse = FengStars::LoadStarTable(QStringLiteral("9i.ini"));
        for (double azimuth : {0.0, 97.5, 352.5})
            FengStars::CalcFlyingStars(azimuth, 40000.0, size % 2 == 0, forward, reverse);
    } catch (const EOrbiscaError&) {
    }
    return 0;
}
