#include "AtomicSave.h"
#include "Errors.h"
#include "Folders.h"
#include "IniFile.h"
#include "TestHome.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
void writeRaw(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readRaw(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(Folders, UserFolderFirstThenDataFolderIgnoringCase)
{
    TestHome home;
    QTemporaryDir data;
    Folders::setDataDirOverride(data.path());
    writeRaw(data.filePath("Aspclr.dbf"), "shipped");
    EXPECT_EQ(Folders::findFile("aspclr.dbf"), data.filePath("Aspclr.dbf"));

    // The first write takes a copy into the user folder, which is found first from then on.
    const QString copy = Folders::writableCopy("aspclr.dbf");
    EXPECT_TRUE(copy.startsWith(home.path()));
    EXPECT_EQ(readRaw(copy), "shipped");
    EXPECT_EQ(Folders::findFile("ASPCLR.DBF"), copy);

    // Missing everywhere: the path where the program would write it.
    EXPECT_EQ(Folders::findFile("RL"), home.file("RL"));
    EXPECT_TRUE(Folders::ephePath().endsWith(":/usr/share/libswe/ephe"));
}

TEST(TextFile, DecodesByMarkElseWindows1251AndAnyLineEnd)
{
    QStringEncoder cp1251("windows-1251");
    const QString text = QStringLiteral("Овен\r\nТелец\nРак\rЛев");
    const QStringList want = {QStringLiteral("Овен"), QStringLiteral("Телец"), QStringLiteral("Рак"), QStringLiteral("Лев")};
    EXPECT_EQ(TextFile::splitLines(TextFile::decode(cp1251(text))), want);
    EXPECT_EQ(TextFile::splitLines(TextFile::decode("\xEF\xBB\xBF" + text.toUtf8())), want);
    QByteArray utf16("\xFF\xFE");
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(TextFile::splitLines(TextFile::decode(utf16)), want);
    // A final line break adds no empty line; an empty line inside is kept.
    EXPECT_EQ(TextFile::splitLines("a\r\n\r\nb\r\n"), QStringList({"a", "", "b"}));
}

TEST(TextFile, WritesUtf8WithMarkAndCrLfAllOrNothing)
{
    TestHome home;
    const QString path = home.file("zyq_radix_db.ini");
    TextFile::writeLines(path, {QStringLiteral("12"), QStringLiteral("Новый пользователь")});
    EXPECT_EQ(readRaw(path), "\xEF\xBB\xBF" "12\r\n" + QStringLiteral("Новый пользователь").toUtf8() + "\r\n");
    EXPECT_EQ(TextFile::readLines(path), QStringList({"12", QStringLiteral("Новый пользователь")}));

    EXPECT_THROW(TextFile::writeLines(home.file("no/such/folder/x.ini"), {"1"}), EFileError);
    EXPECT_THROW(TextFile::readLines(home.file("missing.ini")), EFileError);
}

TEST(IniFile, KeepsCyrillicNamesOtherLinesAndOrder)
{
    TestHome home;
    const QString path = home.file("zyq3astro.ini");
    QStringEncoder cp1251("windows-1251");
    writeRaw(path, cp1251(QStringLiteral("; заметка\r\n[Зодиак]\r\nИндекс=1\r\n\r\n[DATA]\r\nBIRTHDAY=01.01.1980\r\n")));
    IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("зодиак"), QStringLiteral("индекс")), "1");
    EXPECT_EQ(ini.readString("DATA", "birthday"), "01.01.1980");
    EXPECT_EQ(ini.readString("DATA", "none", "def"), "def");

    ini.writeString(QStringLiteral("Зодиак"), QStringLiteral("Направление"), "0");
    ini.writeString("DATA", "BIRTHDAY", "05.03.1977");
    ini.writeString("SYSTEMA", "HOUSE", "Koch");
    EXPECT_EQ(TextFile::readLines(path),
              QStringList({QStringLiteral("; заметка"), QStringLiteral("[Зодиак]"), QStringLiteral("Индекс=1"),
                           QStringLiteral("Направление=0"), "", "[DATA]", "BIRTHDAY=05.03.1977", "", "[SYSTEMA]",
                           "HOUSE=Koch"}));
}

TEST(IniFile, ValueKeepsLeadingBlankAndMissingFileReadsEmpty)
{
    TestHome home;
    IniFile ini(home.file("zyq3astro.ini"));
    EXPECT_EQ(ini.readString("A", "B"), QString());
    EXPECT_FALSE(ini.sectionExists("A"));
    ini.writeString(QStringLiteral("Зодиак"), QStringLiteral("Направление"), " 0");
    EXPECT_EQ(ini.readString(QStringLiteral("Зодиак"), QStringLiteral("Направление")), " 0");
    ini.deleteKey(QStringLiteral("Зодиак"), QStringLiteral("Направление"));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Зодиак"), QStringLiteral("Направление")));
}

