// Text sections, sign and house rulers, planet power and aspect markers.
#include "Calc_sweRu.h"
#include "ChartList.h"
#include "Convert.h"
#include "CryptUtils.h"
#include "EngineFixture.h"
#include "Errors.h"
#include "HandChart.h"
#include "StrList.h"
#include "TestHome.h"
#include "TextFile.h"
#include "TextSection.h"
#include "calc_power.h"
#include "calc_rulers.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Each test gets a new TestHome in SetUp, which is dropped in TearDown. Files written through
// writeRaw land under it, and section reads them back by bare name through
// calc::AppendTextSection.
class TextSections : public ::testing::Test {
protected:
    void SetUp() override { home = std::make_unique<TestHome>(); }
    void TearDown() override { home.reset(); }
    // Writes the bytes exactly as given, with no encoding and no line-ending changes, so a test
    // can choose the BOM, the codepage and CR/LF or LF. A failed open returns from this helper
    // only; the test goes on.
    void writeRaw(const QString& name, const QByteArray& bytes)
    {
        QFile f(home->file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Starts from an empty list so the result holds only what one AppendTextSection call appends.
    // The expected values show a leading empty line, then the section's lines without their line
    // breaks.
    QStringList section(int n, const QString& name)
    {
        QStringList out;
        calc::AppendTextSection(out, n, name);
        return out;
    }
    std::unique_ptr<TestHome> home;
};

// A section runs from "[n]" up to the next number's marker "[n+1]". TextBetween returns the raw
// text between the two markers, with its CR/LF pairs, while section splits it into lines. With no
// closer, or no opener, only the leading empty line is appended.
TEST_F(TextSections, SectionsRunToTheNextMarkerAndTheLastNeedsACloser)
{
    writeRaw("t.txt", "[1]\r\none\r\n[2]\r\ntwo\r\n[3]\r\n");
    EXPECT_EQ(calc::TextBetween("[1]", "[2]", TextFile::readAll(home->file("t.txt"))), "\r\none\r\n");
    EXPECT_EQ(section(1, "t.txt"), QStringList({"", "one"}));
    EXPECT_EQ(section(2, "t.txt"), QStringList({"", "two"}));
    EXPECT_EQ(section(3, "t.txt"), QStringList({""})) << "no [4]: an empty line";
    EXPECT_EQ(section(7, "t.txt"), QStringList({""})) << "no marker at all";
    EXPECT_EQ(TextFileList.Count(), 5) << "the whole file stays in TextFileList";
}

// "[1]" is matched as plain text: it does not occur inside "[10]", and the closer "[2]" ends the
// section even in the middle of a line. For -1 the closer is "[0]", and only a "[0]" after the
// opener counts.
TEST_F(TextSections, MarkersMatchWholeNumbersAndPlainText)
{
    writeRaw("t.txt", "[10]\nten\n[11]\neleven\n[12]\n[0]\nzero\n[1]\none, and [2] ends it\n[2]\n[-1]\nminus\n[0]\n");
    EXPECT_EQ(section(1, "t.txt"), QStringList({"", "one, and "})) << "[1] is not the start of [10]";
    EXPECT_EQ(section(10, "t.txt"), QStringList({"", "ten"}));
    EXPECT_EQ(section(0, "t.txt"), QStringList({"", "zero"}));
    EXPECT_EQ(section(-1, "t.txt"), QStringList({"", "minus"})) << "the [0] after [-1] closes it";
    writeRaw("n.txt", "[0]\nzero\n[-1]\nminus\n");
    EXPECT_EQ(section(-1, "n.txt"), QStringList({""})) << "the only [0] lies before [-1]";
}

// The same text is stored once as UTF-8 with a BOM and once in windows-1251. Both must read back
// to identical lines, so the reader tells the two encodings apart from the bytes alone.
TEST_F(TextSections, ByteOrderMarkAndWindows1251FilesBothRead)
{
    const QString text = QStringLiteral("[5]\r\nСолнце во Льве\r\n[6]\r\n");
    writeRaw("u.txt", QByteArray("\xEF\xBB\xBF") + text.toUtf8());
    QStringEncoder enc("windows-1251");
    writeRaw("w.txt", enc(text));
    EXPECT_EQ(section(5, "u.txt"), QStringList({"", "Солнце во Льве"}));
    EXPECT_EQ(section(5, "w.txt"), QStringList({"", "Солнце во Льве"}));
}

// Each call appends its own empty line and section, so reading twice gives the section twice. A
// missing file throws EFileError before anything is appended, which leaves the list at five
// entries. AppendTextBetween takes explicit markers and also fills a TStrList.
TEST_F(TextSections, AppendsWithoutClearingAndAMissingFileAppendsNothing)
{
    writeRaw("t.txt", "[1]\none\n[2]\n");
    QStringList memo{"heading"};
    calc::AppendTextSection(memo, 1, "t.txt");
    calc::AppendTextSection(memo, 1, "t.txt");
    EXPECT_EQ(memo, QStringList({"heading", "", "one", "", "one"}));
    EXPECT_THROW(calc::AppendTextSection(memo, 1, "absent.txt"), EFileError);
    EXPECT_EQ(memo.size(), 5);
    TStrList list;
    calc::AppendTextBetween(list, "[1]", "[2]", "t.txt");
    EXPECT_EQ(list.Lines(), QStringList({"", "one"}));
}

// Checks that a kept file is read again whenever its content changes. The size is unchanged and
// the modification time is restored to its old value, yet the new text must still appear.
// Replacing the file by rename, and then deleting it, must also be noticed.
TEST_F(TextSections, ASectionReadAfterItsFileChangedShowsTheNewText)
{
    writeRaw("t.txt", "[1]\r\none\r\n[2]\r\n");
    // Taken before the sleep so that the same timestamp can be written back after the content
    // changes.
    const QDateTime written = QFileInfo(home->file("t.txt")).lastModified();
    // A file whose last change lies a second back is kept as read after its first section.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    // The first read after the 1.1 s sleep is the one that lets the file be kept.
    EXPECT_EQ(section(1, "t.txt"), QStringList({"", "one"}));
    TextFileList.Clear();
    // With TextFileList cleared, reading the kept file must refill it with the file's lines, which
    // are stored without their CRs.
    EXPECT_EQ(section(1, "t.txt"), QStringList({"", "one"}));
    EXPECT_EQ(TextFileList.Lines(), QStringList({"[1]", "one", "[2]"})) << "the kept file is in TextFileList again";
    // The same size and the same modification time written back: still another version.
    writeRaw("t.txt", "[1]\r\ntwo\r\n[2]\r\n");
    {
        QFile f(home->file("t.txt"));
        // Opened ReadWrite, which does not truncate, so the new content stays while its
        // modification time is set back to the first write's. The block closes the file before the
        // next read.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(written, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(section(1, "t.txt"), QStringList({"", "two"}));
    // Replaced by another file, and removed.
    writeRaw("u.txt", "[1]\r\nsix\r\n[2]\r\n");
    // The old file is removed first because QFile::rename does not overwrite an existing file.
    ASSERT_TRUE(QFile::remove(home->file("t.txt")) && QFile::rename(home->file("u.txt"), home->file("t.txt")));
    EXPECT_EQ(section(1, "t.txt"), QStringList({"", "six"}));
    ASSERT_TRUE(QFile::remove(home->file("t.txt")));
    QStringList memo;
    EXPECT_THROW(calc::AppendTextSection(memo, 1, "t.txt"), EFileError);
}

// SignNumber is 1 + floor(lon / 30) with no wrap: 359.99 gives 12, and 360 gives 13.
// SignNumberWrapped folds 360 back to 1. SignRuler looks up the sign of a longitude in the named
// table. Here "Class" and "4" agree for 130 (sign 5), and "Modern" and "2" agree for 230 (sign 8).
TEST(SignRulers, SignNumbersAndRulerTable)
{
    for (auto [lon, sign] : std::initializer_list<std::pair<double, int>>{{0, 1}, {29.99, 1}, {30, 2}, {359.99, 12}, {360, 13}})
        EXPECT_EQ(calc::SignNumber(lon), sign) << lon;
    EXPECT_EQ(calc::SignNumberWrapped(360.0), 1);
    EXPECT_EQ(calc::SignRuler(130, "Class"), 0);
    EXPECT_EQ(calc::SignRuler(130, "zyq5"), 9);
    EXPECT_EQ(calc::SignRuler(130, "ClassF"), 6);
    EXPECT_EQ(calc::SignRuler(130, "4"), 0);
    EXPECT_EQ(calc::SignRuler(230, "Modern"), 9);
    EXPECT_EQ(calc::SignRuler(230, "2"), 9);
    EXPECT_EQ(calc::SignRuler(330, "6"), 2);
    EXPECT_EQ(calc::SignRuler(360, "0"), 4) << "sign 13 reads as Aries under the classical rulers";
    EXPECT_EQ(calc::SignRuler(360, "Modern"), 0);
}

// A whole-sign chart has a cusp in every sign: the exaltation in Gemini and the fall in
// Sagittarius name the chart's own item 14, as its body lines do.
TEST(SignRulers, RulersOfGeminiAndSagittariusCuspsNameTheChartsItem14)
{
    // Builds the chart twice from the same input, once as house cusps and once as bodies. With one
    // cusp per sign, exactly one cusp falls in sign 3 and one in sign 9, so each list must hold a
    // single name.
    TestHome home;
    ChartInput in;
    in.house = 14;  // "W"
    TStrList cusps = chartList(in);
    ChartEngine::CalcChartList(cusps, ChartEngine::HouseCuspsMode, 1, ChartEngine::ShowAllItems);
    TStrList bodies = chartList(in);
    ChartEngine::CalcChartList(bodies, ChartEngine::BodiesMode, 1, ChartEngine::ShowAllItems);
    ASSERT_EQ(bodies.Count(), 15);
    // Takes the text between the first '-' and the first '=' of item 14's line. The body lines
    // have the form "id - Name = flags | position".
    const QString item14 = bodies.GetItem(14).section(QLatin1Char('-'), 1).section(QLatin1Char('='), 0, 0).trimmed();
    EXPECT_EQ(item14, "Proserpina");
    QStringList exalted, fallen;
    for (const QString& line : cusps.Lines()) {
        double cusp = 0;
        // LinePosition reads field 2 of the line, its longitude, and returns false if it can't.
        ASSERT_TRUE(ChartEngine::LinePosition(line, 2, cusp));
        if (calc::SignNumber(cusp) == 3)
            exalted << calc::PlanetName(calc::SignRuler(cusp, "5"));
        if (calc::SignNumber(cusp) == 9)
            fallen << calc::PlanetName(calc::SignRuler(cusp, "6"));
    }
    EXPECT_EQ(exalted, QStringList{item14});
    EXPECT_EQ(fallen, QStringList{item14});
    // 75 lies in sign 3 and 255 in sign 9; the "zyq5" and "zyq6" tables must give the body number
    // the chart list uses for item 14.
    EXPECT_EQ(calc::SignRuler(75, "zyq5"), ChartBodyNumbers[14]);
    EXPECT_EQ(calc::SignRuler(255, "zyq6"), ChartBodyNumbers[14]);
}

// HouseSignNumbers picks the sign that covers the greater part of the house, and a tie goes to the
// later sign. For example, 20..45 gives Aries 10 against Taurus 15, so "2"; 20..40 splits 10 and
// 10, so "2"; 345..10 gives Pisces 15 against Aries 10, so "12". HouseRulerName does not follow
// that rule: for 350..20 it names the ruler of the cusp's sign although Aries covers more. A house
// spanning five signs gets an empty ruler.
TEST(SignRulers, HouseRulerAndHouseSign)
{
    TestHome home;
    EXPECT_EQ(calc::HouseRulerName(10, 25), "Mars");
    EXPECT_EQ(calc::HouseRulerName(10, 40), "Mars");
    EXPECT_EQ(calc::HouseRulerName(10, 70), "Venus");
    EXPECT_EQ(calc::HouseRulerName(350, 20), "Jupiter");
    EXPECT_EQ(calc::HouseRulerName(10, 160), "") << "five signs";
    struct Case { double cusp, next; const char* sign; };
    for (const Case& c : {Case{20, 45, "2"}, Case{25, 32, "1"}, Case{20, 40, "2"}, Case{10, 75, "2"},
                          Case{358, 20, "1"}, Case{345, 10, "12"}, Case{340, 50, "1"}, Case{100, 110, "4"},
                          // DegMin cusps, the parts in degrees: Libra's 17°37' against Virgo's 17°01',
                          // and equal parts of 17°30' (not 17.70 against 17.30)
                          Case{162.59, 197.37, "7"}, Case{162.30, 197.30, "7"}, Case{162.29, 197.30, "6"}})
        EXPECT_EQ(calc::HouseSignNumbers(c.cusp, c.next), c.sign) << c.cusp << " " << c.next;
}

// The last argument is a DegMin longitude: "107.24" is 107°24', or 107.4 degrees.
QString bodyLine(int id, const char* name, const char* pos, const char* dm) { return HandBodyLine(id, name, pos, dm); }

using PlanetPowerTest = HandChartTest;

// Each marker is "[item.other.class.1]" preceded by three spaces. Class 0 is a conjunction and
// class 2 holds the hard aspects (opposition in the next test). A body hidden in the hand chart
// gets no markers at all.
TEST_F(PlanetPowerTest, AspectMarkersUseItemNumbers)
{
    EXPECT_EQ(calc::AspectCodes(0), "   [0.1.1.1]   [0.3.1.1]   [0.5.1.1]   [0.12.1.1]");
    EXPECT_EQ(calc::AspectCodes(3), "   [3.0.1.1]   [3.1.1.1]   [3.5.0.1]   [3.12.2.1]");
    EXPECT_EQ(calc::AspectCodes(2), "") << "a hidden body has no markers";
}

// Mercury at 107°24' is 7.4 degrees from the Sun and Mars at 107°36' is 7.6 degrees, so only
// Mercury gets a class 0 marker. Pluto, 180 degrees away, gets class 2.
TEST_F(PlanetPowerTest, ConjunctionOrbEndsAtSevenDegrees)
{
    RadixPlanetList.Assign({bodyLine(0, "Sun", "", "100.00"), bodyLine(2, "Mercury", "", "107.24"),
                            bodyLine(4, "Mars", "", "107.36"), bodyLine(9, "Pluto", "", "280.00")});
    EXPECT_EQ(calc::AspectCodes(0), "   [0.2.0.1]   [0.9.2.1]") << "7.4 degrees is a conjunction, 7.6 none; 180 opposition";
}

// PlanetPower is the sum of the six partial scores. For the Sun: 5 + 3 + 5 + 5 - 2 + 3 = 19. For
// Venus: -5 - 5 + 5 + 0 - 2 - 3 = -10. Asking for a hidden body throws EListError instead of
// scoring it.
TEST_F(PlanetPowerTest, ScoresOfTheHandChart)
{
    struct Case { int item, sign, dignity, house, motion, solar, aspect, gender; double total; };
    const Case cases[] = {
        {0, 5, 5, 3, 5, 5, -2, 3, 19},      // Sun in Leo, house 5
        {1, 9, 0, 2, 5, 0, 2, -3, 6},       // Moon in Sagittarius, house 9
        {3, 1, -5, -5, 5, 0, -2, -3, -10},  // Venus in Aries (detriment), house 12
        {5, 1, 0, 5, -5, 0, -2, 3, 1},      // Jupiter retrograde on the cusp of house 1
        {12, 4, 0, 4, 5, 0, 2, -3, 8},      // Chiron: no dignity line, scored by position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(calc::DignityScore(c.item, c.sign), c.dignity);
        EXPECT_EQ(calc::HouseScore(c.item), c.house);
        EXPECT_EQ(calc::MotionScore(c.item), c.motion);
        EXPECT_EQ(calc::SolarPhaseScore(c.item), c.solar);
        EXPECT_EQ(calc::AspectScore(c.item), c.aspect);
        EXPECT_EQ(calc::GenderScore(c.item, c.sign), c.gender);
        EXPECT_EQ(calc::PlanetPower(c.item, c.sign), c.total);
    }
    EXPECT_EQ(calc::PlanetHouse(3), "12");
    EXPECT_THROW(calc::PlanetPower(2, 3), EListError) << "a hidden body";
}

// The solar phase score does not fall steadily with distance from the Sun. Mercury 0.2 degrees
// away scores 5, 1 degree scores 0, 3 degrees scores -5 and 10 degrees scores -3. Neptune trines
// both Venus and the Moon here, and the expected -2 depends on the Moon being weighed after Venus.
TEST_F(PlanetPowerTest, SolarPhaseAndTheMoonRuleAfterVenus)
{
    struct Case { const char* dm; int score; };
    for (const Case& c : {Case{"101.00", 0}, Case{"103.00", -5}, Case{"110.00", -3}, Case{"100.12", 5}}) {
        RadixPlanetList.Assign({bodyLine(0, "Sun", "", "100.00"), bodyLine(2, "Mercury", "", c.dm)});
        EXPECT_EQ(calc::SolarPhaseScore(2), c.score) << c.dm;
    }
    RadixPlanetList.Assign({bodyLine(0, "Sun", "", "200.00"), bodyLine(2, "Mercury", "", "200.00")});
    EXPECT_EQ(calc::SolarPhaseScore(2), 1) << "the Sun in 193..223 takes 4";
    RadixPlanetList.Assign({bodyLine(1, "Moon", "", "0.00"), bodyLine(3, "Venus", "", "240.00"),
                            bodyLine(8, "Neptune", "", "120.00")});
    EXPECT_EQ(calc::AspectScore(8), -2) << "trine to Venus gives 4, trine to the Moon then -2";
}

// A body at 360.00 reads as sign 1. With house 12 at 350 and house 1 at 20, the Sun at 5 lies
// inside house 12 across 0 Aries, and the Moon at exactly 20 belongs to house 1. The replaced
// lines keep the "id - House n = flags | position" form the reader expects.
TEST_F(PlanetPowerTest, FullCircleReadsAsAriesAndHousesFromTrueLongitudes)
{
    RadixPlanetList.Assign({bodyLine(0, "Sun", "", "360.00")});
    EXPECT_EQ(calc::PlanetHouse(0), "12");
    EXPECT_EQ(calc::SignNumber(calc::ReadChartPoints(RadixPlanetList).front().position), 1);
    QStringList houses = RadixHouseList.Lines();
    houses[11] = "26 - House 12       = x | 350.00";
    houses[0] = "15 - House 1       = x | 20.00";
    RadixHouseList.Assign(houses);
    RadixPlanetList.Assign({bodyLine(0, "Sun", "", "5.00"), bodyLine(1, "Moon", "", "20.00")});
    EXPECT_EQ(calc::PlanetHouse(0), "12");
    EXPECT_EQ(calc::PlanetHouse(1), "1") << "a body on a cusp belongs to the house that begins there";
}

// The plain table is read from the source tree's tools folder, while ReadPowerTable reads the
// shipped scrambled file; the two must give the same ten lines. Each plain line must also survive
// a scramble followed by an unscramble with PowerTableKey.
TEST(PowerTable, ShippedTableUnscramblesToTheClassicalDignities)
{
    TestHome home;
    const QStringList plain =
        TextFile::readLines(QStringLiteral(ORBISCA_SOURCE_DATA "/../tools/texts/PowerInZodiac.plain.txt"));
    ASSERT_EQ(plain.size(), 10);
    EXPECT_EQ(calc::ReadPowerTable(), plain);
    for (const QString& line : plain)
        EXPECT_EQ(ScrambleText(ScrambleText(line, calc::PowerTableKey, 0, true), calc::PowerTableKey, 0, false), line);
    struct Case { int body, sign, score; };
    for (const Case& c : {Case{0, 5, 5}, Case{0, 1, 4}, Case{0, 11, -5}, Case{0, 7, -4}, Case{2, 6, 9},
                          Case{2, 12, -9}, Case{6, 1, -4}, Case{6, 10, 5}, Case{9, 8, 5}, Case{5, 4, 4}}) {
        EXPECT_EQ(calc::DignityScore(c.body, c.sign), c.score) << c.body << " in " << c.sign;
    }
}

// With the data folder pointed at the empty test home, the table is missing and DignityScore
// throws EFileError. A table whose single line holds a non-numeric field then makes it throw
// EConvertError instead.
TEST(PowerTable, MissingOrBadTableFails)
{
    TestHome home;
    Folders::setDataDirOverride(home.path());
    EXPECT_THROW(calc::DignityScore(0, 1), EFileError);
    TextFile::writeLines(home.file("PowerInZodiac.ini"), {ScrambleText("0.x", "DoWmesT", 0, true)});
    EXPECT_THROW(calc::DignityScore(0, 1), EConvertError);
}

// Every key and marker the reports can read has its own text in the shipped files.
TEST(ShippedTexts, EveryKeyHasItsSection)
{
    // Checks that every section exists, that every long sentence is unique across the five text
    // files, and that no zodiac or house text of a body repeats another.
    TestHome home;
    // Joins and trims the section, so a missing section, which is only the leading empty line,
    // reads as empty.
    auto text = [](int key, const char* file) {
        QStringList out;
        calc::AppendTextSection(out, key, QLatin1String(file));
        return out.join(QLatin1Char('\n')).trimmed();
    };
    // Concatenates the decimal digits of the parts. {3, 3, 12} gives 3312 and {15, 15, 4} gives
    // 15154. The leading 1 in the PlanetHouses key keeps body 0 from vanishing: {1, 0, 0, 7} gives
    // 1007, while {0, 0, 7} would give only 7.
    auto key = [](std::initializer_list<int> parts) {
        QString s;
        for (int p : parts)
            s += QString::number(p);
        return s.toInt();
    };
    // Every section is written for its own combination: no sentence of 40 characters or more
    // stands in two sections of any of the five files.
    QHash<QString, QString> sentenceAt;
    // Splits after '.', '!', '?' or '…' followed by whitespace; the lookbehind keeps the
    // punctuation on the sentence. Sentences shorter than 40 characters may repeat. Any longer one
    // seen before fails with both locations.
    auto ownSentences = [&sentenceAt](const QString& where, const QString& section) {
        static const QRegularExpression end(QStringLiteral("(?<=[.!?\u2026])\\s+"));
        for (const QString& s : section.split(end, Qt::SkipEmptyParts)) {
            const QString sentence = s.simplified();
            if (sentence.size() < 40)
                continue;
            const auto found = sentenceAt.constFind(sentence);
            EXPECT_TRUE(found == sentenceAt.constEnd())
                << where.toStdString() << " and " << found->toStdString() << ": " << sentence.toStdString();
            sentenceAt.insert(sentence, where);
        }
    };
    // Shared by both files, so a body's zodiac text must also differ from every house text.
    QSet<QString> seen;
    for (int b = 0; b < 15; ++b)
        for (int x = 1; x <= 12; ++x) {
            const QString a = text(key({b + 1, b + 1, x}), "PlanetZodiac.txt");
            const QString h = text(key({1, b, b, x}), "PlanetHouses.txt");
            EXPECT_FALSE(a.isEmpty() || h.isEmpty()) << b << " " << x;
            EXPECT_FALSE(seen.contains(a) || seen.contains(h)) << b << " " << x;
            seen << a << h;
            ownSentences(QStringLiteral("PlanetZodiac %1.%2").arg(b).arg(x), a);
            ownSentences(QStringLiteral("PlanetHouses %1.%2").arg(b).arg(x), h);
        }
    for (int h = 1; h <= 12; ++h)
        for (int x = 1; x <= 12; ++x) {
            const QString z = text(key({h, h, x}), "HousesZodiac.txt");
            const QString r = text(key({h, h, x}), "houses.txt");
            EXPECT_FALSE(z.isEmpty()) << h << " " << x;
            EXPECT_FALSE(r.isEmpty()) << h << " " << x;
            ownSentences(QStringLiteral("HousesZodiac %1.%2").arg(h).arg(x), z);
            ownSentences(QStringLiteral("houses %1.%2").arg(h).arg(x), r);
        }
    for (int r = 0; r < 10; ++r)
        for (int i = 0; i < 15; ++i)
            for (int k = 0; k < 3; ++k) {
                if (i == r)
                    continue;
                const QString m1 = QStringLiteral("[%1.%2.%3.1]").arg(r).arg(i).arg(k);
                QStringList out;
                calc::AppendTextBetween(out, m1, QString(m1).replace("1]", "2]"), "PlanetsAspects.txt");
                const QString a = out.join(QLatin1Char('\n')).trimmed();
                EXPECT_FALSE(a.isEmpty()) << m1.toStdString();
                ownSentences(QStringLiteral("PlanetsAspects ") + m1, a);
            }
}

// The report reads a house's section for the sign on its cusp and also for a later sign that
// fills the greater part of it, so every section of the houses in the signs speaks of the sign
// in the house, names that house, its sign and the sign's classical ruler, and never names the
// cusp, the house's opening or an angle; house 1 leaves the first impression to the rising sign,
// and no house names its ruler in one frame in more than a third of its sections.
TEST(ShippedTexts, EverySectionOfTheHousesInTheSignsSpeaksOfTheSignInTheHouse)
{
    // Stems are matched so that any case ending fits. houses holds the ordinal of each house,
    // signs the name of each sign, and rulers the bodies 0..6 by their number.
    TestHome home;
    const char* houses[] = {"перв", "втор", "трет", "четв[её]рт", "пят", "шест", "седьм", "восьм",
                            "девят", "десят", "одиннадцат", "двенадцат"};
    const char* signs[] = {"Овен|Овн", "Тел[еь]ц", "Близнец", "Рак", "Лев|Льв", "Дев",
                           "Вес[ыа]", "Скорпион", "Стрел[еь]ц", "Козерог", "Водоле", "Рыб"};
    const QHash<int, QString> rulers = {{0, "Солнц"}, {1, "Лун"},    {2, "Меркури"}, {3, "Венер"},
                                        {4, "Марс"},  {5, "Юпитер"}, {6, "Сатурн"}};
    const auto options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
    // Matches words for the cusp, for a house opening or beginning, for any of the four angles,
    // and their abbreviations in both alphabets, case-insensitively.
    const QRegularExpression cuspOrAngle(
        QStringLiteral("куспид|(?<!\\w)дом\\w*\\s+(?:\\w+\\s+)?начина|(?<!\\w)(?:дом|поле)(?!\\w)[^.;:!?]{0,50}?(?:открыва|начина)"
                       "|начал\\w*\\s+(?:\\w+\\s+)?дом"
                       "|начина\\w*\\s+(?:\\w+\\s+){0,2}дом|открыва\\w*\\s+(?:\\w+\\s+){0,3}дом|открыт\\w*\\s+(?:\\w+\\s+)?дом"
                       "|асцендент|десцендент|восход|нисходящ|надир|зенит|середин\\w* неба|глубин\\w* неба"
                       "|вершин\\w* (?:карты|гороскопа)|основани\\w* (?:карты|гороскопа)|угл\\w* (?:карты|гороскопа)"
                       "|(?<!\\w)(?:асц|дсц|asc|dsc|мс|mc|ic|ис)(?!\\w)"),
        options);
    const QRegularExpression firstSight(
        QStringLiteral("перв\\w* впечатлени|перв\\w* взгляд|перв\\w* встреч|перв\\w*, что (?:замечают|видят|бросается)"
                       "|бросается в глаза|с порога"),
        options);
    // Counts an appositive framing of the ruler: a sentence that opens with a body name,
    // optionally "and" another word, then a comma, a ruler noun within 40 characters, and another
    // comma. It is case-sensitive, so only the capitalised body name at a sentence start counts.
    const QRegularExpression rulerFrame(
        QStringLiteral("(?:^|[.!?\u2026]\\s+)(?:Солнце|Луна|Меркурий|Венера|Марс|Юпитер|Сатурн|Уран|Нептун|Плутон)"
                       "(?:\\s+и\\s+\\w+)?,\\s+[^,.;:\u2014]{0,40}?"
                       "(?:правител|правящ|управляющ|хозя|владык|владычиц|властител|повелител|управител|господ|госпож"
                       "|покровител|распорядител|царь|цариц)"
                       "[^,.;:\u2014]{0,40},"),
        QRegularExpression::UseUnicodePropertiesOption);
    QSet<QString> seen;
    for (int h = 1; h <= 12; ++h) {
        // An ordinal stem with any ending, followed by whitespace and the word for house, so the
        // text must name the house by its number in words.
        const QRegularExpression house(QString::fromUtf8(houses[h - 1]) + QStringLiteral("\\w*\\s+дом"), options);
        int framed = 0;
        for (int s = 1; s <= 12; ++s) {
            // "%1%1%2" repeats the house number before the sign: house 3 in sign 12 is key 3312.
            const int key = QStringLiteral("%1%1%2").arg(h).arg(s).toInt();
            QStringList out;
            calc::AppendTextSection(out, key, QStringLiteral("HousesZodiac.txt"));
            const QString text = out.join(QLatin1Char(' ')).simplified();
            SCOPED_TRACE(std::to_string(key) + ": " + text.left(80).toStdString());
            ASSERT_FALSE(text.isEmpty());
            const QRegularExpressionMatch named = cuspOrAngle.match(text);
            EXPECT_FALSE(named.hasMatch()) << "names the cusp or an angle: " << named.captured().toStdString();
            if (h == 1) {
                const QRegularExpressionMatch first = firstSight.match(text);
                EXPECT_FALSE(first.hasMatch()) << "the rising sign's first impression: " << first.captured().toStdString();
            }
            // Built without the case-insensitive option, so the sign must appear capitalised as
            // listed.
            EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(signs[s - 1])))) << "its sign";
            EXPECT_TRUE(text.contains(house)) << "its house";
            // The sign's middle degree, for example 15 for Aries, is used so that no boundary case
            // enters the ruler lookup.
            const int ruler = calc::SignRuler((s - 1) * 30 + 15, QStringLiteral("0"));
            EXPECT_TRUE(text.contains(rulers.value(ruler))) << "its ruler, body " << ruler;
            EXPECT_FALSE(seen.contains(text)) << "a text of its own";
            seen << text;
            framed += text.contains(rulerFrame) ? 1 : 0;
        }
        // Allows at most 4 of the 12 sections (3 × 4 = 12) to use the framed form.
        EXPECT_LE(3 * framed, 12) << "house " << h << ": " << framed << " sections name the ruler in one frame";
    }
}

