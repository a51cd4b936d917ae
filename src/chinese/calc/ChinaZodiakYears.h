#pragma once
// The Chinese zodiac years around a Gregorian year: the date of each Chinese New Year with
// the year's animal and element, as the zodiac window lists them.
#include <QString>
#include <QStringList>

extern const char16_t* const ZodiakAnimalNames[12];   // by the year's branch, the Rat first
extern const char16_t* const ZodiakElementNames[10];  // by the year's stem, Jia first

struct TZodiakYear {
    int Year = 0;          // the Gregorian year of the New Year
    double NewYear = 0;    // the date value of the New Year (Beijing day)
    int Branch = 0, Stem = 0;
};

TZodiakYear ZodiakYear(int year);
// "    d  Месяц  yyyy  " + fifteen blanks + the animal + "  -  " + the element.
QString ZodiakRowText(const TZodiakYear& y);

constexpr int ZodiakRowCount = 26;
constexpr int ZodiakChosenRow = 5;
// The years that can be chosen.
constexpr int ZodiakFirstYear = 1900, ZodiakLastYear = 3000;
// The rows of the years chosen - 5 .. chosen + 20; ERangeError, naming the years that can be
// chosen, for a year outside them.
QStringList ZodiakRows(int chosenYear);