TEST(TextFile, RefusesOversizedFilesAndSpecialFiles)
{
    TestHome home;
    writeRaw(home.file("big.ini"), QByteArray(TextFile::kMaxSmallFileBytes + 1, 'x'));
    EXPECT_THROW(TextFile::readLines(home.file("big.ini"), TextFile::kMaxSmallFileBytes), EFileError);
    EXPECT_EQ(TextFile::readLines(home.file("big.ini")).size(), 1) << "under the general limit";
    ASSERT_TRUE(QFile::link("/dev/zero", home.file("zero.ini")));
    EXPECT_THROW(TextFile::readLines(home.file("zero.ini")), EFileError);
    // A quoted value is cut to its first 40 characters.
    EXPECT_EQ(QuoteValue(QString(41, 'a')), QStringLiteral("«%1…»").arg(QString(40, 'a')));
    EXPECT_EQ(QuoteValue("1,5"), QStringLiteral("«1,5»"));
}

// Small files are kept as read: every change made outside is still seen at the next read,
// also one in place that keeps the size, a file replaced by another, a file that grew past
// the limit or went away, and the scratch files are replaced whole.
TEST(TextFile, ReadsSeeEveryChangeMadeOutside)
{
    TestHome home;
    const QString path = home.file("zyq3astro.ini");
    writeRaw(path, "[A]\r\nB=1\r\n");
    EXPECT_EQ(TextFile::readLines(path), QStringList({"[A]", "B=1"}));
    writeRaw(path, "[A]\r\nB=2\r\n");  // at once, in place, the same size
    EXPECT_EQ(TextFile::readLines(path), QStringList({"[A]", "B=2"}));
    ::usleep(1200 * 1000);  // long enough for the file to be kept as read
    EXPECT_EQ(TextFile::readLines(path), QStringList({"[A]", "B=2"}));
    EXPECT_EQ(TextFile::readLines(path), QStringList({"[A]", "B=2"}));
    writeRaw(path, "[A]\r\nB=3\r\n");
    EXPECT_EQ(TextFile::readLines(path), QStringList({"[A]", "B=3"}));
    TextFile::writeScratchLines(path, {"[A]", "B=4"});
    EXPECT_EQ(readRaw(path), "\xEF\xBB\xBF[A]\r\nB=4\r\n");
    EXPECT_EQ(TextFile::readLines(path), QStringList({"[A]", "B=4"}));
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList({"zyq3astro.ini"})) << "no temporary file left";
    writeRaw(path, QByteArray(TextFile::kMaxSmallFileBytes + 1, 'x'));
    EXPECT_THROW(TextFile::readLines(path, TextFile::kMaxSmallFileBytes), EFileError);
    QFile::remove(path);
    EXPECT_THROW(TextFile::readLines(path), EFileError);
}

// At start, the temporaries that saves of the program's own files left behind are removed, and
// nothing else: not a file of the user's that looks alike, not a link, not a folder, not the
// temporary of a save another copy of the program is making.
TEST(Folders, StrayTemporariesOfTheProgramsFilesAreRemovedAtStart)
{
    TestHome home;
    const QStringList names = {"zyq3astro.ini", "Aspect.dbf", "RL", "zyq_radix_db.ini"};
    const QStringList stray = {"zyq3astro.ini.ZBzNvO", "Aspect.dbf.qGhDoY", "RL.lsQCom", "aspect.DBF.x7Kp2Q",
                               "zyq_radix_db.ini.0aZ9zA"};
    const QStringList kept = {"zyq3astro.ini", "RL.backup", "RL.BACKUP", "RL.lsQCo", "RL.lsQComm", "RL.ls-Com",
                              "notes.txt.ZBzNvO", "RL.lock", "TL.ZBzNvO", "zyq3astro.iniZBzNvO", ".ZBzNvO"};
    for (const QString& n : stray + kept)
        writeRaw(home.file(n), "x");
    QTemporaryDir outside;
    writeRaw(outside.filePath("target"), "kept");
    ASSERT_TRUE(QFile::link(outside.filePath("target"), home.file("RL.LnKabc")));
    ASSERT_TRUE(QDir(home.path()).mkdir("RL.DirAbc"));
    // A save in progress in another copy holds its temporary.
    writeRaw(home.file("RL.HeLd12"), "x");
    const int held = ::open(QFile::encodeName(home.file("RL.HeLd12")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    QStringList removed = Folders::removeStrayTemporaries(names);
    ::close(held);
    for (QString& r : removed)
        r = QFileInfo(r).fileName();
    removed.sort();
    QStringList want = stray;
    want.sort();
    EXPECT_EQ(removed, want);
    QStringList left = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList wantLeft = kept + QStringList{"RL.LnKabc", "RL.DirAbc", "RL.HeLd12"};
    left.sort();
    wantLeft.sort();
    EXPECT_EQ(left, wantLeft);
    EXPECT_EQ(readRaw(outside.filePath("target")), "kept");
}

// What a save leaves: the new file, and no temporary beside it, whatever it replaced.
TEST(AtomicSave, TemporariesAreNamedForTheStartsCleanUp)
{
    EXPECT_TRUE(AtomicSave::isTemporaryOf("RL.aB3dE9", {"RL"}));
    EXPECT_FALSE(AtomicSave::isTemporaryOf("RL.abcdef", {"RL"})) << "one case only: a name a user gives";
    EXPECT_FALSE(AtomicSave::isTemporaryOf("RL.123456", {"RL"}));
    EXPECT_FALSE(AtomicSave::isTemporaryOf("RL.aB3dE", {"RL"}));
    TestHome home;
    for (int i = 0; i < 50; ++i)
        TextFile::writeLines(home.file("RL"), {QString::number(i)});
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"RL"});
}
