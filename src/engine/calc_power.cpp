#include "calc_power.h"

#include "Calc_sweRu.h"
#include "ChartList.h"
#include "Convert.h"
#include "CryptUtils.h"
#include "Errors.h"
#include "Folders.h"
#include "StrFunct.h"
#include "StrList.h"
#include "StringFn.h"
#include "TextFile.h"
#include "VarArrayDB.h"
#include "calc.h"

#include <cmath>

namespace calc {

namespace {

// Exact hundredths (a position read through RoundTo may come out as 29.999999999999996 for
// 30.00, which would put a body at 0° Taurus into Aries), brought into [0, 360).
double wrapped(double degMin)
{
    const double v = RoundN(degMin, 2);
    return v >= 360.0 || v < 0 ? Convert::floorModReal(v, 360.0) : v;
}

// The points of the natal body list, copied into PlanetWorkList and BodyPositions as before.
std::vector<ChartPoint> natalPoints()
{
    PlanetWorkList.Assign(RadixPlanetList.Lines());
    std::vector<ChartPoint> points = ReadChartPoints(PlanetWorkList);
    for (const ChartPoint& p : points)
        if (p.item >= 0 && p.item < int(BodyPositions.size()))
            BodyPositions[std::size_t(p.item)] = Convert::fromDouble(p.position);
    return points;
}

const ChartPoint* findItem(const std::vector<ChartPoint>& points, int item)
{
    for (const ChartPoint& p : points)
        if (p.item == item)
            return &p;
    return nullptr;
}

const ChartPoint& requireItem(const std::vector<ChartPoint>& points, int item)
{
    if (const ChartPoint* p = findItem(points, item))
        return *p;
    throw EListError(QStringLiteral("Тело %1 не показано в карте").arg(item));
}

// Distance in decimal degrees of two DegMin positions, to 4 decimals (ties to even).
double distance(const ChartPoint& a, const ChartPoint& b)
{
    return RoundN(AngleDistance(ChartEngine::DegMinToDeg(a.position), ChartEngine::DegMinToDeg(b.position)), 4);
}

int aspectClass(int c)
{
    if (c >= 0 && c <= 7)
        return 0;
    if ((c >= 29 && c <= 31) || (c >= 54 && c <= 66) || (c >= 113 && c <= 127))
        return 1;
    if ((c >= 43 && c <= 47) || (c >= 83 && c <= 97) || (c >= 172 && c <= 180))
        return 2;
    return -1;
}

}  // namespace

std::vector<ChartPoint> ReadChartPoints(const TStrList& lines)
{
    std::vector<ChartPoint> points;
    double last = 0;
    for (const QString& line : lines.Lines()) {
        double v = 0;
        if (ChartEngine::LinePosition(line, 2, v))
            last = wrapped(v);
        points.push_back({ChartEngine::LineItemNumberOr(line, -1), last, line});
    }
    return points;
}

std::vector<double> ReadCuspPositions(const TStrList& houseLines)
{
    if (houseLines.Count() < 12)
        throw ERangeError(QStringLiteral("В карте нет двенадцати куспидов домов: постройте натальную карту"));
    std::vector<double> cusps;
    double last = 0;
    for (int n = 0; n < 12; ++n) {
        double v = 0;
        if (ChartEngine::LinePosition(houseLines.GetItem(n), 2, v))
            last = wrapped(v);
        cusps.push_back(last);
    }
    return cusps;
}

bool InHouse(double u, double v, double p)
{
    if (u > v && ((u <= p && p < 360.0) || p < v))
        return true;
    return u <= p && p < v;
}

int HouseOfPosition(const std::vector<double>& cusps, double p)
{
    int house = 0;
    for (int n = 0; n < 12; ++n)
        if (InHouse(cusps[std::size_t(n)], cusps[std::size_t((n + 1) % 12)], p))
            house = n + 1;
    return house;
}

double AngleDistance(double a, double b) { return std::fabs(Swe::DifDeg2n(a, b)); }

QString AspectCodes(int item)
{
    const std::vector<ChartPoint> points = natalPoints();
    const ChartPoint* self = findItem(points, item);
    if (!self)
        return QString();
    QString result;
    for (const ChartPoint& other : points) {
        if (other.item == item || other.item < 0)
            continue;
        const int c = int(Convert::roundHalfEven(distance(other, *self)));
        const int k = aspectClass(c);
        if (k >= 0)
            result += QStringLiteral("   [%1.%2.%3.1]").arg(item).arg(other.item).arg(k);
    }
    return result;
}

namespace {
// A table that cannot be read as ten scrambled lines: said with its path and the line.
[[noreturn]] void damagedPowerTable(const QString& path, int line, const QString& why)
{
    throw EConvertError(QStringLiteral("Таблица достоинств «%1» повреждена, строка %2: %3").arg(path).arg(line).arg(why));
}

// Loads and unscrambles the table into DataFileList; returns its path.
QString loadPowerTable()
{
    const QString path = Folders::requireFile(PowerTableName);
    DataFileList.LoadFromFile(path, TextFile::kMaxSmallFileBytes);
    if (DataFileList.Count() == 0)
        throw EConvertError(QStringLiteral("Таблица достоинств «%1» пуста").arg(path));
    TextFileList.Clear();
    for (int b = 0; b < 10; ++b) {
        const QString line = DataFileList.GetItem(b).trimmed();
        try {
            TextFileList.Add(line.isEmpty() ? QString() : ScrambleText(line, PowerTableKey, 0, false));
        } catch (const EConvertError& e) {
            damagedPowerTable(path, b + 1, e.message());
        }
    }
    DataFileList.Assign(TextFileList.Lines());
    return path;
}
}  // namespace

QStringList ReadPowerTable()
{
    loadPowerTable();
    return DataFileList.Lines();
}

int DignityScore(int item, int sign)
{
    if (item < 0)
        throw EListError(QStringLiteral("Тело %1 вне таблицы достоинств").arg(item));
    const QString path = loadPowerTable();
    if (item > 9)
        return 0;  // the table holds the Sun to Pluto only
    if (DataFileList.GetItem(item).isEmpty())
        damagedPowerTable(path, item + 1, QStringLiteral("строка пуста или её нет"));
    const QString field = ListItemField(DataFileList, sign, item);
    int score = 0;
    if (!Convert::tryToInt(field, score))
        damagedPowerTable(path, item + 1,
                          QStringLiteral("оценка знака %1 %2 не является целым числом").arg(sign).arg(QuoteValue(field)));
    return score;
}

double PlanetPower(int item, int sign)
{
    requireItem(natalPoints(), item);
    const int p = DignityScore(item, sign);
    double result = p;
    result += HouseScore(item);
    result += MotionScore(item);
    result += SolarPhaseScore(item);
    result += AspectScore(item);
    result += GenderScore(item, sign);
    return result;
}

int GenderScore(int item, int sign)
{
    const bool even = sign % 2 == 0;
    if (item == 1 || item == 3)
        return even ? 3 : -3;
    return even ? -3 : 3;
}

QString PlanetHouse(int item)
{
    const std::vector<ChartPoint> points = natalPoints();
    HouseWorkList.Assign(RadixHouseList.Lines());
    const std::vector<double> cusps = ReadCuspPositions(HouseWorkList);
    for (int n = 0; n < 12; ++n)
        HousePositions[std::size_t(n)] = Convert::fromDouble(cusps[std::size_t(n)]);
    const int h = HouseOfPosition(cusps, requireItem(points, item).position);
    return h ? QString::number(h) : QString();
}

int HouseScore(int item)
{
    const QString text = PlanetHouse(item);
    if (text.isEmpty())
        throw EConvertError(QStringLiteral("Для тела %1 не найден дом: куспиды карты не по порядку").arg(item));
    switch (text.toInt()) {
    case 1: case 10: return 5;
    case 2: case 5: return 3;
    case 3: case 9: return 2;
    case 4: case 7: case 11: return 4;
    case 6: case 8: return -4;
    case 12: return -5;
    default: return 0;
    }
}

int MotionScore(int item)
{
    const ChartPoint& p = requireItem(natalPoints(), item);
    const QString head = RemoveBlanks(CopyBefore(QStringLiteral("|"), p.line));
    return !head.isEmpty() && head.back().isDigit() ? 5 : -5;
}

int SolarPhaseScore(int item)
{
    const std::vector<ChartPoint> points = natalPoints();
    const ChartPoint& self = requireItem(points, item);
    const ChartPoint* sun = findItem(points, 0);
    int s = 0;
    if (sun) {
        const double d = distance(*sun, self);
        if (d <= 0.27)
            s = 5;
        if (d > 5 && d <= 15)
            s = -3;
        if (d >= 1.28 && d <= 5)
            s = -5;
        const double sunDeg = ChartEngine::DegMinToDeg(sun->position);
        if (sunDeg >= 193 && sunDeg <= 223)
            s -= 4;
    }
    return s;
}

int AspectScore(int item)
{
    struct Rule { int named; double from, to; int v; };
    static const Rule rules[] = {
        {3, 0, 7, 5},      {5, 0, 9, 5},      {3, 113, 127, 4},  {5, 113, 129, 4},  {3, 53, 67, 3},
        {5, 51, 69, 3},    {3, 83, 97, 2},    {5, 81, 99, 2},    {0, 113, 127, 2},  {1, 111, 129, -2},
        {1, 0, 9, -2},     {1, 171, 180, -2}, {1, 81, 99, -2},   {4, 81, 99, -3},   {6, 81, 99, -3},
        {4, 171, 180, -3}, {6, 171, 180, -3}, {4, 0, 7, -5},     {6, 0, 9, -5},
    };
    const std::vector<ChartPoint> points = natalPoints();
    const ChartPoint& self = requireItem(points, item);
    int v = 0;
    for (const Rule& r : rules) {
        if (r.named == item)
            continue;
        const ChartPoint* named = findItem(points, r.named);
        if (!named)
            continue;
        const double d = distance(*named, self);
        if (d >= r.from && d <= r.to)
            v = r.v;
    }
    return v;
}

}  // namespace calc
