#pragma once
#include "DbfTable.h"

#include <QSet>
#include <QString>
#include <QStringList>

// The data module: owns the two aspect tables.
//  HDS1      "Aspect.dbf"  (which chart items each ring shows)
//  aspectclr "aspclr.dbf"  (aspect angles, orbs, line style, colour, CHK)
class TDMFrm {
public:
    TDMFrm();  // runs DataModuleCreate
    ~TDMFrm();

    void DataModuleCreate();
    // Whether chart item id is shown on the natal ring (which 1, field IN) or the second
    // ring (which 2, field OUT). The table is read afresh at every call.
    bool IsPlanetShown(int id, int which);
    // What the tables lack for a chart (rows of chart items, any aspect row), one text a
    // problem naming the table; shown once when the module is created.
    QStringList MissingRows();
    // The items shown on ring `which` (1 or 2; none for another value), read in one pass.
    QSet<int> ShownItems(int which);

    DbfTable HDS1;
    DbfTable aspectclr;
};

extern TDMFrm* DMFrm;

inline const QString AspectTableName = QStringLiteral("Aspect.dbf");
inline const QString AspectLineTableName = QStringLiteral("aspclr.dbf");
