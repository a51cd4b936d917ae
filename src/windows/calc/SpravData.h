#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The city atlas in memory: the records of "Master.dbf" (country, city, region, longitude and
// latitude texts, and the English names of city and country where the table has them) and the
// filter the atlas window sets. Filtering compares the texts in memory; whatever the user types
// is just text.
namespace Sprav {

inline const QString MasterFileName = QStringLiteral("Master.dbf");
inline const QString CountryListFileName = QStringLiteral("city.dbf");

inline const QString CityLatinField = QStringLiteral("CITY_EN");
inline const QString CountryLatinField = QStringLiteral("COUNTRY_EN");

struct CityRecord {
    QString country, city, region, lon, lat;
    QString cityLatin, countryLatin;  // empty in a table without these fields
};

// The hint of a city: its name, region and country, so that cities of one name tell apart.
QString CityHint(const CityRecord& r);

// A name as the search compares it: case ignored, «ё» as «е», apostrophes left out (GeoNames
// writes the soft sign of a transliteration as one: "Kazan’").
QString SearchKey(const QString& name);

// A coordinate text of the atlas: degrees, "°", minutes, "'", then a mark for west (south).
struct Coordinate {
    QString degrees;  // text before the first "°"; empty when there is none
    QString minutes;  // text between "°" and the first "'"
    bool negative = false;  // a non-blank mark after the "'"
};
Coordinate ParseCoordinate(const QString& text);

// The country list: a plain text file, one country a line (BOM-marked Unicode or
// Windows-1251). Throws EFileError naming the file when it cannot be read, is no regular file,
// is larger than a list of every country could be, or names no country.
constexpr qint64 kMaxCountryListBytes = 256 * 1024;
QStringList LoadCountryList(const QString& path);

// What the atlas says when a search by city and/or country (as typed) shows no city; empty
// when both are empty (such a search keeps the filter it had).
QString NoCityFoundText(const QString& city, const QString& country);

class CityAtlas {
public:
    // Reads the table (COUNTRY, CITY, G_DOLG, G_SHIR by name, the region as the third field by
    // position, and CITY_EN and COUNTRY_EN where the table has them). Throws EDatabaseError
    // when the table cannot be opened or lacks a field. A table read before and unchanged on
    // disk is taken from memory.
    void Load(const QString& path);
    int Count() const { return int(m_records.size()); }
    const CityRecord& Record(int i) const { return m_records.at(i); }

    // The country filter: only the cities of that country; an empty text shows all cities.
    void FilterByCountry(const QString& country);
    // The search: by city and/or country; both empty keeps the filter as it is.
    void Search(const QString& city, const QString& country);
    void ClearFilter();

    // The records that pass the filter, by their index in the table.
    const QVector<int>& Visible() const { return m_visible; }

    // A text matches a name, Russian or English, when their search keys are equal; when no
    // record holds that exact name, the name's start is compared instead, so "моск" finds
    // "Москва" and "mosc" finds it by "Moscow".
    struct Condition {
        QString country, city;  // search keys; empty: no condition on that field
    };
    const Condition& CurrentFilter() const { return m_filter; }

private:
    void Apply();
    struct Keys {
        QString country, countryLatin, city, cityLatin;  // search keys
    };
    QVector<CityRecord> m_records;
    QVector<Keys> m_keys;
    QVector<int> m_visible;
    Condition m_filter;
};

}  // namespace Sprav