// A house ruler's section speaks of a person, and a reader takes a bare «он» for the nearest noun
// that fits it, often the ruler or the partner. So every section names the person («человек»,
// «тот, у кого…», «тот, чей…») before it first calls him «он» in any form.
TEST(ShippedTexts, EveryHouseRulerSectionNamesThePersonBeforeCallingHimHe)
{
    TestHome home;
    const auto options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
    // Every form of the pronoun "he", matched as a whole word.
    const QRegularExpression he(QStringLiteral("(?<!\\w)(?:он|его|ему|им|него|нему|ним|нём|нем)(?!\\w)"), options);
    const QRegularExpression person(
        QStringLiteral("(?<!\\w)человек(?:а|у|ом|е)?(?!\\w)"
                       "|(?<![\\w-])(?:кто|кого|кому|кем|ком|чей|чья|чьё|чье|чьи|чьего|чьей|чьему|чьим|чьих|чьими|чью)(?![\\w-])"),
        options);
    for (int j = 1; j <= 12; ++j)
        for (int h = 1; h <= 12; ++h) {
            // Same key form as above: ruler house j, then house h.
            const int key = QStringLiteral("%1%1%2").arg(j).arg(h).toInt();
            QStringList out;
            calc::AppendTextSection(out, key, QStringLiteral("houses.txt"));
            const QString text = out.join(QLatin1Char(' ')).simplified();
            ASSERT_FALSE(text.isEmpty()) << key;
            const QRegularExpressionMatch pronoun = he.match(text);
            // A section that never calls the person "he" has nothing to check.
            if (!pronoun.hasMatch())
                continue;
            const QRegularExpressionMatch named = person.match(text);
            // The first mention of the person must start before the first pronoun; with no mention
            // at all, the check fails.
            EXPECT_TRUE(named.hasMatch() && named.capturedStart() < pronoun.capturedStart())
                << key << ": «" << pronoun.captured().toStdString() << "» before the person is named: "
                << text.left(pronoun.capturedEnd()).right(60).toStdString();
        }
}

