#pragma once
#include "DbfRows.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>

class QAbstractItemDelegate;
class QButtonGroup;
class QGroupBox;
class QMenu;
class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;
class QPushButton;
class QRect;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

// "Настройки": the four chart switches and the two aspect tables. Nothing is stored before
// OK: the switches go to "zyq3astro.ini", the tables to the user folder's copies, each
// written in one step.
class TSetupFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSetupFrm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QGroupBox* Rg1Zodiak = nullptr;
    QGroupBox* Rg4Ai = nullptr;
    QGroupBox* RGWheel = nullptr;
    QGroupBox* RGAspect = nullptr;
    QTableWidget* DBGrid1 = nullptr;  // "Aspect.dbf": the bodies each ring shows
    QTableWidget* DBGrid2 = nullptr;  // "aspclr.dbf": aspects, orbs, colours, line styles
    QMenu* PopupMenu1 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // OK
    QPushButton* BitBtn2 = nullptr;   // "Отмена"

    // The chosen item of a switch group.
    int Choice(QGroupBox* group) const;
    void SetChoice(QGroupBox* group, int index);

    void FormShow();
    void Rg1ZodiakClick();
    void BitBtn1Click();
    void DBGrid1DblClick(int row, int column);
    void DBGrid2DblClick(int row, int column);
    // The ellipsis button of a COLORSTR cell, at the cell's right edge: opens the colour dialog.
    void DBGrid2EditButtonClick(int row);
    static QRect EllipsisButtonRect(const QRect& cell);
    void N2Click();  // "Добавить"
    void N1Click();  // "Редактировать"
    void N3Click();  // "Удалить"
    void PrintClick();  // "Печать"

    // A table as the window shows it, for printing: its visible columns under their titles;
    // a switch cell shows its picture, a colour cell its swatch.
    struct PrintedCell {
        QString text;
        int picture = -1;  // 0 switched on, 2 switched off, -1 none
        QColor swatch;     // valid in a colour cell
    };
    struct PrintedTable {
        QString title;
        QStringList headers;
        QList<QList<PrintedCell>> rows;
    };
    QList<PrintedTable> PrintedTables() const;
    // How a table lies across a page of `width` device pixels: the font (shrunk only where
    // the table would not fit in one line per value) and the column widths, which fill the width.
    struct PrintedLayout {
        QFont font;
        QList<int> widths;
        int rowHeight = 0;
        int padding = 0;
    };
    static PrintedLayout LayOutTable(const PrintedTable& table, const QPaintDevice& device, int width);
    // Both tables as the window shows them, on a printer (or a PDF file).
    void PrintTables(QPagedPaintDevice& device) const;

    // The switch value of a key as the window reads it: empty gives the designed choice, a
    // whole number within the group's items that number, anything else `fallback`.
    static int SwitchValue(const QString& text, int designed, int fallback, int items);

protected:
    void showEvent(QShowEvent* event) override;
    // The colour dialog: the colour chosen, or an invalid colour when the user cancels.
    virtual QColor ChooseColour(const QColor& current);

private:
    QGroupBox* makeGroup(const QString& name, const QString& caption, const QStringList& items);
    void fillGrid(QTableWidget* grid, const DbfRows& rows, const QStringList& columns);
    // The table rows as the window holds them (for tests).
public:
    const DbfRows& Bodies() const { return m_bodies; }
    const DbfRows& Aspects() const { return m_aspects; }
private:
    void gridEdited(QTableWidgetItem* item);
    void toggleSwitch(QTableWidget* grid, DbfRows& rows, int row, int column, const QString& field);
    QString cellText(QTableWidget* grid, int row, const QString& field) const;
    void setCellText(QTableWidget* grid, int row, const QString& field, const QString& text);
    int columnOf(QTableWidget* grid, const QString& field) const;
    void paintSwitchCells();

    DbfRows m_bodies;
    DbfRows m_aspects;
    QStringList m_bodyColumns;
    QStringList m_aspectColumns;
    bool m_filling = false;
    bool m_shown = false;
    QAbstractItemDelegate* m_colourDelegate = nullptr;  // the COLORSTR column's cells
};

extern TSetupFrm* SetupFrm;
