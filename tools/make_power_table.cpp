// Scrambles the dignity table of Zyq Orbisca with the program's own scrambler.
//
//   cmake --build build --target make_power_table
//   build/bin/make_power_table tools/texts/PowerInZodiac.plain.txt data/PowerInZodiac.ini
//
// Input: the plain table that tools/make_interpretation_texts.py writes from the classical
// dignities (tools/texts/dignities.py), ten lines "body.score1....score12". Output: the same
// lines scrambled with the key "DoWmesT" and seed 0, as the program reads them. Every line is
// unscrambled again before the file is written; a line that does not come back stops the tool.
#include "CryptUtils.h"
#include "Errors.h"
#include "TextFile.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: make_power_table <plain table> <scrambled table>\n");
        return 2;
    }
    try {
        const QString key = QStringLiteral("DoWmesT");
        QStringList out;
        for (const QString& line : TextFile::readLines(args[1])) {
            if (line.trimmed().isEmpty())
                continue;
            const QString scrambled = ScrambleText(line.trimmed(), key, 0, true);
            if (ScrambleText(scrambled, key, 0, false) != line.trimmed()) {
                std::fprintf(stderr, "line does not survive the round trip: %s\n", qPrintable(line));
                return 1;
            }
            out << scrambled;
        }
        if (out.size() != 10) {
            std::fprintf(stderr, "the table needs ten lines, has %d\n", int(out.size()));
            return 1;
        }
        TextFile::writeLines(args[2], out);
    } catch (const EOrbiscaError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
