#include "FourPillars.h"

#include "DateEdit.h"
#include "FourPillarsPages.h"
#include "PillarDials.h"
#include "SolarTerms.h"
#include "TaoClock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

#include <cmath>

using namespace FourPillarsPages;

QWidget* TFourPillarsFrm::buildSeasonPage()
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    Image99 = new QLabel(page);
    Image99->setObjectName(QStringLiteral("Image99"));
    Image99->setFrameShape(QFrame::Panel);
    Image99->setFrameShadow(QFrame::Sunken);
    Image99->setAlignment(Qt::AlignCenter);
    Image99->setPixmap(QPixmap::fromImage(PillarDials::SeasonDialFace(340, 330)));
    row->addWidget(Image99, 1);
    Memo1 = memo("Memo1", page);
    Memo1->setFixedWidth(165);
    row->addWidget(Memo1);
    return page;
}

double TFourPillarsFrm::CalcSeasonTerm()
{
    Memo1->clear();
    const SolarTerms::Term term = SolarTerms::CalcSeasonTerm(targetDateValue());
    Memo1->setPlainText(SolarTerms::SeasonPage(term.number).join(QLatin1Char('\n')));
    return term.angle;
}

void TFourPillarsFrm::Button2Click()
{
    TargetDate->TakenDate();  // a date that does not exist is told, and nothing is computed
    const double angle = CalcSeasonTerm();
    m_seasonHand = QImage(381, 385, QImage::Format_RGB32);
    m_seasonHand.fill(QColor(0xFB, 0xFB, 0xFB));
    TaoClock::DrawClockHand(m_seasonHand, kMaroon, 200, 167, static_cast<int>(std::nearbyint(angle)));
}
