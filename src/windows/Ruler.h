#pragma once
#include <QDialog>

#include "RulerTable.h"

class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The house rulers of the last natal chart: the twelve houses with cusp, rulers and bodies;
// a click on a house describes the houses whose ruler stands in it.
class TRulerFrm : public QDialog {
    Q_OBJECT
public:
    explicit TRulerFrm(QWidget* parent = nullptr);
    ~TRulerFrm() override;

    QTableWidget* MGrid = nullptr;
    QPlainTextEdit* Memo2 = nullptr;  // the description
    QPlainTextEdit* Memo1 = nullptr;  // hidden work lines
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // Fills the grid and the work lines from a computed table.
    void Fill(const RulerTable::Table& table);
    // Describes the selected row's house, or says that it holds no body.
    void PlanetClick();
    int DescrRulerHouse();

private:
    RulerTable::Table m_table;
};

extern TRulerFrm* RulerFrm;
