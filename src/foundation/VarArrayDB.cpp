#include "VarArrayDB.h"

std::array<QString, 56> HousePositions;
std::array<QString, 56> BodyPositions;
TVariantGrid InnerPositions;
TVariantGrid OuterPositions;
std::array<QVariant, 92> ArabicLots;
std::array<QVariant, 92> ArabicWork;
TVariantGrid ArabicGrid;
TVariantGrid ArabicGridAux;

namespace {
void clearGrid(TVariantGrid& g)
{
    for (auto& row : g)
        row.fill(QVariant());
}
}  // namespace

void ClearVarArrays()
{
    HousePositions.fill(QString());
    BodyPositions.fill(QString());
    clearGrid(InnerPositions);
    clearGrid(OuterPositions);
    ArabicLots.fill(QVariant());
    ArabicWork.fill(QVariant());
    clearGrid(ArabicGrid);
    clearGrid(ArabicGridAux);
}
