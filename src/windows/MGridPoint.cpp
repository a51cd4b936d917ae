#include "MGridPoint.h"

#include "ArabicPoints.h"
#include "GridStyle.h"
#include "VarArrayDB.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TMGridPointFrm* MGridPointFrm = nullptr;

TMGridPointFrm::TMGridPointFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MGridPointFrm"));
    setWindowTitle(QStringLiteral("Арабские точки"));
    Label1 = GridStyle::MakeTitle(this, QStringLiteral(" Арабские точки "));
    MGrid = GridStyle::MakeGrid(this, 20, 4, 120, 24);
    const int widths[] = {120, 127, 123, 89};
    for (int c = 0; c < 4; ++c)
        MGrid->horizontalHeader()->resizeSection(c, widths[c]);
    MGrid->verticalHeader()->resizeSection(1, 25);
    BitBtn1 = GridStyle::LayOut(this, Label1, MGrid);
    resize(484, 603);
}

void TMGridPointFrm::Fill()
{
    const int code = CalcArabicPoints();
    Label1->setText(QStringLiteral(" Арабские точки "));
    const QStringList head = {QStringLiteral("Важнейшие точки"), QStringLiteral("Дневное рождение"),
                              QStringLiteral("Ночное рождение"), QStringLiteral("Координата")};
    for (int c = 0; c < 4; ++c)
        GridStyle::SetCell(MGrid, 0, c, head[c]);
    for (int k = 1; k <= ArabicPoints::PointCount; ++k) {
        const ArabicPoints::Point p = ArabicPoints::Describe(k);
        GridStyle::SetCell(MGrid, k, 0, p.title);
        GridStyle::SetCell(MGrid, k, 1, p.dayText);
        GridStyle::SetCell(MGrid, k, 2, p.nightText);
        const double value = code == ArabicPoints::DayCode ? ArabicGrid[std::size_t(k)][0].toDouble()
                                                           : ArabicGrid[0][std::size_t(k)].toDouble();
        GridStyle::SetCell(MGrid, k, 3, ArabicPoints::FormatValue(value));
    }
    GridStyle::FitColumns(MGrid, this);
}
