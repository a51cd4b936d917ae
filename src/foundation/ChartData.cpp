#include "ChartData.h"

#include "Calc_sweRu.h"
#include "Convert.h"
#include "DateValue.h"
#include "Errors.h"
#include "FileLock.h"
#include "Folders.h"
#include "StrList.h"
#include "StringFn.h"
#include "TextFile.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>

namespace ChartDataFile {

QString userFilePath(const QString& fileName) { return Folders::userPath(fileName); }

namespace {
// Where a value comes from, for messages: the file's name, else the data in memory.
QString sourceOf(const TStrList& lines)
{
    return lines.SourceName().isEmpty() ? QStringLiteral("Данные карты") : lines.SourceName();
}
}  // namespace

namespace {
// The values a birth can have on the lines that hold a code or a zone: what the entry windows
// write (a zone of -23..23 hours and 0..60 minutes, each flag 0 or 1, one of the 15 house
// systems).
struct LineRange {
    int line;
    const char16_t* what;
    int low, high;
};
constexpr LineRange kLineRanges[] = {
    {ZoneHoursLine, u"часовой пояс", -23, 23},
    {TimeScale, u"шкала времени", 0, 1},
    {EastWest, u"признак восток/запад", 0, 1},
    {NorthSouth, u"признак север/юг", 0, 1},
    {HouseSystem, u"номер системы домов", 0, 14},
    {Sex, u"пол", 0, 1},
    {ZoneHours2, u"часовой пояс", -23, 23},
    {ZoneMinutesLine, u"минуты часового пояса", 0, 60},
};

int checkedRange(const TStrList& lines, int line, int v)
{
    for (const LineRange& r : kLineRanges)
        if (r.line == line && (v < r.low || v > r.high))
            throw ERangeError(QStringLiteral("%1, строка %2: %3 %4 вне пределов %5..%6")
                                  .arg(sourceOf(lines)).arg(line + 1).arg(QString::fromUtf16(r.what)).arg(v)
                                  .arg(r.low).arg(r.high));
    return v;
}
}  // namespace

int intLine(const TStrList& lines, int line)
{
    if (line < 0)
        throw ERangeError(QStringLiteral("%1: нет строки %2").arg(sourceOf(lines)).arg(line + 1));
    if (lines.Count() == 0)
        throw ERangeError(QStringLiteral("%1: файл пуст").arg(sourceOf(lines)));
    if (line >= lines.Count())
        throw ERangeError(QStringLiteral("%1: файл слишком короткий, в нём %2 строк, а нужна строка %3")
                              .arg(sourceOf(lines)).arg(lines.Count()).arg(line + 1));
    const QString text = RemoveBlanks(lines.GetItem(line));
    int v = 0;
    if (!Convert::tryToInt(text, v))
        throw EConvertError(QStringLiteral("%1, строка %2: %3 не является целым числом")
                                .arg(sourceOf(lines)).arg(line + 1).arg(QuoteValue(text)));
    return checkedRange(lines, line, v);
}

int sexLine(const TStrList& lines) { return lines.Count() > Sex ? intLine(lines, Sex) : 0; }

int zoneHoursNatal(const TStrList& lines)
{
    return lines.Count() > ZoneHours2 ? intLine(lines, ZoneHours2) : intLine(lines, ZoneHoursLine);
}

int zoneMinutesNatal(const TStrList& lines) { return lines.Count() > ZoneMinutesLine ? intLine(lines, ZoneMinutesLine) : 0; }

Moment readMoment(const TStrList& lines)
{
    Moment m{intLine(lines, Year), intLine(lines, Month), intLine(lines, Day),
             intLine(lines, Hour), intLine(lines, Minute), intLine(lines, Second)};
    if (!DateValue::isValidDate(m.year, m.month, m.day) || m.hour < 0 || m.hour > 23 || m.minute < 0 || m.minute > 59 ||
        m.second < 0 || m.second > 59)
        throw ERangeError(QStringLiteral("%1: недопустимая дата %2.%3.%4 %5:%6:%7")
                              .arg(sourceOf(lines)).arg(m.day).arg(m.month).arg(m.year).arg(m.hour).arg(m.minute, 2, 10, QLatin1Char('0'))
                              .arg(m.second, 2, 10, QLatin1Char('0')));
    return m;
}

double Place::longitude() const { return (west ? -1.0 : 1.0) * (lonDeg + lonMin / 60.0); }
double Place::latitude() const { return (south ? -1.0 : 1.0) * (latDeg + latMin / 60.0); }
int Place::signedLonDeg() const { return west ? -lonDeg : lonDeg; }
int Place::signedLatDeg() const { return south ? -latDeg : latDeg; }
int Place::signedLonMin() const { return west && lonDeg == 0 ? -lonMin : lonMin; }
int Place::signedLatMin() const { return south && latDeg == 0 ? -latMin : latMin; }

Place readPlace(const TStrList& lines)
{
    const int lonDeg = intLine(lines, LonDeg), latDeg = intLine(lines, LatDeg);
    Place p;
    p.lonDeg = std::abs(lonDeg);
    p.lonMin = std::abs(intLine(lines, LonMin));
    p.lonSec = std::abs(intLine(lines, LonSec));
    p.latDeg = std::abs(latDeg);
    p.latMin = std::abs(intLine(lines, LatMin));
    p.latSec = std::abs(intLine(lines, LatSec));
    p.west = lonDeg < 0 || (lines.Count() > EastWest && intLine(lines, EastWest) == 1);
    p.south = latDeg < 0 || (lines.Count() > NorthSouth && intLine(lines, NorthSouth) == 1);
    if (p.lonMin > 59 || p.latMin > 59 || p.lonSec > 59 || p.latSec > 59 || std::fabs(p.longitude()) > 180.0 ||
        std::fabs(p.latitude()) > 90.0)
        throw ERangeError(QStringLiteral("%1: недопустимые координаты: долгота %2°%3', широта %4°%5'")
                              .arg(sourceOf(lines)).arg(lonDeg).arg(p.lonMin).arg(latDeg).arg(p.latMin));
    return p;
}

void storePlaceInChartState(const Place& p)
{
    ChartLonDeg = p.signedLonDeg();
    ChartLonMin = p.signedLonMin();
    ChartLonSec = p.lonSec;
    ChartLatDeg = p.signedLatDeg();
    ChartLatMin = p.signedLatMin();
    ChartLatSec = p.latSec;
    LonDir = p.west ? 1 : 0;
    LatDir = p.south ? 1 : 0;
}

void storeMomentInChartState(const Moment& m, MomentSeconds seconds)
{
    ChartDay = static_cast<std::uint16_t>(m.day);
    ChartMonth = static_cast<std::uint16_t>(m.month);
    ChartYear = static_cast<std::uint16_t>(m.year);
    ChartHour = static_cast<std::uint16_t>(m.hour);
    ChartMinute = static_cast<std::uint16_t>(m.minute);
    if (seconds == MomentSeconds::Store)
        ChartSecond = static_cast<std::uint16_t>(m.second);
}

int readHouseSystem(const TStrList& lines) { return intLine(lines, HouseSystem); }

double zoneOffsetHours(double h, double m) { return h + m / 60.0; }

namespace {
Moment shift(const Moment& m, double hours)
{
    const double v = DateValue::encodeDateTime(m.year, m.month, m.day, m.hour, m.minute, m.second) + hours / 24.0;
    const DateValue::DateParts d = DateValue::decodeDate(v);
    const DateValue::TimeParts t = DateValue::decodeTime(v);
    return {d.year, d.month, d.day, t.hour, t.minute, t.second};
}
}  // namespace

Moment localToUniversal(const Moment& local, double zoneHours, double zoneMinutes)
{
    return shift(local, -zoneOffsetHours(zoneHours, zoneMinutes));
}

Moment universalToLocal(const Moment& ut, double zoneHours, double zoneMinutes)
{
    return shift(ut, zoneOffsetHours(zoneHours, zoneMinutes));
}

QStringList defaultLines()
{
    return {QStringLiteral("1"),  QStringLiteral("1"),  QStringLiteral("1990"), QStringLiteral("12"),
            QStringLiteral("0"),  QStringLiteral("0"),  QStringLiteral("37"),   QStringLiteral("35"),
            QStringLiteral("0"),  QStringLiteral("55"), QStringLiteral("45"),   QStringLiteral("0"),
            QStringLiteral("3"),  QStringLiteral("1"),  QStringLiteral("0"),    QStringLiteral("0"),
            QStringLiteral("3"),  QStringLiteral("Новый пользователь"), QStringLiteral("1")};
}

namespace {
QStringList withDate(QStringList lines, const QDate& date)
{
    lines[Day] = QString::number(date.day());
    lines[Month] = QString::number(date.month());
    lines[Year] = QString::number(date.year());
    return lines;
}

QStringList completeNatal(QStringList lines)
{
    lines << QStringLiteral("0") << lines[ZoneHoursLine] << QStringLiteral("0");
    return lines;
}
}  // namespace

QStringList defaultNatalLines(const QDate& today) { return completeNatal(withDate(defaultLines(), today)); }

namespace {
// The lines every reader of a chart data file computes with read (ERangeError, EConvertError).
void checkReadable(const QStringList& lines)
{
    TStrList l;
    l.Assign(lines);
    readMoment(l);
    readPlace(l);
    readHouseSystem(l);
    for (int line = ZoneHoursLine; line <= NorthSouth; ++line)
        intLine(l, line);
    sexLine(l);
    zoneHoursNatal(l);
    zoneMinutesNatal(l);
}

// A free name beside path for the copy of a file that is replaced: "….bak", then "….bak2" ….
QString backupPath(const QString& path)
{
    QString copy = path + QStringLiteral(".bak");
    for (int n = 2; QFileInfo(copy).exists() || QFileInfo(copy).isSymLink(); ++n)
        copy = path + QStringLiteral(".bak%1").arg(n);
    return copy;
}

// Makes the chart data file at path usable by its readers. A missing or empty file gets the
// default lines (a start on a full disk once left empty files). A file too short to be read
// (fewer than 19 lines) keeps every line it has: it is completed from the defaults in the lines
// it lacks when the lines it has read; when they do not, its bytes are first copied beside it
// and the copy is named in the notice. A file that cannot be read at all (too large, no regular
// file) is left to its readers, which say why. Returns the notice; empty when nothing was said.
QString ensureFile(const QString& path, const QStringList& defaults, int count)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        TextFile::writeLines(path, defaults);
        return {};
    }
    QByteArray bytes;
    QStringList lines;
    try {
        bytes = TextFile::readBytes(path, TextFile::kMaxSmallFileBytes);
        lines = TextFile::splitLines(TextFile::decode(bytes));
    } catch (const EFileError&) {
        return {};
    }
    if (lines.size() >= TransitLineCount)
        return {};
    if (lines.isEmpty()) {
        TextFile::writeLines(path, defaults);
        return QStringLiteral("Файл «%1» был пуст и заменён данными по умолчанию").arg(path);
    }
    const QString shortBy = QStringLiteral("Файл «%1» был слишком коротким (строк: %2 из %3)")
                                .arg(path).arg(lines.size()).arg(int(TransitLineCount));
    // Lines 19..21 of the natal file follow its own zone (line 12).
    QStringList completed = lines + defaults.mid(lines.size(), TransitLineCount - lines.size());
    if (count == NatalLineCount)
        completed = completeNatal(completed);
    try {
        checkReadable(completed);
    } catch (const EOrbiscaError& e) {
        // The reason without the readers' name for lines in memory: the notice names the file.
        QString reason = e.message();
        if (const QString bare = sourceOf(TStrList()); reason.startsWith(bare))
            reason = reason.mid(bare.size()).remove(QRegularExpression(QStringLiteral("^[,:] ")));
        const QString copy = backupPath(path);
        TextFile::writeBytes(copy, bytes);
        TextFile::writeLines(path, defaults);
        return shortBy + QStringLiteral(", и его строки не читаются (%1). Он сохранён как «%2» и заменён данными по умолчанию")
                             .arg(reason, copy);
    }
    TextFile::writeLines(path, completed);
    return shortBy + QStringLiteral(" и дополнен данными по умолчанию в недостающих строках");
}
}  // namespace

