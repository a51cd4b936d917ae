// A text file with numbered sections: sections by number and by markers, read twice (the
// second time from the file as kept), then by the reader that needs its section.
#include "Errors.h"
#include "FuzzHome.h"
#include "StrList.h"
#include "TextSection.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzHome home;
    const QString name = QStringLiteral("PlanetZodiac.txt");
    home.put(name, data, size);
    try {
        QStringList memo;
        const int first = size > 0 ? int(data[0]) - 128 : 0;
        for (int round = 0; round < 2; ++round) {
            for (int n = first; n < first + 4; ++n)
                calc::AppendTextSection(memo, n, name);
            calc::AppendTextBetween(memo, QStringLiteral("   [0.5.1.1]"), QStringLiteral("   [0.5.1.2]"), name);
            TStrList list;
            calc::AppendTextSection(list, 1, name);
        }
    } catch (const EOrbiscaError&) {
    }
    for (int n : {0, 1, 115}) {
        try {
            QStringList memo;
            calc::AppendRequiredTextSection(memo, n, name);
        } catch (const EFileError&) {
        }
    }
    return 0;
}
