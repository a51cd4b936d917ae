#include "ArabicPoints.h"

#include "Calc_sweRu.h"
#include "ChartData.h"
#include "ChartList.h"
#include "Convert.h"
#include "CryptUtils.h"
#include "Errors.h"
#include "StrList.h"
#include "VarArrayDB.h"
#include "cacl_sw.h"

#include <cmath>

namespace ArabicPoints {

namespace {

enum Work : int { Sun = 0, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto,
                  Asc = 12, MC = 13, Cusp8 = 14 };

struct Formula {
    const char16_t* title;
    const char16_t* dayText;
    const char16_t* nightText;
    int x, y, z;
};

const std::array<Formula, PointCount> kFormulas = {{
    {u"1. Колесо Фортуны", u"[А + Луна - Солнце]", u"[А + Солнце - Луна]", Asc, Moon, Sun},
    {u"2. Точка отца (рока)", u"[А + Сатурн – Солнце]", u"[А + Солнце - Сатурн]", Asc, Saturn, Sun},
    {u"3. Точка матери ", u"[А + Луна – Венера]", u"[А + Венера - Луна]", Asc, Moon, Venus},
    {u"4. Братьев и сестер", u"[А + Юпитер – Сатурн]", u"[А + Сатурн - Юпитер]", Asc, Jupiter, Saturn},
    {u" 5. Точка детей  ", u"[А + Луна – Юпитер]", u"[А + Юпитер - Луна]", Asc, Moon, Jupiter},
    {u"6. Денег, наследства", u"[А + Луна – Сатурн]", u"[А + Сатурн - Луна]", Asc, Moon, Saturn},
    {u"7. Точка здоровья", u"[А + Марс – Сатурн]", u"[А + Сатурн – Марс]", Asc, Mars, Saturn},
    {u"8. Любви и брака", u"[А + Венера–Солнце]", u"[А + Солнце–Венера]", Asc, Venus, Sun},
    {u"9. Точка путешествий", u"[А + Меркурий – Луна]", u"[А + Луна - Меркурий]", Asc, Mercury, Moon},
    {u"10.Точка образования", u"[А + Луна - Меркурий]", u"[А + Меркурий – Луна]", Asc, Moon, Mercury},
    {u"11.Точка славы", u"[А + Юпитер – Солнце]", u"[А + Солнце - Юпитер]", Asc, Jupiter, Sun},
    {u"12.Точка конфликтов", u"[А + Марс – Юпитер]", u"[А + Юпитер - Марс]", Asc, Mars, Jupiter},
    {u"13.Точка профессии", u"[МС + Луна - Солнце]", u"[МС + Солнце - Луна]", MC, Moon, Sun},
    {u"14. Точка судьбы", u"[А + Меркурий - Уран]", u"[А + Уран - Меркурий]", Asc, Mercury, Uranus},
    {u"15.Точка оккультизма", u"[А + Нептун - Уран]", u"[А + Уран - Нептун]", Asc, Neptune, Uranus},
    {u"16.Точка смерти", u"[А + 8 дом - Луна]", u"[А + Луна - 8 дом]", Asc, Cusp8, Moon},
    {u"17.Точка Власти", u"[А + Солнце-Юпитер]", u"[А + Юпитер-Солнце]", Asc, Sun, Jupiter},
    {u"18. Ясновидения", u"[А + Луна  - Уран ]", u"[А + Уран  - Луна ]", Asc, Moon, Uranus},
    {u"19. Точка Счастья", u"[A1 +Венера-Юпитер]", u"[A1 +Юпитер-Венера]", Asc, Venus, Jupiter},
}};

const std::array<const char16_t*, 10> kBodyNames = {u"Солнце", u"Луна", u"Меркурий", u"Венера", u"Марс",
                                                    u"Юпитер", u"Сатурн", u"Уран", u"Нептун", u"Плутон"};

// The DegMin position of item `item` in chart lines, rounded to `decimals`.
double positionOf(const TStrList& lines, int item, int decimals, const QString& name)
{
    for (const QString& line : lines.Lines()) {
        if (ChartEngine::LineItemNumberOr(line, -1) != item)
            continue;
        double v = 0;
        if (ChartEngine::LinePosition(line, decimals, v))
            return v;
        break;
    }
    throw EOrbiscaError(QStringLiteral("Арабские точки: не удаётся прочитать положение «%1» в натальной карте")
                            .arg(name));
}

double arc(const std::array<double, WorkCount>& w, int x, int y, int z)
{
    using ChartEngine::DegMinToDeg;
    return ChartEngine::DegToDegMin(
        ArcSum(DegMinToDeg(w[std::size_t(x)]), DegMinToDeg(w[std::size_t(y)]), DegMinToDeg(w[std::size_t(z)])));
}

}  // namespace

double Result::value(int k) const
{
    const Point& p = points.at(std::size_t(k - 1));
    return formulaCode == DayCode ? p.day : p.night;
}

Result Compute(const TStrList& chartData)
{
    using namespace ChartEngine;
    TStrList bodies;
    bodies.Assign(chartData);
    CalcChartList(bodies, BodiesMode, 1, ShowAllItems);
    TStrList cusps;
    cusps.Assign(chartData);
    CalcChartList(cusps, HouseCuspsMode, 1, ShowAllItems);

    // The Sun's side of the horizon and the Ascendant and midheaven themselves (cusps 1 and
    // 10 are not the angles in every house system) at the moment and place just computed, as
    // DegMin values like the cusps of the chart lines.
    const ChartDataFile::Place place = ChartDataFile::readPlace(chartData);
    const QChar letter = HouseLetterOf(HouseSystemIndex);
    const QString code = ModeCodeOfZodiac(ZodiacIndex);
    const int sunAbove = IsAboveHorizonAt(ChartJD, 0, place.longitude(), place.latitude());
    const Swe::HouseResult angles = CalcHouseSetAt(ChartJD, letter, code, place.longitude(), place.latitude());
    const auto asDegMin = [](double lon) { return RoundTo(Convert::toDouble(FormatDegMin(lon)), 4); };
    const double ascendant = asDegMin(angles.ascmc[0]);
    const double midheaven = asDegMin(angles.ascmc[1]);

    std::array<double, WorkCount> w{};
    for (int b = Sun; b <= Pluto; ++b)
        w[std::size_t(b)] = positionOf(bodies, b, 2, QString::fromUtf16(kBodyNames[std::size_t(b)]));
    w[Asc] = ascendant;
    w[MC] = midheaven;
    w[Cusp8] = positionOf(cusps, FirstCuspId + 7, 4, QStringLiteral("Дом 8"));
    const double cusp4 = positionOf(cusps, FirstCuspId + 3, 4, QStringLiteral("Дом 4"));

    Result r;
    r.work = w;
    r.fourthCusp = cusp4;
    r.formulaCode = sunAbove == 1 ? DayCode : NightCode;
    for (std::size_t k = 0; k < kFormulas.size(); ++k) {
        const Formula& f = kFormulas[k];
        Point& p = r.points[k];
        p = Describe(int(k) + 1);
        p.day = arc(w, f.x, f.y, f.z);
        p.night = arc(w, f.x, f.z, f.y);
    }
    return r;
}

Point Describe(int k)
{
    const Formula& f = kFormulas.at(std::size_t(k - 1));
    Point p;
    p.title = QString::fromUtf16(f.title);
    p.dayText = QString::fromUtf16(f.dayText);
    p.nightText = QString::fromUtf16(f.nightText);
    return p;
}

QString FormatValue(double degMin)
{
    // Whole minutes: the DegMin value carries them in its two decimals.
    const long hundredths = std::lround(degMin * 100.0);
    return QStringLiteral("%1°%2′").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace ArabicPoints

double Compass::Turn(double cusp4DegMin)
{
    double turn = 270.0 - ChartEngine::DegMinToDeg(cusp4DegMin);
    if (turn < 0)
        turn += 360.0;
    return turn;
}

int CalcArabicPoints(ArabicPoints::Result* result)
{
    using namespace ArabicPoints;
    TStrList natal;
    ChartDataFile::loadDataFile(natal, ChartDataFile::userFilePath(ChartDataFile::NatalFileName));
    const Result r = Compute(natal);
    // Nothing is stored before the computation has succeeded.
    for (std::size_t i = 0; i < ArabicWork.size(); ++i)
        ArabicWork[i] = i < r.work.size() ? QVariant(r.work[i]) : QVariant();
    for (int k = 1; k <= PointCount; ++k) {
        const Point& p = r.points[std::size_t(k - 1)];
        ArabicGrid[std::size_t(k)][0] = p.day;
        ArabicGrid[0][std::size_t(k)] = p.night;
        ArabicLots[std::size_t(k)] = r.value(k);
    }
    RadixResultList.Assign(natal);
    if (result)
        *result = r;
    return r.formulaCode;
}
