/*
 * Holds the city atlas of the atlas window. Load reads the table into records, or takes them from
 * a cache that every atlas shares while the file's path, modification time and size are unchanged.
 * It then builds one set of search keys per record, in the same order as the records. Load must
 * come first. FilterByCountry, Search and ClearFilter each set the condition and call Apply, which
 * rebuilds the visible indices, matching exactly where some record allows it and by the start of
 * the name otherwise.
 */
#include "SpravData.h"

#include "DbfTable.h"
#include "Errors.h"
#include "StrFunct.h"
#include "StringFn.h"
#include "TextFile.h"

#include <QDateTime>
#include <QFileInfo>

namespace Sprav {

// Any non-blank text after the apostrophe sets negative, whatever it says; "37°35'" gives degrees
// "37", minutes "35" and not negative.
Coordinate ParseCoordinate(const QString& text)
{
    Coordinate c;
    c.degrees = CopyBefore(QStringLiteral("°"), text).trimmed();
    c.minutes = CopyBetween(QStringLiteral("°"), QStringLiteral("'"), text).trimmed();
    c.negative = !RemoveBlanks(CopyAfter(QStringLiteral("'"), text)).isEmpty();
    return c;
}

QStringList LoadCountryList(const QString& path)
{
    QStringList out;
    // Lines are trimmed and blank ones dropped; the size cap goes to the reader.
    for (const QString& line : TextFile::readNonEmptyLines(path, kMaxCountryListBytes))
        if (!line.trimmed().isEmpty())
            out << line.trimmed();
    return out;
}

QString CityHint(const CityRecord& r)
{
    QStringList parts{r.city};
    // The region is left out when it repeats the city, so city and region "Москва" give "Москва,
    // Россия".
    if (!r.region.isEmpty() && r.region != r.city)
        parts << r.region;
    if (!r.country.isEmpty())
        parts << r.country;
    return parts.join(QStringLiteral(", "));
}

QString SearchKey(const QString& name)
{
    QString key = name.trimmed().toUpper();
    // The replacement runs after upper-casing, so this one replacement covers both «ё» and «Ё».
    key.replace(u'Ё', u'Е');
    // Four apostrophe forms are removed: "Kazan’" becomes "KAZAN".
    key.removeIf([](QChar c) { return c == u'\'' || c == u'’' || c == u'‘' || c == u'ʼ'; });
    return key;
}

namespace {
// The table last read, kept while the file on disk stays the same.
struct Cache {
    QString path;
    QDateTime modified;
    qint64 size = -1;
    QVector<CityRecord> records;
};
Cache& cache()
{
    static Cache c;
    return c;
}
}  // namespace

void CityAtlas::Load(const QString& path)
{
    const QFileInfo info(path);
    Cache& c = cache();
    // The table is read again unless the path, the file's existence, its modification time and its
    // size all agree with the cache.
    if (!(c.path == path && info.exists() && c.modified == info.lastModified() && c.size == info.size())) {
        DbfTable table(path);
        table.open();
        const int country = table.fieldIndex(QStringLiteral("COUNTRY"));
        const int city = table.fieldIndex(QStringLiteral("CITY"));
        const int lon = table.fieldIndex(QStringLiteral("G_DOLG"));
        const int lat = table.fieldIndex(QStringLiteral("G_SHIR"));
        if (country < 0 || city < 0 || lon < 0 || lat < 0)
            throw EDatabaseError(QStringLiteral("В таблице «%1» нет полей COUNTRY, CITY, G_DOLG и G_SHIR")
                                     .arg(info.fileName()));
        // The region is taken by position, the third field whatever its name; with two fields or
        // fewer it is -1 and reads as empty.
        const int region = table.fieldCount() > 2 ? 2 : -1;
        const int cityLatin = table.fieldIndex(CityLatinField);
        const int countryLatin = table.fieldIndex(CountryLatinField);
        // A missing field (-1) reads as empty text, so a table without the English fields gives
        // empty Latin names and keys.
        auto text = [&table](int field) { return field >= 0 ? table.asString(field).trimmed() : QString(); };
        QVector<CityRecord> records;
        records.reserve(table.recordCount());
        for (table.first(); !table.eof(); table.next())
            records.push_back({text(country), text(city), text(region), text(lon), text(lat), text(cityLatin),
                               text(countryLatin)});
        // The cache is replaced only after the whole table is read, so a throw while reading
        // leaves the previous cache as it was.
        c = {path, info.lastModified(), info.size(), std::move(records)};
    }
    m_records = c.records;
    m_keys.clear();
    // m_keys[i] belongs to m_records[i]; Apply and Visible rely on this index match.
    m_keys.reserve(m_records.size());
    for (const CityRecord& r : m_records)
        m_keys.push_back({SearchKey(r.country), SearchKey(r.countryLatin), SearchKey(r.city), SearchKey(r.cityLatin)});
    // A new load drops the filter, so Apply makes every record visible.
    m_filter = {};
    Apply();
}

void CityAtlas::FilterByCountry(const QString& country)
{
    m_filter = {SearchKey(country), QString()};
    Apply();
}

void CityAtlas::Search(const QString& city, const QString& country)
{
    if (city.trimmed().isEmpty() && country.trimmed().isEmpty())
        return;
    m_filter = {SearchKey(country), SearchKey(city)};
    Apply();
}

QString NoCityFoundText(const QString& city, const QString& country)
{
    const QString c = city.trimmed(), k = country.trimmed();
    if (c.isEmpty())
        return k.isEmpty() ? QString() : QStringLiteral("В справочнике нет городов страны «%1»").arg(k);
    return k.isEmpty() ? QStringLiteral("В справочнике нет города «%1»").arg(c)
                       : QStringLiteral("В справочнике нет города «%1» в стране «%2»").arg(c, k);
}

void CityAtlas::ClearFilter()
{
    m_filter = {};
    Apply();
}

void CityAtlas::Apply()
{
    const QString& wantCountry = m_filter.country;
    const QString& wantCity = m_filter.city;
    auto equal = [](const QString& name, const QString& latin, const QString& want) {
        return name == want || latin == want;
    };
    // Exact where some record holds the text exactly, else by the start of the name.
    bool exactCountry = false, exactCity = false;
    // The scan stops once every non-empty condition has found an exact match; an empty condition
    // counts as met.
    for (const Keys& k : std::as_const(m_keys)) {
        // Exactness is decided for each field over all records, not only over the records of the
        // wanted country.
        exactCountry = exactCountry || (!wantCountry.isEmpty() && equal(k.country, k.countryLatin, wantCountry));
        exactCity = exactCity || (!wantCity.isEmpty() && equal(k.city, k.cityLatin, wantCity));
        if ((exactCountry || wantCountry.isEmpty()) && (exactCity || wantCity.isEmpty()))
            break;
    }
    auto matches = [&equal](const QString& name, const QString& latin, const QString& want, bool exact) {
        if (want.isEmpty())
            return true;
        // Without an exact match, "МОСК" passes "МОСКВА" by the Russian key, and "MOSC" passes the
        // same record by "MOSCOW".
        return exact ? equal(name, latin, want) : name.startsWith(want) || latin.startsWith(want);
    };
    m_visible.clear();
    for (int i = 0; i < m_keys.size(); ++i) {
        const Keys& k = m_keys[i];
        if (matches(k.country, k.countryLatin, wantCountry, exactCountry) &&
            matches(k.city, k.cityLatin, wantCity, exactCity))
            m_visible.push_back(i);
    }
}

}  // namespace Sprav
