/*
 * Builds a fixed-size About dialog: a painted dial of three coloured rings in six sectors around a
 * compass cross, with six label blocks placed over it by fractional coordinates. The constructor
 * only lays out the widgets. FormShow fills them afterwards: it reads the natal place, takes the
 * system zone and the present UT moment, stores the result of CircleOfTime::Compute in m_circle
 * and writes the day, year and lunation values into the blocks. A double click runs the optional
 * site callback.
 */
#include "about_full.h"

#include "CyclesCommon.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// The dial behind the labels: three rings of six sectors round a compass.
class Dial : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The rings are drawn outermost first (i from 2 down to 0), so each smaller ring covers the
    // middle of the larger one. Their radii are 1.7r, 1.35r and r. The white disc of 0.65r then
    // clears the compass area. For the 700x560 dial, r = 560 * 0.16 = 89.6, so the outer radius is
    // about 152.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), Qt::white);
        const QPointF c(width() / 2.0, height() / 2.0);
        const double r = std::min(width(), height()) * 0.16;
        const QColor ring[] = {QColor(250, 226, 140), QColor(178, 214, 160), QColor(172, 190, 230)};
        for (int i = 2; i >= 0; --i) {
            p.setBrush(ring[i]);
            p.setPen(QPen(QColor(120, 110, 90), 1));
            p.drawEllipse(c, r * (1 + 0.35 * i), r * (1 + 0.35 * i));
        }
        p.setBrush(Qt::white);
        p.drawEllipse(c, r * 0.65, r * 0.65);
        // Sector borders every 60 degrees, starting at the top.
        for (int k = 0; k < 6; ++k) {
            // With the 30-degree offset, borders fall at 30, 90, …, 330 degrees clockwise from the
            // top (sin for x, minus cos for y in screen coordinates). Each sector is therefore
            // centred on a multiple of 60 degrees, as the kPositions blocks are.
            const double a = (k * 60.0 + 30.0) * M_PI / 180.0;
            p.drawLine(c + QPointF(std::sin(a), -std::cos(a)) * r * 0.65,
                       c + QPointF(std::sin(a), -std::cos(a)) * r * 1.7);
        }
        // The red cross reaches 0.6r, just inside the white disc of 0.65r.
        p.setPen(QPen(QColor(160, 40, 40), 2));
        p.drawLine(c + QPointF(0, -r * 0.6), c + QPointF(0, r * 0.6));
        p.drawLine(c + QPointF(-r * 0.6, 0), c + QPointF(r * 0.6, 0));
    }
};

// Centre of a position's label block, as fractions of the window, clockwise from the top.
constexpr double kPositions[6][2] = {{0.5, 0.05}, {0.83, 0.22}, {0.83, 0.64}, {0.5, 0.80}, {0.17, 0.64}, {0.17, 0.22}};

QString ringText(double value) { return Cycles::DateTimeText(value); }

}  // namespace

