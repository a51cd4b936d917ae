#pragma once
// The Flying Stars chart of a building and the Eight Mansions rows, without the window: the
// 24 mountains, the period and annual stars of a date, the star tables "9y.ini" (forward
// flight) and "9i.ini" (reverse flight), and the chart of a facing azimuth.
#include <QString>
#include <QStringList>
#include <array>

namespace FengStars {

// The years the chart computes: a date before the start of spring belongs to the Chinese
// year begun in the year before, whose winter solstice it takes.
constexpr int FirstYear = 2, LastYear = 9999;

// Palaces in the order of the star tables.
enum Palace { Centre, North, NorthEast, East, SouthEast, South, SouthWest, West, NorthWest };
constexpr int PalaceCount = 9;
// The direction of each palace ("С", "СВ", ...); the centre has none.
QString PalaceDirection(int palace);
// The palace of a direction, or -1.
int PalaceOfDirection(const QString& direction);
QString OppositeDirection(const QString& direction);

// The 24 mountains as the window holds them: "from:to *mark [palace-n]trigram_(replacement)name;code|sign".
extern const char16_t* const MountainItems[24];

struct TMountainItem {
    double From = 0, To = 0;
    QString Mark;         // "З", "Н" or "Ч": first, second or third mountain of its palace
    QString PalaceLabel;  // such as "С-1"
    int Trigram = 0;      // the palace's number: 1, 8, 3, 4, 9, 2, 7 or 6
    int Replacement = 0;  // 1..9
    QString Sign;         // "+": the forward flight ("9y.ini"), "-": the reverse ("9i.ini")
    QString Direction() const;  // the palace label's part before "-"
};

// Reads one item; numbers are read with a point whatever the locale. Throws EConvertError.
TMountainItem ParseMountainItem(const QString& text);
const std::array<TMountainItem, 24>& Mountains();
// The mountain whose range holds the azimuth, reduced to [0, 360) first (0 counts as 0.5).
int FindMountain(double azimuth);

// The solar year of a date: it begins 45 days after the December solstice of the year before.
int SolarYearOf(double date);
// Stars of solar years (floor-mod arithmetic, so every year has one).
int AnnualStarOfYear(int solarYear);
int PeriodOfSolarYear(int solarYear);
int AnnualStar(double date);
int PeriodOfYear(double date);

// The Eight Mansions row of a Gua: kind 1 favourable, kind 2 unfavourable; empty for any other.
QString MansionRow(int gua, int kind);
int MaleGuaFix(int star);
int FemaleGuaFromMale(int star);

using TStarLine = std::array<int, PalaceCount>;

// Nine charts, line k - 1 with the star k at the centre, in palace order.
struct TStarTable {
    std::array<TStarLine, 9> Lines{};
    const TStarLine& Chart(int centreStar) const { return Lines[centreStar - 1]; }
};
// Checks the lines (nine, each a permutation of 1..9 with its star first); throws EFileError
// with a Russian message naming the table otherwise.
TStarTable ParseStarTable(const QStringList& lines, const QString& name);
// Reads a table from the user folder or the data folder. Throws EFileError.
TStarTable LoadStarTable(const QString& name);

struct TFlyingStarsChart {
    int Period = 0;
    int Mountain = -1;  // the facing mountain's item
    QString FacingDirection, BackDirection;
    int FacingStar = 0, BackStar = 0;  // period stars of the facing and the back palaces
    TStarLine PeriodStars{}, MountainStars{}, WaterStars{}, AnnualStars{};
    int MaleGua = 0, FemaleGua = 0;
};

// The four charts for a facing azimuth and a date; `replacementStars` uses the replacement
// stars of the facing and back mountains. `forward` is "9y.ini", `reverse` "9i.ini".
TFlyingStarsChart CalcFlyingStars(double azimuth, double date, bool replacementStars, const TStarTable& forward,
                                  const TStarTable& reverse);

}  // namespace FengStars
