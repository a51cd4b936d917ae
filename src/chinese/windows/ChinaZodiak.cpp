#include "ChinaZodiak.h"

#include "ChinaZodiakYears.h"
#include "Colors.h"
#include "ErrorGuard.h"
#include "Errors.h"
#include "ModalWindow.h"
#include "SystemClock.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>

TChinaZodiakFrm* ChinaZodiakFrm = nullptr;

namespace {

constexpr Colors::TColor kListColor = 12376032;
constexpr Colors::TColor kChosenRowColor = 11397628;  // $ADE9FC, a light yellow
constexpr int kRowMargin = 4;  // free pixels right of the longest row

// Draws each row's text at its top-left corner; the chosen year's row red on light yellow,
// the others in the list's own or selection colours.
class ZodiakDrawItem : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QColor brush = Colors::toQColor(kListColor), text = Qt::black;
        if (index.row() == ZodiakChosenRow) {
            brush = Colors::toQColor(kChosenRowColor);
            text = Qt::red;
        } else if (option.state & QStyle::State_Selected) {
            brush = option.palette.color(QPalette::Highlight);
            text = option.palette.color(QPalette::HighlightedText);
        }
        p->save();
        p->fillRect(option.rect, brush);
        p->setPen(text);
        p->setFont(option.font);
        const QFontMetrics fm(option.font);
        p->drawText(option.rect.topLeft() + QPoint(0, fm.ascent()), index.data().toString());
        p->restore();
    }
};

// The chosen year: a year typed outside the years the window lists stays as typed, so that
// «Вычислить» tells those years (the spin box would put its last year back without a word);
// the arrows step within them.
class YearSpin : public QSpinBox {
public:
    explicit YearSpin(QWidget* parent) : QSpinBox(parent) { setRange(1, 9999); }
    void stepBy(int steps) override { setValue(std::clamp(value() + steps, ZodiakFirstYear, ZodiakLastYear)); }

protected:
    StepEnabled stepEnabled() const override
    {
        StepEnabled enabled = StepNone;
        if (value() < ZodiakLastYear)
            enabled |= StepUpEnabled;
        if (value() > ZodiakFirstYear)
            enabled |= StepDownEnabled;
        return enabled;
    }
};

}  // namespace

TChinaZodiakFrm::TChinaZodiakFrm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChinaZodiakFrm"));
    setWindowTitle(QStringLiteral("Китайский зодиак "));
    auto* root = new QVBoxLayout(this);
    Zodiak = new QListWidget(this);
    Zodiak->setObjectName(QStringLiteral("Zodiak"));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    Zodiak->setFont(f);
    QPalette pal = Zodiak->palette();
    pal.setColor(QPalette::Base, Colors::toQColor(kListColor));
    Zodiak->setPalette(pal);
    Zodiak->setItemDelegate(new ZodiakDrawItem(Zodiak));
    root->addWidget(Zodiak, 1);

    auto* bottom = new QHBoxLayout;
    RxSpinEdit1 = new YearSpin(this);
    RxSpinEdit1->setObjectName(QStringLiteral("RxSpinEdit1"));
    RxSpinEdit1->setValue(ZodiakFirstYear);
    QPalette spin = RxSpinEdit1->palette();
    spin.setColor(QPalette::Base, Colors::toQColor(12045004));
    RxSpinEdit1->setPalette(spin);
    bottom->addWidget(RxSpinEdit1);
    Button1 = new QPushButton(QStringLiteral("Вычислить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);  // Enter in the year computes, and closes nothing
    bottom->addWidget(Button1);
    bottom->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    bottom->addWidget(BitBtn1);
    root->addLayout(bottom);

    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);

    resize(429, 535);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TChinaZodiakFrm::Execute(QWidget* parent) { ExecuteModal(parent, ChinaZodiakFrm); }

void TChinaZodiakFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TChinaZodiakFrm::FormShow()
{
    RxSpinEdit1->setValue(SystemClock::today().year());
    RunCommand([this] { Button1Click(); });
}

void TChinaZodiakFrm::Button1Click()
{
    QStringList rows;
    try {
        rows = ZodiakRows(RxSpinEdit1->value());
    } catch (const EOrbiscaError&) {
        Zodiak->clear();  // no list of another year under the year refused
        throw;
    }
    Zodiak->clear();
    Zodiak->addItems(rows);
    Zodiak->setCurrentRow(ZodiakChosenRow);
    // The rows are wider in this font than the window's design width: widen the window to the
    // longest row, so that no element is cut off.
    int widest = 0;
    for (const QString& row : rows)
        widest = std::max(widest, Zodiak->fontMetrics().horizontalAdvance(row));
    // The list scrolls sideways by its rows' size hints, a little wider than the text.
    widest = std::max(widest + kRowMargin, Zodiak->sizeHintForColumn(0));
    if (layout())
        layout()->activate();
    const int missing = widest - Zodiak->viewport()->width();
    if (missing > 0)
        resize(width() + missing, height());
}
