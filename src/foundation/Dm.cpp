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
    return ShownItems(which).contains(id);
}

QSet<int> TDMFrm::ShownItems(int which)
{
    // Read afresh: the settings window may have saved the table (perhaps to the user folder).
    HDS1.setPath(Folders::findFile(AspectTableName));
    HDS1.open();
    QSet<int> shown, seen;
    if (which == 1 || which == 2) {
        const QString field = which == 1 ? QStringLiteral("IN") : QStringLiteral("OUT");
        for (HDS1.first(); !HDS1.eof(); HDS1.next()) {
            const int id = HDS1.asInt(QStringLiteral("ID"));
            if (seen.contains(id))
                continue;  // the first record of an item decides
            seen.insert(id);
            if (HDS1.asString(field).trimmed() == QLatin1String("1"))
                shown.insert(id);
        }
    }
    HDS1.close();
    return shown;
}
