/*
 * Builds the pillar widgets of the natal and target columns, then fills or clears them. Each edit
 * and picture is registered by name in m_edits or m_pictures. A name joins the pillar's base with
 * the column suffix, "t" for natal and nothing for target. Index 0..3 is the year, month, day and
 * hour pillar, while the screen shows the hour first. showPillars fills a column from a
 * PillarResult, and clearColumn empties it.
 */
#include "FourPillars.h"

#include "ChartData.h"
#include "Errors.h"
#include "Folders.h"
#include "FourPillarsPages.h"
#include "StrList.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

using namespace FourPillarsPages;

namespace {

// Edit names of a column: the pillar bases by Pillar (hour, day, month, year on screen).
const char* const kStemEdits[4] = {"ys_", "ms_", "ds_", "hs_"};
const char* const kBranchEdits[4] = {"yb_", "mb_", "db_", "hb_"};
// Picture controls by Pillar: stems and branches of the target and the natal column.
const char* const kTargetStemPictures[4] = {"Image4", "Image3", "Image2", "Image1"};
const char* const kTargetBranchPictures[4] = {"Image8", "Image7", "Image6", "Image5"};
const char* const kNatalStemPictures[4] = {"Image16", "Image15", "Image14", "Image13"};
const char* const kNatalBranchPictures[4] = {"Image12", "Image11", "Image10", "Image9"};

}  // namespace

// ---------------------------------------------------------------- building

QWidget* TFourPillarsFrm::buildPictureStrip()
{
    // Picture strip: natal pillars on the left, target pillars on the right; hour .. year.
    auto* strip = new QWidget(this);
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    for (int col = 0; col < 4; ++col) {
        // Turns screen order into pillar index: column 0 shows pillar 3 (hour) and column 3 shows
        // pillar 0 (year).
        const int pillar = 3 - col;
        grid->addWidget(addPicture(QLatin1String(kNatalStemPictures[pillar]), strip), 0, col, Qt::AlignCenter);
        grid->addWidget(addPicture(QLatin1String(kNatalBranchPictures[pillar]), strip), 1, col, Qt::AlignCenter);
        // The target pictures sit in grid columns 5..8, which leaves column 4 free for the line
        // between the halves.
        grid->addWidget(addPicture(QLatin1String(kTargetStemPictures[pillar]), strip), 0, col + 5, Qt::AlignCenter);
        grid->addWidget(addPicture(QLatin1String(kTargetBranchPictures[pillar]), strip), 1, col + 5, Qt::AlignCenter);
    }
    grid->addWidget(bevel(strip), 0, 4, 2, 1);
    return strip;
}

QLineEdit* TFourPillarsFrm::addEdit(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumWidth(110);
    m_edits.insert(name, e);
    return e;
}

QWidget* TFourPillarsFrm::buildPillarPage(const QString& suffix)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(3);
    const QString heads[4] = {QStringLiteral("Час"), QStringLiteral("День"), QStringLiteral("Месяц"), QStringLiteral("Год")};
    for (int col = 0; col < 4; ++col) {
        const int pillar = 3 - col;
        // This base is the first letter of the stem edit, for example "h" for the hour. The hidden
        // stem edits are then "hs1_" to "hs3_", and "hs1_t" in the natal column.
        const QString base = QString::fromLatin1(kStemEdits[pillar]).left(1);
        grid->addWidget(caption(heads[col], page), 0, col);
        grid->addWidget(addEdit(QLatin1String(kStemEdits[pillar]) + suffix, page), 1, col);
        grid->addWidget(addEdit(QLatin1String(kBranchEdits[pillar]) + suffix, page), 2, col);
        for (int k = 1; k <= 3; ++k)
            grid->addWidget(addEdit(base + QStringLiteral("s%1_").arg(k) + suffix, page), 2 + k, col);
    }
    grid->addWidget(caption(QStringLiteral("Столпы удачи"), page), 6, 0, 1, 4);
    // Two rows of four luck pillars, the first on the right (in the year column).
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col) {
            // Numbers the luck pillars right to left. Row 0 gives 4, 3, 2, 1 from column 0 to 3,
            // and row 1 gives 8, 7, 6, 5.
            const int i = row * 4 + (4 - col);
            // Each luck row takes three grid rows for age, stem and branch: rows 7..9 and then
            // 10..12.
            const int base = 7 + row * 3;
            grid->addWidget(addEdit(QStringLiteral("lp%1_").arg(i) + suffix, page), base, col);
            grid->addWidget(addEdit(QStringLiteral("lps%1_").arg(i) + suffix, page), base + 1, col);
            grid->addWidget(addEdit(QStringLiteral("lpb%1_").arg(i) + suffix, page), base + 2, col);
        }
    // Row 13 lies below the last edits and takes the spare height, so the edits stay packed at the
    // top.
    grid->setRowStretch(13, 1);
    return page;
}

