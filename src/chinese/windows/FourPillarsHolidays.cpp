/*
 * Builds the Taoist holidays page and computes it. The page has a text area, a note on how
 * accurate the result is, and a hidden list. Button3Click loads the holiday lines and copies them
 * into the hidden list. It shows the progress bar while CalcTaoistHolidays works through the lines
 * for the entered date, then writes the result lines. When some input lines were skipped, it warns
 * and names the file.
 */
#include "FourPillars.h"

#include "DateEdit.h"
#include "Folders.h"
#include "FourPillarsPages.h"
#include "Messages.h"
#include "TaoistHolidays.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace FourPillarsPages;

QWidget* TFourPillarsFrm::buildHolidayPage()
{
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    MemoHoliday = memo("MemoHoliday", page);
    col->addWidget(MemoHoliday, 1);
    Label22 = new QLabel(QStringLiteral("Очень приближенный расчет даоских праздников в среднем с погрешностью 1 день"), page);
    Label22->setObjectName(QStringLiteral("Label22"));
    Label22->setStyleSheet(QStringLiteral("color: #808000;"));
    Label22->setWordWrap(true);  // the note is wider than the page in this font
    col->addWidget(Label22);
    HdayLb = new QListWidget(page);
    HdayLb->setObjectName(QStringLiteral("HdayLb"));
    // This list is never shown; it holds the lines read for the last computation.
    HdayLb->hide();
    return page;
}

void TFourPillarsFrm::Button3Click()
{
    TargetDate->TakenDate();  // a date that does not exist is told, and nothing is computed
    MemoHoliday->clear();
    const QStringList lines = TaoistHolidays::LoadHolidayLines();
    HdayLb->clear();
    HdayLb->addItems(lines);
    // The bar runs from 0 to the last line's index, so 10 lines give 0..9. With no lines, the
    // maximum stays 0, not -1.
    Gauge1->setMaximum(std::max(0, static_cast<int>(lines.size()) - 1));
    Gauge1->show();
    // This guard's destructor hides the bar and resets its maximum when the function leaves. That
    // happens on a normal return and also if the computation throws.
    struct HideGauge {
        QProgressBar* g;
        ~HideGauge() { g->hide(); g->setMaximum(0); }
    } hide{Gauge1};
    const TaoistHolidays::HolidayList list =
        TaoistHolidays::CalcTaoistHolidays(lines, targetDateValue(), [this](int index, int) {
            // setValue paints the bar itself where the change shows.
            Gauge1->setValue(index);
        });
    MemoHoliday->setPlainText(list.lines.join(QLatin1Char('\n')));
    // Only a positive skipped count gives the warning; a clean load shows just the result lines.
    if (list.skipped > 0)
        Messages::warning(TaoistHolidays::SkippedLinesText(list, Folders::findFile(TaoistHolidays::FileName)), this);
}
