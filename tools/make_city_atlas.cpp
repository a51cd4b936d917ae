// Generator of the city atlas: data/Master.dbf (the cities) and data/city.dbf (the country
// list, a plain text file, one country a line).
//
// Source: the city database of GeoNames (https://www.geonames.org), as Debian's libgeonames
// ships it (package libgeonames-dev; cities with a population over 15,000), with its Russian
// names and, untranslated, its English ones. GeoNames data is licensed under Creative Commons
// Attribution 4.0 (https://creativecommons.org/licenses/by/4.0/): "Contains data from
// GeoNames.org, CC-BY 4.0". The tables are derived from it: names in Windows-1251 (letters the
// code page lacks are transliterated, "São Paulo" becomes "Sao Paulo"), coordinates rounded to
// the minute.
//
// Run by hand; the output is committed and the build does not need libgeonames:
//   apt-get install libgeonames-dev libshp-dev qt6-base-dev pkg-config g++
//   g++ -std=c++20 -O2 -fPIC tools/make_city_atlas.cpp -o /tmp/make_city_atlas \
//       $(pkg-config --cflags --libs geonames shapelib Qt6Core)
//   LANG=C.UTF-8 LANGUAGE=ru /tmp/make_city_atlas data
//
// Master.dbf fields: COUNTRY, CITY (Russian where GeoNames has a Russian name, else the English
// one), REGION (the state or province, Russian where translated), G_DOLG (longitude, such as
// 37°37' or 0°08'W), G_SHIR (latitude, such as 55°45' or 33°52'S), then CITY_EN and COUNTRY_EN
// (the English names, for a search in Latin letters). Records are sorted by country, then
// city, in Russian order; cities of one name in one country by population, the largest first.
#include <geonames/geonames.h>
#include <shapefil.h>

#include <QCollator>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <libintl.h>
#include <map>
#include <string>
#include <vector>

