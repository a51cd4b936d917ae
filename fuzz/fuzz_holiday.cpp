// "holiday.ini": the reader with its limit, every line parsed, the first lines dated and the
// message on the skipped lines.
#include "DateValue.h"
#include "Errors.h"
#include "FuzzHome.h"
#include "TaoistHolidays.h"
#include "astro_errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzHome home;
    const QString path = home.put(TaoistHolidays::FileName, data, size);
    try {
        const QStringList lines = TaoistHolidays::LoadHolidayLines();
        for (const QString& line : lines) {
            try {
                TaoistHolidays::ParseHolidayLine(line);
            } catch (const EConvertError&) {
            }
        }
        // Dating takes the year's new moons: a few lines are enough to reach every branch.
        const TaoistHolidays::HolidayList list =
            TaoistHolidays::CalcTaoistHolidays(lines.mid(0, 6), DateValue::encodeDate(2023, 6, 1));
        TaoistHolidays::SkippedLinesText(list, path);
    } catch (const EOrbiscaError&) {
    } catch (const EAstronomyError&) {
    }
    return 0;
}
