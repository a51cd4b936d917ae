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

// Lists the visible rows as "country/city" in the order Visible() gives them, so a comparison
// checks both which cities pass and their order; namesakes in one country appear twice.
QStringList cities(const Sprav::CityAtlas& a)
{
    QStringList out;
    for (int i : a.Visible())
        out << a.Record(i).country + "/" + a.Record(i).city;
    return out;
}

}  // namespace

// The eight rows are the base rows of writeAtlas with no extra. The steps share one atlas and run
// in order, so each step's result depends on what the steps before it left. For example, the empty
// search keeps the "Россия/Москва" result of the step before it.
TEST(Atlas, FilterByCountryAndCityAsText)
{
    TestHome home;
    writeAtlas(home.path());
    Sprav::CityAtlas a;
    a.Load(home.file("Master.dbf"));
    ASSERT_EQ(a.Count(), 8);
    EXPECT_EQ(a.Visible().size(), 8) << "each opening starts unfiltered";

    // A label for the failure message, the action on the atlas, and the "country/city" list
    // expected after it.
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList want;
    };
    // The last three steps check that quotes are matched as plain characters. A search text shaped
    // like a filter expression matches no city instead of widening the result.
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
    // A country filter followed by the empty country must undo the filter, so all eight rows are
    // visible again.
    a.FilterByCountry(QStringLiteral("Россия"));
    a.FilterByCountry("");
    EXPECT_EQ(a.Visible().size(), 8) << "clearing the country shows every city";
}

// The atlas here holds the eight base rows plus the five namesakes, thirteen in all, each with its
// English city and country.
TEST(Atlas, FindsCityAndCountryByTheirRussianOrEnglishNames)
{
    TestHome home;
    writeAtlas(home.path(), atlasNamesakes);
    Sprav::CityAtlas a;
    a.Load(home.file("Master.dbf"));
    const QString moscowRu = QStringLiteral("Россия/Москва"), moscowUs = QStringLiteral("США/Москва");
    const QString blagAmur = QStringLiteral("Россия/Благовещенск"), korolev = QStringLiteral("Россия/Королёв");
    struct Case {
        QString city, country;
        QStringList want;
    };
    // A city key is matched with case ignored, at the start of a name, in Russian or English, and
    // with "е" and "ё" alike. "Королев" finds "Королёв". "Kazan" finds "Kazan’" although nobody
    // types that apostrophe. The two Blagoveshchensk rows give the same text twice. A Russian city
    // with the English name of another country finds nothing.
    const Case cases[] = {
        {QStringLiteral("Москва"), "", {moscowRu, moscowUs}},
        {"moscow", "", {moscowRu, moscowUs}},
        {"MOSCOW", QStringLiteral("США"), {moscowUs}},
        {QStringLiteral("Москва"), "united", {moscowUs}},
        {"lond", "", {QStringLiteral("Британия/Лондон")}},
        {"new york", "", {QStringLiteral("США/Нью-Йорк")}},
        {QStringLiteral("благ"), "russia", {blagAmur, blagAmur}},
        {QStringLiteral("Королев"), "", {korolev}},
        {QStringLiteral("КОРОЛЁВ"), QStringLiteral("Росс"), {korolev}},
        {"korol", "", {korolev}},
        // The soft sign of a transliteration is an apostrophe that nobody types.
        {"Kazan", "", {QStringLiteral("Россия/Казань"), QStringLiteral("Турция/Kazan")}},
        {"Moscow", "Russia", {moscowRu}},
        {QStringLiteral("Казань"), "Turkey", {}},
        {"Paris", "", {}},
        {"", "Ivory", {QStringLiteral("Кот-д'Ивуар/Абиджан \"Плато\"")}},
    };
    // A search with a key does not narrow the result of the one before it. After "Paris" finds
    // nothing, the next case still finds Abidjan.
    for (const Case& c : cases) {
        a.Search(c.city, c.country);
        EXPECT_EQ(cities(a), c.want) << c.city.toStdString() << " / " << c.country.toStdString();
    }
    // The country filter takes the English country name as well.
    a.FilterByCountry("Turkey");
    EXPECT_EQ(cities(a), QStringList{QStringLiteral("Турция/Kazan")});

    // A table of the five fields alone: the search by the names it has.
    writeAtlas(home.path(), atlasNamesakes, false);
    // The same atlas object is loaded again from the five-field table. Row 0 is then the first
    // base row, with its region read from field 2 and an empty English city.
    a.Load(home.file("Master.dbf"));
    ASSERT_EQ(a.Count(), 13);
    EXPECT_EQ(a.Record(0).region, QStringLiteral("Москва"));
    EXPECT_TRUE(a.Record(0).cityLatin.isEmpty());
    a.Search(QStringLiteral("Королев"), QStringLiteral("Россия"));
    EXPECT_EQ(cities(a), QStringList{korolev});
    // Without the English fields, an English name finds no row.
    a.Search("Moscow", "");
    EXPECT_TRUE(a.Visible().isEmpty());
}

// The hint joins city, region and country with ", ". It drops an empty region, and also a region
// equal to the city's name.
TEST(Atlas, TheHintOfACityNamesItsRegionAndCountry)
{
    Sprav::CityRecord r{QStringLiteral("Россия"), QStringLiteral("Благовещенск"), QStringLiteral("Амурская область"),
                        QStringLiteral("127°32'"), QStringLiteral("50°17'"), "Blagoveshchensk", "Russia"};
    EXPECT_EQ(Sprav::CityHint(r), QStringLiteral("Благовещенск, Амурская область, Россия"));
    r.region.clear();
    EXPECT_EQ(Sprav::CityHint(r), QStringLiteral("Благовещенск, Россия"));
    r.region = r.city;
    EXPECT_EQ(Sprav::CityHint(r), QStringLiteral("Благовещенск, Россия")) << "a region of the city's own name";
}

