// The city atlas table: filters, searches, coordinate texts and the shipped tables.
#include "AtlasTables.h"
#include "DbfTable.h"
#include "SpravData.h"
#include "TestHome.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

QStringList cities(const Sprav::CityAtlas& a)
{
    QStringList out;
    for (int i : a.Visible())
        out << a.Record(i).country + "/" + a.Record(i).city;
    return out;
}

}  // namespace

TEST(Atlas, FilterByCountryAndCityAsText)
{
    TestHome home;
    writeAtlas(home.path());
    Sprav::CityAtlas a;
    a.Load(home.file("Master.dbf"));
    ASSERT_EQ(a.Count(), 8);
    EXPECT_EQ(a.Visible().size(), 8) << "each opening starts unfiltered";

    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList want;
    };
    const Step steps[] = {
        {"country chosen", [&] { a.FilterByCountry(QStringLiteral("Россия")); },
         {QStringLiteral("Россия/Москва"), QStringLiteral("Россия/Мурманск")}},
        {"city within the country", [&] { a.Search(QStringLiteral("Москва"), QStringLiteral("Россия")); },
         {QStringLiteral("Россия/Москва")}},
        {"both empty keeps the filter", [&] { a.Search("", ""); }, {QStringLiteral("Россия/Москва")}},
        {"city in every country, case ignored", [&] { a.Search(QStringLiteral("москва"), ""); },
         {QStringLiteral("Россия/Москва"), QStringLiteral("США/Москва")}},
        {"start of a name", [&] { a.Search(QStringLiteral("Му"), ""); }, {QStringLiteral("Россия/Мурманск")}},
        {"quote in the country is text", [&] { a.FilterByCountry(QStringLiteral("Кот-д'Ивуар")); },
         {QStringLiteral("Кот-д'Ивуар/Абиджан \"Плато\"")}},
        {"double quote in the city is text", [&] { a.Search(QStringLiteral("Абиджан \"Плато\""), ""); },
         {QStringLiteral("Кот-д'Ивуар/Абиджан \"Плато\"")}},
        {"filter syntax finds nothing", [&] { a.Search(QStringLiteral("\" or CITY = \""), ""); }, {}},
    };
    for (const Step& s : steps) {
        s.act();
        EXPECT_EQ(cities(a), s.want) << s.what;
    }
    a.FilterByCountry(QStringLiteral("Россия"));
    a.FilterByCountry("");
    EXPECT_EQ(a.Visible().size(), 8) << "clearing the country shows every city";
}

TEST(Atlas, CoordinateTexts)
{
    struct Case {
        QString text, degrees, minutes;
        bool negative;
    };
    const Case cases[] = {
        {QStringLiteral("37°35'"), "37", "35", false},
        {QStringLiteral("74°00'W"), "74", "00", true},
        {QStringLiteral("30°19' W "), "30", "19", true},
        {QStringLiteral("33°52'   "), "33", "52", false},
        {QStringLiteral("no degrees"), "", "", false},
    };
    for (const Case& c : cases) {
        const Sprav::Coordinate x = Sprav::ParseCoordinate(c.text);
        EXPECT_EQ(x.degrees, c.degrees) << c.text.toStdString();
        EXPECT_EQ(x.minutes, c.minutes) << c.text.toStdString();
        EXPECT_EQ(x.negative, c.negative) << c.text.toStdString();
    }
}

TEST(Atlas, ShippedTablesHoldTheCitiesInRussian)
{
    const QString dir = QStringLiteral(ORBISCA_SOURCE_DATA);
    DbfTable t(QDir(dir).filePath("Master.dbf"));
    t.open();
    EXPECT_EQ(t.fieldName(0), "COUNTRY");
    EXPECT_EQ(t.fieldName(1), "CITY");
    EXPECT_EQ(t.fieldName(3), "G_DOLG");
    EXPECT_EQ(t.fieldName(4), "G_SHIR");
    t.close();
    Sprav::CityAtlas a;
    a.Load(QDir(dir).filePath("Master.dbf"));
    EXPECT_GT(a.Count(), 24000);
    a.Search(QStringLiteral("Москва"), QStringLiteral("Россия"));
    ASSERT_EQ(a.Visible().size(), 1);
    EXPECT_EQ(a.Record(a.Visible()[0]).lon, QStringLiteral("37°37'"));
    EXPECT_EQ(a.Record(a.Visible()[0]).lat, QStringLiteral("55°45'"));
    a.Search(QStringLiteral("Буэнос-Айрес"), "");
    ASSERT_FALSE(a.Visible().isEmpty());
    EXPECT_TRUE(a.Record(a.Visible()[0]).lon.endsWith('W'));
    EXPECT_TRUE(a.Record(a.Visible()[0]).lat.endsWith('S'));
    const QStringList countries = Sprav::LoadCountryList(QDir(dir).filePath("city.dbf"));
    EXPECT_TRUE(countries.contains(QStringLiteral("Россия")));
    EXPECT_GT(countries.size(), 150);
}
