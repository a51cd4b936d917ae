// The readers given broken and hostile files: each says what is wrong, naming the file, and
// leaves the user's files as they were; a full disk loses no file.
#include "BadFileCases.h"
#include "BadFiles.h"
#include "Calc_sweRu.h"
#include "ChartData.h"
#include "DbfRows.h"
#include "DbfTable.h"
#include "FullDisk.h"
#include "Dm.h"
#include "Errors.h"
#include "Folders.h"
#include "Notices.h"
#include "StrList.h"
#include "TestHome.h"
#include "TextFile.h"
#include "Zyqini.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMap>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace BadFiles;

// ---- the chart data file ----

TEST(BadFiles, ChartDataFile)
{
    const QStringList lines = ChartDataFile::defaultNatalLines(QDate(1990, 1, 1));
    struct Case {
        const char* name;
        QByteArray bytes;
        Special special;
        const char* message;  // of the notice when replaced, else of the reader's error
        bool replaced;
    };
    const Case cases[] = {
        {"empty", "", Special::None, "был пуст и заменён", true},
        {"only a byte-order mark", "\xEF\xBB\xBF", Special::None, "был пуст и заменён", true},
        {"short", linesBytes(lines.mid(0, 5)), Special::None, "был слишком коротким (строк: 5 из 19)", true},
        {"no number", natalWith(2, "19x0"), Special::None, "zyq_radix_db.ini, строка 3: «19x0» не является целым числом", false},
        {"a huge bad line", natalWith(0, QString(500000, 'x')), Special::None,
         "zyq_radix_db.ini, строка 1: «xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…» не является", false},
        {"over 1 MB", natalWith(17, QString(1100000, 'x')), Special::None, "слишком велик", false},
        {"impossible date", natalWith(0, "31").replace("\r\n1\r\n1990", "\r\n2\r\n1990"), Special::None,
         "zyq_radix_db.ini: недопустимая дата 31.2.1990", false},
        {"house system", natalWith(16, "15"), Special::None, "zyq_radix_db.ini, строка 17: номер системы домов 15", false},
        // Values no birth can have, on the lines every chart reads.
        {"zone of 2^31 - 1 hours", natalWith(12, "2147483647"), Special::None,
         "zyq_radix_db.ini, строка 13: часовой пояс 2147483647 вне пределов -23..23", false},
        {"zone of -(2^31 - 1) hours", natalWith(12, "-2147483647"), Special::None,
         "zyq_radix_db.ini, строка 13: часовой пояс -2147483647 вне пределов -23..23", false},
        {"natal zone of 24 hours", natalWith(20, "24"), Special::None, "zyq_radix_db.ini, строка 21: часовой пояс 24", false},
        {"zone minutes of 100000", natalWith(21, "100000"), Special::None,
         "zyq_radix_db.ini, строка 22: минуты часового пояса 100000 вне пределов 0..60", false},
        {"time scale 7", natalWith(13, "7"), Special::None, "zyq_radix_db.ini, строка 14: шкала времени 7 вне пределов 0..1", false},
        {"time scale -1", natalWith(13, "-1"), Special::None, "zyq_radix_db.ini, строка 14: шкала времени -1", false},
        {"east/west 5", natalWith(14, "5"), Special::None, "zyq_radix_db.ini, строка 15: признак восток/запад 5 вне пределов 0..1", false},
        {"north/south 2", natalWith(15, "2"), Special::None, "zyq_radix_db.ini, строка 16: признак север/юг 2", false},
        {"sex 3", natalWith(19, "3"), Special::None, "zyq_radix_db.ini, строка 20: пол 3 вне пределов 0..1", false},
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом", false},
        {"a link to /dev/zero", {}, Special::DevZeroLink, "не является обычным файлом", false},
        {"a folder", {}, Special::Folder, "не является обычным файлом", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home;
        const QString natal = home.file("zyq_radix_db.ini");
        ASSERT_TRUE(writeRaw(home.file("zyq_transit_db.ini"), linesBytes(ChartDataFile::defaultLines())));
        ASSERT_TRUE(place(natal, c.bytes, c.special));
        const auto before = snapshot(home.path());

        // What the chart commands and the calendar windows do: defaults where missing, then
        // read the natal file, every line they compute with.
        QStringList notices;
        QString error;
        ASSERT_TRUE(returnsInTime(home.path(), [&] {
            notices = ChartDataFile::ensureDefaultFiles(QDate(2026, 12, 16));
            error = errorOf([&] {
                TStrList l;
                ChartDataFile::loadDataFile(l, natal);
                ChartDataFile::readMoment(l);
                ChartDataFile::readPlace(l);
                ChartDataFile::readHouseSystem(l);
                for (int line = ChartDataFile::ZoneHoursLine; line <= ChartDataFile::NorthSouth; ++line)
                    ChartDataFile::intLine(l, line);
                ChartDataFile::sexLine(l);
                ChartDataFile::zoneHoursNatal(l);
                ChartDataFile::zoneMinutesNatal(l);
            });
        })) << "blocked";
        if (c.replaced) {
            ASSERT_EQ(notices.size(), 1);
            EXPECT_TRUE(notices[0].contains(QString::fromUtf8(c.message)) && notices[0].contains(natal))
                << notices[0].toStdString();
            EXPECT_EQ(error, QString()) << "the replaced file reads";
            EXPECT_EQ(TextFile::readLines(natal).size(), 22);
        } else {
            EXPECT_TRUE(notices.isEmpty());
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
            EXPECT_LT(error.size(), 300) << "a bad value is quoted short";
            EXPECT_EQ(snapshot(home.path()), before) << "the user's files are unchanged";
        }
    }
}

// A natal file a few lines short keeps its birth: completed in the lines it lacks where the
// lines it has read, else copied beside it (named in the notice) before the defaults replace it.
// Through a link the target is written the same way and the link stays.
TEST(BadFiles, AShortChartDataFileKeepsTheBirth)
{
    QStringList birth = ChartDataFile::defaultNatalLines(QDate(1977, 3, 5));
    birth[ChartDataFile::Hour] = "7";
    birth[ChartDataFile::LonDeg] = "-74";
    birth[ChartDataFile::ZoneHoursLine] = "-5";
    birth[ChartDataFile::HouseSystem] = "1";
    birth[ChartDataFile::Name] = QStringLiteral("Петров");
    QStringList unreadable = birth.mid(0, 18);
    unreadable[ChartDataFile::Year] = "19x7";
    // As this program writes the file, and as the Windows system did (Windows-1251, no mark).
    QStringEncoder cp1251("windows-1251");
    auto windowsBytes = [&](const QStringList& l) -> QByteArray { return cp1251(l.join("\r\n") + "\r\n"); };
    auto ourBytes = [](const QStringList& l) { return "\xEF\xBB\xBF" + linesBytes(l); };
    const struct {
        const char* name;
        QStringList lines;
        QByteArray bytes;
        bool link;
        bool oldCopy;  // a copy from an earlier start is there already
    } cases[] = {
        {"the flag line missing", birth.mid(0, 18), ourBytes(birth.mid(0, 18)), false, false},
        {"the flag line missing, through a link", birth.mid(0, 18), ourBytes(birth.mid(0, 18)), true, false},
        {"the flag line missing, a file of the Windows system", birth.mid(0, 18), windowsBytes(birth.mid(0, 18)), false, false},
        {"only the date and time", birth.mid(0, 6), ourBytes(birth.mid(0, 6)), false, false},
        {"a line that does not read", unreadable, windowsBytes(unreadable), false, false},
        {"a line that does not read, through a link", unreadable, ourBytes(unreadable), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home;
        QTemporaryDir outside;
        const QString natal = home.file("zyq_radix_db.ini");
        const QString target = c.link ? outside.filePath("natal.ini") : natal;
        const QByteArray& bytes = c.bytes;
        ASSERT_TRUE(writeRaw(target, bytes));
        if (c.link) {
            ASSERT_TRUE(QFile::link(target, natal));
        }
        if (c.oldCopy) {
            ASSERT_TRUE(writeRaw(natal + ".bak", "an earlier copy"));
        }

        const QStringList notices = ChartDataFile::ensureDefaultFiles(QDate(2026, 12, 16));
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains(natal)) << notices[0].toStdString();
        EXPECT_EQ(QFileInfo(natal).isSymLink(), c.link);
        const QStringList now = TextFile::readLines(target);
        ASSERT_EQ(now.size(), 22);
        if (c.lines != unreadable) {
            // The user's lines stand; only the lines missing come from the defaults.
            EXPECT_EQ(now.mid(0, c.lines.size()), c.lines);
            EXPECT_EQ(now.mid(ChartDataFile::Flag), QStringList({"1", "0", now[ChartDataFile::ZoneHoursLine], "0"}))
                << "line 20 follows the file's own zone";
            EXPECT_EQ(now[ChartDataFile::Name], c.lines.size() > ChartDataFile::Name ? QStringLiteral("Петров")
                                                                                      : QStringLiteral("Новый пользователь"));
            EXPECT_TRUE(notices[0].contains("дополнен")) << notices[0].toStdString();
            EXPECT_FALSE(QFileInfo::exists(natal + ".bak"));
        } else {
            const QString copy = natal + (c.oldCopy ? ".bak2" : ".bak");
            EXPECT_EQ(readRaw(copy), bytes) << "the old file is kept whole";
            EXPECT_TRUE(notices[0].contains(QStringLiteral("«%1»").arg(copy)) && notices[0].contains("19x7"))
                << notices[0].toStdString();
            EXPECT_EQ(now, ChartDataFile::defaultNatalLines(QDate(2026, 12, 16)));
            if (c.oldCopy) {
                EXPECT_EQ(readRaw(natal + ".bak"), "an earlier copy");
            }
        }
    }
}

// ---- the settings file ----

TEST(BadFiles, SettingsFile)
{
    QStringEncoder cp1251("windows-1251");
    auto ini = [&](const char16_t* text) -> QByteArray { return cp1251(QString::fromUtf16(text)); };
    struct Case {
        const char* name;
        QByteArray bytes;
        Special special;
        int n;        // the switch asked
        int want;     // its value
        const char* message;  // told once; nullptr: nothing to tell
    };
    const Case cases[] = {
        {"a stray comma", ini(u"[Зодиак]\r\nНаправление=1,5\r\n"), Special::None, 3, 1, "значение «1,5» ключа «Направление»"},
        {"a direction of 2", ini(u"[Зодиак]\r\nНаправление=2\r\n"), Special::None, 3, 1, "значение «2» ключа «Направление»"},
        {"a valid direction", ini(u"[Зодиак]\r\nНаправление=0\r\n"), Special::None, 3, 0, nullptr},
        {"letters", ini(u"[Зодиак]\r\nИндекс=abc\r\n"), Special::None, 1, 0, "значение «abc» ключа «Индекс» раздела [Зодиак]"},
        {"over 1 MB", ini(u"[Зодиак]\r\nНаправление=0\r\n") + QByteArray(1100000, ';'), Special::None, 3, 1, "слишком велик"},
        {"binary", QByteArray("\x00\xFF[\x01=\x02\r\n\x00", 9), Special::None, 3, 1, nullptr},
        {"a FIFO", {}, Special::Fifo, 3, 1, "не является обычным файлом"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home;
        const QString path = home.file("zyq3astro.ini");
        ASSERT_TRUE(place(path, c.bytes, c.special));
        const auto before = snapshot(home.path());
        Notices::take();
        EXPECT_EQ(ReadChartSwitch(c.n), c.want);
        const QString told = Notices::take().join(QLatin1Char('\n'));
        if (c.message) {
            EXPECT_TRUE(told.contains(QString::fromUtf8(c.message)) && told.contains(path)) << told.toStdString();
        } else {
            EXPECT_EQ(told, QString());
        }
        EXPECT_EQ(ReadChartSwitch(c.n), c.want);
        EXPECT_EQ(Notices::take(), QStringList()) << "told once, not at every chart";
        EXPECT_EQ(snapshot(home.path()), before);
    }
}

// ---- the two dBase tables ----

TEST(BadFiles, AspectTables)
{
    const QByteArray shippedShown = readRaw(QStringLiteral(ORBISCA_SOURCE_DATA "/Aspect.dbf"));
    const QByteArray shippedLines = readRaw(QStringLiteral(ORBISCA_SOURCE_DATA "/aspclr.dbf"));
    ASSERT_GT(shippedShown.size(), 100);
    ASSERT_GT(shippedLines.size(), 100);
    auto headerLength = [](const QByteArray& b) { return int(uchar(b[8])) | (int(uchar(b[9])) << 8); };
    auto withCount = [](QByteArray b, quint32 n) {
        for (int i = 0; i < 4; ++i)
            b[4 + i] = char((n >> (8 * i)) & 0xFF);
        return b;
    };
    for (const QString& table : {AspectTableName, AspectLineTableName}) {
        const QByteArray shipped = table == AspectTableName ? shippedShown : shippedLines;
        struct Case {
            const char* name;
            QByteArray bytes;
            Special special;
            const char* message;
            bool opens;  // the module is created and tells what the table lacks
        };
        const Case cases[] = {
            {"2^31 records in the header", withCount(shipped, 0x80000000u), Special::None, "повреждена", false},
            {"a truncated copy", shipped.left(shipped.size() / 2 + 7), Special::None, "повреждена", false},
            {"cut in the header", shipped.left(10), Special::None, "короче заголовка", false},
            {"empty", QByteArray(), Special::None, "короче заголовка", false},
            {"only the header", withCount(shipped.left(headerLength(shipped)), 0), Special::None, "нет ни одной строки", true},
            {"a folder", {}, Special::Folder, "не является обычным файлом", false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1: %2").arg(table, QLatin1String(c.name)).toStdString());
            TestHome home;
            const QString path = home.file(table);
            ASSERT_TRUE(place(path, c.bytes, c.special));
            const auto before = snapshot(home.path());
            Notices::take();
            QString error;
            try {
                TDMFrm dm;
                if (table == AspectTableName)
                    error = errorOf([&] { dm.IsPlanetShown(0, 1); });
            } catch (const EOrbiscaError& e) {
                error = e.message();
            }
            const QString told = c.opens ? Notices::take().join(QLatin1Char('\n')) : error;
            EXPECT_TRUE(told.contains(QString::fromUtf8(c.message)) && told.contains(path)) << told.toStdString();
            if (c.opens && table == AspectTableName) {
                EXPECT_TRUE(error.contains("нет ни одной строки")) << "the chart says so too";
            }
            EXPECT_EQ(snapshot(home.path()), before);
        }
    }
}

// A table the start could not open: every command after it names the file and what is wrong
// with it, and the table is read again at each, so one put right is taken without a restart.
TEST(BadFiles, ATableThatCannotBeOpenedIsNamedAndReadAgain)
{
    const QByteArray shipped = readRaw(QStringLiteral(ORBISCA_SOURCE_DATA "/aspclr.dbf"));
    for (const QString& table : {AspectTableName, AspectLineTableName}) {
        SCOPED_TRACE(table.toStdString());
        TestHome home;
        const QString path = home.file(table);
        ASSERT_TRUE(writeRaw(path, shipped.left(shipped.size() / 2 + 7)));
        ASSERT_EQ(DMFrm, nullptr);
        for (int command = 0; command < 2; ++command) {
            const QString error = errorOf([] { RequireDataModule(); });
            EXPECT_TRUE(error.startsWith(QStringLiteral("Таблицы аспектов не открыты: Таблица «%1» повреждена").arg(path)))
                << error.toStdString();
            EXPECT_TRUE(error.endsWith(QStringLiteral("Программа прочтёт таблицы снова при следующей команде."))) << error.toStdString();
            EXPECT_EQ(DMFrm, nullptr);
        }
        // The user's copy removed: the shipped table is read by the next command.
        ASSERT_TRUE(QFile::remove(path));
        EXPECT_EQ(errorOf([] { EXPECT_TRUE(RequireDataModule().IsPlanetShown(0, 1)); }), QString());
        ASSERT_NE(DMFrm, nullptr);
        EXPECT_EQ(&RequireDataModule(), DMFrm) << "made once";
        delete DMFrm;
        EXPECT_EQ(DMFrm, nullptr);
    }
}

TEST(BadFiles, AspectTablesLackingFieldsOrRows)
{
    TestHome home;
    // A shown-items table without the OUT field is refused by name.
    const QString shown = home.file(AspectTableName);
    DbfTable::create(shown, {{"ID", DbfTable::FieldType::Integer, 3, 0}, {"IN", DbfTable::FieldType::String, 1, 0}});
    EXPECT_TRUE(errorOf([] { TDMFrm dm; }).contains(QStringLiteral("нет поля «OUT»")));

    // With the rows of only two items, the others are named once at start.
    QFile::remove(shown);
    DbfTable::create(shown, {{"ID", DbfTable::FieldType::Integer, 3, 0}, {"IN", DbfTable::FieldType::String, 1, 0},
                             {"OUT", DbfTable::FieldType::String, 1, 0}});
    {
        DbfTable t(shown);
        t.open(true);
        for (int id : {0, 27}) {
            t.append();
            t.setValue("ID", id);
            t.setValue("IN", "1");
            t.setValue("OUT", "1");
            t.post();
        }
    }
    Notices::take();
    TDMFrm dm;
    const QString told = Notices::take().join(QLatin1Char('\n'));
    EXPECT_TRUE(told.contains(shown) && told.contains("1, 2, 3") && told.contains("25, 26:")) << told.toStdString();
    EXPECT_TRUE(dm.IsPlanetShown(27, 1));
    EXPECT_FALSE(dm.IsPlanetShown(5, 1));
}

// ---- the scratch files of two copies of the program ----

TEST(ScratchFiles, WriteAndReadBackIsOneStepAcrossProcesses)
{
    TestHome home;
    auto listOf = [](char who) {
        TStrList l;
        for (int i = 0; i < 40; ++i)
            l.Add(QStringLiteral("%1 - %2 = 12A30 | 12.30").arg(i).arg(QLatin1Char(who)));
        return l;
    };
    // Two processes write and read back their own lists: each always reads its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const TStrList mine = listOf(child == 0 ? 'b' : 'a');
    int wrong = 0;
    for (int round = 0; round < 300; ++round) {
        TStrList back;
        try {
            ChartDataFile::SaveAndReload(mine, ChartDataFile::RadixScratchName, back);
        } catch (const EOrbiscaError&) {
            ++wrong;
            continue;
        }
        wrong += back.Lines() != mine.Lines();
    }
    if (child == 0)
        ::_exit(wrong == 0 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process read another list";

    // While another copy holds the lock, the pair waits for it.
    QLockFile other(home.file("RL.lock"));
    ASSERT_TRUE(other.tryLock(0));
    const QByteArray held = readRaw(home.file("RL"));
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        TStrList back;
        try {
            ChartDataFile::SaveAndReload(listOf('c'), ChartDataFile::RadixScratchName, back);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(back.Lines() == listOf('c').Lines() ? 0 : 1);
    }
    ::usleep(300 * 1000);
    EXPECT_EQ(readRaw(home.file("RL")), held) << "written while another copy held the lock";
    other.unlock();
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(TextFile::readLines(home.file("RL")), listOf('c').Lines());
}

// ---- saves and locks given what is no regular file ----

namespace {
TStrList resultList(char who)
{
    TStrList l;
    for (int i = 0; i < 20; ++i)
        l.Add(QStringLiteral("%1 - %2 = 12A30 | 12.30").arg(i).arg(QLatin1Char(who)));
    return l;
}

// The saves of the chart data and scratch files as the windows make them, by the entry they
// go to: data entry's OK, the horary command, the natal chart's scratch file and the two locks.
struct SaveTarget {
    const char* entry;
    std::function<void()> save;
};
const SaveTarget kSaveTargets[] = {
    {"zyq_radix_db.ini",
     [] {
         TextFile::writeLines(ChartDataFile::userFilePath(ChartDataFile::NatalFileName),
                              ChartDataFile::defaultNatalLines(QDate(1977, 3, 5)));
     }},
    {"zyq_horar_db.ini",
     [] {
         TStrList horary;
         horary.Lines() = ChartDataFile::defaultNatalLines(QDate(2026, 12, 16));
         horary.SaveToFile(ChartDataFile::userFilePath(ChartDataFile::HoraryFileName));
     }},
    {"RL",
     [] {
         TStrList back;
         ChartDataFile::SaveAndReload(resultList('a'), ChartDataFile::RadixScratchName, back);
     }},
    {"RL.lock",
     [] {
         TStrList back;
         ChartDataFile::SaveAndReload(resultList('a'), ChartDataFile::RadixScratchName, back);
     }},
    {"TL.lock",
     [] {
         TStrList back;
         ChartDataFile::SaveAndReload(resultList('a'), ChartDataFile::TransitScratchName, back);
     }},
    // The settings window's save of an edited aspect table.
    {"aspclr.dbf",
     [] {
         WriteDbfRows(Folders::userPath(AspectLineTableName),
                      ReadDbfRows(QStringLiteral(ORBISCA_SOURCE_DATA "/aspclr.dbf")));
     }},
};

// Every writer of a file the user keeps, as the windows call it: data entry's natal and transit
// files, the horary file, the settings, the scratch file, both tables and a saved report.
const SaveTarget kWriters[] = {
    kSaveTargets[0],
    {"zyq_transit_db.ini",
     [] {
         TextFile::writeLines(ChartDataFile::userFilePath(ChartDataFile::TransitFileName),
                              ChartDataFile::defaultLines());
     }},
    kSaveTargets[1],
    {"zyq3astro.ini", [] { WriteIniValue("DATA", "BIRTHDAY", "05.03.1977"); }},
    kSaveTargets[2],
    {"Aspect.dbf",
     [] {
         WriteDbfRows(Folders::userPath(AspectTableName), ReadDbfRows(QStringLiteral(ORBISCA_SOURCE_DATA "/Aspect.dbf")));
     }},
    kSaveTargets[5],
    {"report.txt",
     [] { TextFile::writeLines(Folders::userDir() + "/report.txt", {QStringLiteral("Солнце во Льве")}); }},
};

mode_t modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

bool setMode(const QString& path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; }

// The process's umask, set for one scope.
struct Umask {
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};
}  // namespace

// A save keeps what it finds: a read-only file is refused and kept (also for the superuser,
// whom the system would let write it), a replaced file keeps its exact mode, a new one gets
// the mode of the umask, and a folder that takes no new file is named.
TEST(Saves, KeepTheModeFoundAndRefuseWhatIsReadOnly)
{
    for (const SaveTarget& t : kWriters) {
        SCOPED_TRACE(t.entry);
        const QString entry = QString::fromLatin1(t.entry);
        {
            SCOPED_TRACE("read-only");
            TestHome home;
            const QString path = home.file(entry);
            t.save();
            ASSERT_TRUE(setMode(path, 0444));
            const auto before = snapshot(home.path());
            EXPECT_EQ(errorOf(t.save), QStringLiteral("Файл «%1» защищён от записи").arg(path));
            EXPECT_EQ(snapshot(home.path()), before);
            EXPECT_EQ(modeOf(path), 0444u);
        }
        {
            SCOPED_TRACE("0640 kept");
            TestHome home;
            const QString path = home.file(entry);
            t.save();
            ASSERT_TRUE(setMode(path, 0640));
            EXPECT_EQ(errorOf(t.save), QString());
            EXPECT_EQ(modeOf(path), 0640u);
        }
        {
            SCOPED_TRACE("a new file under umask 077");
            TestHome home;
            const Umask mask(077);
            EXPECT_EQ(errorOf(t.save), QString());
            EXPECT_EQ(modeOf(home.file(entry)), 0600u);
        }
        {
            SCOPED_TRACE("under umask 022");
            TestHome home;
            const Umask mask(022);
            t.save();
            EXPECT_EQ(modeOf(home.file(entry)), 0644u);
        }
        for (const bool present : {true, false}) {
            SCOPED_TRACE(present ? "a read-only folder" : "a new file in a read-only folder");
            TestHome home;
            const QString path = home.file(entry);
            if (present)
                t.save();
            ASSERT_TRUE(setMode(home.path(), 0555));
            const auto before = snapshot(home.path());
            const QString error = errorOf(t.save);
            ASSERT_TRUE(setMode(home.path(), 0755));
            EXPECT_EQ(error, QStringLiteral("Не удаётся записать файл «%1»: папка «%2» защищена от записи").arg(path, home.path()));
            EXPECT_EQ(snapshot(home.path()), before);
        }
    }
}

// The superuser's save keeps the owner and group of the file it replaces.
TEST(Saves, KeepTheOwnerAndGroupFound)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    for (const SaveTarget& t : kWriters) {
        SCOPED_TRACE(t.entry);
        TestHome home;
        const QString path = home.file(QString::fromLatin1(t.entry));
        t.save();
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::chown(name.constData(), 65534, 65534), 0);
        ASSERT_TRUE(setMode(path, 0600));
        EXPECT_EQ(errorOf(t.save), QString());
        struct stat st {};
        ASSERT_EQ(::stat(name.constData(), &st), 0);
        EXPECT_EQ(st.st_uid, 65534u);
        EXPECT_EQ(st.st_gid, 65534u);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
}

// Two copies of the program change the settings at once: neither loses a key of the other.
TEST(Saves, TwoCopiesChangingTheSettingsLoseNoKey)
{
    TestHome home;
    EnsureSettingsFile();
    constexpr int kKeys = 30;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    const QString section = child == 0 ? QStringLiteral("B") : QStringLiteral("A");
    int failed = 0;
    for (int i = 0; i < kKeys; ++i)
        failed += !errorOf([&] { WriteIniValue(section, QStringLiteral("K%1").arg(i), QString::number(i)); }).isEmpty();
    if (child == 0)
        ::_exit(failed == 0 ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QStringList lost;
    for (const QString& s : {QStringLiteral("A"), QStringLiteral("B")})
        for (int i = 0; i < kKeys; ++i)
            if (ReadIniValue(s, QStringLiteral("K%1").arg(i)) != QString::number(i))
                lost << s + QString::number(i);
    EXPECT_EQ(lost, QStringList());
    EXPECT_EQ(ReadIniValue("SYSTEMA", "HOUSE"), "Placidus");
    EXPECT_FALSE(QFileInfo::exists(home.file("zyq3astro.ini.lock")));
}

// A FIFO, a folder or a link to a device, a FIFO or a folder in place of a file the program
// saves (or locks): refused at once with the file named, and nothing written anywhere.
TEST(BadFiles, SavesAndLocksRefuseWhatIsNoRegularFile)
{
    for (const SaveTarget& t : kSaveTargets) {
        for (const BadCase& c : kBadCases) {
            SCOPED_TRACE(std::string(t.entry) + ": " + c.name);
            TestHome home;
            const QString path = home.file(QString::fromLatin1(t.entry));
            withBadEntry(home.path(), path, c.kind, [&](const QString& fifo) {
                QString error;
                EXPECT_TRUE(endsWithin(kNoBlock, fifo, [&] { error = errorOf(t.save); })) << "blocked";
                EXPECT_TRUE(refusedAsNoRegularFile(error, path)) << error.toStdString();
            });
        }
    }
}

// A link to a regular file is saved through, whatever kind of file the save writes: the file
// it leads to gets what the save writes in place of a plain file, and the link stays.
TEST(BadFiles, ALinkToARegularFileIsSavedThrough)
{
    for (const SaveTarget& t : kSaveTargets) {
        const QString entry = QString::fromLatin1(t.entry);
        if (entry.endsWith(".lock"))
            continue;  // a lock is taken, not saved
        SCOPED_TRACE(t.entry);
        QByteArray plain;
        {
            TestHome home;
            t.save();
            plain = readRaw(home.file(entry));
        }
        ASSERT_FALSE(plain.isEmpty());
        TestHome home;
        QTemporaryDir outside;
        const QString target = outside.filePath("kept");
        ASSERT_TRUE(writeRaw(target, "old\r\n"));
        ASSERT_TRUE(QFile::link(target, home.file(entry)));
        t.save();
        EXPECT_TRUE(QFileInfo(home.file(entry)).isSymLink());
        EXPECT_EQ(readRaw(target), plain);
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"kept"});  // no temporary file left beside it
    }
}

// A lock file that no running copy holds: left empty or damaged by a copy that ended, or
// naming a process that is gone or one that holds nothing. Taken over at once, and removed
// with the lock.
TEST(ScratchFiles, ALockNoRunningCopyHoldsIsTakenOverAtOnce)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"damaged", QByteArray("\x00\xFF\xFE garbage\r\n\x01", 14)},
        {"2 MB without a line end", QByteArray(2 * 1024 * 1024, '7')},
        {"a process that is gone", "999999999\nzyq3astro\n" + QByteArray(qgetenv("HOSTNAME")) + "\n"},
        {"this process, holding nothing", QByteArray::number(qint64(::getpid())) + "\ntest_foundation\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home;
        ASSERT_TRUE(writeRaw(home.file("RL.lock"), c.bytes));
        TStrList back;
        EXPECT_TRUE(endsWithin(kNoBlock, {}, [&] {
            EXPECT_EQ(errorOf([&] { ChartDataFile::SaveAndReload(resultList('a'), ChartDataFile::RadixScratchName, back); }),
                      QString());
        })) << "waited for a lock nobody holds";
        EXPECT_EQ(back.Lines(), resultList('a').Lines());
        EXPECT_FALSE(QFileInfo::exists(home.file("RL.lock")));
    }
}

