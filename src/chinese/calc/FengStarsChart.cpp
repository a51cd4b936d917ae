#include "FengStarsChart.h"

#include "Convert.h"
#include "DateValue.h"
#include "Errors.h"
#include "Folders.h"
#include "StrFunct.h"
#include "Stringlu.h"
#include "TextFile.h"
#include "astro_datevalue.h"
#include "moon.h"

#include <cmath>

namespace FengStars {

const char16_t* const MountainItems[24] = {
    u"337.5:352.5  *З  [С-1]1_(2)Яньская вода;нс9|+  ",
    u"352.5:7.5      *Н  [С-2]1_(1)Яньская вода;зв1|-",
    u"7.5:22.5       *Ч   [С-3]1_(1)Иньская вода;нс10|-",
    u"22.5:37.5     *З   [СВ-1]8_(7)Иньская почва;зв2|-",
    u"37.5:52.5     *Н   [СВ-2]8_(7)Яньская почва;т8|+",
    u"52.5:67.5     *Ч   [СВ-3]8_(9)Яньское дерево;зв3|+",
    u"67.5:82.5     *З   [В-1]3_ (1)Яньское дерево;нс1|+",
    u"82.5:97.5     *Н   [В-2]3_ (2)Иньское дерево;зв4|-",
    u"97.5:112.5   *Ч   [В-3]3_(2)Иньское дерево;нс2|-",
    u"112.5:127.5  *З  [ЮВ-1]4_(6)Яньская почва;зв5|-",
    u"127.5:142.5  *Н  [ЮВ-2]4_(6)Иньское дерево;т4|+",
    u"142.5:157.5  *Ч  [ЮВ-3]4_(6)Яньский огонь;зв6|+",
    u"157.5:172.5  *З  [Ю-1]9_(7)Иньский огонь;нc3|+",
    u"172.5:187.5  *Н  [Ю-2]9_(9)Яньский огонь;зв7|-",
    u"187.5:202.5  *Ч  [Ю-3]9_(9)Иньский огонь;нс4|-",
    u"202.5:217.5  *З  [ЮЗ-1]2_(2)Иньская почва;зв8|-",
    u"217.5:232.5  *Н  [ЮЗ-2]2_(2)Иньская почва;т2|+",
    u"232.5:247.5  *Ч  [ЮЗ-3]2_(1)Яньский металл;зв9|+",
    u"247.5:262.5  *З  [З-1]7_(9)Яньский металл;нс7|+",
    u"262.5:277.5  *Н  [З-2]7_(7)Иньский металл;зв10|- ",
    u"277.5:292.5  *Ч  [З-3]7_(7)Иньский металл;нс8|-",
    u"292.5:307.5  *З  [СЗ-1]6_(6)Яньская почва;зв11|-",
    u"307.5:322.5  *Н  [СЗ-2]6_(6)Яньский металл;т6|+",
    u"322.5:337.5  *Ч  [СЗ-3]6_(6)Иньская почва; зв12|+",
};

// Gua 1-4 and 6-9: the favourable row (kind 1) and the unfavourable row (kind 2).
const struct {
    int Gua;
    const char16_t* Rows[2];
} MansionRows[8] = {
    {1,
     {u" 1       Вода       Восточная      ЮВ                  В                Ю                    С ",
      u" 1       Вода       Восточная      ЮЗ                  СЗ               СВ                   З "}},
    {2,
     {u" 2       Почва      Западная       СВ                  З                СЗ                   ЮЗ ",
      u" 2       Почва      Западная       С                   Ю                ЮВ                   В  "}},
    {3,
     {u" 3       Дерево     Восточная      Ю                   С                ЮВ                   В ",
      u" 3       Дерево     Восточная      З                   СВ               СЗ                   ЮЗ "}},
    {4,
     {u" 4       Дерево     Восточная      С                   Ю                В                    ЮВ ",
      u" 4       Дерево     Восточная      СВ                  З                ЮЗ                   СЗ "}},
    {6,
     {u" 6       Металл     Западная       З                   СВ                ЮЗ                  СЗ ",
      u" 6       Металл     Западная       Ю                   С                 В                   ЮВ "}},
    {7,
     {u" 7       Металл     Западная       СЗ                  ЮЗ                СВ                  З ",
      u" 7       Металл     Западная       В                   ЮВ                Ю                   С "}},
    {8,
     {u" 8       Почва      Западная       ЮЗ                  СЗ                З                   СВ ",
      u" 8       Почва      Западная       ЮВ                  В                 С                   Ю  "}},
    {9,
     {u" 9       Огонь      Восточная      В                   ЮВ                С                   Ю ",
      u" 9       Огонь      Восточная      СЗ                  ЮЗ                З                   СВ "}},
};

namespace {

const char16_t* const Directions[PalaceCount] = {u"", u"С", u"СВ", u"В", u"ЮВ", u"Ю", u"ЮЗ", u"З", u"СЗ"};

QString Unblanked(const QString& s)
{
    QString out = s;
    out.remove(QLatin1Char(' '));
    return out;
}

int WholeNumber(const QString& text, const QString& item)
{
    int value = 0;
    if (!Convert::tryToInt(text, value))
        throw EConvertError(QStringLiteral("Неверная запись горы «%1»").arg(item));
    return value;
}

// A star table is a few hundred bytes; a much larger file is no table.
constexpr qint64 kMaxStarTableSize = 64 * 1024;

}  // namespace

QString PalaceDirection(int palace)
{
    return palace >= 0 && palace < PalaceCount ? QString::fromUtf16(Directions[palace]) : QString();
}

int PalaceOfDirection(const QString& direction)
{
    for (int p = 1; p < PalaceCount; ++p)
        if (direction == QString::fromUtf16(Directions[p]))
            return p;
    return -1;
}

QString OppositeDirection(const QString& direction)
{
    const int p = PalaceOfDirection(direction);
    if (p < 0)
        return QString();
    // North and south, north-east and south-west, ... lie four palaces apart.
    return PalaceDirection((p - 1 + 4) % 8 + 1);
}

QString TMountainItem::Direction() const { return CopyBefore(QStringLiteral("-"), PalaceLabel); }

TMountainItem ParseMountainItem(const QString& text)
{
    TMountainItem m;
    m.From = Convert::toDouble(Unblanked(CopyBefore(QStringLiteral(":"), text)));
    m.To = Convert::toDouble(Unblanked(CopyBetween(QStringLiteral(":"), QStringLiteral("*"), text)));
    m.Mark = Unblanked(CopyBetween(QStringLiteral("*"), QStringLiteral("["), text));
    m.PalaceLabel = Unblanked(CopyBetween(QStringLiteral("["), QStringLiteral("]"), text));
    m.Trigram = WholeNumber(Unblanked(CopyBetween(QStringLiteral("]"), QStringLiteral("_"), text)), text);
    m.Replacement = WholeNumber(Unblanked(CopyBetween(QStringLiteral("("), QStringLiteral(")"), text)), text);
    m.Sign = Unblanked(CopyAfter(QStringLiteral("|"), text));
    return m;
}

const std::array<TMountainItem, 24>& Mountains()
{
    static const std::array<TMountainItem, 24> items = [] {
        std::array<TMountainItem, 24> a;
        for (int i = 0; i < 24; ++i)
            a[i] = ParseMountainItem(QString::fromUtf16(MountainItems[i]));
        return a;
    }();
    return items;
}

int FindMountain(double azimuth)
{
    double a = Convert::floorModReal(azimuth, 360.0);
    if (a == 0)
        a = 0.5;
    const auto& items = Mountains();
    for (int i = 0; i < 24; ++i) {
        const TMountainItem& m = items[i];
        const bool holds = m.From < m.To ? (m.From < a && a <= m.To) : (a > m.From || a <= m.To);
        if (holds)
            return i;
    }
    return 0;  // not reached: the 24 ranges cover the circle
}

int SolarYearOf(double date)
{
    const DateValue::DateParts d = DateValue::decodeDate(date);
    const double start = SeasonStartDate(d.year - 1, 0) + 1080.0 / 24.0;
    const int s = AstroDate::DecodeDate(start).day;
    return (d.month == 1 || (d.month == 2 && d.day < s)) ? d.year - 1 : d.year;
}

int AnnualStarOfYear(int solarYear)
{
    static const int stars[9] = {2, 1, 9, 8, 7, 6, 5, 4, 3};
    return stars[Convert::floorMod(solarYear, 9)];
}

int PeriodOfSolarYear(int solarYear)
{
    // Twenty-year periods; period 1 begins with 1864, 2044, ...
    const int q = Convert::floorMod(solarYear - 64, 180) * 9;
    return int(std::floor(q / 180.0)) + 1;
}

int AnnualStar(double date) { return AnnualStarOfYear(SolarYearOf(date)); }
int PeriodOfYear(double date) { return PeriodOfSolarYear(SolarYearOf(date)); }

QString MansionRow(int gua, int kind)
{
    if (kind != 1 && kind != 2)
        return QString();
    for (const auto& r : MansionRows)
        if (r.Gua == gua)
            return QString::fromUtf16(r.Rows[kind - 1]);
    return QString();
}

int MaleGuaFix(int star) { return star == 5 ? 2 : star; }

int FemaleGuaFromMale(int star)
{
    static const int female[10] = {0, 8, 4, 3, 2, 1, 9, 8, 7, 6};
    return star >= 1 && star <= 9 ? female[star] : 0;
}

TStarTable ParseStarTable(const QStringList& lines, const QString& name)
{
    QStringList charts;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            charts.append(line);
    auto damaged = [&name](const QString& why) {
        return EFileError(QStringLiteral("Таблица звёзд «%1» повреждена: %2").arg(name, why));
    };
    if (charts.size() != 9)
        throw damaged(QStringLiteral("в ней %1 строк вместо девяти").arg(charts.size()));
    TStarTable t;
    for (int k = 1; k <= 9; ++k) {
        const QString& line = charts.at(k - 1);
        const QString blanks = QStringLiteral(" \t");
        if (CountWords(line, blanks) != PalaceCount)
            throw damaged(QStringLiteral("в строке %1 не девять чисел").arg(k));
        bool seen[10] = {};
        for (int n = 1; n <= PalaceCount; ++n) {
            int star = 0;
            if (!Convert::tryToInt(NthWord(line, blanks, n), star) || star < 1 || star > 9 || seen[star])
                throw damaged(QStringLiteral("строка %1 не перестановка чисел от 1 до 9").arg(k));
            seen[star] = true;
            t.Lines[k - 1][n - 1] = star;
        }
        if (t.Lines[k - 1][Centre] != k)
            throw damaged(QStringLiteral("в центре строки %1 не звезда %1").arg(k));
    }
    return t;
}

TStarTable LoadStarTable(const QString& name)
{
    // A folder, a FIFO or a device of that name is refused for what it is, naming its path.
    const QString path = Folders::requireFile(name);
    return ParseStarTable(TextFile::readLines(path, kMaxStarTableSize), path);
}

namespace {
// The item among the mountains with `mark` whose palace number is `star`; -1 when none.
int MountainOfStar(const QString& mark, int star)
{
    const auto& items = Mountains();
    for (int i = 0; i < 24; ++i)
        if (items[i].Mark == mark && items[i].Trigram == star)
            return i;
    return -1;
}
}  // namespace

TFlyingStarsChart CalcFlyingStars(double azimuth, double date, bool replacementStars, const TStarTable& forward,
                                  const TStarTable& reverse)
{
    TFlyingStarsChart c;
    c.Period = PeriodOfYear(date);
    c.PeriodStars = forward.Chart(c.Period);

    c.Mountain = FindMountain(azimuth);
    const TMountainItem& facing = Mountains()[c.Mountain];
    c.FacingDirection = facing.Direction();
    c.BackDirection = OppositeDirection(c.FacingDirection);
    c.FacingStar = c.PeriodStars[PalaceOfDirection(c.FacingDirection)];
    c.BackStar = c.PeriodStars[PalaceOfDirection(c.BackDirection)];

    // A star enters the centre and flies forward or in reverse as the sign of its own trigram's
    // mountain of the facing mountain's rank says. The 5 has no trigram: it flies as the
    // trigram of the period number would, and it is the 5 that enters the centre.
    auto chartOf = [&](int star, int ownMountain) {
        int item = MountainOfStar(facing.Mark, star == 5 ? c.Period : star);
        if (item < 0)  // not with checked tables: in period 5 the 5 sits at the centre
            item = ownMountain;
        const TMountainItem& m = Mountains()[item];
        const TStarTable& table = m.Sign == QLatin1String("+") ? forward : reverse;
        return table.Chart(replacementStars ? m.Replacement : star);
    };
    c.WaterStars = chartOf(c.FacingStar, c.Mountain);
    c.MountainStars = chartOf(c.BackStar, (c.Mountain + 12) % 24);

    c.AnnualStars = forward.Chart(AnnualStar(date));
    const int g = c.AnnualStars[Centre];
    c.MaleGua = MaleGuaFix(g);
    c.FemaleGua = FemaleGuaFromMale(g);
    return c;
}

}  // namespace FengStars
