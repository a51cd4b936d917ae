#include "ChartList.h"

#include "Calc_sweRu.h"
#include "ChartData.h"
#include "Convert.h"
#include "CryptUtils.h"
#include "Dm.h"
#include "Errors.h"
#include "StrFunct.h"
#include "StrList.h"
#include "StringFn.h"
#include "cacl_sw.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace ChartEngine {

namespace {

double fracPart(double x) { return x - std::trunc(x); }

QHash<int, QSet<int>>* g_shownReading = nullptr;  // while a TShownItemsReading lives
HouseSystemUsed g_lastHouseSystem;

// The items shown in a filter column, read from the table once per computation (or once while
// a TShownItemsReading lives).
QSet<int> shownItems(int filterColumn)
{
    if (filterColumn == ShowAllItems) {
        QSet<int> all;
        for (int id = 0; id <= FortuneId; ++id)
            all.insert(id);
        return all;
    }
    if (!g_shownReading)
        return RequireDataModule().ShownItems(filterColumn);
    const auto it = g_shownReading->constFind(filterColumn);
    if (it != g_shownReading->constEnd())
        return *it;
    return *g_shownReading->insert(filterColumn, RequireDataModule().ShownItems(filterColumn));
}

QString positionText(double lon)
{
    return RemoveBlanks(FormatGlyphPosition(lon));
}

}  // namespace

TShownItemsReading::TShownItemsReading() : m_outermost(g_shownReading == nullptr)
{
    if (m_outermost)
        g_shownReading = new QHash<int, QSet<int>>();
}

TShownItemsReading::~TShownItemsReading()
{
    if (m_outermost) {
        delete g_shownReading;
        g_shownReading = nullptr;
    }
}

// Both conversions work on the value in whole hundredths (rounded half away from zero), so
// a whole degree stays whole: through a rounded power of ten, 90.00 would come out as
// 89.999999... and its "minutes" as 100.
namespace {
long long hundredths(double x)
{
    if (!std::isfinite(x) || std::fabs(x) > 1e15)
        throw ERangeError(QStringLiteral("Угол %1 вне пределов").arg(x));
    return std::llround(x * 100.0);
}
}  // namespace

double DegMinToDeg(double x)
{
    const long long h = hundredths(x);
    const double whole = double(h / 100);
    const double minutes = double(h % 100);
    return whole + RoundN(minutes / 60.0, 2);
}

double DegToDegMin(double x)
{
    const long long h = hundredths(x);
    const double whole = double(h / 100);
    const double part = double(h % 100);  // hundredths of a degree
    return whole + RoundN(RoundN(part * 60.0 / 100.0, 2) / 100.0, 2);
}

QString FormatDegMin(double lon)
{
    const double x = lon + 1.0 / 120.0;
    int degrees = static_cast<int>(std::trunc(x));
    const int minutes = static_cast<int>(std::trunc(fracPart(x) * 60.0));
    if (degrees >= 360)
        degrees -= 360;  // 359°59'30" and above is the start of Aries again
    return QString::number(degrees) + QLatin1Char('.') + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0'));
}

