#pragma once
#include <QString>
#include <QStringList>
#include <QVector>

// The city atlas in memory: the records of "Master.dbf" (country, city, the third field,
// longitude and latitude texts) and the filter the atlas window sets. Filtering compares the
// texts in memory; whatever the user types is just text.
namespace Sprav {

inline const QString MasterFileName = QStringLiteral("Master.dbf");
inline const QString CountryListFileName = QStringLiteral("city.dbf");

struct CityRecord {
    QString country, city, third, lon, lat;
};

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
    // Reads the table (COUNTRY, CITY, G_DOLG, G_SHIR by name; the third field by position).
    // Throws EDatabaseError when the table cannot be opened or lacks a field. A table read
    // before and unchanged on disk is taken from memory.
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

    // A text matches a field when they are equal, case ignored; when no record holds that
    // exact value, the field's start is compared instead, so "моск" finds "Москва".
    struct Condition {
        QString country, city;  // upper-cased; empty: no condition on that field
    };
    const Condition& CurrentFilter() const { return m_filter; }

private:
    void Apply();
    struct Keys {
        QString country, city;  // upper-cased
    };
    QVector<CityRecord> m_records;
    QVector<Keys> m_keys;
    QVector<int> m_visible;
    Condition m_filter;
};

}  // namespace Sprav
