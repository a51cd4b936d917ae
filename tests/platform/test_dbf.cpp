/*
 * These tests check a dBase table class through its cursor calls and through the whole-table read
 * and write helpers. Tables are made from a field list with DbfTable::create, filled with append,
 * setValue and post, read by moving with first, next and eof, and changed with edit before post.
 * The cases cover round trips in code pages 1251 and 866, numbers written with a point under a
 * Russian locale, filters, the error types for bad fields, bad conversions and cut files, the
 * layout of the shipped aspect tables, and whole-table saves that leave no extra files.
 */
#include "DbfRows.h"
#include "DbfTable.h"
#include "Errors.h"
#include "ScopedLocale.h"
#include "TestHome.h"
#include "WatchedTmpDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
// Each entry gives a name, a type, a width and a number of decimals; ORB, with width 5 and 1
// decimal, holds values such as 7.5.
const QList<DbfTable::FieldDef> kFields = {
    {"ID", DbfTable::FieldType::Integer, 3, 0},
    {"NAME", DbfTable::FieldType::String, 20, 0},
    {"ORB", DbfTable::FieldType::Double, 5, 1},
};

// Appends IDs 0, 1 and 2 in that order, with orbs 7.5, 6 and 3.5; the filter test depends on
// these, since an orb below 7 keeps only IDs 1 and 2.
void fill(DbfTable& t)
{
    const struct { int id; const char16_t* name; double orb; } rows[] = {
        {0, u"Солнце", 7.5}, {1, u"Луна", 6}, {2, u"Меркурий", 3.5}};
    for (const auto& r : rows) {
        t.append();
        t.setValue("ID", r.id);
        t.setValue("NAME", QString::fromUtf16(r.name));
        t.setValue("ORB", r.orb);
        t.post();
    }
}
}  // namespace

TEST(DbfTable, AppendNavigateLocateEditDeleteAcrossCodePages)
{
    TestHome home;
    // Each code page gets its own file, and the rows are written through one object in an inner
    // scope and read through a fresh object after it.
    for (int cp : {1251, 866}) {
        const QString path = home.file(QStringLiteral("t%1.dbf").arg(cp));
        DbfTable::create(path, kFields, cp);
        {
            DbfTable t(path);
            t.open(true);
            EXPECT_TRUE(t.isEmpty());
            fill(t);
        }
        DbfTable t(path);
        t.open();
        EXPECT_EQ(t.codePage(), cp);
        EXPECT_EQ(t.fieldCount(), 3);
        // Field lookup ignores case, so orb finds ORB at index 2, and an unknown name gives -1
        // instead of throwing.
        EXPECT_EQ(t.fieldIndex("orb"), 2);
        EXPECT_EQ(t.fieldIndex("none"), -1);
        QStringList names;
        for (t.first(); !t.eof(); t.next())
            names << t.asString("NAME");
        EXPECT_EQ(names, QStringList({QStringLiteral("Солнце"), QStringLiteral("Луна"), QStringLiteral("Меркурий")}));

        // The text searched for differs from the stored Луна only in case, so the third argument
        // makes the match ignore case, and the cursor lands on ID 1.
        ASSERT_TRUE(t.locate("NAME", QStringLiteral("луна"), true));
        EXPECT_EQ(t.asInt("ID"), 1);
        EXPECT_DOUBLE_EQ(t.asDouble(2), 6.0);
        EXPECT_FALSE(t.locate("ID", "9"));
        EXPECT_EQ(t.asInt("ID"), 1) << "a failed locate keeps the position";

        t.edit();
        // A text with a decimal comma is taken by the numeric ORB field, and it reads back as 4.5
        // after the reopen.
        t.setValue("ORB", "4,5");
        t.post();
        t.first();
        // After the first record is deleted, the cursor moves on to ID 1, and after the reopen
        // only two records count as visible.
        t.deleteRecord();
        EXPECT_EQ(t.asInt("ID"), 1) << "delete moves to the next record";
        t.close();

        t.open();
        EXPECT_EQ(t.visibleCount(), 2);
        ASSERT_TRUE(t.locate("ID", "1"));
        EXPECT_DOUBLE_EQ(t.asDouble("ORB"), 4.5);
    }
}

