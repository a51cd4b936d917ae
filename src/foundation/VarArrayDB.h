#pragma once
#include <QString>
#include <QVariant>
#include <array>

// The shared arrays. Text arrays keep every value as text.
using TVariantGrid = std::array<std::array<QVariant, 92>, 92>;

extern std::array<QString, 56> HousePositions;
extern std::array<QString, 56> BodyPositions;
extern TVariantGrid InnerPositions;
extern TVariantGrid OuterPositions;
extern std::array<QVariant, 92> ArabicLots;
extern std::array<QVariant, 92> ArabicWork;
extern TVariantGrid ArabicGrid;
extern TVariantGrid ArabicGridAux;

// Clears every array (values to empty).
void ClearVarArrays();
