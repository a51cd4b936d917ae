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

// The data module the chart and aspect commands work with: DMFrm, else one made now (kept in
// DMFrm until it is freed, or the program ends). Its tables are read again at every call while
// they cannot be opened, so a table put right is taken at the next command without a restart.
// Throws EDatabaseError naming the table and what is wrong with it: "Таблицы аспектов не
// открыты: Таблица «…/Aspect.dbf» повреждена: …", and that it is read again at the next command.
TDMFrm& RequireDataModule();

inline const QString AspectTableName = QStringLiteral("Aspect.dbf");
inline const QString AspectLineTableName = QStringLiteral("aspclr.dbf");
