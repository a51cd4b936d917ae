#include "DbfRows.h"

#include "AtomicSave.h"
#include "Errors.h"

int DbfRows::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

DbfRows ReadDbfRows(const QString& path)
{
    DbfTable t(path);
    t.open();
    DbfRows r;
    r.codePage = t.codePage();
    for (int i = 0; i < t.fieldCount(); ++i)
        r.fields << t.fieldDef(i);
    for (t.first(); !t.eof(); t.next()) {
        QStringList row;
        for (int i = 0; i < t.fieldCount(); ++i)
            row << t.asString(i).trimmed();
        r.rows << row;
    }
    t.close();
    return r;
}

void WriteDbfRows(const QString& path, const DbfRows& rows)
{
    // Built in memory and saved as any file of the program: no copy of the table is put
    // anywhere else, not even for a moment.
    DbfTable t(path);
    t.createInMemory(rows.fields, rows.codePage);
    for (const QStringList& row : rows.rows) {
        t.append();
        for (int i = 0; i < rows.fields.size(); ++i)
            t.setValue(i, row.value(i));
        t.post();
    }
    AtomicSave::save(path, t.takeBytes());
}
