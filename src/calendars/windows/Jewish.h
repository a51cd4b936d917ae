#pragma once
#include <QDialog>

class QFrame;
class THebrewYearPlanner;

// The Jewish holidays: a year planner of twelve month rows with the holidays in red.
class TJewishFrm : public QDialog {
    Q_OBJECT
public:
    explicit TJewishFrm(QWidget* parent = nullptr);

    // The main window's command: opens the window modally and frees it after it closes.
    static void Execute(QWidget* parent);

    QFrame* Panel1 = nullptr;
    THebrewYearPlanner* HebrewYearPlanner1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};

extern TJewishFrm* JewishFrm;
