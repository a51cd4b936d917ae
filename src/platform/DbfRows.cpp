#include "DbfRows.h"

#include "Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <cstdio>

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
    const QFileInfo target(path);
    const QString temp = target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() +
                         QStringLiteral("-") + QUuid::createUuid().toString(QUuid::Id128).left(8) +
                         QStringLiteral(".dbf");
    try {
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
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temp);
        throw EFileError(QStringLiteral("Не удаётся записать файл %1").arg(path));
    }
}
