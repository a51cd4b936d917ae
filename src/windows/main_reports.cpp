// The main window's interpretation commands: the four reports and the house rulers.
#include "main.h"

#include "InterpretationReports.h"
#include "ModalWindow.h"
#include "Progress.h"
#include "ReportFrm.h"
#include "Ruler.h"
#include "RulerTable.h"

#include <QCoreApplication>

namespace {

const QString kProgressCaption = QStringLiteral(" Информация");

// Builds a report under the progress dialog; the dialog closes also when the report fails.
QStringList buildReport(QStringList (*report)(const Reports::Progress&))
{
    QCoreApplication::processEvents();
    ProgressRunGuard guard;
    return report([](int step, int count, const QString& descr) {
        TProgressFrm::Execute(step, count, kProgressCaption, descr);
    });
}

// Shows a section report in a window made for this run and freed after it.
template <typename Frm>
void showOnce(Frm*& instance, QWidget* parent, const QStringList& lines)
{
    ExecuteModal(parent, instance, [&lines](Frm& w) { w.SetLines(lines); });
}

}  // namespace

void TMainFrm::N20Click()
{
    showOnce(PlanetZodiacFrm, this, buildReport(&Reports::PlanetsInSigns));
}

void TMainFrm::N21Click()
{
    showOnce(PlanetHousesFrm, this, buildReport(&Reports::PlanetsInHouses));
}

void TMainFrm::N22Click()
{
    showOnce(HouseinHouseFrm, this, buildReport(&Reports::HousesInSigns));
}

void TMainFrm::ToolButton22Click()
{
    const QStringList lines = buildReport(&Reports::PlanetAspects);
    if (!PlanetAspectFrm)
        PlanetAspectFrm = new TPlanetAspectFrm(this);  // stays for the next run
    PlanetAspectFrm->SetLines(lines);
    PlanetAspectFrm->exec();
}

void TMainFrm::ToolButton6Click()
{
    const RulerTable::Table table = RulerTable::Build();
    ExecuteModal(this, RulerFrm, [&table](TRulerFrm& w) { w.Fill(table); });
}
