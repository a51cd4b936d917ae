#pragma once
#include "DbfTable.h"

#include <QList>
#include <QString>
#include <QStringList>

// A whole dBase table in memory: its fields, code page and the texts of its visible records.
// Windows that edit a table work on this copy and write it back in one step.
struct DbfRows {
    QList<DbfTable::FieldDef> fields;
    int codePage = 1251;
    QList<QStringList> rows;

    int fieldIndex(const QString& name) const;  // -1 when missing; case ignored
};

// Reads every visible record (throws EDatabaseError like DbfTable::open).
DbfRows ReadDbfRows(const QString& path);
// Writes the rows as a new table in place of `path`, all or nothing (AtomicSave::save): a
// failed write leaves the old table as it was. Throws EDatabaseError or EFileError.
void WriteDbfRows(const QString& path, const DbfRows& rows);
