#pragma once
// A small atlas for the atlas tests: "Master.dbf" and "city.dbf" in a folder.
#include "DbfTable.h"
#include "TextFile.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

// A row of the atlas: country, city, region, longitude, latitude, English city, English country.
using AtlasRow = QStringList;

// Two cities of one name in one country, the larger first, as the shipped table orders them; a
// name with «ё»; a city of one English name in two countries, one written with an apostrophe.
inline const QList<AtlasRow> atlasNamesakes = {
    {QStringLiteral("Россия"), QStringLiteral("Благовещенск"), QStringLiteral("Амурская область"), QStringLiteral("127°32'"),
     QStringLiteral("50°17'"), "Blagoveshchensk", "Russia"},
    {QStringLiteral("Россия"), QStringLiteral("Благовещенск"), QStringLiteral("Башкортостан"), QStringLiteral("55°59'"),
     QStringLiteral("55°02'"), "Blagoveshchensk", "Russia"},
    {QStringLiteral("Россия"), QStringLiteral("Казань"), QStringLiteral("Республика Татарстан"), QStringLiteral("49°07'"),
     QStringLiteral("55°47'"), QStringLiteral("Kazan’"), "Russia"},
    {QStringLiteral("Россия"), QStringLiteral("Королёв"), QStringLiteral("Московская область"), QStringLiteral("37°50'"),
     QStringLiteral("55°55'"), "Korolev", "Russia"},
    {QStringLiteral("Турция"), "Kazan", "Ankara Province", QStringLiteral("32°41'"), QStringLiteral("40°14'"), "Kazan", "Turkey"},
};

// A small atlas: Cyrillic names, a quote in a country and in a city, one city in two countries,
// and `extra` rows after these. Without `latinNames` the table has only the five fields of its
// first layout, without the English names.
inline void writeAtlas(const QString& dir, const QList<AtlasRow>& extra = {}, bool latinNames = true)
{
    using F = DbfTable::FieldDef;
    const QString path = QDir(dir).filePath("Master.dbf");
    QList<F> fields{F{"COUNTRY", DbfTable::FieldType::String, 30, 0}, F{"CITY", DbfTable::FieldType::String, 30, 0},
                    F{"REGION", DbfTable::FieldType::String, 30, 0}, F{"G_DOLG", DbfTable::FieldType::String, 10, 0},
                    F{"G_SHIR", DbfTable::FieldType::String, 10, 0}};
    if (latinNames)
        fields << F{"CITY_EN", DbfTable::FieldType::String, 30, 0} << F{"COUNTRY_EN", DbfTable::FieldType::String, 30, 0};
    DbfTable::create(path, fields);
    DbfTable t(path);
    t.open(true);
    QList<AtlasRow> rows = {
        {QStringLiteral("Россия"), QStringLiteral("Москва"), QStringLiteral("Москва"), QStringLiteral("37°37'"),
         QStringLiteral("55°45'"), "Moscow", "Russia"},
        {QStringLiteral("Россия"), QStringLiteral("Мурманск"), QStringLiteral("Мурманская область"), QStringLiteral("33°05'"),
         QStringLiteral("68°58'"), "Murmansk", "Russia"},
        {QStringLiteral("США"), QStringLiteral("Москва"), QStringLiteral("Айдахо"), QStringLiteral("117°00'W"),
         QStringLiteral("46°44'"), "Moscow", "United States of America"},
        {QStringLiteral("США"), QStringLiteral("Нью-Йорк"), QStringLiteral("Нью-Йорк"), QStringLiteral("74°00'W"),
         QStringLiteral("40°43'"), "New York City", "United States of America"},
        {QStringLiteral("Кот-д'Ивуар"), QStringLiteral("Абиджан \"Плато\""), "", QStringLiteral("4°02'W"),
         QStringLiteral("5°21'"), "Abidjan", "Ivory Coast"},
        {QStringLiteral("Британия"), QStringLiteral("Лондон"), QStringLiteral("Англия"), QStringLiteral("0°08'W"),
         QStringLiteral("51°31'"), "London", "United Kingdom"},
        {QStringLiteral("Австралия"), QStringLiteral("Сидней"), QStringLiteral("Новый Южный Уэльс"), QStringLiteral("151°12'"),
         QStringLiteral("33°52'S"), "Sydney", "Australia"},
        {QStringLiteral("Бразилия"), QStringLiteral("Рио-де-Жанейро"), QStringLiteral("Рио-де-Жанейро"),
         QStringLiteral("30°19'W"), QStringLiteral("22°54'S"), "Rio de Janeiro", "Brazil"},
    };
    rows << extra;
    for (const AtlasRow& r : rows) {
        t.append();
        for (int i = 0; i < fields.size(); ++i)
            t.setValue(i, r[i]);
        t.post();
    }
    t.close();
    TextFile::writeLines(QDir(dir).filePath("city.dbf"),
                         {QStringLiteral("Австралия"), QStringLiteral("Бразилия"), QStringLiteral("Британия"),
                          QStringLiteral("Кот-д'Ивуар"), QStringLiteral("Россия"), QStringLiteral("США")});
}