// ---------------------------------------------------------------- the pillars of both columns

void TFourPillarsFrm::CalcTargetPillars() { showPillars(FourPillars::CalcFourPillars(windowInput()), false); }

// Reads the natal file again on every call. The sex comes from the window, so changing it changes
// the natal result too. Any EOrbiscaError from the read or the computation blanks the natal
// column.
bool TFourPillarsFrm::CalcNatalPillars(QString* why)
{
    const QString path = Folders::findFile(ChartDataFile::NatalFileName);
    try {
        ChartDataFile::loadDataFile(RadixFileList, path);
        const FourPillars::PillarInput in = FourPillars::NatalPillarInput(RadixFileList, windowInput().sexSign);
        showPillars(FourPillars::CalcFourPillars(in), true);
        return true;
    } catch (const EOrbiscaError& e) {
        clearColumn(true);
        if (why)
            *why = e.message();
        return false;
    }
}

void TFourPillarsFrm::clearColumn(bool natal)
{
    // Natal edit names end in "_t" and target names end in "_", so the suffix test picks exactly
    // one column's edits.
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        if (natal == it.key().endsWith(QLatin1String("_t")))
            it.value()->clear();
    for (int p = 0; p < 4; ++p) {
        Picture(QLatin1String(natal ? kNatalStemPictures[p] : kTargetStemPictures[p]))->clear();
        Picture(QLatin1String(natal ? kNatalBranchPictures[p] : kTargetBranchPictures[p]))->clear();
    }
    // The column's symbolic stars are cleared with its pillars.
    clearStars(natal);
}

void TFourPillarsFrm::showPillars(const FourPillars::PillarResult& r, bool natal)
{
    using namespace FourPillars;
    const QString suffix = natal ? kNatal : kTarget;
    for (int p = 0; p < 4; ++p) {
        // Each picture is loaded from the resource name the result gives for that pillar.
        setPicture(QLatin1String(natal ? kNatalStemPictures[p] : kTargetStemPictures[p]), r.stemPicture[p]);
        setPicture(QLatin1String(natal ? kNatalBranchPictures[p] : kTargetBranchPictures[p]), r.branchPicture[p]);
        Edit(QLatin1String(kStemEdits[p]) + suffix)->setText(r.stemText[p]);
        Edit(QLatin1String(kBranchEdits[p]) + suffix)->setText(r.branchText[p]);
        const QString base = QString::fromLatin1(kStemEdits[p]).left(1);
        // Hidden stems 0..2 of a pillar go to the edits numbered s1..s3.
        for (int k = 0; k < 3; ++k)
            Edit(base + QStringLiteral("s%1_").arg(k + 1) + suffix)->setText(r.hidden[p][k]);
    }
    showStars(r.stars, natal);
    // Result slot i fills the edits numbered i+1, which are the 1..8 that buildPillarPage laid out
    // right to left.
    for (int i = 0; i < 8; ++i) {
        Edit(QStringLiteral("lp%1_").arg(i + 1) + suffix)->setText(r.luckAge[i]);
        Edit(QStringLiteral("lps%1_").arg(i + 1) + suffix)->setText(r.luckStemText[i]);
        Edit(QStringLiteral("lpb%1_").arg(i + 1) + suffix)->setText(r.luckBranchText[i]);
    }
}
