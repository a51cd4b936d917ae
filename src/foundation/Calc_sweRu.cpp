#include "Calc_sweRu.h"

#include "Convert.h"
#include "Errors.h"
#include "Folders.h"
#include "Notices.h"
#include "StrFunct.h"
#include "StringFn.h"
#include "Zyqini.h"

#include <QFile>
#include <QSet>
#include <cmath>
#include <swephexp.h>

int ZodiacIndex = 0;
int AyanamsaIndex = 0;
int WheelDirection = 1;
int AspectColorMode = 1;

std::uint16_t ChartDay = 0, ChartMonth = 0, ChartYear = 0, ChartHour = 0, ChartMinute = 0, ChartSecond = 0;
double ChartHourDecimal = 0, ChartJD = 0, ChartDeltaT = 0;

int ChartLonDeg = 0, ChartLonMin = 0, ChartLonSec = 0, ChartLatDeg = 0, ChartLatMin = 0, ChartLatSec = 0;
double ZoneHours = 0, ZoneMinutes = 0;
std::uint16_t TimeScaleIndex = 0, LonDir = 0, LatDir = 0, HouseSystemIndex = 0, ChartLine18 = 0;

int EpheFlags = 0;
int SweCalcResult = 0;
std::array<double, 6> BodyCoords{};
std::array<double, 37> HouseCusps{};
std::array<double, 10> AscMc{};
std::array<double, 3> GeoPos{};
QString SweErrorText;
QString PlanetNameBuf;
double ScratchValue = 0;
QString ScratchText;

const QString HouseSystemLetters = QStringLiteral("PKORCEVXHTMBGUW");

const std::array<QString, 15> HouseSystemNames = {
    QStringLiteral("Placidus"),
    QStringLiteral("Koch"),
    QStringLiteral("Porphyrius"),
    QStringLiteral("Regiomontanus"),
    QStringLiteral("Campanus"),
    QStringLiteral("Equal (cusp 1 is Ascendant)"),
    QStringLiteral("Vehlow equal (Asc. in middle of house 1)"),
    QStringLiteral("axial rotation system  Meridian houses"),
    QStringLiteral("azimuthal or horizontal system"),
    QStringLiteral("Polich/Page (\"topocentric\" system)"),
    QStringLiteral("Morinus"),
    QStringLiteral("Alcabitius"),
    QStringLiteral("36 Gauquelin sectors"),
    QStringLiteral("Krusinski-Pisa"),
    QStringLiteral("equal, whole sign"),
};

const std::array<QString, 12> SignGlyphs = {
    QStringLiteral(" A "), QStringLiteral(" B "), QStringLiteral(" C "), QStringLiteral(" D "),
    QStringLiteral(" E "), QStringLiteral(" F "), QStringLiteral(" G "), QStringLiteral(" H "),
    QStringLiteral(" I "), QStringLiteral(" J "), QStringLiteral(" K "), QStringLiteral(" L "),
};

const std::array<QString, 12> SignNamesRu = {
    QStringLiteral("Овен"), QStringLiteral("Телец"), QStringLiteral("Близнецы"), QStringLiteral("Рак"),
    QStringLiteral("Лев"), QStringLiteral("Дева"), QStringLiteral("Весы"), QStringLiteral("Скорпион"),
    QStringLiteral("Стрелец"), QStringLiteral("Козерог"), QStringLiteral("Водолей"), QStringLiteral("Рыбы"),
};

const std::array<int, 12> SignLengths = {30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30};

const std::array<QString, 15> BodyNamesEn = {
    QStringLiteral("Sun"), QStringLiteral("Moon"), QStringLiteral("Mercury"), QStringLiteral("Venus"),
    QStringLiteral("Mars"), QStringLiteral("Jupiter"), QStringLiteral("Saturn"), QStringLiteral("Uranus"),
    QStringLiteral("Neptune"), QStringLiteral("Pluto"), QStringLiteral("TrNode"), QStringLiteral("MeApog"),
    QStringLiteral("Chiron"), QStringLiteral("Selena"), QStringLiteral("Proserp"),
};

// Sun..Pluto, true node, mean apogee, Chiron, Selena (white moon), Proserpina.
const std::array<int, 15> ChartBodyNumbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, SE_TRUE_NODE, SE_MEAN_APOG,
                                              SE_CHIRON, SE_WHITE_MOON, SE_PROSERPINA};

QChar HouseLetterOf(int houseSystemIndex)
{
    if (houseSystemIndex < 0 || houseSystemIndex >= HouseSystemLetters.size())
        throw ERangeError(QStringLiteral("Номер системы домов %1 вне пределов 0..14").arg(houseSystemIndex));
    return HouseSystemLetters.at(houseSystemIndex);
}

int HouseSystemIndexOfName(const QString& name)
{
    for (int i = 0; i < int(HouseSystemNames.size()); ++i)
        if (HouseSystemNames[i] == name)
            return i;
    return -1;
}

namespace {

struct SignPos { int sign; int deg; int min; };

// The longitude rounded to the minute, within its sign.
SignPos signPosition(double lon)
{
    double x = Convert::floorModReal(lon, 360.0) + 1.0 / 120.0;
    int s = static_cast<int>(std::trunc(x / 30.0));
    const int d = static_cast<int>(std::trunc(x)) - 30 * s;
    if (s >= 12)
        s = 0;
    const int m = static_cast<int>(std::trunc((x - std::trunc(x)) * 60.0));
    return {s, d, m};
}

}  // namespace

QString FormatGlyphPosition(double lon)
{
    const SignPos p = signPosition(lon);
    return QStringLiteral("%1").arg(p.deg, 3) + SignGlyphs[p.sign] + QStringLiteral("%1").arg(p.min, 2, 10, QLatin1Char('0'));
}

