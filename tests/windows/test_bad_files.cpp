// The atlas's country list given broken and hostile user copies: it returns, says what is
// wrong naming the file, and leaves the user's files as they were. Every text file that a
// command reads, empty or cut, is told once by that command, naming the file; the shipped
// files are told nothing.
#include "BadFileCases.h"
#include "Folders.h"
#include "FourPillars.h"
#include "Messages.h"
#include "PlanetHourCalc.h"
#include "Progress.h"
#include "Ruler.h"
#include "ShellFixture.h"
#include "SolarTerms.h"
#include "SpravData.h"
#include "StrList.h"
#include "TaoistHolidays.h"
#include "TextFile.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace BadFiles;

TEST(BadFiles, CountryList)
{
    const ReaderCase cases[] = {
        {"a FIFO", {}, Special::Fifo, "не является обычным файлом"},
        {"a link to /dev/zero", {}, Special::DevZeroLink, "не является обычным файлом"},
        {"a folder", {}, Special::Folder, "не является обычным файлом"},
        {"over 256 KB", QByteArray(300 * 1024, 'x'), Special::None, "слишком велик"},
        {"binary", QByteArray("\x00\x01\xFF\r\n\x80", 6), Special::None, nullptr},
        {"empty", "", Special::None, "пуст"},
        {"only blank lines", "\xEF\xBB\xBF \r\n\t\r\n\r\n", Special::None, "пуст"},
    };
    for (const ReaderCase& c : cases)
        checkReader(c, Sprav::CountryListFileName, [] {
            return errorOf([] { Sprav::LoadCountryList(Folders::findFile(Sprav::CountryListFileName)); });
        });
}

namespace {

// What a command does in the window it opens before that window is closed: a page turned, a
// house clicked, the atlas asked for.
using Inside = void (*)(QWidget*);

void describeAHouse(QWidget* w)
{
    auto* ruler = qobject_cast<TRulerFrm*>(w);
    ASSERT_NE(ruler, nullptr);
    for (int row = 1; row <= 12; ++row)
        if (ruler->MGrid->item(row, 7) && ruler->MGrid->item(row, 7)->text().contains('(')) {
            ruler->MGrid->setCurrentCell(row, 7);
            ruler->Button1->click();
            return;
        }
    ADD_FAILURE() << "no house holds a body";
}

void openTaoistHolidays(QWidget* w)
{
    auto* pillars = qobject_cast<TFourPillarsFrm*>(w);
    ASSERT_NE(pillars, nullptr);
    pillars->PageControl1->setCurrentIndex(6);
}

void openAtlas(QWidget* w)
{
    auto* button = w->findChild<QToolButton*>(QStringLiteral("SpeedButton1"));
    ASSERT_NE(button, nullptr);
    button->click();
}

// A sectioned file whose sections no command reads.
const QByteArray kOtherSections = QByteArray("\xEF\xBB\xBF[999999]\r\nтекст\r\n[1000000]\r\n");

struct TextFileReader {
    const char* file;
    const char* command;  // the main window's action that reads it
    Inside inside;
    QByteArray cut;       // a file without what the command needs; empty: no such case
    const char* cutSays;
};

const TextFileReader kReaders[] = {
    {"PlanetZodiac.txt", "ToolButton18", nullptr, kOtherSections, "нет раздела ["},
    {"PlanetHouses.txt", "ToolButton19", nullptr, kOtherSections, "нет раздела ["},
    {"HousesZodiac.txt", "ToolButton21", nullptr, kOtherSections, "нет раздела ["},
    {"PlanetsAspects.txt", "ToolButton22", nullptr, kOtherSections, "нет раздела [0."},
    {"houses.txt", "ToolButton6", describeAHouse, kOtherSections, "нет раздела ["},
    {"PlanetHour.txt", "ToolButton13", nullptr, kOtherSections, "нет раздела ["},
    {"PlanetDays.txt", "ToolButton13", nullptr, kOtherSections, "нет раздела ["},
    {"SunDays.txt", "ToolButton14", nullptr, kOtherSections, "нет раздела ["},
    {"SunMonth.txt", "ToolButton14", nullptr, kOtherSections, "нет раздела ["},
    {"SunYear.txt", "ToolButton14", nullptr, kOtherSections, "нет раздела ["},
    {"MoonDays.txt", "ToolButton15", nullptr, kOtherSections, "нет раздела ["},
    {"MoonZodiac.txt", "ToolButton15", nullptr, kOtherSections, "нет раздела ["},
    {"MoonMed.txt", "ToolButton15", nullptr, kOtherSections, "нет раздела ["},
    {"MoonShoz.txt", "ToolButton15", nullptr, kOtherSections, "нет раздела ["},
    {"MoonPrimet.txt", "ToolButton15", nullptr, kOtherSections, "нет раздела ["},
    // The last section cut off before its closing marker.
    {"season.txt", "ToolButton9", nullptr, "[23]\r\nтекст\r\n[24]\r\nСНЕГ\r\n", "раздел [24] не закрыт меткой [25]"},
    {"holiday.ini", "ToolButton9", openTaoistHolidays, {}, nullptr},
    {"planethour.ini", "ToolButton13", nullptr,
     "\xEF\xBB\xBF" "1.Луна.Марс.Меркурий.Юпитер.Венера.Сатурн.Солнце\r\n2.Сатурн.Солнце.Луна.Марс.Меркурий.Юпитер\r\n",
     "строка 2: правитель 2-го часа дня недели 7 не указан"},
    {"city.dbf", "ToolButton8", openAtlas, {}, nullptr},
};

class TextFileCommands : public StartedProgram {
protected:
    struct Told {
        int count = 0;
        QString last;
    };
    // Triggers a command; `inside` acts in the window it opens, which is then closed, and so
    // is any window opened from it. Returns what was told meanwhile.
    Told run(const char* command, Inside inside)
    {
        const int before = Messages::messageCount();
        Messages::clearLastMessage();
        QWidget* acted = nullptr;
        QTimer poll, closer;
        poll.setInterval(5);
        closer.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || acted || qobject_cast<TProgressFrm*>(w))
                return;
            acted = w;
            if (inside)
                inside(w);
            w->close();
        });
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && acted && w != acted && !qobject_cast<TProgressFrm*>(w))
                w->close();
        });
        poll.start();
        closer.start();
        window->Action(QLatin1String(command))->trigger();
        QApplication::processEvents();
        return {Messages::messageCount() - before, Messages::lastMessage()};
    }
    // Runs the command with a user copy of `file` holding `bytes`, then removes the copy.
    Told runWith(const TextFileReader& r, const QByteArray& bytes)
    {
        const QString path = home->file(QLatin1String(r.file));
        EXPECT_TRUE(writeRaw(path, bytes));
        const Told told = run(r.command, r.inside);
        QFile::remove(path);
        return told;
    }
};

}  // namespace

