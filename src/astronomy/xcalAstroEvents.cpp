/*
 * Lists the astronomical events of a date interval into an occurrence list. FindIntervalEvents
 * turns the interval into a half-open window in dynamical time. It then runs up to three
 * generators: equinoxes and solstices by year, Moon phases by quarter lunation, and eclipses by
 * half lunation. Each candidate goes to addEvent, which drops those outside the window and
 * converts the rest to local date values. addEvent then lets OnOccur adjust or veto each event and
 * formats its title. Title supplies the pattern for each event type.
 */
#include "xcalAstroEvents.h"

#include "AADate.h"
#include "AADynamicalTime.h"
#include "AAEclipses.h"
#include "AAEquinox.h"
#include "AAMoonPhases.h"
#include "xcalClass.h"

#include <algorithm>
#include <cmath>

const std::string& TXCalendarAstroEvents::Title(TXCalAstroEventType EventType) const
{
    switch (EventType) {
    case aeSpringEquinox: return Equinoxes.Titles.SpringEquinox;
    case aeSummerSolstice: return Equinoxes.Titles.SummerSolstice;
    case aeAutumnEquinox: return Equinoxes.Titles.AutumnEquinox;
    case aeWinterSolstice: return Equinoxes.Titles.WinterSolstice;
    case aeNewMoon: return MoonPhases.Titles.NewMoon;
    case aeFirstQuarterMoon: return MoonPhases.Titles.FirstQuarter;
    case aeFullMoon: return MoonPhases.Titles.FullMoon;
    case aeLastQuarterMoon: return MoonPhases.Titles.LastQuarter;
    case aeSolarEclipseTotal: return Eclipses.Titles.SolarEclipseTotal;
    case aeSolarEclipsePartial: return Eclipses.Titles.SolarEclipsePartial;
    case aeSolarEclipseAnnular: return Eclipses.Titles.SolarEclipseAnnular;
    case aeLunarEclipseTotal: return Eclipses.Titles.LunarEclipseTotal;
    case aeLunarEclipsePartial: return Eclipses.Titles.LunarEclipsePartial;
    case aeLunarEclipsePenumbral: return Eclipses.Titles.LunarEclipsePenumbral;
    }
    // This is reached only for a value outside the enumeration, which then gets the spring equinox
    // title.
    return Equinoxes.Titles.SpringEquinox;
}

namespace {

TAADate DateOfJD(double jd)
{
    // The calendar flag is chosen from the Julian day itself, through AfterPapalReform.
    return TAADate(jd, TAADate::AfterPapalReform(jd));
}

// Upper bound on the rounds of a loop that steps through an interval of `days` days by
// `step` days, so that no interval (however odd its ends) makes the loop run on.
long RoundCap(double days, double step)
{
    // Zero, negative and NaN lengths all land here, since the comparison fails for each of them.
    if (!(days > 0))
        return 4;
    // 365 days with a step of 7 gives 52 + 8 = 60 rounds, and lengths are capped at 4e6 days.
    // Steps of 7 and 14 days are shorter than a quarter and a half lunation, so the cap stays
    // ahead of the events.
    return static_cast<long>(std::min(days, 4e6) / step) + 8;
}

} // namespace

