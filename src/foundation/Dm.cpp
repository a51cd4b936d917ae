#include "Dm.h"

#include "Folders.h"

TDMFrm* DMFrm = nullptr;

TDMFrm::TDMFrm() { DataModuleCreate(); }

TDMFrm::~TDMFrm()
{
    if (DMFrm == this)
        DMFrm = nullptr;
}

void TDMFrm::DataModuleCreate()
{
    HDS1.setPath(Folders::findFile(AspectTableName));
    if (!HDS1.isOpen())
        HDS1.open();
    aspectclr.setPath(Folders::findFile(AspectLineTableName));
    if (!aspectclr.isOpen())
        aspectclr.open();
}

bool TDMFrm::IsPlanetShown(int id, int which)
{
    // Read afresh: the settings window may have saved the table (perhaps to the user folder).
    HDS1.setPath(Folders::findFile(AspectTableName));
    HDS1.open();
    bool shown = false;
    if ((which == 1 || which == 2) && HDS1.locate([id](const DbfTable& t) { return t.asInt(QStringLiteral("ID")) == id; }))
        shown = HDS1.asString(which == 1 ? QStringLiteral("IN") : QStringLiteral("OUT")).trimmed() == QLatin1String("1");
    HDS1.close();
    return shown;
}
