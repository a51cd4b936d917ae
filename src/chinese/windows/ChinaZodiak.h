#pragma once
#include <QDialog>

class QListWidget;
class QPushButton;
class QSpinBox;

// The Chinese zodiac: 26 Chinese years around the chosen Gregorian year with the date of each
// New Year, the animal and the element; the chosen year's row red on light yellow.
class TChinaZodiakFrm : public QDialog {
    Q_OBJECT
public:
    explicit TChinaZodiakFrm(QWidget* parent = nullptr);

    // The main window's command: opens the window modally and frees it after it closes.
    static void Execute(QWidget* parent);

    QListWidget* Zodiak = nullptr;
    QSpinBox* RxSpinEdit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;

    void Button1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};

extern TChinaZodiakFrm* ChinaZodiakFrm;
