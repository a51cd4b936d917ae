#include "MGrid.h"

#include "Colors.h"
#include "GridStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TMGridFrm* MGridFrm = nullptr;

TMGridFrm::TMGridFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MGridFrm"));
    setWindowTitle(QStringLiteral("Динамика"));
    Label1 = GridStyle::MakeTitle(this, QStringLiteral("Таблица аспектов "));
    MGrid = GridStyle::MakeGrid(this, 11, 11, 64, 24);
    BitBtn1 = GridStyle::LayOut(this, Label1, MGrid);
    resize(732, 418);
}

void TMGridFrm::Fill(const AspectGrid::Table& table)
{
    Label1->setText(QStringLiteral(" Таблица аспектов "));
    const int n = int(table.cells.size());
    MGrid->clearContents();
    MGrid->setRowCount(n + 1);
    MGrid->setColumnCount(n + 1);
    GridStyle::SetCell(MGrid, 0, 0, QStringLiteral("Тран.\\ Нат."));
    for (int i = 1; i <= n; ++i) {
        GridStyle::SetCell(MGrid, i, 0, table.rowHeaders.value(i - 1));
        GridStyle::SetCell(MGrid, 0, i, table.columnHeaders.value(i - 1));
    }
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const AspectGrid::Cell& cell = table.cells[std::size_t(r)][std::size_t(c)];
            GridStyle::SetCell(MGrid, r + 1, c + 1, cell.text());
            QTableWidgetItem* item = MGrid->item(r + 1, c + 1);
            item->setBackground(cell.colored ? QBrush(Colors::toQColor(cell.color)) : QBrush());
            item->setForeground(cell.colored ? QBrush(Colors::toQColor(cell.textColor())) : QBrush());
        }
    }
    GridStyle::FitColumns(MGrid, this);
}