void TXCalendarAstroEvents::FindIntervalEvents(double FromDate, double ToDate, TXCalEventOccurenceList& EOL)
{
    // Nothing outside the convertible dates can be listed: keep the interval within them.
    if (std::isnan(FromDate) || std::isnan(ToDate))
        return;
    FromDate = std::max(FromDate, XCalMinDateTime);
    ToDate = std::min(ToDate, XCalEndDateTime);
    // These are whole universal-time days: FromDate 45000.3 to ToDate 45000.7 gives a window from
    // the start of day 45000 to the start of day 45001. Both ends then move by ΔT into dynamical
    // time, which addEvent undoes for each event.
    const double J0 = DateTimeToJD(std::floor(FromDate));
    const double J1 = DateTimeToJD(std::floor(ToDate) + 1);
    const double start = J0 + DeltaT(J0) / 86400.0;
    const double end = J1 + DeltaT(J1) / 86400.0;
    const double y0 = DateOfJD(J0).FractionalYear();
    const double y1 = DateOfJD(J1).FractionalYear();

    const auto addEvent = [&](double x, TXCalAstroEventType type) {
        if (!(start <= x && x < end))
            return;
        double date;
        // Each event goes back to universal time and then has TimeZone hours added; a result
        // outside the convertible dates drops the event.
        if (!TryJDToDateTime(x - DeltaT(x) / 86400.0 + TimeZone / 24.0, date))
            return;
        std::string text = Title(type);
        bool allow = true;
        // The callback sees the unformatted pattern and may change the date and the text;
        // formatting then uses the date it leaves.
        if (OnOccur)
            OnOccur(*this, type, date, text, allow);
        if (!allow)
            return;
        if (FormatTitles)
            text = XCalFormatDateTime(text, date);
        EOL.Add(date, text, false, nullptr);
    };

    if (Equinoxes.Enabled) {
        // Every year the interval touches is tried, and addEvent drops the events of those years
        // that fall outside the window.
        const int firstYear = DateOfJD(DateTimeToJD(FromDate)).Year();
        const int lastYear = DateOfJD(DateTimeToJD(ToDate)).Year();
        for (int year = firstYear; year <= lastYear; ++year) {
            addEvent(MarchEquinoxJD(year), aeSpringEquinox);
            addEvent(JuneSolsticeJD(year), aeSummerSolstice);
            addEvent(SeptemberEquinoxJD(year), aeAutumnEquinox);
            addEvent(DecemberSolsticeJD(year), aeWinterSolstice);
        }
    }

    if (MoonPhases.Enabled) {
        // Starting a quarter early keeps a phase that falls just before the estimated k from being
        // missed.
        double k = MoonPhaseK(y0) - 0.25;
        // The quarter comes from k - floor(k): -5.25 is the last quarter of lunation -6.
        int j = MoonPhaseQuarter(k);
        const long cap = RoundCap(end - start, 7.0);
        for (long round = 0; round < cap; ++round) {
            const double e = TruePhaseJD(k);
            // j counts 0 to 3 from the new Moon, in the same order as the four phase types.
            addEvent(e, static_cast<TXCalAstroEventType>(aeNewMoon + j));
            k += 0.25;
            j = (j + 1) % 4;
            // The first phase at or past the end has already been rejected by addEvent, and it
            // stops the loop.
            if (!(e < end))
                break;
        }
    }

    if (Eclipses.Enabled) {
        // k becomes a half-integer, truncated toward zero. 10.6 becomes 10.5, quarter 2, a full
        // Moon, so a lunar eclipse is tried first; −5.3 becomes −5.0, a new Moon.
        double k = std::trunc(2 * (MoonPhaseK(y0) - 0.25)) / 2;
        const double kEnd = MoonPhaseK(y1) + 0.25;
        bool fullMoon = MoonPhaseQuarter(k) == 2;
        const long cap = RoundCap(end - start, 14.0);
        for (long round = 0; round < cap && k < kEnd; ++round) {
            if (!fullMoon) {
                const TSolarEclipseInfo info = CalcSolarEclipse(k);
                switch (SolarEclipseKind(info)) {
                case sekTotal:
                // The annular-total kind is listed as a total eclipse, and non-central ones as
                // partial.
                case sekAnnularTotal:
                    addEvent(info.TimeOfMaximumEclipse, aeSolarEclipseTotal);
                    break;
                case sekAnnular:
                    addEvent(info.TimeOfMaximumEclipse, aeSolarEclipseAnnular);
                    break;
                case sekNonCentral:
                case sekPartial:
                    addEvent(info.TimeOfMaximumEclipse, aeSolarEclipsePartial);
                    break;
                case sekNone:
                    break;
                }
            } else {
                const TLunarEclipseInfo info = CalcLunarEclipse(k);
                switch (LunarEclipseKind(info)) {
                case lekTotal:
                    addEvent(info.TimeOfMaximumEclipse, aeLunarEclipseTotal);
                    break;
                case lekPartial:
                    addEvent(info.TimeOfMaximumEclipse, aeLunarEclipsePartial);
                    break;
                case lekPenumbral:
                    addEvent(info.TimeOfMaximumEclipse, aeLunarEclipsePenumbral);
                    break;
                case lekNone:
                    break;
                }
            }
            k += 0.5;
            fullMoon = !fullMoon;
        }
    }
}
