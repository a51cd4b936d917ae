#pragma once
#include <QRect>
#include <QStringList>

#include <vector>

class TStrList;

// What a compute-and-draw call gives back: its result list (the shared RadixResultList or
// TransitResultList itself, not a copy), what the computation had to report (bodies left
// out, houses computed in another system), each text once, and where its marks stand. It
// stands for its list where a TStrList& is wanted.
struct TChartResult {
    TStrList& List;
    QStringList Reports;
    // The boxes of the glyphs and of the house numbers the call drew on its ring, for placing
    // later marks clear of them.
    std::vector<QRect> Glyphs = {};
    std::vector<QRect> HouseNumbers = {};

    operator TStrList&() const { return List; }
};
