/*
 * Computes the four pillars of a local clock moment and everything derived from them. The Sun's
 * longitude at universal time gives the year and month pillars and the luck-pillar start age. The
 * day number at local solar time gives the day pillar, and the solar hour gives the hour pillar.
 * The stem and branch indexes then feed the name and picture tables, the hidden stems, eight luck
 * pillars stepped from the month pillar, and the symbolic stars of the year branch and day stem.
 * NatalPillarInput turns a natal file into the input of CalcFourPillars.
 */
#include "FourPillarsCalc.h"

#include "ChartData.h"
#include "Convert.h"

#include <cmath>

namespace FourPillars {
namespace {

// Eleven entries with Gui at both 0 and 10, so a stem computed modulo 10 (the day stem, 0..9) and
// one counted 1..10 (the other pillars) both index it directly.
const char16_t* const kStemNames[11] = {
    u"-Вода [Gui]",   u"+Дерево [Jia]", u"-Дерево [Yi]",   u"+Огонь [Bing]", u"-Огонь [Ding]", u"+Земля [Wu]",
    u"-Земля [Ji]",   u"+Металл [Geng]", u"-Металл [Xin]", u"+Вода [Ren]",   u"-Вода [Gui]"};

// Fourteen entries with the Pig at 0 and 12 and the Rat at 1 and 13. This covers the day branch
// (2..13), the late Rat hour (13) and a luck branch stepped down to 0.
const char16_t* const kBranchNames[14] = {
    u"Свинья [Hai]", u"Крыса [Zi]",   u"Бык [Chou]",  u"Тигр [Yin]",     u"Кролик [Mao]", u"Дракон [Chen]",
    u"Змея [Si]",    u"Лошадь [Wu]",  u"Коза [Wei]",  u"Обезьяна [Shen]", u"Петух [You]",  u"Собака [Xu]",
    u"Свинья [Hai]", u"Крыса [Zi]"};

// Hidden stems of the twelve branches (1 Rat .. 12 Pig), -1 where there is none.
const int kHiddenStems[13][3] = {
    {9, 1, -1},  // 0: Pig, as 12
    {0, -1, -1}, {6, 0, 8}, {1, 3, 5}, {2, -1, -1}, {5, 2, 0}, {3, 5, 7},
    {4, 6, -1},  {6, 4, 2}, {7, 9, 5}, {8, -1, -1}, {5, 8, 4}, {9, 1, -1}};

// Star pictures by the year branch modulo 4 (0 Rabbit, Goat, Pig; 1 Rat, Dragon, Monkey;
// 2 Ox, Snake, Rooster; 3 Tiger, Horse, Dog): general, arts, travel horse, robbery, death,
// love flower, then the three spikes.
const int kYearStars[4][9] = {
    {4, 8, 6, 9, 3, 1, 9, 10, 11},
    {1, 5, 3, 6, 12, 10, 6, 7, 8},
    {10, 2, 12, 3, 9, 7, 3, 4, 5},
    {7, 11, 9, 12, 6, 4, 12, 1, 2}};

// Loneliness stars by the branch's season of three (Tiger..Dragon, Snake..Goat,
// Monkey..Dog, Pig..Ox).
const int kLoneliness[4][2] = {{2, 6}, {5, 9}, {8, 12}, {3, 11}};

// The money keeper by the day stem 0..9.
const int kMoneyKeeper[10] = {11, 8, 8, 12, 12, 5, 5, 8, 8, 11};

// Out-of-range indexes are pinned to the table ends, so a stray value reads an end entry instead
// of past the array: -3 gives 0, 12 gives 10.
int clampStem(int index) { return index < 0 ? 0 : index > 10 ? 10 : index; }
int clampBranch(int index) { return index < 0 ? 0 : index > 13 ? 13 : index; }

}  // namespace

QString StemName(int index) { return QString::fromUtf16(kStemNames[clampStem(index)]); }

QString StemPicture(int index)
{
    const int i = clampStem(index);
    // Index 0 is also Gui, so it takes the picture of 10, and the pictures run ms1..ms10.
    return QStringLiteral("ms%1").arg(i == 0 ? 10 : i);
}

QString BranchName(int index) { return QString::fromUtf16(kBranchNames[clampBranch(index)]); }

QString BranchPicture(int index)
{
    const int i = clampBranch(index);
    // The duplicates fold onto their twins: 0 (Pig) gives mv12 and 13 (Rat) gives mv1.
    return QStringLiteral("mv%1").arg(i == 0 ? 12 : i == 13 ? 1 : i);
}

// The g term applies the Gregorian century correction only after 1585, and y2 counts January and
// February in the year before. For 2000-01-01: 734000 - 3500 + 30 + 1 + 1721026.5 gives 2451557.5,
// and g adds 2 - floor(3·20/4) = -13, which yields 2451544.5.
double DayNumberAtMidnight(int year, int month, int day)
{
    const double y = year, m = month;
    const double g = year > 1585 ? 1.0 : 0.0;
    const double y2 = (month <= 2) ? y - 1 : y;
    return 367.0 * y - std::floor(7.0 * (y + std::floor((m + 9.0) / 12.0)) / 4.0) + std::floor(275.0 * m / 9.0) +
           day + 1721026.5 + g * (2.0 - std::floor(3.0 * (std::floor(y2 / 100.0) + 1.0) / 4.0));
}

// t is Julian centuries from J2000. The mean longitude plus the equation of the centre, built from
// the mean anomaly, gives the true longitude, and the loops bring it back into 0..360.
double SunLongitude(double jd)
{
    constexpr double rad = 0.017453292519943295;
    const double t = (jd - 2451545.0) / 36525.0;
    const double manomaly = 357.5291 + 35999.0503 * t - 0.0001559 * t * t - 0.00000048 * t * t * t;
    const double l0 = 280.46645 + 36000.76983 * t + 0.0003032 * t * t;
    const double c = (1.9146 - 0.004817 * t - 0.000014 * t * t) * std::sin(manomaly * rad) +
                     (0.019993 - 0.000101 * t) * std::sin(2 * manomaly * rad) + 0.00029 * std::sin(3 * manomaly * rad);
    double l = l0 + c;
    while (l > 360.0)
        l -= 360.0;
    while (l < 0.0)
        l += 360.0;
    return l;
}

// Trailing zeros of the fraction are dropped and a single leading zero is kept: 1000 gives "10",
// 660 gives "6,6", 333 gives "3,33", 305 gives "3,05".
QString FormatAge(int hundredths)
{
    const int whole = hundredths / 100;
    const int frac = hundredths % 100;
    if (frac == 0)
        return QString::number(whole);
    if (frac % 10 == 0)
        return QStringLiteral("%1,%2").arg(whole).arg(frac / 10);
    return QStringLiteral("%1,%2").arg(whole).arg(frac, 2, 10, QLatin1Char('0'));
}

int MonthSector(double l)
{
    // The cap at 11 keeps a remainder that rounds to 360 out of a thirteenth sector. For example,
    // 320 gives 0 (Tiger), 10 gives 1 and 300 gives 11 (Ox).
    return std::min(11, static_cast<int>(std::floor(Convert::floorModReal(l - 315.0, 360.0) / 30.0)));
}

int StartAgeHundredths(double l, int direction)
{
    const double sectorStart = 315.0 + 30.0 * MonthSector(l);
    const double degrees = direction > 0 ? Convert::floorModReal(sectorStart + 30.0 - l, 360.0)
                                         : Convert::floorModReal(l - sectorStart, 360.0);
    // At 320 degrees forward, the Sun is 25 degrees from 345, and 25/3·100 truncates to 833.
    // Backward it is 5 degrees from 315, which gives 166. The 1e-9 keeps an exact multiple of
    // three degrees from flooring a hundredth short.
    return static_cast<int>(std::floor(degrees / 3.0 * 100.0 + 1e-9));
}

PillarResult CalcFourPillars(const PillarInput& in)
{
    PillarResult r;
    const double clock = in.hour + in.minute / 60.0;
    // Longitude is converted at 15 degrees per hour. At 12:00, 37.5 E, zone 3, the solar hour is
    // 12 + 2.5 - 3 = 11.5. The result can fall below 0 or pass 24, which moves jdSolar into the
    // neighbouring day.
    r.solarHour = clock + in.longitudeEast / 15.0 - in.zoneHours;
    const double jd0 = DayNumberAtMidnight(in.year, in.month, in.day);
    r.jdSolar = jd0 + r.solarHour / 24.0;
    // The Sun is taken at the universal time of the moment.
    r.jdUniversal = jd0 + (clock - in.zoneHours) / 24.0;
    const double l = SunLongitude(r.jdUniversal);
    r.sunLongitude = l;

    // Year: it turns when the Sun reaches 315 degrees, about 4 February.
    const int yc = (l < 315.0 && in.month <= 2) ? in.year - 4 : in.year - 3;
    r.stem[YearPillar] = Convert::floorMod(yc - 1, 10) + 1;
    r.branch[YearPillar] = Convert::floorMod(yc - 1, 12) + 1;

    // Month: 30-degree sectors from 315 (the Tiger month).
    const int sector = MonthSector(l);
    // This is the stem of the year's Tiger month, for example year stem 7 (Geng) gives 14 mod 10 +
    // 1 = 5 (Wu). The sector count is added to it and the result is wrapped back to 1..10.
    const int tigerStem = Convert::floorMod(2 * (r.stem[YearPillar] - 1) + 2, 10) + 1;
    int monthStem = tigerStem + sector;
    if (monthStem > 10)
        monthStem -= 10;
    r.stem[MonthPillar] = monthStem;
    // The Tiger sector 0 becomes branch 3, and the wrap makes sector 10 the Rat (1) and sector 11
    // the Ox (2).
    r.branch[MonthPillar] = sector + 3 > 12 ? sector + 3 - 12 : sector + 3;

    // Luck-pillar direction and start age: three degrees to the sector's edge count as a year.
    const bool yang = r.stem[YearPillar] % 2 == 1;
    // Odd stems are the yang ones. A yang year runs forward for sexSign +1 and backward for -1,
    // and a yin year runs the other way.
    r.direction = yang ? in.sexSign : -in.sexSign;
    r.startAgeHundredths = StartAgeHundredths(l, r.direction);

    // Day: the day number at local solar time.
    const double n = std::floor(r.jdSolar + 0.5);
    // Floor-mod keeps the remainders in 0..9 and 0..11. At noon on 2000-01-01, n is 2451545, which
    // gives stem 5 (Wu) and branch 5 + 2 = 7 (Horse).
    const int nMod10 = static_cast<int>(n - 10.0 * std::floor(n / 10.0));
    const int nMod12 = static_cast<int>(n - 12.0 * std::floor(n / 12.0));
    r.stem[DayPillar] = nMod10;
    r.branch[DayPillar] = nMod12 + 2;

    // Hour: two-hour slots of the solar hour of that same day, the Rat hour from 23 on.
    const double hour = Convert::floorModReal(r.solarHour, 24.0);
    // Slot 0 is the Rat hour before 1:00, slots 1..11 are the two-hour blocks from 1:00, and slot
    // 12 is the Rat hour from 23:00. Slot 12 gets branch 13 and stem ratStem + 2, the Rat stem of
    // the next day, while the day pillar stays unchanged.
    r.hourSlot = hour < 1.0 ? 0 : hour >= 23.0 ? 12 : static_cast<int>(std::floor((hour + 1.0) / 2.0));
    // This is the Rat-hour stem of the day stem: day stem 1 (Jia) gives 1, and day stem 0 (Gui)
    // gives floorMod(-1, 5)·2 + 1 = 9 (Ren).
    const int ratStem = Convert::floorMod(r.stem[DayPillar] - 1, 5) * 2 + 1;
    int hourStem = ratStem + r.hourSlot;
    while (hourStem > 10)
        hourStem -= 10;
    r.stem[HourPillar] = hourStem;
    r.branch[HourPillar] = r.hourSlot + 1;

    for (int p = 0; p < 4; ++p) {
        r.stemText[p] = StemName(r.stem[p]);
        r.stemPicture[p] = StemPicture(r.stem[p]);
        r.branchText[p] = BranchName(r.branch[p]);
        r.branchPicture[p] = BranchPicture(r.branch[p]);
        // The hidden-stem table has rows 0..12 only, so the late Rat branch 13 reads row 1.
        const int b = r.branch[p] == 13 ? 1 : r.branch[p];
        for (int k = 0; k < 3; ++k)
            r.hidden[p][k] = kHiddenStems[b][k] < 0 ? QString() : StemName(kHiddenStems[b][k]);
    }

    // Luck pillars: the month pillar moved step by step along the cycle.
    int lb = r.branch[MonthPillar];
    int ls = r.stem[MonthPillar];
    // A step above the top wraps by a full cycle (13 to 1, 11 to 1) and a step below 0 wraps
    // upward (-1 to 11 or 9). A value of 0 is kept, since index 0 is itself the Pig or Gui. Each
    // later pillar starts ten years (1000 hundredths) after the one before.
    for (int i = 0; i < 8; ++i) {
        lb += r.direction;
        if (lb > 12 || lb < 0)
            lb -= 12 * r.direction;
        ls += r.direction;
        if (ls > 10 || ls < 0)
            ls -= 10 * r.direction;
        r.luckBranch[i] = lb;
        r.luckStem[i] = ls;
        r.luckBranchText[i] = BranchName(lb);
        r.luckStemText[i] = StemName(ls);
        r.luckAge[i] = FormatAge(r.startAgeHundredths + 1000 * i);
    }

    // Symbolic stars of the year branch and the day stem.
    const int yb = r.branch[YearPillar];
    // Branches 1..12 modulo 4 pick the row, for example the Dragon (5) reads row 1.
    const int* ys = kYearStars[yb % 4];
    r.stars.general = BranchPicture(ys[0]);
    r.stars.arts = BranchPicture(ys[1]);
    r.stars.travelHorse = BranchPicture(ys[2]);
    r.stars.robbery = BranchPicture(ys[3]);
    r.stars.death = BranchPicture(ys[4]);
    r.stars.loveFlower = BranchPicture(ys[5]);
    for (int k = 0; k < 3; ++k)
        r.stars.threeSpikes[k] = BranchPicture(ys[6 + k]);
    // The Tiger (3) gives 0, the Snake 1, the Monkey 2, and the Pig, Rat and Ox (12, 1, 2) give 3
    // through floor-mod: floorMod(-2, 12) / 3 is 3.
    const int season = Convert::floorMod(yb - 3, 12) / 3;
    r.stars.loneliness = {BranchPicture(kLoneliness[season][0]), BranchPicture(kLoneliness[season][1])};
    // The day stem is 0..9 here, which fits the ten entries.
    r.stars.moneyKeeper = BranchPicture(kMoneyKeeper[r.stem[DayPillar]]);
    return r;
}

PillarInput NatalPillarInput(const TStrList& natal, int sexSign)
{
    const ChartDataFile::Moment ut = ChartDataFile::readMoment(natal);
    const int zh = ChartDataFile::zoneHoursNatal(natal);
    const int zm = ChartDataFile::zoneMinutesNatal(natal);
    // The universal moment is moved into the natal zone with its seconds set to zero, and the hour
    // and minute parts of the zone are combined into zoneHours.
    const ChartDataFile::Moment local = ChartDataFile::universalToLocal({ut.year, ut.month, ut.day, ut.hour, ut.minute, 0}, zh, zm);
    PillarInput in;
    in.year = local.year;
    in.month = local.month;
    in.day = local.day;
    in.hour = local.hour;
    in.minute = local.minute;
    in.longitudeEast = ChartDataFile::readPlace(natal).longitude();
    in.zoneHours = ChartDataFile::zoneOffsetHours(zh, zm);
    in.sexSign = sexSign;
    return in;
}

}  // namespace FourPillars
