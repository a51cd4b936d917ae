#include "Calc_sweRu.h"

#include "Convert.h"
#include "Errors.h"
#include "Folders.h"
#include "Notices.h"
#include "NumericLocale.h"
#include "StrFunct.h"
#include "StringFn.h"
#include "Zyqini.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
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

const std::array<QString, 15> BodyNamesRu = {
    QStringLiteral("Солнце"), QStringLiteral("Луна"), QStringLiteral("Меркурий"), QStringLiteral("Венера"),
    QStringLiteral("Марс"), QStringLiteral("Юпитер"), QStringLiteral("Сатурн"), QStringLiteral("Уран"),
    QStringLiteral("Нептун"), QStringLiteral("Плутон"), QStringLiteral("Восходящий узел"), QStringLiteral("Лилит"),
    QStringLiteral("Хирон"), QStringLiteral("Селена"), QStringLiteral("Прозерпина"),
};

const std::array<QString, 15> BodyNamesRuGenitive = {
    QStringLiteral("Солнца"), QStringLiteral("Луны"), QStringLiteral("Меркурия"), QStringLiteral("Венеры"),
    QStringLiteral("Марса"), QStringLiteral("Юпитера"), QStringLiteral("Сатурна"), QStringLiteral("Урана"),
    QStringLiteral("Нептуна"), QStringLiteral("Плутона"), QStringLiteral("Восходящего узла"), QStringLiteral("Лилит"),
    QStringLiteral("Хирона"), QStringLiteral("Селены"), QStringLiteral("Прозерпины"),
};

// Sun..Pluto, true node, mean apogee, Chiron, Selena (white moon), Proserpina.
const std::array<int, 15> ChartBodyNumbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, SE_TRUE_NODE, SE_MEAN_APOG,
                                              SE_CHIRON, SE_WHITE_MOON, SE_PROSERPINA};
static_assert(SE_SUN_ == SE_SUN && SE_CHIRON_ == SE_CHIRON && SE_WHITE_MOON_ == SE_WHITE_MOON &&
              SE_PROSERPINA_ == SE_PROSERPINA);
static_assert(SEFLG_JPLEPH_ == SEFLG_JPLEPH && SEFLG_SWIEPH_ == SEFLG_SWIEPH && SEFLG_MOSEPH_ == SEFLG_MOSEPH &&
              SEFLG_HELCTR_ == SEFLG_HELCTR && SEFLG_TRUEPOS_ == SEFLG_TRUEPOS && SEFLG_SPEED_ == SEFLG_SPEED &&
              SEFLG_EQUATORIAL_ == SEFLG_EQUATORIAL && SEFLG_XYZ_ == SEFLG_XYZ && SEFLG_RADIANS_ == SEFLG_RADIANS &&
              SEFLG_SIDEREAL_ == SEFLG_SIDEREAL);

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

const QString FallbackHouseSystemName = QStringLiteral("Порфирий");