TEST_F(TextFileCommands, AnEmptyOrCutTextFileIsToldOnceNamingIt)
{
    for (const TextFileReader& r : kReaders) {
        SCOPED_TRACE(r.file);
        const QString path = home->file(QLatin1String(r.file));
        for (const QByteArray& empty : {QByteArray(), QByteArray("\xEF\xBB\xBF\r\n  \r\n")}) {
            const Told told = runWith(r, empty);
            EXPECT_EQ(told.count, 1) << told.last.toStdString();
            EXPECT_EQ(told.last, QStringLiteral("Файл «%1» пуст").arg(path));
        }
        if (r.cutSays) {
            const Told told = runWith(r, r.cut);
            EXPECT_EQ(told.count, 1) << told.last.toStdString();
            EXPECT_TRUE(told.last.contains(path) && told.last.contains(QString::fromUtf8(r.cutSays)))
                << told.last.toStdString();
        }
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(ProgressFrm, nullptr);
}

TEST_F(TextFileCommands, TheShippedFilesAreToldNothing)
{
    // Every command that reads a text file, on the shipped files alone.
    for (const TextFileReader& r : kReaders) {
        const Told told = run(r.command, r.inside);
        EXPECT_EQ(told.count, 0) << r.file << ": " << told.last.toStdString();
    }
    // The readers for every key a window can ask for that one opening does not reach.
    for (int term = 1; term <= 24; ++term)
        EXPECT_NO_THROW(SolarTerms::SeasonPage(term)) << term;
    TStrList rulers;
    rulers.LoadFromFile(Folders::findFile(PlanetHours::RulerTableName));
    EXPECT_NO_THROW(PlanetHours::CheckRulerTable(rulers, Folders::findFile(PlanetHours::RulerTableName)));
    EXPECT_FALSE(TaoistHolidays::LoadHolidayLines().isEmpty());
    EXPECT_FALSE(Sprav::LoadCountryList(Folders::findFile(Sprav::CountryListFileName)).isEmpty());
}