// The report prints one aspect section for each class a pair forms (1: semi-sextile, sextile,
// trine; 2: semi-square, square, opposition), whichever of its aspects the chart holds. So a
// section that names aspects of its class names every one its pair can form. Mercury stays
// within 28° of the Sun and Venus within 48°, and the two within 74° of each other; every other
// pair comes to every distance. A name of an aspect the pair cannot form claims nothing.
TEST(ShippedTexts, EveryAspectSectionNamesAllOrNoneOfTheAspectsItsPairCanFormInItsClass)
{
    TestHome home;
    const auto options = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;
    // Wraps the alternatives in a group bounded by characters that are neither word characters nor
    // hyphens, so a stem with its endings matches only a whole word.
    auto word = [&options](const char* forms) {
        return QRegularExpression(QStringLiteral("(?<![\\w-])(?:") + QString::fromUtf8(forms) + QStringLiteral(")(?![\\w-])"),
                                  options);
    };
    struct Aspect {
        const char* name;
        int least;  // the smallest whole distance of its orb
        QRegularExpression named;
    };
    const char* soft = "(?:ь|я|ю|ем|е|и|ей|ям|ями|ях)";
    const char* hard = "(?:|а|у|ом|е|ы|ов|ам|ами|ах)";
    // Indexed by the marker's class; index 0 stays empty because k runs from 1 to 2. soft and hard
    // list the case endings appended to each stem.
    const std::vector<Aspect> classes[3] = {
        {},
        {{"semi-sextile", 29, word(QByteArray("полусекстил").append(soft))},
         {"sextile", 54, word(QByteArray("секстил").append(soft))},
         {"trine", 113, word(QByteArray("(?:трин|тригон)").append(hard))}},
        {{"semi-square", 43, word(QByteArray("полуквадрат").append(hard).append("|октил").append(soft))},
         {"square", 83, word(QByteArray("квадрат").append(hard).append("|квадратур(?:а|ы|е|у|ой|ою)"))},
         {"opposition", 172, word("оппозици(?:я|и|ю|ей|ею|ям|ями|ях)")}},
    };
    // For the Sun (0) and Mercury (2) the reach is 28, below every least distance, so nothing is
    // checked. For the Sun and Venus (48) only the semi-sextile and the semi-square count. For
    // Mercury and Venus (74) the semi-sextile, the sextile and the semi-square count.
    auto reach = [](int r, int i) {
        const std::pair<int, int> p = std::minmax(r, i);
        if (p == std::pair(0, 2)) return 28;
        if (p == std::pair(0, 3)) return 48;
        if (p == std::pair(2, 3)) return 74;
        return 180;
    };
    for (int r = 0; r < 10; ++r)
        for (int i = 0; i < 15; ++i)
            for (int k = 1; k <= 2; ++k) {
                if (i == r)
                    continue;
                const QString m1 = QStringLiteral("[%1.%2.%3.1]").arg(r).arg(i).arg(k);
                QStringList out;
                calc::AppendTextBetween(out, m1, QString(m1).replace("1]", "2]"), "PlanetsAspects.txt");
                const QString text = out.join(QLatin1Char(' ')).simplified();
                ASSERT_FALSE(text.isEmpty()) << m1.toStdString();
                std::string named, missing;
                for (const Aspect& a : classes[k]) {
                    // An aspect whose orb starts beyond the pair's reach is neither required nor
                    // counted.
                    if (a.least > reach(r, i))
                        continue;
                    (text.contains(a.named) ? named : missing) += std::string(" ") + a.name;
                }
                // Passes when the section names none of the reachable aspects of its class or all
                // of them.
                EXPECT_TRUE(named.empty() || missing.empty())
                    << m1.toStdString() << " names" << named << " but not" << missing << ": " << text.left(80).toStdString();
            }
}

}  // namespace
