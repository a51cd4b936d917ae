/*
 * Runs two calculations by hand in a dialog. The first command loads the natal chart file, reads
 * its place and lists TestUnitCalc::RiseSetText for twenty days from today. The second command
 * takes the year of the date edit and shows TestUnitCalc's New Year for it, with its branch and
 * stem. Both buttons run their handlers through RunCommand, and the date edit clears both results
 * when its date changes.
 */
#include "TestUnit.h"

#include "ChartData.h"
#include "DateEdit.h"
#include "DateValue.h"
#include "ErrorGuard.h"
#include "StrList.h"
#include "SystemClock.h"
#include "TestUnitCalc.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

TTestUnitFrm* TestUnitFrm = nullptr;

TTestUnitFrm::TTestUnitFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TestUnitFrm"));
    setWindowTitle(QStringLiteral("TestUnitFrm"));
    housesfld = new QPlainTextEdit(this);
    housesfld->setObjectName(QStringLiteral("housesfld"));
    Button3 = new QPushButton(QStringLiteral("Button3"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = new QPushButton(QStringLiteral("Button4"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    TargetDate = new TDateEdit(SystemClock::today(), this);
    TargetDate->setObjectName(QStringLiteral("TargetDate"));
    // The date edit accepts only the years from TestUnitCalc::FirstYear to TestUnitCalc::LastYear.
    TargetDate->setYears(TestUnitCalc::FirstYear, TestUnitCalc::LastYear);
    val_chinese = new QLabel(this);
    val_chinese->setObjectName(QStringLiteral("val_chinese"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Отмена"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(Button3, &QPushButton::clicked, this, [this] { RunCommand([this] { Button3Click(); }); });
    TargetDate->setEnterButton(Button4);
    connect(Button4, &QPushButton::clicked, this, [this] { RunCommand([this] { Button4Click(); }); });
    // The new year of another date does not stay when the date typed does not exist.
    TargetDate->HoldResults(this, [this] {
        val_chinese->clear();
        housesfld->clear();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // Column 0 holds the controls, and row 4's stretch pushes OK and Cancel to the bottom. The
    // text field spans rows 0 to 5 of column 1, whose stretch gives it the width left over.
    auto* l = new QGridLayout(this);
    l->addWidget(Button3, 0, 0);
    l->addWidget(TargetDate, 1, 0);
    l->addWidget(Button4, 2, 0);
    l->addWidget(val_chinese, 3, 0);
    l->setRowStretch(4, 1);
    l->addWidget(housesfld, 0, 1, 6, 1);
    l->addWidget(BitBtn1, 5, 0);
    l->addWidget(BitBtn2, 6, 0);
    l->setColumnStretch(1, 1);
    resize(862, 616);
}

void TTestUnitFrm::Button3Click()
{
    // RadixResultList receives the natal file before readPlace() reads the place from it, so the
    // load must come first.
    ChartDataFile::loadDataFile(RadixResultList, ChartDataFile::userFilePath(ChartDataFile::NatalFileName));
    const ChartDataFile::Place place = ChartDataFile::readPlace(RadixResultList);
    const QDateTime now = SystemClock::nowUtc();
    // Every day uses the same whole UTC hour of the moment the button is clicked.
    const double hour = now.time().hour();
    for (int i = 0; i < 20; ++i) {
        const QDate day = now.date().addDays(i);
        const QDate next = day.addDays(1);
        // Each line pairs day i with the following day, so the months roll over. For example, on
        // 31 January, i=0 gives 31 January and 1 February.
        const QString rise = TestUnitCalc::RiseSetText(day.day(), day.month(), day.year(), hour, place.longitude(),
                                                       place.latitude(), 180, 1);
        const QString set = TestUnitCalc::RiseSetText(next.day(), next.month(), next.year(), hour, place.longitude(),
                                                      place.latitude(), 180, 2);
        // Appends to what the field already holds: two lines per day, the second one blank.
        housesfld->appendPlainText(rise + QStringLiteral("  ") + set);
        housesfld->appendPlainText(QString());
    }
}

void TTestUnitFrm::Button4Click()
{
    const TestUnitCalc::NewYear n = TestUnitCalc::ChineseNewYear(TargetDate->TakenDate().year());
    val_chinese->setText(n.text);
    housesfld->clear();
    housesfld->appendPlainText(QString::number(n.branch));
    housesfld->appendPlainText(QString::number(n.stem));
    // value() gives an empty line, not a failure, for an index the list lacks.
    housesfld->appendPlainText(TestUnitCalc::BranchNames().value(n.branch));
    housesfld->appendPlainText(TestUnitCalc::StemNames().value(n.stem));
}
