#pragma once
#include "about_fullCalc.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

// The circle of time: the present day, year and lunation as three rings of six sectors
// around a compass that faces south, with the product's name and version.
class TAbout_FullFrm : public QDialog {
    Q_OBJECT
public:
    // `version`: the program's version as the About box shows it ("0.1.0"); `openWebSite`
    // opens the product's site (none when empty).
    TAbout_FullFrm(const QString& version, std::function<void()> openWebSite, QWidget* parent = nullptr);

    // Reads the natal place and fills the rings for the present moment. Throws for a missing
    // or bad file; the caller shows the error.
    void FormShow();

    QLabel* Label1 = nullptr;
    std::array<QLabel*, 6> SectorLabels{};    // Label2 .. Label7
    std::array<QLabel*, 6> DayLabels{};       // Label8 .. Label13
    std::array<QLabel*, 6> YearLabels{};      // Label14 .. Label19
    std::array<QLabel*, 6> LunationLabels{};  // Label20 .. Label25
    QLabel* Label27 = nullptr;                // the next new moon
    QPushButton* BitBtn1 = nullptr;

    const CircleOfTime::Circle& LastCircle() const { return m_circle; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString m_version;
    std::function<void()> m_openWebSite;
    CircleOfTime::Circle m_circle;
};