namespace {

// UTF-8 to Windows-1251, transliterating what the code page lacks.
std::string toCp1251(const std::string& utf8)
{
    static iconv_t cd = iconv_open("CP1251//TRANSLIT", "UTF-8");
    if (cd == (iconv_t)-1) {
        std::perror("iconv_open");
        std::exit(1);
    }
    std::string in = utf8;
    std::string out(in.size() * 4 + 4, '\0');
    char* ip = in.data();
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (il > 0) {
        if (iconv(cd, &ip, &il, &op, &ol) == (size_t)-1) {
            // A character without a transliteration: skip it.
            ++ip;
            --il;
        }
    }
    out.resize(out.size() - ol);
    return out;
}

// Degrees and minutes, rounded to the minute, with the mark of the negative side.
std::string coordinate(double value, char negativeMark)
{
    const long minutes = std::lround(std::fabs(value) * 60.0);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld\xB0%02ld'", minutes / 60, minutes % 60);
    std::string s = buf;
    if (value < 0 && minutes > 0)
        s += negativeMark;
    return s;
}

struct City {
    QString country, city, region, cityEn, countryEn;
    std::string lon, lat;
    unsigned population = 0;
    int index = 0;  // in the GeoNames table
};

// The names of a GeoNames city, in the language the library gives them in now.
struct Names {
    QString country, city, region;
};
Names namesOf(GeonamesCity* c)
{
    return {QString::fromUtf8(geonames_city_get_country(c)).trimmed(),
            QString::fromUtf8(geonames_city_get_name(c)).trimmed(),
            QString::fromUtf8(geonames_city_get_state(c)).trimmed()};
}

}  // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "");
    if (argc != 2) {
        std::fprintf(stderr, "usage: LANGUAGE=ru %s <data folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<City> cities;
    const int n = geonames_get_n_cities();
    for (int i = 0; i < n; ++i) {
        GeonamesCity* c = geonames_get_city(i);
        if (!c)
            continue;
        if (geonames_city_get_population(c) > 15000) {
            const Names ru = namesOf(c);
            City x;
            x.country = ru.country;
            x.city = ru.city;
            x.region = ru.region;
            x.lon = coordinate(geonames_city_get_longitude(c), 'W');
            x.lat = coordinate(geonames_city_get_latitude(c), 'S');
            x.population = geonames_city_get_population(c);
            x.index = i;
            if (!x.country.isEmpty() && !x.city.isEmpty())
                cities.push_back(x);
        }
        geonames_city_free(c);
    }
    // The English names: the library's own, untranslated, once its translations are out of reach.
    bindtextdomain("geonames", "/nonexistent");
    size_t translated = 0;
    for (City& x : cities) {
        GeonamesCity* c = geonames_get_city(x.index);
        if (!c) {
            std::fprintf(stderr, "cannot read city %d again\n", x.index);
            return 1;
        }
        const Names en = namesOf(c);
        geonames_city_free(c);
        x.cityEn = en.city;
        x.countryEn = en.country;
        if (x.cityEn.isEmpty() || x.countryEn.isEmpty()) {
            std::fprintf(stderr, "city %d has no English name\n", x.index);
            return 1;
        }
        translated += x.country != x.countryEn;
    }
    if (translated == 0) {
        std::fprintf(stderr, "no Russian names: run under a UTF-8 locale with LANGUAGE=ru\n");
        return 1;
    }
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    std::stable_sort(cities.begin(), cities.end(), [&](const City& a, const City& b) {
        if (const int c = collator.compare(a.country, b.country))
            return c < 0;
        if (const int c = collator.compare(a.city, b.city))
            return c < 0;
        // One name in one country: the larger place first, the one most users mean.
        return a.population > b.population;
    });

    struct Row { std::string country, city, region, cityEn, countryEn; };
    std::vector<Row> rows;
    size_t wCountry = 1, wCity = 1, wRegion = 1, wCityEn = 1, wCountryEn = 1;
    for (const City& c : cities) {
        Row r{toCp1251(c.country.toStdString()), toCp1251(c.city.toStdString()),
              toCp1251(c.region.toStdString()), toCp1251(c.cityEn.toStdString()),
              toCp1251(c.countryEn.toStdString())};
        wCountry = std::max(wCountry, r.country.size());
        wCity = std::max(wCity, r.city.size());
        wRegion = std::max(wRegion, r.region.size());
        wCityEn = std::max(wCityEn, r.cityEn.size());
        wCountryEn = std::max(wCountryEn, r.countryEn.size());
        rows.push_back(r);
    }
    const std::string master = dir + "/Master.dbf";
    DBFHandle h = DBFCreateEx(master.c_str(), "LDID/201");  // Windows-1251
    if (!h) {
        std::fprintf(stderr, "cannot create %s\n", master.c_str());
        return 1;
    }
    const int fCountry = DBFAddField(h, "COUNTRY", FTString, int(std::min<size_t>(wCountry, 254)), 0);
    const int fCity = DBFAddField(h, "CITY", FTString, int(std::min<size_t>(wCity, 254)), 0);
    const int fRegion = DBFAddField(h, "REGION", FTString, int(std::min<size_t>(wRegion, 254)), 0);
    const int fLon = DBFAddField(h, "G_DOLG", FTString, 10, 0);
    const int fLat = DBFAddField(h, "G_SHIR", FTString, 10, 0);
    const int fCityEn = DBFAddField(h, "CITY_EN", FTString, int(std::min<size_t>(wCityEn, 254)), 0);
    const int fCountryEn = DBFAddField(h, "COUNTRY_EN", FTString, int(std::min<size_t>(wCountryEn, 254)), 0);
    if (fCountry != 0 || fCity != 1 || fRegion != 2 || fLon != 3 || fLat != 4 || fCityEn != 5 ||
        fCountryEn != 6) {
        std::fprintf(stderr, "cannot add the fields\n");
        return 1;
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const int rec = int(i);
        if (!DBFWriteStringAttribute(h, rec, fCountry, rows[i].country.c_str()) ||
            !DBFWriteStringAttribute(h, rec, fCity, rows[i].city.c_str()) ||
            !DBFWriteStringAttribute(h, rec, fRegion, rows[i].region.c_str()) ||
            !DBFWriteStringAttribute(h, rec, fLon, cities[i].lon.c_str()) ||
            !DBFWriteStringAttribute(h, rec, fLat, cities[i].lat.c_str()) ||
            !DBFWriteStringAttribute(h, rec, fCityEn, rows[i].cityEn.c_str()) ||
            !DBFWriteStringAttribute(h, rec, fCountryEn, rows[i].countryEn.c_str())) {
            std::fprintf(stderr, "cannot write record %d\n", rec);
            return 1;
        }
    }
    DBFClose(h);

    // The country list: one name a line, Windows-1251, CR LF.
    std::vector<QString> countries;
    for (const City& c : cities)
        if (countries.empty() || countries.back() != c.country)
            countries.push_back(c.country);
    const std::string list = dir + "/city.dbf";
    FILE* f = std::fopen(list.c_str(), "wb");
    if (!f)
        return 1;
    for (const QString& c : countries) {
        const std::string line = toCp1251(c.toStdString()) + "\r\n";
        if (std::fwrite(line.data(), 1, line.size(), f) != line.size())
            return 1;
    }
    if (std::fclose(f) != 0)
        return 1;
    std::printf("%zu cities, %zu countries\n", rows.size(), countries.size());
    return 0;
}
