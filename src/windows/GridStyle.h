#pragma once
#include <QString>
class QTableWidget;
class QWidget;
class QLabel;
class QPushButton;

// The look the two table windows share: a read-only grid on the cream background with one
// fixed row and one fixed column, a top label and an OK button at the bottom.
namespace GridStyle {

QTableWidget* MakeGrid(QWidget* parent, int rows, int columns, int columnWidth, int rowHeight);
QLabel* MakeTitle(QWidget* parent, const QString& text);
// The OK button (closing the dialog) and the layout: title, grid, button.
QPushButton* LayOut(QWidget* dialog, QLabel* title, QTableWidget* grid);
// Sets the text of a cell (creating the item); fixed cells (row 0 or column 0) look fixed.
void SetCell(QTableWidget* grid, int row, int column, const QString& text);
// Widens every column that is narrower than its longest text (never narrows one), and the
// dialog with it, so that no title or name is cut.
void FitColumns(QTableWidget* grid, QWidget* dialog);

}  // namespace GridStyle
