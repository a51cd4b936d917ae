/*
 * Builds the Easter page and fills it. The page has three radio buttons for the kind of Easter and
 * a read-only text area below them. Button4Click takes the year of the entered date and the chosen
 * kind, asks EasterFeasts for the lines of that year and shows them one per line. Rgp1Click runs
 * the same fill each time a kind is picked.
 */
#include "FourPillars.h"

#include "DateEdit.h"
#include "EasterFeasts.h"
#include "FourPillarsPages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace FourPillarsPages;

QWidget* TFourPillarsFrm::buildEasterPage()
{
    auto* page = new QWidget;
    auto* col = new QVBoxLayout(page);
    Rgp1 = new QGroupBox(QStringLiteral("Пасха"), page);
    Rgp1->setObjectName(QStringLiteral("Rgp1"));
    auto* items = new QHBoxLayout(Rgp1);
    items->setSpacing(4);
    QFont itemFont = Rgp1->font();
    itemFont.setPixelSize(11);
    const QString texts[3] = {QStringLiteral("Православная новый  стиль "), QStringLiteral("Православная старый стиль "),
                              QStringLiteral("Католическая")};
    // The buttons are made in the order of their texts, so index 0 is Orthodox new style, 1 is
    // Orthodox old style and 2 is Catholic.
    for (int i = 0; i < 3; ++i) {
        m_easter[i] = new QRadioButton(texts[i], Rgp1);
        m_easter[i]->setFont(itemFont);
        items->addWidget(m_easter[i]);
    }
    m_easter[0]->setChecked(true);
    col->addWidget(Rgp1);
    Memo2 = memo("Memo2", page);
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    col->addWidget(Memo2, 1);
    return page;
}

// Returns the first checked button. When none is checked, it falls back to 0.
int TFourPillarsFrm::Rgp1ItemIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (m_easter[i]->isChecked())
            return i;
    return 0;
}

// An index outside 0..2 is clamped to the nearest end first, so 5 checks the Catholic button and
// -1 checks the first one.
void TFourPillarsFrm::SetRgp1ItemIndex(int index) { m_easter[std::clamp(index, 0, 2)]->setChecked(true); }

void TFourPillarsFrm::Rgp1Click() { Button4Click(); }

void TFourPillarsFrm::Button4Click()
{
    // The button index goes straight into the kind argument, and only the year of the entered date
    // is used.
    Memo2->setPlainText(EasterFeasts::EasterLines(TargetDate->TakenDate().year(),
                                                  static_cast<EasterFeasts::Kind>(Rgp1ItemIndex()))
                            .join(QLatin1Char('\n')));
}