QString HouseSystemNameOfLetter(QChar letter)
{
    const int i = HouseSystemLetters.indexOf(letter);
    return i >= 0 ? HouseSystemNames[std::size_t(i)] : QString(letter);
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

// Every call into the library runs under the C numeric locale: it reads its text files (the
// orbital elements of the White Moon and Proserpina among them) with the C library's number
// conversions, which on a Russian desktop would take a comma.

void SetEphePath()
{
    // The library closes its data files and forgets what it read at every call: set it
    // again only when the folders change.
    static QByteArray path;  // the library keeps the pointer's text
    const QByteArray wanted = QFile::encodeName(Folders::ephePath());
    if (wanted == path)
        return;
    path = wanted;
    const CNumericLocale cNumbers;
    swe_set_ephe_path(path.data());
}

double JulDay(int year, int month, int day, double hour)
{
    const CNumericLocale cNumbers;
    return swe_julday(year, month, day, hour, SE_GREG_CAL);
}

void RevJul(double jd, int& year, int& month, int& day, double& hour)
{
    const CNumericLocale cNumbers;
    swe_revjul(jd, SE_GREG_CAL, &year, &month, &day, &hour);
}

double DeltaT(double jd)
{
    const CNumericLocale cNumbers;
    return swe_deltat(jd);
}

bool SetSidMode(int ayanamsaIndex)
{
    static const int modes[4] = {SE_SIDM_LAHIRI, SE_SIDM_FAGAN_BRADLEY, SE_SIDM_RAMAN, SE_SIDM_KRISHNAMURTI};
    if (ayanamsaIndex < 0 || ayanamsaIndex > 3)
        return false;
    const CNumericLocale cNumbers;
    swe_set_sid_mode(modes[ayanamsaIndex], 0, 0);
    return true;
}

namespace {

// A year of the proleptic Gregorian calendar as the astronomers count it (0 is 1 BC).
QString yearText(int year)
{
    return year > 0 ? QStringLiteral("%1 г.").arg(year) : QStringLiteral("%1 г. до н. э.").arg(1 - year);
}

QString yearsText(int first, int last)
{
    return QStringLiteral("с %1 по %2").arg(yearText(first), yearText(last));
}

int yearOfJd(double jd)
{
    int y = 0, m = 0, d = 0;
    double h = 0;
    RevJul(jd, y, m, d, h);
    return y;
}

// The years the planet and Moon files cover: the run of adjacent files around the present
// era, else the longest run.
struct FileYears {
    bool any = false;
    int first = 0, last = 0;
};

FileYears ephemerisYearsOf(const QString& ephePath)
{
    // Each planet ("sepl") or Moon ("semo") file covers 600 years from its start: "_18" 1800,
    // "m54" -5400 (5401 BC).
    static const QRegularExpression fileName(QStringLiteral("^se(pl|mo)([_m])(\\d\\d)\\.se1$"),
                                             QRegularExpression::CaseInsensitiveOption);
    std::map<int, int> kinds;  // block start -> bit 1 planets, bit 2 Moon
    for (const QString& dir : ephePath.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        for (const QString& f : QDir(dir).entryList(QDir::Files)) {
            const QRegularExpressionMatch m = fileName.match(f);
            if (!m.hasMatch())
                continue;
            const int start = (m.captured(2) == QLatin1String("m") ? -1 : 1) * m.captured(3).toInt() * 100;
            kinds[start] |= m.captured(1).compare(QLatin1String("pl"), Qt::CaseInsensitive) == 0 ? 1 : 2;
        }
    }
    std::vector<int> starts;
    for (const auto& [start, k] : kinds)
        if (k == 3)
            starts.push_back(start);
    // Runs of adjacent files; the one holding 1800 wins, else the longest.
    FileYears best;
    int bestLength = 0;
    bool bestHoldsPresent = false;
    for (std::size_t i = 0; i < starts.size();) {
        std::size_t j = i;
        while (j + 1 < starts.size() && starts[j + 1] == starts[j] + 600)
            ++j;
        const int first = starts[i], last = starts[j] + 599;
        const bool holdsPresent = first <= 1800 && 1800 <= last;
        const int length = int(j - i + 1);
        if ((holdsPresent && !bestHoldsPresent) || (holdsPresent == bestHoldsPresent && length > bestLength)) {
            best = {true, first, last};
            bestLength = length;
            bestHoldsPresent = holdsPresent;
        }
        i = j + 1;
    }
    return best;
}

// The folders are listed once per ephemeris path, not for every body of every step.
FileYears ephemerisYears()
{
    static QString listedPath;
    static std::optional<FileYears> years;
    const QString path = Folders::ephePath();
    if (!years || path != listedPath) {
        listedPath = path;
        years = ephemerisYearsOf(path);
    }
    return *years;
}

bool outsideFileYears(double jd)
{
    const FileYears files = ephemerisYears();
    const int year = yearOfJd(jd);
    return !files.any || year < files.first || year > files.last;
}

struct RawBody {
    int rc = 0;
    double xx[6] = {};
    char serr[AS_MAXCH] = {};
};

RawBody calcRaw(double jdUt, int body, int flags)
{
    RawBody r;
    const CNumericLocale cNumbers;
    r.rc = swe_calc_ut(jdUt, body, flags, r.xx, r.serr);
    return r;
}

bool isFictitious(int body) { return body >= SE_FICT_OFFSET && body <= SE_FICT_MAX; }

// Why the library computed no position, in Russian, naming no file and quoting none of its
// English. The kind of fault is told from what the library computes, not from its wording:
// where the Sun is computed with the same flags the date is within reach and the body's own
// data are at fault; where it is not, the date lies beyond the files (their years tell) or
// beyond the built-in theory.
QString failureText(double jdUt, int body, int flags, const QString& libraryText, bool& outsideFiles)
{
    const QString name = BodyNameRuGenitive(body);
    const bool fromFiles = (flags & SEFLG_SWIEPH_) != 0;
    outsideFiles = false;
    const bool dateInReach = body != SE_SUN && calcRaw(jdUt, SE_SUN, flags).rc >= 0;
    if (!dateInReach) {
        outsideFiles = fromFiles && outsideFileYears(jdUt);
        if (!outsideFiles)
            return QStringLiteral("Положение %1 на эту дату не вычисляется").arg(name);
        const QString years = EphemerisYearsText();
        return years.isEmpty() ? QStringLiteral("Положения %1 нет: файлы эфемерид не найдены").arg(name)
                               : QStringLiteral("Положения %1 на эту дату нет: файлы эфемерид охватывают годы %2")
                                     .arg(name, years);
    }
    // A body whose theory holds between two Julian days only (Chiron): the library names them.
    static const QRegularExpression limits(QStringLiteral("JD\\s*(-?[0-9.]+)\\s*-\\s*JD\\s*(-?[0-9.]+)"));
    const QRegularExpressionMatch m = limits.match(libraryText);
    if (m.hasMatch())
        return QStringLiteral("Положение %1 вычисляется только для лет %2")
            .arg(name, yearsText(yearOfJd(m.captured(1).toDouble()), yearOfJd(m.captured(2).toDouble())));
    if (isFictitious(body))
        return QStringLiteral("Файл орбитальных элементов повреждён или отсутствует, и положение %1 не вычисляется")
            .arg(name);
    return QStringLiteral("Файл эфемерид тела повреждён или отсутствует, и положение %1 не вычисляется").arg(name);
}

}  // namespace

BodyResult CalcUt(double jdUt, int body, int flags)
{
    BodyResult r;
    const RawBody raw = calcRaw(jdUt, body, flags);
    SweCalcResult = raw.rc;
    SweErrorText = QString::fromLatin1(raw.serr);
    r.flagsReturned = raw.rc;
    r.ok = raw.rc >= 0;
    if (r.ok) {
        std::copy(std::begin(raw.xx), std::end(raw.xx), r.coords.begin());
        std::copy(std::begin(raw.xx), std::end(raw.xx), BodyCoords.begin());
        // The library falls back to its built-in theory where the files do not reach.
        r.outsideFiles = (flags & SEFLG_SWIEPH_) != 0 && (raw.rc & SEFLG_SWIEPH_) == 0;
    } else {
        r.error = failureText(jdUt, body, flags, SweErrorText, r.outsideFiles);
    }
    return r;
}

QString EphemerisYearsText()
{
    const FileYears files = ephemerisYears();
    return files.any ? yearsText(files.first, files.last) : QString();
}

HouseResult HousesEx(double jdUt, int flags, double lat, double lon, QChar houseLetter)
{
    HouseResult r;
    double cusps[37] = {};
    double ascmc[10] = {};
    int rc = 0;
    {
        const CNumericLocale cNumbers;
        rc = swe_houses_ex(jdUt, flags, lat, lon, houseLetter.toLatin1(), cusps, ascmc);
    }
    r.ok = rc >= 0;
    // The library falls back to Porphyry where the system asked for has no solution.
    r.systemUsed = r.ok ? houseLetter : QLatin1Char('O');
    if (r.systemUsed == QLatin1Char('G')) {
        // The 36 sectors run backwards through the zodiac from the Ascendant; house k begins
        // where sector 1 + (36 - 3(k - 1)) mod 36 begins.
        for (int k = 1; k <= 12; ++k)
            r.cusps[std::size_t(k)] = cusps[1 + (36 - 3 * (k - 1)) % 36];
    } else {
        for (int k = 1; k <= 12; ++k)
            r.cusps[std::size_t(k)] = cusps[k];
    }
    std::copy(std::begin(ascmc), std::end(ascmc), r.ascmc.begin());
    HouseCusps = r.cusps;
    AscMc = r.ascmc;
    if (!r.ok)
        r.warning = QStringLiteral("Система домов «%1» не строится на широте %2°: дома построены по системе «%3»")
                        .arg(HouseSystemNameOfLetter(houseLetter))
                        .arg(Convert::fromDouble(std::round(lat * 100) / 100, true))
                        .arg(FallbackHouseSystemName);
    return r;
}

std::array<double, 3> EquatorialToHorizontal(double jdUt, double lon, double lat, double height,
                                             const std::array<double, 3>& equatorial)
{
    double geo[3] = {lon, lat, height};
    double in[3] = {equatorial[0], equatorial[1], equatorial[2]};
    double out[3] = {};
    const CNumericLocale cNumbers;
    swe_azalt(jdUt, SE_EQU2HOR, geo, 0, 0, in, out);
    return {out[0], out[1], out[2]};
}

RiseResult RiseTrans(double jdUt, int body, int flags, RiseOrSet event, double lon, double lat, double height)
{
    double geo[3] = {lon, lat, height};
    double when = 0;
    char serr[AS_MAXCH] = {};
    int rc = 0;
    {
        const CNumericLocale cNumbers;
        // The pressure and temperature are left to the library (0: estimated from the height).
        rc = swe_rise_trans(jdUt, body, nullptr, flags, event == RiseOrSet::Set ? SE_CALC_SET : SE_CALC_RISE, geo, 0,
                            0, &when, serr);
    }
    RiseResult r;
    r.jdUt = when;
    // The body stays above or below the horizon that day.
    r.none = rc == -2 || rc == 1 || when == 0;
    r.ok = !r.none && rc >= 0;
    if (!r.none && rc < 0) {
        bool outsideFiles = false;
        r.error = failureText(jdUt, body, flags, QString::fromLatin1(serr), outsideFiles);
    }
    return r;
}

QString PlanetName(int body)
{
    char buf[AS_MAXCH] = {};
    {
        const CNumericLocale cNumbers;
        swe_get_planet_name(body, buf);
    }
    PlanetNameBuf = QString::fromLatin1(buf);
    return PlanetNameBuf;
}

namespace {
QString bodyNameIn(const std::array<QString, 15>& names, int body, const QString& byNumber)
{
    const auto it = std::find(ChartBodyNumbers.begin(), ChartBodyNumbers.end(), body);
    return it != ChartBodyNumbers.end() ? names[std::size_t(it - ChartBodyNumbers.begin())]
                                        : byNumber.arg(body);
}
}  // namespace

QString BodyNameRu(int body) { return bodyNameIn(BodyNamesRu, body, QStringLiteral("тело %1")); }
QString BodyNameRuGenitive(int body) { return bodyNameIn(BodyNamesRuGenitive, body, QStringLiteral("тела %1")); }

double DifDeg2n(double a, double b)
{
    const CNumericLocale cNumbers;
    return swe_difdeg2n(a, b);
}

}  // namespace Swe