// The numeric fields are written with a point in the users' locale too: every other reader
// takes "7,50" for 7.
TEST(DbfTable, NumericFieldsKeepTheirPointInTheUsersLocale)
{
    TestHome home;
    const QString path = home.file(QStringLiteral("orbs.dbf"));
    {
        // Every write happens inside a locale with a decimal comma, and the checks run only after
        // that scope ends.
        const ScopedLocale session(RussianLocale);
        DbfRows rows;
        rows.fields = {{"ID", DbfTable::FieldType::Integer, 3, 0}, {"ORB", DbfTable::FieldType::Double, 6, 2}};
        // One source value has a point and the other a comma; both come out with a point,
        // right-aligned in width 6 with 2 decimals, so 0,25 becomes "  0.25" and 12.3 becomes "
        // 12.30".
        rows.rows = {{"1", "7.5"}, {"2", "0,25"}};
        WriteDbfRows(path, rows);
        DbfTable t(path);
        t.open(true);
        t.append();
        t.setValue("ID", 3);
        t.setValue("ORB", 12.3);
        t.post();
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    for (const char* orb : {"  7.50", "  0.25", " 12.30"})
        EXPECT_TRUE(bytes.contains(orb)) << orb;
    // No comma anywhere in the raw file, header included, means none of the three writes used the
    // locale's separator.
    EXPECT_FALSE(bytes.contains(','));
    const DbfRows back = ReadDbfRows(path);
    EXPECT_EQ(back.rows, QList<QStringList>({{"1", "7.50"}, {"2", "0.25"}, {"3", "12.30"}}));
}

TEST(DbfTable, FilterPredicateAndErrors)
{
    TestHome home;
    const QString path = home.file("f.dbf");
    DbfTable::create(path, kFields);
    DbfTable t(path);
    t.open(true);
    fill(t);
    // With the filter set, only IDs 1 and 2 are visible, and the cursor moves straight to the
    // first of them.
    t.setFilter([](const DbfTable& r) { return r.asDouble("ORB") < 7; });
    EXPECT_EQ(t.visibleCount(), 2);
    EXPECT_EQ(t.asInt("ID"), 1);
    t.last();
    EXPECT_EQ(t.asInt("ID"), 2);
    t.next();
    EXPECT_TRUE(t.eof());
    // Past the last visible record there is no current record, so reading any field throws, with
    // the same type as for an unknown field.
    EXPECT_THROW(t.asString("ID"), EDatabaseError) << "no current record at the end";
    t.first();
    EXPECT_THROW(t.asString("NOFIELD"), EDatabaseError);
    // NAME holds text, so reading it as an integer throws; after the edit it holds twenty digits,
    // which fit the width of 20 but not an int, and it still throws.
    EXPECT_THROW(t.asInt("NAME"), EConvertError);
    t.edit();
    t.setValue("NAME", "77777777777777777777");
    t.post();
    EXPECT_THROW(t.asInt("NAME"), EConvertError) << "a whole number beyond int";
    // An empty filter makes all three records visible again.
    t.setFilter({});
    EXPECT_EQ(t.visibleCount(), 3);

    DbfTable missing(home.file("none.dbf"));
    EXPECT_THROW(missing.open(), EDatabaseError);
}

TEST(DbfTable, ReadsTheShippedAspectTables)
{
    DbfTable shown(QStringLiteral(ORBISCA_SOURCE_DATA "/Aspect.dbf"));
    shown.open();
    // The ID column of aspclr.dbf reads, in file order, as the nine values 0 to 180.
    EXPECT_EQ(shown.visibleCount(), 28);
    ASSERT_TRUE(shown.locate("ID", "27"));
    EXPECT_EQ(shown.asString("IN"), "1");

    DbfTable lines(QStringLiteral(ORBISCA_SOURCE_DATA "/aspclr.dbf"));
    lines.open();
    const QStringList order = {"ID", "SUN", "MOON", "MERCURY", "VENUS", "MARS", "JUPITER", "SATURN", "URANUS",
                               "NEPTUNE", "PLUTO", "TRUENODE", "MEANAPOG", "CHIRON", "SELENA", "PROSER",
                               "OPTIONLINE", "COLORLINE", "COLORSTR", "CHK"};
    ASSERT_EQ(lines.fieldCount(), order.size());
    for (int i = 0; i < order.size(); ++i)
        EXPECT_EQ(lines.fieldName(i), order[i]);
    QList<double> angles;
    for (lines.first(); !lines.eof(); lines.next())
        angles << lines.asDouble("ID");
    EXPECT_EQ(angles, QList<double>({0, 30, 45, 60, 90, 120, 135, 150, 180}));
}

TEST(DbfTable, AReadThatFailsMidTableIsAnError)
{
    TestHome home;
    const QString path = home.file("cut.dbf");
    DbfTable::create(path, kFields);
    {
        DbfTable t(path);
        t.open(true);
        // A thousand records make the file long enough that cutting it in half removes records
        // well before the last one.
        for (int i = 0; i < 1000; ++i) {
            t.append();
            t.setValue("ID", i % 100);
            t.post();
        }
    }
    DbfTable t(path);
    t.open();
    // The open reads the first record, ID 0, before the file is cut.
    EXPECT_EQ(t.asInt("ID"), 0);
    // The file is cut short under the open table (another program, a failing disk).
    QFile::resize(path, QFileInfo(path).size() / 2);
    // Index 999 lies in the removed half; the error message names the file and counts the record
    // from 1, as запись 1000.
    t.moveTo(999);
    try {
        (void)t.asString("NAME");
        ADD_FAILURE() << "a failed read gave a record";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains("cut.dbf") && e.message().contains(QStringLiteral("запись 1000"))) << e.message().toStdString();
    }
}