// The text is split into degree and minute texts as written, so "00" keeps both digits. A W after
// the minutes, even between blanks, marks it negative. Trailing blanks are ignored. A text without
// the degree sign gives empty parts and is not negative.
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

// Reads the shipped tables from the source data folder the build passes in as a macro. Only fields
// 0, 1, 3 and 4 are checked by name here. Moscow in Russia must be a single row with its exact
// coordinates. Buenos Aires must carry the W and S marks.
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
    // The country list is read from city.dbf and must name more than 150 countries.
    const QStringList countries = Sprav::LoadCountryList(QDir(dir).filePath("city.dbf"));
    EXPECT_TRUE(countries.contains(QStringLiteral("Россия")));
    EXPECT_GT(countries.size(), 150);
}

// Walks every record of the shipped table. Fields 5 and 6 must hold English names. Longitude and
// latitude must parse within their ranges. `records` is compared with recordCount so the walk is
// known to have visited each row.
TEST(Atlas, ShippedTableReadsByItsFieldPositionsAndHasEveryEnglishName)
{
    DbfTable t(QDir(QStringLiteral(ORBISCA_SOURCE_DATA)).filePath("Master.dbf"));
    t.open();
    ASSERT_EQ(t.fieldCount(), 7);
    const QStringList names = {"COUNTRY", "CITY", "REGION", "G_DOLG", "G_SHIR", "CITY_EN", "COUNTRY_EN"};
    for (int i = 0; i < t.fieldCount(); ++i)
        EXPECT_EQ(t.fieldName(i), names[i]) << i;
    int records = 0;
    for (t.first(); !t.eof(); t.next(), ++records) {
        const QString where = t.asString(0).trimmed() + "/" + t.asString(1).trimmed();
        ASSERT_FALSE(t.asString(5).trimmed().isEmpty()) << where.toStdString();
        ASSERT_FALSE(t.asString(6).trimmed().isEmpty()) << where.toStdString();
        // Longitude and latitude where data entry reads them, by position.
        const struct {
            int field, maxDegrees;
            QChar mark;
        } coordinates[] = {{3, 180, 'W'}, {4, 90, 'S'}};
        for (const auto& c : coordinates) {
            const QString text = t.asString(c.field);
            const Sprav::Coordinate x = Sprav::ParseCoordinate(text);
            bool degreesOk = false, minutesOk = false;
            const int degrees = x.degrees.toInt(&degreesOk), minutes = x.minutes.toInt(&minutesOk);
            // The limits are 180 degrees for longitude and 90 for latitude. Minutes must be under
            // 60 and written with two digits, so "05" passes and "5" fails.
            ASSERT_TRUE(degreesOk && minutesOk && degrees <= c.maxDegrees && minutes < 60 && x.minutes.size() == 2)
                << where.toStdString() << ": " << text.toStdString();
            // Takes what follows the first apostrophe, e.g. "74°00'W" gives "W" and "55°45'" gives
            // "". That text may only be empty or the field's own mark.
            const QString mark = text.trimmed().section('\'', 1);
            ASSERT_TRUE(mark.isEmpty() || mark == c.mark) << where.toStdString() << ": " << text.toStdString();
        }
    }
    EXPECT_EQ(records, t.recordCount());
}

// The shipped namesakes must come in the order of the regions listed, for Russian and English keys
// alike. An English key must find the Russian row. The English and Russian names of one country
// must select the same rows.
TEST(Atlas, ShippedNamesakesComeLargerFirstAndTheSearchTakesBothScripts)
{
    Sprav::CityAtlas a;
    a.Load(QDir(QStringLiteral(ORBISCA_SOURCE_DATA)).filePath("Master.dbf"));
    // Lists the regions of the visible rows in order; the namesakes differ only by region.
    auto regions = [&a] {
        QStringList out;
        for (int i : a.Visible())
            out << a.Record(i).region;
        return out;
    };
    struct Case {
        QString city, country;
        QStringList regions;
    };
    const Case cases[] = {
        {QStringLiteral("Благовещенск"), "", {QStringLiteral("Амурская область"), QStringLiteral("Башкортостан")}},
        {QStringLiteral("Киров"), QStringLiteral("Россия"), {QStringLiteral("Кировская область"), QStringLiteral("Калужская область")}},
        {QStringLiteral("Березовский"), "", {QStringLiteral("Кемеровская область"), QStringLiteral("Свердловская область")}},
        {"Portland", QStringLiteral("США"), {QStringLiteral("Орегон"), QStringLiteral("Мэн"), QStringLiteral("Техас")}},
        {"Blagoveshchensk", "Russia", {QStringLiteral("Амурская область"), QStringLiteral("Башкортостан")}},
    };
    for (const Case& c : cases) {
        a.Search(c.city, c.country);
        EXPECT_EQ(regions(), c.regions) << c.city.toStdString();
    }
    a.Search("London", "");
    ASSERT_FALSE(a.Visible().isEmpty());
    EXPECT_EQ(a.Record(a.Visible()[0]).city, QStringLiteral("Лондон"));
    a.Search("Moscow", "Russia");
    ASSERT_EQ(a.Visible().size(), 1);
    EXPECT_EQ(a.Record(a.Visible()[0]).lon, QStringLiteral("37°37'"));
    // The country is given once in English and once in Russian; both must give the same count,
    // over 900 rows.
    a.Search("", "Russia");
    const int russia = int(a.Visible().size());
    a.Search("", QStringLiteral("Россия"));
    EXPECT_EQ(a.Visible().size(), russia);
    EXPECT_GT(russia, 900);
}
