#pragma once

#include "xcalEvents.h"

#include <functional>
#include <string>

// Equinoxes and solstices, the four main Moon phases and the solar and lunar eclipses of a
// date interval, each as an occurrence with a local date value and a display title.

enum TXCalAstroEventType {
    aeSpringEquinox,
    aeSummerSolstice,
    aeAutumnEquinox,
    aeWinterSolstice,
    aeNewMoon,
    aeFirstQuarterMoon,
    aeFullMoon,
    aeLastQuarterMoon,
    aeSolarEclipseTotal,
    aeSolarEclipsePartial,
    aeSolarEclipseAnnular,
    aeLunarEclipseTotal,
    aeLunarEclipsePartial,
    aeLunarEclipsePenumbral,
};

// Titles are date-time patterns (see XCalFormatDateTime); quoted parts are literal.
struct TXCalAstroEventEquinoxTitles {
    std::string SpringEquinox = "\"Spring Equinox\" (hh:nn)";
    std::string SummerSolstice = "\"Summer Solstice\" (hh:nn)";
    std::string AutumnEquinox = "\"Autumn Equinox\" (hh:nn)";
    std::string WinterSolstice = "\"Winter Solstice\" (hh:nn)";
    void Assign(const TXCalAstroEventEquinoxTitles& Source) { *this = Source; }
};

struct TXCalAstroEventMoonPhaseTitles {
    std::string NewMoon = "\"New Moon\" (hh:nn)";
    std::string FirstQuarter = "\"First Quarter Moon\" (hh:nn)";
    std::string FullMoon = "\"Full Moon\" (hh:nn)";
    std::string LastQuarter = "\"Last Quarter Moon\" (hh:nn)";
    void Assign(const TXCalAstroEventMoonPhaseTitles& Source) { *this = Source; }
};

struct TXCalAstroEventEclipseTitles {
    std::string SolarEclipseTotal = "\"Total Solar Eclipse\" (hh:nn)";
    std::string SolarEclipsePartial = "\"Partial Solar Eclipse\" (hh:nn)";
    std::string SolarEclipseAnnular = "\"Annular Solar Eclipse\" (hh:nn)";
    std::string LunarEclipseTotal = "\"Total Lunar Eclipse\" (hh:nn)";
    std::string LunarEclipsePartial = "\"Partial Lunar Eclipse\" (hh:nn)";
    std::string LunarEclipsePenumbral = "\"Penumbral Lunar Eclipse\" (hh:nn)";
    void Assign(const TXCalAstroEventEclipseTitles& Source) { *this = Source; }
};

struct TXCalAstroEventEquinoxes {
    bool Enabled = true;
    TXCalAstroEventEquinoxTitles Titles;
};

struct TXCalAstroEventMoonPhases {
    bool Enabled = true;
    TXCalAstroEventMoonPhaseTitles Titles;
};

struct TXCalAstroEventEclipses {
    bool Enabled = true;
    TXCalAstroEventEclipseTitles Titles;
};

class TXCalendarAstroEvents;

// Called for every event before it is listed: may change its date and text, or veto it.
using TXCalAstroEventOccurEvent =
    std::function<void(TXCalendarAstroEvents& Sender, TXCalAstroEventType EventType, double& OccurenceDate,
                       std::string& DisplayText, bool& AllowOccurence)>;

class TXCalendarAstroEvents : public TCustomXCalendarEvents {
public:
    TXCalAstroEventEquinoxes Equinoxes;
    TXCalAstroEventMoonPhases MoonPhases;
    TXCalAstroEventEclipses Eclipses;
    double TimeZone = 0;      // hours added to universal time
    bool FormatTitles = true;
    TXCalAstroEventOccurEvent OnOccur;

    // Appends the events of the universal-time days FromDate .. ToDate (date values) to
    // EOL, unsorted, with local dates (universal time + TimeZone).
    void FindIntervalEvents(double FromDate, double ToDate, TXCalEventOccurenceList& EOL) override;

    // The title pattern of an event type.
    const std::string& Title(TXCalAstroEventType EventType) const;
};