QStringList ensureDefaultFiles(const QDate& today)
{
    QStringList notices;
    const QString natal = Folders::userPath(NatalFileName);
    const QString transit = Folders::userPath(TransitFileName);
    // The transit file gets today's date only when the natal file is new too.
    const QFileInfo natalInfo(natal);
    const bool natalNew = !natalInfo.exists() && !natalInfo.isSymLink();
    for (const QString& notice : {ensureFile(natal, defaultNatalLines(today), NatalLineCount),
                                  ensureFile(transit, natalNew ? withDate(defaultLines(), today) : defaultLines(),
                                             TransitLineCount)})
        if (!notice.isEmpty())
            notices << notice;
    return notices;
}

void loadDataFile(TStrList& list, const QString& path) { list.LoadFromFile(path, TextFile::kMaxSmallFileBytes); }

void SaveAndReload(const TStrList& list, const QString& scratchName, TStrList& target)
{
    const QString path = Folders::userPath(scratchName);
    // Two copies of the program on one user folder share the file: the write and the read
    // back are one step for every copy.
    const FileLock lock(path);
    // Scratch: replaced whole under the lock, not synced to disk.
    TextFile::writeScratchLines(path, list.Lines());
    target.LoadFromFile(path);
}

double writeHoraryFile(TStrList& lines, double momentUt)
{
    loadDataFile(lines, userFilePath(NatalFileName));
    readPlace(lines);
    readHouseSystem(lines);
    const double t = std::floor(momentUt * 1440.0 + 1e-7) / 1440.0;
    DateValue::DateParts d;
    DateValue::TimeParts tm;
    DateValue::decodeDateTime(t, d, tm);
    setMoment(lines, {d.year, d.month, d.day, tm.hour, tm.minute, 0});
    lines.SaveToFile(userFilePath(HoraryFileName));
    return t;
}

void setMoment(TStrList& lines, const Moment& m)
{
    lines.SetItem(Day, QString::number(m.day));
    lines.SetItem(Month, QString::number(m.month));
    lines.SetItem(Year, QString::number(m.year));
    lines.SetItem(Hour, QString::number(m.hour));
    lines.SetItem(Minute, QString::number(m.minute));
    lines.SetItem(Second, QString::number(m.second));
}

}  // namespace ChartDataFile
