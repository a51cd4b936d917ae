#pragma once
#include <QStringList>

class TStrList;

// What a compute-and-draw call gives back: its result list (the shared RadixResultList or
// TransitResultList itself, not a copy) and what the computation had to report (bodies left
// out, houses computed in another system), each text once. It stands for its list where a
// TStrList& is wanted.
struct TChartResult {
    TStrList& List;
    QStringList Reports;

    operator TStrList&() const { return List; }
};