// A user folder that is a plain file, and a scratch file that is a folder: told in Russian.
TEST(BadFiles, AUserFolderThatIsAFileIsToldInRussian)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("zyq-orbisca");
    ASSERT_TRUE(writeRaw(file, "not a folder"));
    const QByteArray old = qgetenv("ORBISCA_HOME");
    qputenv("ORBISCA_HOME", QFile::encodeName(file));
    const QString natalError = errorOf([] { ChartDataFile::ensureDefaultFiles(QDate(2026, 12, 16)); });
    const QString lockError = errorOf([] {
        TStrList back;
        ChartDataFile::SaveAndReload(resultList('a'), ChartDataFile::RadixScratchName, back);
    });
    qputenv("ORBISCA_HOME", old);
    EXPECT_EQ(natalError, QStringLiteral("Не удаётся записать файл «%1/zyq_radix_db.ini»: в пути к нему вместо папки стоит файл")
                              .arg(file));
    EXPECT_EQ(lockError, QStringLiteral("Не удаётся занять файл блокировки «%1/RL.lock»: в пути к нему вместо папки стоит файл")
                             .arg(file));
    EXPECT_EQ(readRaw(file), "not a folder");
}

// ---- a full disk ----


TEST_F(FullDisk, SavesFailWithTheFileNamedAndTheOldFilesStay)
{
    const QString natal = file("zyq_radix_db.ini");
    ChartDataFile::ensureDefaultFiles(QDate(2026, 12, 16));
    TStrList result;
    result.Add("0 - Sun = 12A30 | 12.30");
    TStrList back;
    ChartDataFile::SaveAndReload(result, ChartDataFile::RadixScratchName, back);
    EnsureSettingsFile();
    const auto before = snapshot(m_mount.path());
    fill();

    // A save of the chart data file, the scratch file, the settings file.
    QStringList bigger = ChartDataFile::defaultNatalLines(QDate(1977, 3, 5));
    bigger[17] = QString(6000, QChar(0x416));
    const QString error = errorOf([&] { TextFile::writeLines(natal, bigger); });
    EXPECT_EQ(error, QStringLiteral("Не удаётся записать файл «%1»: нет места на диске").arg(natal));
    for (int i = 0; i < 200; ++i)
        result.Add(QString(100, 'x'));
    EXPECT_TRUE(errorOf([&] { ChartDataFile::SaveAndReload(result, ChartDataFile::RadixScratchName, back); })
                    .contains("нет места на диске"));
    EXPECT_TRUE(errorOf([&] { WriteIniValue("DATA", "BIRTHDAY", QString(9000, '1')); }).contains("нет места на диске"));
    // An edited aspect table, bigger than the free room.
    DbfRows rows = ReadDbfRows(QStringLiteral(ORBISCA_SOURCE_DATA "/aspclr.dbf"));
    for (int i = 0; i < 6; ++i)
        rows.rows += rows.rows;
    EXPECT_EQ(errorOf([&] { WriteDbfRows(file(AspectLineTableName), rows); }),
              QStringLiteral("Не удаётся записать файл «%1»: нет места на диске").arg(file(AspectLineTableName)));
    // A shipped table taken over for editing is copied whole or not at all.
    EXPECT_TRUE(errorOf([] { Folders::writableCopy(AspectLineTableName); }).contains("нет места на диске"));
    EXPECT_FALSE(QFileInfo::exists(file(AspectLineTableName)));
    unfill();
    EXPECT_EQ(snapshot(m_mount.path()), before);

    // A table save that runs out of room is an error, not a silent loss.
    const QString table = Folders::writableCopy(AspectTableName);
    fill();
    DbfTable t(table);
    t.open(true);
    QString tableError;
    for (int i = 0; i < 2000 && tableError.isEmpty(); ++i) {
        tableError = errorOf([&] {
            t.append();
            t.setValue("ID", 100 + i % 800);
            t.setValue("PLANETA", QString(20, 'x'));
            t.post();
        });
    }
    EXPECT_TRUE(tableError.contains(table) && tableError.contains("нет места на диске")) << tableError.toStdString();
}

TEST_F(FullDisk, FirstStartLeavesNoEmptyFilesAndAStartAfterwardsRepairsThem)
{
    fill();
    EXPECT_TRUE(errorOf([] { ChartDataFile::ensureDefaultFiles(QDate(2026, 12, 16)); }).contains("нет места на диске"));
    EXPECT_FALSE(QFileInfo::exists(file("zyq_radix_db.ini"))) << "a default file is whole or absent";
    unfill();

    // Empty files left by an older start are written again once there is room.
    ASSERT_TRUE(writeRaw(file("zyq_radix_db.ini"), ""));
    ASSERT_TRUE(writeRaw(file("zyq_transit_db.ini"), ""));
    const QStringList notices = ChartDataFile::ensureDefaultFiles(QDate(2026, 12, 16));
    EXPECT_EQ(notices.size(), 2);
    EXPECT_EQ(TextFile::readLines(file("zyq_radix_db.ini")).size(), 22);
    EXPECT_EQ(TextFile::readLines(file("zyq_transit_db.ini")).size(), 19);
}
