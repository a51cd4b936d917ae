#include "ChartData.h"
#include "DateEdit.h"
#include "DateValue.h"
#include "Dm.h"
#include "ErrorGuard.h"
#include "Errors.h"
#include "Folders.h"
#include "FormStorage.h"
#include "Messages.h"
#include "SunTime.h"
#include "SystemClock.h"
#include "Zyqini.h"
#include "about.h"
#include "main.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <clocale>
#include <memory>

int main(int argc, char* argv[])
{
    OrbiscaApplication app(argc, argv);
    // The application object takes the session's locale for the C library (Qt's
    // setlocale(LC_ALL, "")): every C library the program calls converts numbers with a point,
    // while texts, sorting and the interface stay those of the session.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Zyq Orbisca"));
    // The interface is Russian whatever the system's language: Qt's own widgets name months
    // and days in Russian (numbers keep the program's own form), and Qt's dialogs (file
    // dialogs, standard buttons) speak it too.
    QLocale::setDefault(TDateEdit::InterfaceLocale());
    QTranslator qtRussian;
    if (qtRussian.load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtRussian);
    // The sunrise component takes the system zone, with its summer time, from the one place
    // that asks the system.
    TSunTime::SetDefaultZoneBiasProvider([](double date) {
        return -double(SystemClock::zoneOffsetMinutes(DateValue::toQDateTimeUtc(date)));
    });

    std::unique_ptr<TMainFrm> mainWindow;
    // What saves ended by a kill or a crash left of the program's own files. The shipped tables
    // and the settings file, copied to the user folder on their first change, are saved there.
    RunCommand([] {
        Folders::removeStrayTemporaries({SettingsFileName, ChartDataFile::NatalFileName, ChartDataFile::TransitFileName,
                                         ChartDataFile::HoraryFileName, ChartDataFile::RadixScratchName,
                                         ChartDataFile::TransitScratchName, AspectTableName, AspectLineTableName,
                                         FormStorage::FileName});
    });
    // Without a settings file (a full disk) the program starts with the defaults.
    RunCommand([] { EnsureSettingsFile(); });
    try {
        mainWindow = std::make_unique<TMainFrm>();
        // Tables that cannot be opened are read again, and told, by the first chart command: the
        // chart window draws the natal chart as it shows.
        try {
            RequireDataModule();
        } catch (const EDatabaseError&) {
        }
        AboutFrm = new TAboutFrm(mainWindow.get());
    } catch (const EOrbiscaError& e) {
        Messages::error(e.message());
        if (!mainWindow)
            return 1;
    }
    // Maximised, also where no window manager does it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        mainWindow->setGeometry(screen->availableGeometry());
    mainWindow->showMaximized();
    return app.exec();
}
