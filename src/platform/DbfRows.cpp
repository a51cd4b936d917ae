#include "DbfRows.h"

#include "AtomicSave.h"
#include "Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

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
    // The table is built in a folder of its own and then saved as any file of the program.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw EFileError(QStringLiteral("Не удаётся записать файл «%1»: %2")
                             .arg(path, QStringLiteral("нет временной папки (%1)").arg(scratch.errorString())));
    const QString temp = scratch.filePath(QFileInfo(path).fileName());
    DbfTable::create(temp, rows.fields, rows.codePage);
    DbfTable t(temp);
    t.open(true);
    for (const QStringList& row : rows.rows) {
        t.append();
        for (int i = 0; i < rows.fields.size(); ++i)
            t.setValue(i, row.value(i));
        t.post();
    }
    t.close();
    QFile built(temp);
    if (!built.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Не удаётся записать файл «%1»: %2").arg(path, built.errorString()));
    AtomicSave::save(path, built.readAll());
}
