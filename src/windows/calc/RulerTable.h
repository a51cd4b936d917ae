#pragma once
#include <QString>
#include <QStringList>
#include <array>

#include "InterpretationReports.h"

// The house-ruler table of the last natal chart, computed apart from its window.
namespace RulerTable {

struct Row {
    QString house;      // " House h"
    QString cusp;       // the cusp's DegMin value as a number
    QString modern;     // modern ruler of the cusp's sign
    QString classical;  // classical ruler by the house's extent
    QString exalted, fall, detriment;
    QString bodies;     // "Sun(12),Moon(3)," - the bodies in the house with their scores
};

struct Table {
    std::array<Row, 12> rows;  // houses 1..12
    QStringList workLines;     // "h-Name(score)" for every body in every house holding it
};

inline const QStringList Headers = {QString(), QStringLiteral("Куспид"), QStringLiteral("Управ. кусп."),
                                    QStringLiteral("Управ. дома"), QStringLiteral("В зкзальт."),
                                    QStringLiteral("В падении"), QStringLiteral("В изгнании"),
                                    QStringLiteral("Планеты в доме")};

// The table of RadixPlanetList and RadixHouseList. Bodies are found by their item number;
// the bodies after Pluto, which have no dignity, score by their position alone.
Table Build();

// The description of house h (1..12): for each body listed in the house, every house it
// rules (as modern ruler of the cusp or classical ruler of the house) with the section of
// "houses.txt". Progress gets step i of the number of bodies. EFileError naming "houses.txt"
// when it is missing or empty or lacks a section the description needs.
QStringList Describe(const Table& table, int house, const Reports::Progress& progress);

// Whether the house lists at least one body.
bool HasBodies(const Row& row);

}  // namespace RulerTable