TStrList& CalcChartList(TStrList& dataList, int mode, int allHouses, int filterColumn, QStringList* reports)
{
    using namespace ChartDataFile;
    ZodiacIndex = ReadChartSwitch(1);
    AyanamsaIndex = ReadChartSwitch(2);
    Swe::SetEphePath();

    // Lines 0..16 and 18; the name (17) and the natal-only lines 19..21 are not read.
    const Moment m = readMoment(dataList);
    const Place place = readPlace(dataList);
    const int zoneHours = intLine(dataList, ZoneHoursLine);
    const int timeScale = intLine(dataList, TimeScale);
    intLine(dataList, EastWest);  // read for their checks; the place holds the hemispheres
    intLine(dataList, NorthSouth);
    const int houseSystem = readHouseSystem(dataList);
    const int flag = intLine(dataList, Flag);

    storeMomentInChartState(m);
    storePlaceInChartState(place);
    ZoneHours = zoneHours;
    TimeScaleIndex = static_cast<std::uint16_t>(timeScale);
    HouseSystemIndex = static_cast<std::uint16_t>(houseSystem);
    ChartLine18 = static_cast<std::uint16_t>(flag);

    ChartHourDecimal = ChartHour + ChartMinute / 60.0 + ChartSecond / 3600.0;
    ChartJD = Swe::JulDay(ChartYear, ChartMonth, ChartDay, ChartHourDecimal);
    ChartDeltaT = Swe::DeltaT(ChartJD);

    const QString code = ModeCodeOfZodiac(ZodiacIndex);
    Swe::SetSidMode(AyanamsaIndex);
    const QChar letter = HouseLetterOf(houseSystem);
    const double lon = place.longitude();
    const double lat = place.latitude();

    dataList.Clear();
    switch (mode) {
    case HouseCuspsMode: {
        const QSet<int> shown = allHouses == 0 ? shownItems(filterColumn) : QSet<int>();
        // One house computation gives the twelve cusps.
        const Swe::HouseResult houses = CalcHouseSetAt(ChartJD, letter, code, lon, lat, reports);
        g_lastHouseSystem = {houseSystem, houses.systemUsed};
        for (int n = 1; n <= 12; ++n) {
            if (allHouses == 0 && !shown.contains(n + FirstCuspId - 1))
                continue;
            const double c = houses.cusps[std::size_t(n)];
            dataList.Add(QString::number(n + FirstCuspId - 1) + QStringLiteral(" - House ") + QString::number(n) +
                         QStringLiteral("    ") + QStringLiteral("   = ") + positionText(c) + QStringLiteral(" | ") +
                         FormatDegMin(c));
        }
        break;
    }
    case BodiesMode: {
        QSet<int> shown;
        bool shownRead = false;
        bool outsideFiles = false;
        QStringList missing;  // bodies left out for reasons of their own
        for (int id = 0; id < int(ChartBodyNumbers.size()); ++id) {
            const int body = ChartBodyNumbers[id];
            double bodyLon = 0, speed = 0;
            try {
                bodyLon = CalcBody(ChartJD, body, code, 1, letter, &outsideFiles);
                speed = CalcBodySpeed(ChartJD, body, letter);
            } catch (const EEphemerisError& e) {
                // Left out of the chart, never shown at 0 Aries.
                if (e.outsideFiles())
                    outsideFiles = true;
                else
                    missing << e.message() + QStringLiteral(": на карте его нет");
                continue;
            }
            const QString name = Swe::PlanetName(body);
            QString position = positionText(bodyLon);
            if (speed < 0)
                position += QLatin1Char('N');
            if (!shownRead) {
                shown = shownItems(filterColumn);
                shownRead = true;
            }
            if (shown.contains(id))
                dataList.Add(QString::number(id) + QStringLiteral(" - ") + name + QStringLiteral("             =  ") +
                             position + QStringLiteral(" | ") + FormatDegMin(bodyLon));
        }
        // Outside the files one text tells every body missing.
        if (outsideFiles)
            missing = QStringList{OutsideFilesReport(ChartJD, code)};
        for (const QString& text : missing)
            AddChartReport(reports, text);
        break;
    }
    case FortuneMode: {
        if (!shownItems(filterColumn).contains(FortuneId))
            break;
        double asc = 0, sun = 0, moon = 0;
        bool dayBirth = false;
        bool outsideFiles = false;
        try {
            // The Ascendant itself: in some systems cusp 1 lies elsewhere.
            asc = CalcHouseCuspAt(ChartJD, letter, code, AscendantIndex, lon, lat, reports);
            sun = CalcBody(ChartJD, 0, code, 0, letter, &outsideFiles);
            moon = CalcBody(ChartJD, 1, code, 0, letter, &outsideFiles);
            dayBirth = IsAboveHorizonAt(ChartJD, 0, lon, lat) == 1;
        } catch (const EEphemerisError& e) {
            AddChartReport(reports, e.outsideFiles() ? OutsideFilesReport(ChartJD, code)
                                                     : QStringLiteral("Pars Fortunae не показан: %1").arg(e.message()));
            break;
        }
        if (outsideFiles)
            AddChartReport(reports, OutsideFilesReport(ChartJD, code));
        const double fortune = dayBirth ? ArcSum(asc, moon, sun) : ArcSum(asc, sun, moon);
        dataList.Add(QStringLiteral("27 - Pars Fortunae  = ") + positionText(fortune) + QStringLiteral(" | ") +
                     FormatDegMin(fortune));
        break;
    }
    default:
        break;
    }
    return dataList;
}

HouseSystemUsed LastHouseSystem() { return g_lastHouseSystem; }

int LineItemNumber(const QString& line)
{
    return Convert::toInt(CopyBefore(QStringLiteral("-"), line).trimmed());
}

int LineItemNumberOr(const QString& line, int fallback)
{
    int v = 0;
    return Convert::tryToInt(CopyBefore(QStringLiteral("-"), line).trimmed(), v) ? v : fallback;
}

bool LinePosition(const QString& line, int decimals, double& value)
{
    QString text = CopyAfter(QStringLiteral("|"), line).trimmed();
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!IsNumeric(RemoveBlanks(text)))
        return false;
    double v = 0;
    if (!Convert::tryToDouble(RemoveBlanks(text), v))
        return false;
    value = RoundTo(v, decimals);
    return true;
}

QString TurnChartLine(const QString& line, double arc)
{
    double pos = 0;
    const int eq = line.indexOf(QLatin1Char('='));
    const int bar = line.indexOf(QLatin1Char('|'));
    if (eq < 0 || bar < eq || !LinePosition(line, 4, pos))
        return line;
    int start = eq + 1;
    while (start < bar && line.at(start) == QLatin1Char(' '))
        ++start;
    const bool retrograde = line.mid(start, bar - start).trimmed().endsWith(QLatin1Char('N'));
    const double lon = NormalizeAngle(DegMinToDeg(pos) + arc, 360.0);
    return line.left(start) + positionText(lon) + (retrograde ? QStringLiteral("N") : QString()) +
           QStringLiteral(" | ") + FormatDegMin(lon);
}

}  // namespace ChartEngine
