#pragma once
#include <QDialog>

class TDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// A workbench for trying two calculations by hand: sunrise and sunset for twenty days at the
// natal place, and the Chinese New Year of a year. No command of the program opens it.
class TTestUnitFrm : public QDialog {
    Q_OBJECT
public:
    explicit TTestUnitFrm(QWidget* parent = nullptr);

    QPlainTextEdit* housesfld = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    TDateEdit* TargetDate = nullptr;
    QLabel* val_chinese = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

    void Button3Click();
    void Button4Click();
};

extern TTestUnitFrm* TestUnitFrm;
