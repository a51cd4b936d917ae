/*
 * Checks FormStorage against the real file system. Values survive reopening, and a stored file or
 * lock that is no regular file is neither read nor written. Damaged content is reported and
 * overwritten by the next save, while oversized content is refused on saving too. A symbolic link
 * is written through, a full or read-only disk leaves the old file intact, and files written by
 * QSettings read and write back the same. Form moves all seven controls with change() and checks
 * them with changed() and atDesign(). BadFiles and the FullDisk fixture supply broken entries,
 * time limits and captured errors.
 */
#include "BadFiles.h"
#include "DateEdit.h"
#include "Errors.h"
#include "FormStorage.h"
#include "FullDisk.h"
#include "Messages.h"
#include "TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A form with one control of each kind the storage keeps, all at their design values.
struct Form {
    // Declared first so the controls can take it as parent; it deletes them along with itself.
    QWidget widget;
    QLineEdit* edit = new QLineEdit(QStringLiteral("design"), &widget);
    // A TDateEdit, kept under "Date" like the other controls.
    TDateEdit* date = new TDateEdit(QDate(2000, 1, 1), &widget);
    QComboBox* combo = new QComboBox(&widget);
    QSpinBox* spin = new QSpinBox(&widget);
    QDoubleSpinBox* real = new QDoubleSpinBox(&widget);
    QCheckBox* check = new QCheckBox(&widget);
    QGroupBox* group = new QGroupBox(&widget);
    QRadioButton* radio[3];

    Form()
    {
        edit->setObjectName(QStringLiteral("Edit"));
        date->setObjectName(QStringLiteral("Date"));
        combo->setObjectName(QStringLiteral("Combo"));
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        spin->setObjectName(QStringLiteral("Spin"));
        spin->setRange(-50, 50);
        spin->setValue(4);
        real->setObjectName(QStringLiteral("Real"));
        real->setValue(1.5);
        check->setObjectName(QStringLiteral("Check"));
        check->setChecked(true);
        group->setObjectName(QStringLiteral("Group"));
        auto* layout = new QVBoxLayout(group);
        for (QRadioButton*& r : radio) {
            r = new QRadioButton(group);
            layout->addWidget(r);
        }
        radio[0]->setChecked(true);
    }
    // Every value away from its design value.
    void change()
    {
        edit->setText(QStringLiteral("Иванов"));
        date->setDate(QDate(1987, 3, 9));
        combo->setCurrentIndex(2);
        spin->setValue(-7);
        real->setValue(2.25);
        check->setChecked(false);  // an unchecked box must not read back as "no value"
        radio[1]->setChecked(true);
    }
    // changed() and atDesign() compare every control, so one check shows whether all values
    // arrived or none was touched. Exact == on 2.25 and 1.5 holds because both are exact binary
    // fractions.
    bool changed() const
    {
        return edit->text() == QStringLiteral("Иванов") && date->date() == QDate(1987, 3, 9) && combo->currentIndex() == 2 &&
               spin->value() == -7 && real->value() == 2.25 && !check->isChecked() && radio[1]->isChecked();
    }
    bool atDesign() const
    {
        return edit->text() == QStringLiteral("design") && date->date() == QDate(2000, 1, 1) && combo->currentIndex() == 0 &&
               spin->value() == 4 && real->value() == 1.5 && check->isChecked() && radio[0]->isChecked();
    }
    FormStorage storage(const QString& section)
    {
        return FormStorage(&widget, section,
                           {QStringLiteral("Edit"), QStringLiteral("Date"), QStringLiteral("Combo"), QStringLiteral("Spin"),
                            QStringLiteral("Real"), QStringLiteral("Check"), QStringLiteral("Group")});
    }
};

}  // namespace

TEST(FormStorage, EveryKindOfControlSurvivesReopeningInItsOwnSection)
{
    TestHome home;
    {
        // This form is destroyed before reopening, so the values reach the next form only through
        // the file.
        Form f;
        f.change();
        f.storage(QStringLiteral("first")).Save();
    }
    EXPECT_TRUE(QFileInfo::exists(home.file("formstorage.conf")));

    Form again;
    again.storage(QStringLiteral("first")).Restore();
    EXPECT_EQ(again.edit->text(), "Иванов");
    EXPECT_EQ(again.date->date(), QDate(1987, 3, 9));
    EXPECT_EQ(again.combo->currentIndex(), 2);
    EXPECT_EQ(again.spin->value(), -7);
    EXPECT_DOUBLE_EQ(again.real->value(), 2.25);
    EXPECT_FALSE(again.check->isChecked());
    EXPECT_TRUE(again.radio[1]->isChecked());

    // Another window's section holds nothing yet: every control keeps its design value.
    Form other;
    other.storage(QStringLiteral("second")).Restore();
    EXPECT_EQ(other.edit->text(), "design");
    EXPECT_EQ(other.date->date(), QDate(2000, 1, 1));
    EXPECT_EQ(other.combo->currentIndex(), 0);
    EXPECT_EQ(other.spin->value(), 4);
    EXPECT_DOUBLE_EQ(other.real->value(), 1.5);
    EXPECT_TRUE(other.check->isChecked());
    EXPECT_TRUE(other.radio[0]->isChecked());
}

