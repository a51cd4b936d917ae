#pragma once
#include "AspectGrid.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// "Динамика": the distances between the bodies of the second ring (rows) and of the inner
// ring (columns) of the last aspect drawing, coloured by aspect.
class TMGridFrm : public QDialog {
    Q_OBJECT
public:
    explicit TMGridFrm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QTableWidget* MGrid = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // Fills the grid from a computed table; returns the colour errors to report (each once).
    void Fill(const AspectGrid::Table& table);
    void BitBtn1Click() { accept(); }
    void Button1Click() { accept(); }
};

extern TMGridFrm* MGridFrm;