// A table saved whole is built in memory: the same bytes as one built on the disk, in every
// code page, and nothing of it in the system's temporary folder, nor beside the table.
TEST(DbfTable, ASavedTableIsBuiltInMemory)
{
    TestHome home;
    // watching() must hold, or the checks on the temporary folder at the end would prove nothing.
    const WatchedTmpDir tmp;
    ASSERT_TRUE(tmp.watching());
    for (int cp : {1251, 866}) {
        SCOPED_TRACE(cp);
        const QString onDisk = home.file(QStringLiteral("disk%1.dbf").arg(cp));
        DbfTable::create(onDisk, kFields, cp);
        {
            DbfTable t(onDisk);
            t.open(true);
            fill(t);
        }
        // The rows read back from the table built on disk are saved whole, and the two files must
        // match byte for byte past the first 32 bytes, which are left out of the comparison.
        const DbfRows rows = ReadDbfRows(onDisk);
        const QString saved = home.file(QStringLiteral("saved%1.dbf").arg(cp));
        WriteDbfRows(saved, rows);
        QFile a(onDisk), b(saved);
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_EQ(b.readAll().mid(32), a.readAll().mid(32)) << "fields and records as on the disk";
        const DbfRows back = ReadDbfRows(saved);
        EXPECT_EQ(back.rows, rows.rows);
        EXPECT_EQ(back.codePage, cp);
    }
    EXPECT_FALSE(tmp.createdSince()) << "something was made in the temporary folder";
    EXPECT_TRUE(tmp.empty());
    // Only the disk and saved tables may remain in the home folder, hidden entries included, so a
    // temporary left beside a table fails here.
    for (const QString& name : QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        EXPECT_TRUE(name.startsWith("disk") || (name.startsWith("saved") && name.endsWith(".dbf"))) << name.toStdString();
}
