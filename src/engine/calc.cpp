#include "calc.h"

#include "Calc_sweRu.h"
#include "Canvas.h"
#include "Convert.h"
#include "DateValue.h"
#include "Errors.h"
#include "StrFunct.h"
#include "StrList.h"
#include "SystemClock.h"
#include "Zyqini.h"

#include <QDesktopServices>
#include <QUrl>

namespace calc {

namespace {
IChartWindowLabels* g_labels = nullptr;
int g_shownAsked = -1;  // no chart shown yet
QChar g_shownUsed;

QString shownHouseSystemName()
{
    if (g_shownAsked < 0 || g_shownAsked >= int(HouseSystemNames.size()))
        return QString();
    const QString asked = HouseSystemNames[std::size_t(g_shownAsked)];
    if (g_shownUsed == HouseSystemLetters.at(g_shownAsked))
        return asked;
    // The library's only fallback is Porphyry.
    return QStringLiteral("%1 (вместо %2)").arg(FallbackHouseSystemName, asked);
}
}  // namespace

void SetChartWindowLabels(IChartWindowLabels* labels)
{
    g_labels = labels;
    g_shownAsked = -1;
}
IChartWindowLabels* ChartWindowLabels() { return g_labels; }

void SetShownHouseSystem(int askedIndex, QChar usedLetter)
{
    g_shownAsked = askedIndex;
    g_shownUsed = usedLetter;
    if (g_labels)
        ShowZodiacCaption();
}

QString ZodiacCaptionText()
{
    ZodiacIndex = ReadChartSwitch(1);
    AyanamsaIndex = ReadChartSwitch(2);
    QString house = shownHouseSystemName();
    if (house.isEmpty())
        house = ReadIniValue(QStringLiteral("SYSTEMA"), QStringLiteral("HOUSE"));
    if (house.isEmpty())
        house = QStringLiteral("Placidus");
    const QString br = QStringLiteral("\n\r");
    const QString common = QStringLiteral("Эклиптикальная") + br + QStringLiteral("Геоцентрическая") + br + house;
    if (ZodiacIndex == 0)
        return QStringLiteral("Тропический") + br + common;
    if (ZodiacIndex == 1) {
        static const char16_t* const names[] = {u"Айанамса Лахири", u"Айанамса Фаган", u"Айанамса Раман",
                                                u"Айанамса Кришнамурти"};
        const QString ayanamsa =
            AyanamsaIndex >= 0 && AyanamsaIndex <= 3 ? QString::fromUtf16(names[AyanamsaIndex]) : QString();
        return QStringLiteral("Сидерический") + br + common + br + ayanamsa;
    }
    return QString();
}

void ShowZodiacCaption()
{
    const QString text = ZodiacCaptionText();
    if (!text.isEmpty() && g_labels)
        g_labels->SetZodiacCaption(text);
}

QString ZoneTextOfOffset(int offsetMinutes)
{
    return QString::number(Convert::floorDiv(offsetMinutes, 60)) + QLatin1Char(':') +
           QString::number(Convert::floorMod(offsetMinutes, 60));
}

QString ZoneHoursOfOffset(int offsetMinutes)
{
    return QString::number(Convert::floorDiv(offsetMinutes, 60));
}

namespace {
int systemStandardOffsetMinutes()
{
    return SystemClock::systemZone().standardTimeOffset(SystemClock::nowUtc()) / 60;
}
}  // namespace

QString GetSysTimeZoneText() { return ZoneTextOfOffset(systemStandardOffsetMinutes()); }
QString GetSysTimeZoneHours() { return ZoneHoursOfOffset(systemStandardOffsetMinutes()); }

QString ListItemField(const TStrList& list, int field, int line)
{
    if (line < 0 || line >= list.Count())
        throw EListError(QStringLiteral("Индекс списка вне границ (%1)").arg(line));
    return GetField(list.GetItem(line), QStringLiteral("."), field + 1);
}

int ListItemFieldInt(const TStrList& list, int field, int line)
{
    return Convert::toInt(ListItemField(list, field, line));
}

QString WeekdayAbbrev(double date)
{
    static const char16_t* const names[] = {u"Пн", u"Вт", u"Ср", u"Чт", u"Пт", u"Сб", u"Вс"};
    return QString::fromUtf16(names[IsoWeekday(date) - 1]);
}

int IsoWeekday(double date)
{
    return DateValue::toQDate(date).dayOfWeek();
}

void OpenDocument(const QString& target)
{
    const QUrl url = QUrl::fromUserInput(target);
    if (url.isValid())
        (void)QDesktopServices::openUrl(url);
}

int GetHour(double dateTime) { return DateValue::decodeTime(dateTime).hour; }
int GetMinute(double dateTime) { return DateValue::decodeTime(dateTime).minute; }

void ClearImage(TChartImage& image) { image.Clear(); }

}  // namespace calc
