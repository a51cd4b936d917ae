#include "SpravData.h"

#include "DbfTable.h"
#include "Errors.h"
#include "StrFunct.h"
#include "StringFn.h"
#include "TextFile.h"

#include <QDateTime>
#include <QFileInfo>

namespace Sprav {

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
    for (const QString& line : TextFile::readNonEmptyLines(path, kMaxCountryListBytes))
        if (!line.trimmed().isEmpty())
            out << line.trimmed();
    return out;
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
        const int third = table.fieldCount() > 2 ? 2 : -1;
        QVector<CityRecord> records;
        records.reserve(table.recordCount());
        for (table.first(); !table.eof(); table.next())
            records.push_back({table.asString(country).trimmed(), table.asString(city).trimmed(),
                               third >= 0 ? table.asString(third).trimmed() : QString(),
                               table.asString(lon).trimmed(), table.asString(lat).trimmed()});
        c = {path, info.lastModified(), info.size(), std::move(records)};
    }
    m_records = c.records;
    m_keys.clear();
    m_keys.reserve(m_records.size());
    for (const CityRecord& r : m_records)
        m_keys.push_back({r.country.toUpper(), r.city.toUpper()});
    m_filter = {};
    Apply();
}

void CityAtlas::FilterByCountry(const QString& country)
{
    m_filter = {country.trimmed().toUpper(), QString()};
    Apply();
}

void CityAtlas::Search(const QString& city, const QString& country)
{
    if (city.trimmed().isEmpty() && country.trimmed().isEmpty())
        return;
    m_filter = {country.trimmed().toUpper(), city.trimmed().toUpper()};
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
    // Exact where some record holds the text exactly, else by the start of the field.
    bool exactCountry = false, exactCity = false;
    for (const Keys& k : std::as_const(m_keys)) {
        exactCountry = exactCountry || (!wantCountry.isEmpty() && k.country == wantCountry);
        exactCity = exactCity || (!wantCity.isEmpty() && k.city == wantCity);
        if ((exactCountry || wantCountry.isEmpty()) && (exactCity || wantCity.isEmpty()))
            break;
    }
    auto matches = [](const QString& field, const QString& want, bool exact) {
        return want.isEmpty() || (exact ? field == want : field.startsWith(want));
    };
    m_visible.clear();
    for (int i = 0; i < m_keys.size(); ++i) {
        const Keys& k = m_keys[i];
        if (matches(k.country, wantCountry, exactCountry) && matches(k.city, wantCity, exactCity))
            m_visible.push_back(i);
    }
}

}  // namespace Sprav
