/*
 * Builds the About dialog: a fixed-size window with an upper panel holding a self-drawn turning
 * zodiac wheel, a transparent label laid over the wheel, a small-print credits line and a centred
 * OK button. A timer moves the wheel to its next frame every 120 ms, and each frame change
 * repaints it. Clicking the wheel or double-clicking the label opens the product's web site. The
 * dialog filters the events of all its children, so F2 reaches keyPressEvent whichever control has
 * the focus. F2 closes the box and, when OpenCircleOfTime is set, hands it to RunCommand on a
 * later event-loop pass.
 */
#include "about.h"

#include "ErrorGuard.h"
#include "ProductInfo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

TAboutFrm* AboutFrm = nullptr;
// Stays empty until the program assigns it; keyPressEvent tests it before use, so F2 only closes
// the box while it is unset.
std::function<void()> TAboutFrm::OpenCircleOfTime;

namespace {
// Used for Label1, so a double click on the text over the wheel opens the web site just as a click
// on the wheel does.
class LinkLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { ProductInfo::OpenWebSite(); }
};
}  // namespace

AboutAnimation::AboutAnimation(QWidget* parent) : QWidget(parent)
{
    auto* timer = new QTimer(this);
    // Wraps modulo FrameCount: after frame 35 comes 0. At 10 degrees a frame, 36 frames make one
    // full turn of the wheel.
    connect(timer, &QTimer::timeout, this, [this] { SetFrame((m_frame + 1) % FrameCount); });
    timer->start(120);
    // The hand cursor appears only when a web site is known, but the click handlers call
    // OpenWebSite either way.
    if (!ProductInfo::WebSite().isEmpty())
        setCursor(Qt::PointingHandCursor);
}

void AboutAnimation::SetFrame(int frame)
{
    // Takes any int without a range check; paintEvent multiplies it straight into the angle.
    m_frame = frame;
    update();
}

void AboutAnimation::mouseReleaseEvent(QMouseEvent*) { ProductInfo::OpenWebSite(); }

void AboutAnimation::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(204, 202, 183));
    // The centre is raised 20 pixels above the middle, which leaves room below the wheel for
    // Label1 at y = 190.
    const QPointF c(width() / 2.0, height() / 2.0 - 20);
    const double r = std::min(width(), height()) * 0.38;
    // Degrees of rotation: the starting frame 2 gives 20°.
    const double turn = m_frame * 10.0;
    p.setPen(QPen(QColor(96, 80, 40), 1.5));
    p.drawEllipse(c, r, r);
    p.drawEllipse(c, r * 0.72, r * 0.72);
    QFont glyphs(QStringLiteral("Astro"));
    glyphs.setPixelSize(int(r * 0.22));
    p.setFont(glyphs);
    for (int s = 0; s < 12; ++s) {
        // Twelve 30° sectors. Each divider runs between the inner circle (0.72 r) and the outer
        // one (r). Its character, 'A' + s in the Astro font (A to L), sits 15° further on at 0.86
        // r, halfway between the two circles.
        const double a = (s * 30.0 + turn) * M_PI / 180.0;
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * r * 0.72, c + QPointF(std::cos(a), std::sin(a)) * r);
        const double m = a + 15.0 * M_PI / 180.0;
        const QPointF g = c + QPointF(std::cos(m), std::sin(m)) * r * 0.86;
        p.drawText(QRectF(g.x() - r * 0.14, g.y() - r * 0.14, r * 0.28, r * 0.28), Qt::AlignCenter,
                   QString(QChar(u'A' + s)));
    }
    // The Sun walking round the inner circle.
    const double sun = (-turn * 3) * M_PI / 180.0;
    p.setBrush(QColor(0xE2, 0xB7, 0x0A));
    // The Sun's angle is -3 × turn, so it runs the other way at three times the wheel's speed:
    // frame 2 puts it at -60°. Its radius of 0.45 r keeps it inside the inner circle.
    p.drawEllipse(c + QPointF(std::cos(sun), std::sin(sun)) * r * 0.45, r * 0.08, r * 0.08);
}

TAboutFrm::TAboutFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutFrm"));
    // A dialog frame with a close box and no caption text: an empty title would show the
    // program's name, a blank shows nothing.
    setWindowTitle(QStringLiteral(" "));
    // Label1's width of 251 matches this fixed width.
    setFixedSize(251, 290);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    QPalette pal = panel1->palette();
    pal.setColor(QPalette::Window, QColor(204, 202, 183));
    panel1->setPalette(pal);
    panel1->setAutoFillBackground(true);
    auto* stack = new QVBoxLayout(panel1);
    stack->setContentsMargins(0, 0, 0, 0);
    RxGIFAnimator2 = new AboutAnimation(panel1);
    RxGIFAnimator2->setObjectName(QStringLiteral("RxGIFAnimator2"));
    stack->addWidget(RxGIFAnimator2);
    // The label is a child of the animation and not part of any layout, so it sits at a fixed
    // place over the wheel. Its translucent background lets the wheel show through.
    Label1 = new LinkLabel(RxGIFAnimator2);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setGeometry(0, 190, 251, 40);
    if (!ProductInfo::WebSite().isEmpty())
        Label1->setCursor(Qt::PointingHandCursor);
    layout->addWidget(panel1, 1);
    auto* credits = new QLabel(ProductInfo::DataCredits(), this);
    credits->setObjectName(QStringLiteral("LabelCredits"));
    credits->setAlignment(Qt::AlignCenter);
    credits->setWordWrap(true);
    QFont small = credits->font();
    small.setPixelSize(9);
    credits->setFont(small);
    layout->addWidget(credits);

    auto* panel2 = new QWidget(this);
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto* buttons = new QHBoxLayout(panel2);
    BitBtn1 = new QPushButton(QStringLiteral("ОК"), panel2);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    layout->addWidget(panel2);

    // The window sees every key first, whichever control has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

bool TAboutFrm::eventFilter(QObject* watched, QEvent* event)
{
    // Only F2 is taken over. Returning true stops the child from handling it as well. All other
    // events pass on unchanged.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TAboutFrm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_F2) {
        QDialog::keyPressEvent(event);
        return;
    }
    // reject ends a running exec loop. The callback is copied into the lambda, so a later
    // reassignment of OpenCircleOfTime does not change what runs. The zero-delay timer runs it
    // only once control is back in the event loop.
    hide();
    reject();
    if (OpenCircleOfTime)
        QTimer::singleShot(0, [open = OpenCircleOfTime] { RunCommand(open); });
}