using namespace BadFiles;

// "formstorage.conf" as a FIFO, a folder or a link to a device, a FIFO or a folder, and its lock
// as a FIFO: opening a window neither blocks nor takes a value and says why, naming the file;
// closing it refuses the save, naming the file, and writes nothing anywhere.
TEST(FormStorage, AStoredFileThatIsNoRegularFileIsToldNeverReadOrWritten)
{
    // Every bad kind is tried as the stored file, but as the lock only the FIFO and device-link
    // kinds are tried.
    for (const char* entry : {"formstorage.conf", "formstorage.conf.lock"}) {
        for (const BadCase& c : kBadCases) {
            const bool lock = QByteArray(entry).endsWith(".lock");
            if (lock && c.kind != Bad::Fifo && c.kind != Bad::DeviceLink)
                continue;
            SCOPED_TRACE(std::string(entry) + ": " + c.name);
            // A fresh TestHome for each case keeps one bad entry from reaching the next.
            TestHome home;
            const QString path = home.file(QString::fromLatin1(entry));
            // withBadEntry sets up the broken entry at path and hands the body a FIFO path, which
            // each endsWithin call is given.
            withBadEntry(home.path(), path, c.kind, [&](const QString& fifo) {
                Form f;
                Messages::clearLastMessage();
                // Restore must return within kNoBlock and leave every control at design; the
                // message is checked only for the stored file, not for the lock.
                EXPECT_TRUE(endsWithin(kNoBlock, fifo, [&] { f.storage(QStringLiteral("first")).Restore(); })) << "blocked";
                EXPECT_TRUE(f.atDesign());
                if (!lock) {
                    EXPECT_TRUE(refusedAsNoRegularFile(Messages::lastMessage(), path)) << Messages::lastMessage().toStdString();
                }
                f.change();
                QString error;
                // errorOf captures as text the error Save raises; the save must not block, and the
                // error must name path and the refusal.
                EXPECT_TRUE(endsWithin(kNoBlock, fifo, [&] { error = errorOf([&] { f.storage(QStringLiteral("first")).Save(); }); }))
                    << "blocked";
                EXPECT_TRUE(refusedAsNoRegularFile(error, path)) << error.toStdString();
            });
        }
    }
}

// A damaged file gives what it holds and is told; an oversized one is refused. Neither blocks,
// and the next save writes a sound file again.
TEST(FormStorage, ADamagedOrOversizedStoredFileIsToldAndSavedAnew)
{
    // Each case writes raw bytes as the stored file; message is the text the Restore report must
    // contain along with the path.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* message;
    } cases[] = {
        {"binary", QByteArray::fromRawData("\x00\xFF[\x01=\x02\r\n\x00[first\nEdit=1\n", 23), "повреждён"},
        {"no key", "[first]\n=v\n[[[\nSpin=9\n", "повреждён"},
        {"a stray variant", "[first]\nEdit=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x3\nSpin=@Variant(garbage)\n", "повреждён"},
        {"over 1 MB", "[first]\nEdit=" + QByteArray(1100000, 'x') + "\n", "слишком велик"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home;
        const QString path = home.file("formstorage.conf");
        ASSERT_TRUE(writeRaw(path, c.bytes));
        Form f;
        Messages::clearLastMessage();
        // Restore gets an empty FIFO path, as no FIFO is involved here.
        EXPECT_TRUE(endsWithin(kNoBlock, {}, [&] { f.storage(QStringLiteral("first")).Restore(); }));
        if (c.message) {
            EXPECT_TRUE(Messages::lastMessage().contains(QString::fromUtf8(c.message)) && Messages::lastMessage().contains(path))
                << Messages::lastMessage().toStdString();
        }
        f.change();
        const QString error = errorOf([&] { f.storage(QStringLiteral("first")).Save(); });
        // The oversized file is refused on saving too, with the path named, so its reopen check is
        // skipped. Every other case must save with no error and read back all the changed values.
        if (QByteArray(c.name) == "over 1 MB") {
            EXPECT_TRUE(error.contains("слишком велик") && error.contains(path)) << error.toStdString();
            continue;
        }
        EXPECT_EQ(error, QString());
        Form again;
        again.storage(QStringLiteral("first")).Restore();
        EXPECT_TRUE(again.changed());
    }
}

// A link to a regular file is saved through: the file it leads to holds the values, the link stays.
TEST(FormStorage, ALinkToARegularFileIsSavedThrough)
{
    TestHome home;
    // The target lies outside the test home, and its other section checks that a save through the
    // link keeps what it did not write.
    QTemporaryDir outside;
    const QString target = outside.filePath("kept.conf");
    ASSERT_TRUE(writeRaw(target, "[other]\nKept=1\n"));
    ASSERT_TRUE(QFile::link(target, home.file("formstorage.conf")));
    Form f;
    f.change();
    f.storage(QStringLiteral("first")).Save();
    EXPECT_TRUE(QFileInfo(home.file("formstorage.conf")).isSymLink());
    EXPECT_TRUE(readRaw(target).contains("Kept=1")) << "another window's values stay";
    Form again;
    again.storage(QStringLiteral("first")).Restore();
    EXPECT_TRUE(again.changed());
}

