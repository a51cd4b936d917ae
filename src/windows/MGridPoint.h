#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// The Arabic points table: 19 points with their day and night formulas and the value that
// applies to the birth.
class TMGridPointFrm : public QDialog {
    Q_OBJECT
public:
    explicit TMGridPointFrm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QTableWidget* MGrid = nullptr;
    QPushButton* BitBtn1 = nullptr;

    // Computes the points of the natal data file and fills every cell.
    void Fill();
    void BitBtn1Click() { accept(); }
    void Button1Click() { accept(); }
};

extern TMGridPointFrm* MGridPointFrm;