QString FormatSignPosition(double lon)
{
    const SignPos p = signPosition(lon);
    return QString(5, QLatin1Char(' ')) + QStringLiteral("%1").arg(p.deg, 3) + QChar(0x00B0) +
           QStringLiteral("%1").arg(p.min, 2, 10, QLatin1Char('0')) + QLatin1Char('\'') + QString(10, QLatin1Char(' ')) +
           SignNamesRu[p.sign];
}

namespace {
// A switch that cannot be read is told once (per file, key and value), not at every chart.
void reportUnreadableSwitch(const QString& text)
{
    static QSet<QString> told;
    if (told.contains(text))
        return;
    told.insert(text);
    Notices::tell(text);
}

int switchDefault(const QString& section, const QString& key, const QString& value, int def)
{
    reportUnreadableSwitch(QStringLiteral("В файле «%1» значение %2 ключа «%3» раздела [%4] не читается: "
                                          "взято значение по умолчанию %5")
                               .arg(SettingsFilePath(), QuoteValue(value), key, section)
                               .arg(def));
    return def;
}
}  // namespace

int ReadChartSwitch(int n)
{
    static const struct { const char16_t* section; const char16_t* key; int def; } keys[] = {
        {u"Зодиак", u"Индекс", 0}, {u"Айанамса", u"Индекс", 0}, {u"Зодиак", u"Направление", 1}, {u"Аспект", u"Цвета", 1}};
    if (n < 1 || n > 4)
        throw ERangeError(QStringLiteral("Нет переключателя карты номер %1").arg(n));
    const auto& k = keys[n - 1];
    const QString section = QString::fromUtf16(k.section), key = QString::fromUtf16(k.key);
    QString value;
    try {
        value = ReadIniValue(section, key);
    } catch (const EFileError& e) {
        reportUnreadableSwitch(e.message() + QStringLiteral("\nПереключатели карты взяты по умолчанию"));
        return k.def;
    }
    // Empty (missing) gives the default quietly; a value that is no whole number (1,5), or a
    // wheel direction other than 0 and 1, gives the default and is told.
    if (n <= 2 ? value.isEmpty() : RemoveBlanks(value).isEmpty())
        return k.def;
    int v = 0;
    if (!IsNumeric(value) || !Convert::tryToInt(value, v))
        return switchDefault(section, key, value, k.def);
    if (n == 3 && v != 0 && v != 1)
        return switchDefault(section, key, value, k.def);
    return v;
}

namespace Swe {

void SetEphePath()
{
    // The library closes its data files and forgets what it read at every call: set it
    // again only when the folders change.
    static QByteArray path;  // the library keeps the pointer's text
    const QByteArray wanted = QFile::encodeName(Folders::ephePath());
    if (wanted == path)
        return;
    path = wanted;
    swe_set_ephe_path(path.data());
}

double JulDay(int year, int month, int day, double hour) { return swe_julday(year, month, day, hour, SE_GREG_CAL); }

void RevJul(double jd, int& year, int& month, int& day, double& hour) { swe_revjul(jd, SE_GREG_CAL, &year, &month, &day, &hour); }

double DeltaT(double jd) { return swe_deltat(jd); }

bool SetSidMode(int ayanamsaIndex)
{
    static const int modes[4] = {SE_SIDM_LAHIRI, SE_SIDM_FAGAN_BRADLEY, SE_SIDM_RAMAN, SE_SIDM_KRISHNAMURTI};
    if (ayanamsaIndex < 0 || ayanamsaIndex > 3)
        return false;
    swe_set_sid_mode(modes[ayanamsaIndex], 0, 0);
    return true;
}

BodyResult CalcUt(double jdUt, int body, int flags)
{
    BodyResult r;
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
    const int rc = swe_calc_ut(jdUt, body, flags, xx, serr);
    SweCalcResult = rc;
    SweErrorText = QString::fromLatin1(serr);
    r.flagsReturned = rc;
    r.ok = rc >= 0;
    if (r.ok) {
        std::copy(std::begin(xx), std::end(xx), r.coords.begin());
        std::copy(std::begin(xx), std::end(xx), BodyCoords.begin());
        r.error = SweErrorText;
    } else {
        r.error = QStringLiteral("Не удаётся вычислить положение тела %1: %2").arg(body).arg(SweErrorText);
    }
    return r;
}

HouseResult HousesEx(double jdUt, int flags, double lat, double lon, QChar houseLetter)
{
    HouseResult r;
    double cusps[37] = {};
    double ascmc[10] = {};
    const int rc = swe_houses_ex(jdUt, flags, lat, lon, houseLetter.toLatin1(), cusps, ascmc);
    std::copy(std::begin(cusps), std::end(cusps), r.cusps.begin());
    std::copy(std::begin(ascmc), std::end(ascmc), r.ascmc.begin());
    std::copy(std::begin(cusps), std::end(cusps), HouseCusps.begin());
    std::copy(std::begin(ascmc), std::end(ascmc), AscMc.begin());
    r.ok = rc >= 0;
    // The library falls back to Porphyry where the system asked for has no solution.
    r.systemUsed = r.ok ? houseLetter : QLatin1Char('O');
    if (!r.ok)
        r.warning = QStringLiteral("Система домов «%1» не вычисляется на широте %2°; дома построены по системе Порфирия")
                        .arg(houseLetter).arg(Convert::fromDouble(std::round(lat * 100) / 100, true));
    return r;
}

QString PlanetName(int body)
{
    char buf[AS_MAXCH] = {};
    swe_get_planet_name(body, buf);
    PlanetNameBuf = QString::fromLatin1(buf);
    return PlanetNameBuf;
}

double DifDeg2n(double a, double b) { return swe_difdeg2n(a, b); }

}  // namespace Swe
