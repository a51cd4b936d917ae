// The settings file: the four chart switches, a value, and a write into the damaged file.
#include "Calc_sweRu.h"
#include "Errors.h"
#include "FuzzHome.h"
#include "IniFile.h"
#include "Zyqini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzHome home;
    const QString path = home.put(QStringLiteral("zyq3astro.ini"), data, size);
    try {
        for (int n = 1; n <= 4; ++n)
            ReadChartSwitch(n);
        ReadIniValue(QStringLiteral("SYSTEMA"), QStringLiteral("HOUSE"));
        IniFile ini(path);
        for (const QString& section : ini.readSections())
            ini.readSection(section);
        WriteIniValue(QStringLiteral("DATA"), QStringLiteral("BIRTHDAY"), QStringLiteral("05.03.1977"));
    } catch (const EOrbiscaError&) {
    }
    return 0;
}