TAbout_FullFrm::TAbout_FullFrm(const QString& version, std::function<void()> openWebSite, QWidget* parent)
    : QDialog(parent), m_version(version), m_openWebSite(std::move(openWebSite))
{
    setObjectName(QStringLiteral("About_FullFrm"));
    setFixedSize(700, 620);
    // The dial covers the top 560 pixels; the row below holds the name label and the OK button.
    auto* dial = new Dial(this);
    dial->setObjectName(QStringLiteral("RxGIFAnimator1"));
    dial->setGeometry(0, 0, 700, 560);
    // Lets double clicks on the picture reach the dialog's mouseDoubleClickEvent.
    dial->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto label = [this](const QString& name, const QString& text = QString()) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    Label1 = label(QStringLiteral("Label1"));
    Label1->setGeometry(0, 570, 700, 20);
    // The pointing-hand cursor is set only when a callback exists.
    if (m_openWebSite)
        Label1->setCursor(Qt::PointingHandCursor);
    auto* motto = label(QStringLiteral("Label26"), QStringLiteral("appretiaris tempos - arts"));
    motto->setStyleSheet(QStringLiteral("color: #b0b0b0;"));
    motto->setGeometry(6, 4, 200, 16);
    motto->setAlignment(Qt::AlignLeft);

    const int w = 180;
    for (int k = 0; k < 6; ++k) {
        // Each block is 180 pixels wide and centred on its fraction. For position 1, x = 581 - 90
        // = 491 and y = int(123.2) = 123. Four 16-pixel lines are stacked below that point: sector
        // number, day, year, lunation.
        const int x = int(kPositions[k][0] * 700) - w / 2, y = int(kPositions[k][1] * 560);
        SectorLabels[k] = label(QStringLiteral("Label%1").arg(2 + k), QLatin1String(CircleOfTime::SectorNumbers[k]));
        SectorLabels[k]->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
        SectorLabels[k]->setGeometry(x, y, w, 16);
        DayLabels[k] = label(QStringLiteral("Label%1").arg(8 + k));
        DayLabels[k]->setGeometry(x, y + 16, w, 16);
        YearLabels[k] = label(QStringLiteral("Label%1").arg(14 + k));
        YearLabels[k]->setGeometry(x, y + 32, w, 16);
        LunationLabels[k] = label(QStringLiteral("Label%1").arg(20 + k));
        LunationLabels[k]->setGeometry(x, y + 48, w, 16);
    }
    DayLabels[CircleOfTime::Bottom]->setStyleSheet(QStringLiteral("color: #8a6a00;"));
    // Midday's label, the first of the day ring, says why a polar day or night has no values:
    // it is wide enough for that line.
    QLabel* midday = DayLabels[CircleOfTime::Top];
    const QFontMetrics fm = midday->fontMetrics();
    // The label is at least the block width, or wider if a polar text plus a 12-pixel margin needs
    // more room.
    const int noteWidth =
        std::max({w, fm.horizontalAdvance(Cycles::PolarNightText) + 12, fm.horizontalAdvance(Cycles::PolarDayText) + 12});
    // Keeps the label's horizontal centre while widening it.
    midday->setGeometry(midday->geometry().center().x() - noteWidth / 2, midday->y(), noteWidth, midday->height());
    Label27 = label(QStringLiteral("Label27"));
    const QRect bottom = LunationLabels[CircleOfTime::Bottom]->geometry();
    // Label27 sits one line below the bottom lunation label, at the same width.
    Label27->setGeometry(bottom.translated(0, 16));
    const struct { const char* name; const char* text; double x, y; } compass[] = {
        {"Label31", "S", 0.5, 0.40}, {"Label32", "N", 0.5, 0.56}, {"Label33", "E", 0.43, 0.48}, {"Label34", "W", 0.57, 0.48}};
    for (const auto& c : compass) {
        QLabel* l = label(QLatin1String(c.name), QLatin1String(c.text));
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
        // Each letter gets a 20x16 box centred on its fractional point of the dial.
        l->setGeometry(int(c.x * 700) - 10, int(c.y * 560) - 8, 20, 16);
    }
    BitBtn1 = new QPushButton(QStringLiteral("ОК"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(310, 590, 80, 26);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    // The version as the About box shows it.
    setWindowTitle(QStringLiteral("Zyq Orbisca ") + m_version);
    Label1->setText(QStringLiteral("Orbisca ") + m_version);
}

void TAbout_FullFrm::FormShow()
{
    const Cycles::Place place = Cycles::LoadNatalPlace();
    const Cycles::ZoneOffset zone = Cycles::SystemZone();
    // LoadNatalPlace runs first, so a bad file throws before any label changes.
    m_circle = CircleOfTime::Compute(Cycles::NowUt(), zone, CircleOfTime::Astronomy(place, zone));
    for (int k = 0; k < 6; ++k) {
        // At the top position the polar text, when present, replaces the day value.
        DayLabels[k]->setText(k == CircleOfTime::Top && !m_circle.polar.isEmpty() ? m_circle.polar
                                                                                  : ringText(m_circle.day[k]));
        YearLabels[k]->setText(ringText(m_circle.year[k]));
        LunationLabels[k]->setText(ringText(m_circle.lunation[k]));
    }
    Label27->setText(ringText(m_circle.M));
}

void TAbout_FullFrm::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The picture and the name label open the product's site.
    if (m_openWebSite)
        m_openWebSite();
    // The base handler still runs after the callback.
    QDialog::mouseDoubleClickEvent(event);
}
