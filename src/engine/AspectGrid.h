#pragma once
#include "Colors.h"

#include <QString>
#include <QStringList>
#include <vector>

class DbfTable;

// The transit-to-natal aspect table: the distances between the bodies of the two rings of
// the last aspect drawing, each cell coloured by the aspect whose orb it lies in.
namespace AspectGrid {

struct Cell {
    bool filled = false;   // both bodies exist
    double distance = 0;   // degrees, 0..180, to 0.01
    bool colored = false;  // within the orb of an enabled aspect
    Colors::TColor color = Colors::clWhite;
    QString text() const;  // "92,5": at most two decimals, a decimal comma
    Colors::TColor textColor() const;  // the text colour that reads on `color`
};

struct Table {
    QStringList rowHeaders;     // the second ring's bodies (rows)
    QStringList columnHeaders;  // the inner ring's bodies (columns)
    std::vector<std::vector<Cell>> cells;  // [row][column], size x size
    QStringList errors;         // aspect records whose colour text is no colour, each once
};

// The contrast ratio of two colours, 1 (the same) to 21 (black on white), from their relative
// luminances as the accessibility guidelines define them; system colours as the palette
// shows them.
double ContrastRatio(Colors::TColor a, Colors::TColor b);
// Black or white, whichever contrasts more with the background: at least 4.58:1 on any
// colour.
Colors::TColor TextColorOn(Colors::TColor background);

// Up to `size` body lines of each list (chart lines, DegMin positions) against each other.
// The enabled records (CHK 1) of the aspect-line table give the angles, the orbs of the two
// bodies (by item number) and the colours; the last matching record in table order wins.
Table Compute(const QStringList& innerLines, const QStringList& outerLines, DbfTable& aspectTable, int size = 10);

}  // namespace AspectGrid
