#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// The interpretation reports on the last natal chart (RadixPlanetList and RadixHouseList),
// assembled from the sections of the interpretation texts. Bodies are found by their item
// number, signs and houses by the true longitudes of the chart lines.
namespace Reports {

inline const QString PlanetZodiacFile = QStringLiteral("PlanetZodiac.txt");
inline const QString PlanetHousesFile = QStringLiteral("PlanetHouses.txt");
inline const QString HousesZodiacFile = QStringLiteral("HousesZodiac.txt");
inline const QString PlanetsAspectsFile = QStringLiteral("PlanetsAspects.txt");
inline const QString HouseRulersFile = QStringLiteral("houses.txt");
// The credit line of the texts.
inline const QString TextsCredit = QStringLiteral("Тексты толкований: Zyq Orbisca");

// A step of the progress: step (from 1) of count, with the description of the work.
using Progress = std::function<void(int step, int count, const QString& descr)>;

// Every block of a report begins with this line of 142 asterisks.
QString SeparatorLine();

// The section keys: planets in signs n n s (n = item + 1), planets in houses "1" b b h
// (b = item), houses in signs h h s, house rulers j j h.
int PlanetSignKey(int item, int sign);
int PlanetHouseKey(int item, int house);
int HouseSignKey(int house, int sign);
int RulerHouseKey(int ruledHouse, int placedHouse);

// The four reports as memo lines. Each calls progress with step 1 and the first description,
// then once per item. Throws EOrbiscaError when no chart was computed, EFileError naming the
// text file when it is missing or empty or lacks a section the report needs (the first one
// missing is told, and the report ends there).
QStringList PlanetsInSigns(const Progress& progress);
QStringList PlanetsInHouses(const Progress& progress);
QStringList HousesInSigns(const Progress& progress);
QStringList PlanetAspects(const Progress& progress);

// The aspect texts of one item (Sun .. Pluto) appended to memo.
void AddPlanetAspectTexts(QStringList& memo, int item);

// Writes a report as a plain text file (also under a .doc name); EFileError when it fails,
// and the old file then stays as it was.
void SaveReport(const QString& path, const QStringList& lines);

}  // namespace Reports
