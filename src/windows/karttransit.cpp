/*
 * Commits a transit entry: the checked lines go to the user's transit data file, then into the
 * entry globals, and their moment, seconds included, becomes the transit tab's stepping start.
 */
#include "karttransit.h"

#include "ChartData.h"
#include "SkyMap.h"
#include "TextFile.h"

TkarttransitFrm* karttransitFrm = nullptr;

TkarttransitFrm::TkarttransitFrm(QWidget* parent) : TKartBase(parent, false)
{
    setObjectName(QStringLiteral("karttransitFrm"));
}

void TkarttransitFrm::Commit(const QStringList& lines)
{
    TextFile::writeLines(ChartDataFile::userFilePath(ChartDataFile::TransitFileName), lines);
    KartEntry::StoreEntryGlobals(lines);
    // The transit tab steps from the moment entered.
    TransitStepDate = KartEntry::MomentWithSecondsOfLines(lines);
}
