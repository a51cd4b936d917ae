#include "ErrorGuard.h"
#include "Messages.h"
#include "Dm.h"
#include "Errors.h"
#include "Zyqini.h"

#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char* argv[])
{
    OrbiscaApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zyq Orbisca"));

    QMainWindow mainWindow;
    mainWindow.setWindowTitle(QStringLiteral("Zyq Orbisca"));
    mainWindow.setCentralWidget(new QMdiArea(&mainWindow));
    mainWindow.resize(1024, 768);

    TDMFrm* dataModule = nullptr;
    try {
        EnsureSettingsFile();
        dataModule = new TDMFrm;
        DMFrm = dataModule;
    } catch (const EOrbiscaError& e) {
        Messages::error(e.message());
    }

    mainWindow.show();
    const int rc = app.exec();
    delete dataModule;
    return rc;
}
