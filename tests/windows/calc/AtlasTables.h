#pragma once
// A small atlas for the atlas tests: "Master.dbf" and "city.dbf" in a folder.
#include "DbfTable.h"
#include "TextFile.h"

#include <QDir>
#include <QString>
#include <QStringList>

// A small atlas: Cyrillic names, a quote in a country and in a city, one city in two countries.
inline void writeAtlas(const QString& dir)
{
    using F = DbfTable::FieldDef;
    const QString path = QDir(dir).filePath("Master.dbf");
    DbfTable::create(path, {F{"COUNTRY", DbfTable::FieldType::String, 30, 0}, F{"CITY", DbfTable::FieldType::String, 30, 0},
                            F{"REGION", DbfTable::FieldType::String, 20, 0}, F{"G_DOLG", DbfTable::FieldType::String, 10, 0},
                            F{"G_SHIR", DbfTable::FieldType::String, 10, 0}});
    DbfTable t(path);
    t.open(true);
    const QStringList rows[] = {
        {QStringLiteral("Россия"), QStringLiteral("Москва"), "", QStringLiteral("37°37'"), QStringLiteral("55°45'")},
        {QStringLiteral("Россия"), QStringLiteral("Мурманск"), "", QStringLiteral("33°05'"), QStringLiteral("68°58'")},
        {QStringLiteral("США"), QStringLiteral("Москва"), "", QStringLiteral("117°00'W"), QStringLiteral("46°44'")},
        {QStringLiteral("США"), QStringLiteral("Нью-Йорк"), "", QStringLiteral("74°00'W"), QStringLiteral("40°43'")},
        {QStringLiteral("Кот-д'Ивуар"), QStringLiteral("Абиджан \"Плато\""), "", QStringLiteral("4°02'W"), QStringLiteral("5°21'")},
        {QStringLiteral("Британия"), QStringLiteral("Лондон"), "", QStringLiteral("0°08'W"), QStringLiteral("51°31'")},
        {QStringLiteral("Австралия"), QStringLiteral("Сидней"), "", QStringLiteral("151°12'"), QStringLiteral("33°52'S")},
        {QStringLiteral("Бразилия"), QStringLiteral("Рио-де-Жанейро"), "", QStringLiteral("30°19'W"), QStringLiteral("22°54'S")},
    };
    for (const QStringList& r : rows) {
        t.append();
        for (int i = 0; i < 5; ++i)
            t.setValue(i, r[i]);
        t.post();
    }
    t.close();
    TextFile::writeLines(QDir(dir).filePath("city.dbf"),
                         {QStringLiteral("Австралия"), QStringLiteral("Бразилия"), QStringLiteral("Британия"),
                          QStringLiteral("Кот-д'Ивуар"), QStringLiteral("Россия"), QStringLiteral("США")});
}