// On a full disk and on a read-only disk the save fails with the file named; the old values stay.
TEST_F(FullDisk, FormStorageSaveFailsWithTheFileNamedAndTheOldValuesStay)
{
    // file() names a path on the fixture's small tmpfs mount.
    const QString path = file("formstorage.conf");
    {
        Form f;
        f.change();
        f.storage(QStringLiteral("first")).Save();
    }
    // The bytes of the first save are kept, to show later that a failed save changes nothing.
    const QByteArray saved = readRaw(path);
    fill();
    Form other;
    // U+0416 takes two bytes in UTF-8, so this text alone is at least 40000 bytes.
    other.edit->setText(QString(20000, QChar(0x416)));  // more than the disk has left
    EXPECT_EQ(errorOf([&] { other.storage(QStringLiteral("first")).Save(); }),
              QStringLiteral("Не удаётся записать файл «%1»: нет места на диске").arg(path));
    // The file still holds the earlier bytes, so the failed save neither truncated nor rewrote it.
    EXPECT_EQ(readRaw(path), saved);
    unfill();

    // The mount is remounted read-only in place, keeping its size, and the same unsaved form tries
    // again for the second error text.
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(m_mount.path()).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=256k"), 0);
    EXPECT_EQ(errorOf([&] { other.storage(QStringLiteral("first")).Save(); }),
              QStringLiteral("Не удаётся записать файл «%1»: диск доступен только для чтения").arg(path));
    Form again;
    again.storage(QStringLiteral("first")).Restore();
    EXPECT_TRUE(again.changed()) << "the values saved before";
    // Reached only if the earlier assertions pass, as a failed ASSERT returns from the test.
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(m_mount.path()).constData(), "tmpfs", MS_REMOUNT, "size=256k"), 0);
}

// The stored file keeps the form Qt's settings files have: a file written by earlier versions
// (through QSettings) gives every value, every text survives a save and reopening, and what is
// saved reads the same through QSettings.
TEST(FormStorage, FilesOfEarlierVersionsReadAndEveryTextSurvives)
{
    TestHome home;
    const QString path = home.file("formstorage.conf");
    {
        // On Unix, QSettings::NativeFormat writes an INI-style text file; the Cyrillic section
        // sits beside the one under test.
        QSettings old(path, QSettings::NativeFormat);
        old.beginGroup(QStringLiteral("Другое окно"));
        old.setValue(QStringLiteral("Поле"), 1);
        old.endGroup();
        old.beginGroup(QStringLiteral("first"));
        old.setValue("Edit", QStringLiteral("Иванов"));
        // The date is stored as dd.MM.yyyy text and the group as the index of its checked button,
        // which changed() then confirms.
        old.setValue("Date", QStringLiteral("09.03.1987"));
        old.setValue("Combo", 2);
        old.setValue("Spin", -7);
        old.setValue("Real", 2.25);
        old.setValue("Check", false);
        old.setValue("Group", 1);
    }
    Form earlier;
    Messages::clearLastMessage();
    earlier.storage(QStringLiteral("first")).Restore();
    EXPECT_TRUE(earlier.changed());
    // A file written this way must read without any message being reported.
    EXPECT_EQ(Messages::lastMessage(), QString());

    // Texts the INI form has to escape or quote: blanks at the ends, separators, quotes and a
    // backslash, a leading @, control characters, a line break, an empty string, and sequences
    // that look like escapes.
    const QString texts[] = {
        QStringLiteral("  blanks at both ends  "), QStringLiteral("a,b;c=d"), QStringLiteral("\"quoted\" and \\ back"),
        QStringLiteral("@at"), QStringLiteral("@@two"), QStringLiteral("Пётр Иванович"), QStringLiteral("tab\tand\x01" "d"),
        QStringLiteral("line\r\nbreak"), QStringLiteral(""), QStringLiteral("%U0413 and %20"),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        {
            // Each round writes the text through QSettings, reads it through FormStorage, saves a
            // changed text and reads that back both ways.
            QSettings old(path, QSettings::NativeFormat);
            old.setValue(QStringLiteral("first/Edit"), text);
        }
        Form f;
        f.storage(QStringLiteral("first")).Restore();
        EXPECT_EQ(f.edit->text(), text) << "written by QSettings";
        f.edit->setText(text + QStringLiteral("!"));
        f.storage(QStringLiteral("first")).Save();
        Form again;
        again.storage(QStringLiteral("first")).Restore();
        EXPECT_EQ(again.edit->text(), text + QStringLiteral("!"));
        QSettings check(path, QSettings::NativeFormat);
        EXPECT_EQ(check.value(QStringLiteral("first/Edit")).toString(), text + QStringLiteral("!")) << "read by QSettings";
        // The other section must survive every FormStorage save.
        EXPECT_EQ(check.value(QStringLiteral("Другое окно/Поле")).toInt(), 1) << "another window's values stay";
    }
}
