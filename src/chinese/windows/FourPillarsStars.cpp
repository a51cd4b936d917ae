#include "FourPillars.h"

#include "FourPillarsPages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace FourPillarsPages;

namespace {

// Star pictures: natal and target control names.
struct StarControls {
    const char* general;
    const char* arts;
    const char* travel;
    const char* robbery;
    const char* death;
    const char* love;
    const char* lonely[2];
    const char* money;
    const char* spikes[3];
};
const StarControls kNatalStars{"Image21", "Image18", "Image22", "Image17", "Image19", "Image20",
                               {"Image23", "Image24"}, "Image31", {"Image35", "Image36", "Image37"}};
const StarControls kTargetStars{"Image28", "Image29", "Image30", "Image25", "Image26", "Image27",
                                {"Image32", "Image33"}, "Image34", {"Image38", "Image39", "Image40"}};

}  // namespace

QWidget* TFourPillarsFrm::buildStarsPage()
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->addWidget(caption(QStringLiteral("Символические звезды "), page));
    auto* halves = new QHBoxLayout;
    outer->addLayout(halves, 1);
    for (const StarControls* s : {&kNatalStars, &kTargetStars}) {
        auto* half = new QWidget(page);
        auto* g = new QGridLayout(half);
        g->setVerticalSpacing(0);
        auto put = [&](const char* name, const QString& text, int row, int col) {
            g->addWidget(addPicture(QLatin1String(name), half), row * 2, col, Qt::AlignHCenter);
            g->addWidget(caption(text, half), row * 2 + 1, col);
        };
        put(s->general, QStringLiteral("Генерала"), 0, 0);
        put(s->arts, QStringLiteral("Искусств"), 0, 1);
        put(s->travel, QStringLiteral("Странст. \nлошади"), 0, 2);
        put(s->robbery, QStringLiteral("Грабежа"), 1, 0);
        put(s->death, QStringLiteral("Смерти"), 1, 1);
        put(s->love, QStringLiteral("Цветок\nЛюбви"), 1, 2);
        g->addWidget(addPicture(QLatin1String(s->lonely[0]), half), 4, 0, Qt::AlignHCenter);
        g->addWidget(addPicture(QLatin1String(s->lonely[1]), half), 4, 1, Qt::AlignHCenter);
        g->addWidget(caption(QStringLiteral("Звезды одиночества "), half), 5, 0, 1, 2);
        put(s->money, QStringLiteral("Хранил.\nденег"), 2, 2);
        for (int k = 0; k < 3; ++k)
            g->addWidget(addPicture(QLatin1String(s->spikes[k]), half), 6, k, Qt::AlignHCenter);
        g->addWidget(caption(QStringLiteral("|--------------------3 острия--------------------|"), half), 7, 0, 1, 3);
        halves->addWidget(half);
        if (s == &kNatalStars)
            halves->addWidget(bevel(page));
    }
    return page;
}

void TFourPillarsFrm::clearStars(bool natal)
{
    const StarControls& s = natal ? kNatalStars : kTargetStars;
    for (const char* name : {s.general, s.arts, s.travel, s.robbery, s.death, s.love, s.lonely[0], s.lonely[1],
                             s.money, s.spikes[0], s.spikes[1], s.spikes[2]})
        Picture(QLatin1String(name))->clear();
}

void TFourPillarsFrm::showStars(const FourPillars::Stars& stars, bool natal)
{
    const StarControls& s = natal ? kNatalStars : kTargetStars;
    setPicture(QLatin1String(s.general), stars.general);
    setPicture(QLatin1String(s.arts), stars.arts);
    setPicture(QLatin1String(s.travel), stars.travelHorse);
    setPicture(QLatin1String(s.robbery), stars.robbery);
    setPicture(QLatin1String(s.death), stars.death);
    setPicture(QLatin1String(s.love), stars.loveFlower);
    for (int k = 0; k < 2; ++k)
        setPicture(QLatin1String(s.lonely[k]), stars.loneliness[k]);
    setPicture(QLatin1String(s.money), stars.moneyKeeper);
    for (int k = 0; k < 3; ++k)
        setPicture(QLatin1String(s.spikes[k]), stars.threeSpikes[k]);
}
