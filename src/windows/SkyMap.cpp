#include "SkyMap.h"

#include "Calc_sweRu.h"
#include "ChartData.h"
#include "ChartImageView.h"
#include "Convert.h"
#include "DateValue.h"
#include "ErrorGuard.h"
#include "Notices.h"
#include "StrFunct.h"
#include "StrList.h"
#include "StringFn.h"
#include "SkyMapLayout.h"
#include "SkyMapStepCalc.h"
#include "SkyMapStepping.h"
#include "SystemClock.h"
#include "calc5classic.h"
#include "calc5zyq.h"
#include "main.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>
#include <cmath>

double TransitStepDate = 0, HoraryStepDate = 0, NatalStepDate = 0;
TSkyMapFrm* SkyMapFrm = nullptr;

namespace {
const QColor kLabelColour(0xE2, 0xB7, 0x0A);  // $0AB7E2

QLabel* makeLabel(const QString& text, int pixelSize, bool serif, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f(serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixelSize);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, kLabelColour);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

void setBlack(QWidget* w)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::black);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// A moment of lines 0..4 (seconds 0) as a date value.
double momentOf(const TStrList& lines)
{
    const ChartDataFile::Moment m = ChartDataFile::readMoment(lines);
    ChartDataFile::storeMomentInChartState(m, ChartDataFile::MomentSeconds::Keep);
    return DateValue::encodeDateTime(m.year, m.month, m.day, m.hour, m.minute, 0);
}

double presentMinuteUtc()
{
    const double now = DateValue::fromQDateTime(SystemClock::nowUtc());
    return std::floor(now * 1440.0 + 1e-7) / 1440.0;
}
}  // namespace

TSkyMapFrm::TSkyMapFrm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SkyMapFrm"));
    setWindowTitle(QStringLiteral("Карта"));
    setAttribute(Qt::WA_DeleteOnClose);
    setBlack(this);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPixelSize(11);
    setFont(base);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    setBlack(Panel4);
    Panel4->installEventFilter(this);
    Image1.Transparent = true;
    Image1View = new ChartImageView(Image1, true, Panel4);
    Image1View->setObjectName(QStringLiteral("Image1"));
    Label1 = makeLabel(QStringLiteral("Тропический\nЭклиптикальная\nГеоцентрическая"), 11, false, Panel4);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label11 = makeLabel(QStringLiteral("(GMT)"), 17, true, Panel4);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label85 = makeLabel(QString(), 17, true, Panel4);
    Label85->setObjectName(QStringLiteral("Label85"));
    layout->addWidget(Panel4, 1);

    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setFixedWidth(287);
    setBlack(Panel5);
    auto* right = new QBoxLayout(QBoxLayout::TopToBottom, Panel5);
    m_rightLayout = right;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    PageControl1 = new QTabWidget(Panel5);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFixedHeight(224);
    Stepping = new TSkyMapStepping(this);
    right->addWidget(PageControl1, 0, Qt::AlignTop);

    // The side panel scrolls by itself when its rows do not fit under the tabs, so the
    // window fits the main window's area and the tabs stay in view.
    auto* sideScroll = new QScrollArea(Panel5);
    sideScroll->setObjectName(QStringLiteral("SidePanelScroll"));
    sideScroll->setFrameShape(QFrame::NoFrame);
    sideScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sideScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sideScroll->setWidgetResizable(true);
    setBlack(sideScroll);
    setBlack(sideScroll->viewport());
    auto* side = new QWidget;
    setBlack(side);
    auto* columns = new QHBoxLayout(side);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    Image3View = new ChartImageView(Image3, false, side);
    Image3View->setObjectName(QStringLiteral("Image3"));
    Image2View = new ChartImageView(Image2, false, side);
    Image2View->setObjectName(QStringLiteral("Image2"));
    columns->addWidget(Image3View);
    columns->addWidget(Image2View);
    sideScroll->setWidget(side);
    right->addWidget(sideScroll, 1);
    layout->addWidget(Panel5);

    for (ChartImageView* column : {Image3View, Image2View}) {
        column->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(column, &QWidget::customContextMenuRequested, this, [column](const QPoint& pos) {
            if (MainFrm)
                MainFrm->PopupBarMenu(column->mapToGlobal(pos));
        });
    }
    m_sidePanel = side;
    m_sideScroll = sideScroll;
    LayOutSidePanel();
    calc::SetChartWindowLabels(this);
}

void TSkyMapFrm::LayOutSidePanel()
{
    // The rows stand at x = W div 2 - 110, y = H div 2 + 20 i - 270 of the column pictures;
    // a chart lists at most 28 items (15 bodies, 12 cusps, the Part of Fortune).
    constexpr int kColumnWidth = 240, kMargin = 10;
    Swe::SetEphePath();
    TCanvas probe(1, 1);
    probe.font.name = QStringLiteral("DejaVu Sans");
    probe.font.size = 13;
    int nameWidth = 0;
    QStringList names{QStringLiteral("ParsFortunae"), QStringLiteral("House12")};
    for (int body : ChartBodyNumbers)
        names << RemoveBlanks(Swe::PlanetName(body));
    for (const QString& name : names)
        nameWidth = std::max(nameWidth, probe.TextWidth(name));
    int rowHeight = probe.TextHeight(QString());
    probe.font.name = QStringLiteral("Astro");
    probe.font.size = 16;
    int positionWidth = 0;
    for (char sign = 'A'; sign <= 'L'; ++sign)
        positionWidth = std::max(positionWidth, probe.TextWidth(QStringLiteral("28") + QLatin1Char(sign) + QStringLiteral("58N")));
    rowHeight = std::max(rowHeight, probe.TextHeight(QString()));

    const int height = 2 * (270 + rowHeight);  // the first row at the top, the last at the bottom
    const int nameColumn = kColumnWidth / 2 - 110 + nameWidth + kMargin;
    const int glyphColumn = kColumnWidth / 2 - 110 + positionWidth + kMargin;
    // Room for the side panel's scroll bar, so that no column is covered when it shows.
    const int scrollBar = m_sideScroll->verticalScrollBar()->sizeHint().width();
    m_rightPart.tabs = QSize(std::max(287, PageControl1->minimumSizeHint().width()), PageControl1->height());
    m_rightPart.list = QSize(nameColumn + glyphColumn + scrollBar, height);
    Panel5->setFixedWidth(std::max(287, m_rightPart.list.width()));
    Image3View->setFixedWidth(nameColumn);
    m_sidePanel->setMinimumHeight(height);
    Image2.SetSize(kColumnWidth, height);
    Image3.SetSize(kColumnWidth, height);
    // The tabs and a few rows of the side panel; the chart beside them keeps room for a
    // wheel with two rings.
    setMinimumSize(320 + Panel5->width(), std::max(320, PageControl1->height() + 4 * 20));
}

TSkyMapFrm::~TSkyMapFrm()
{
    if (calc::ChartWindowLabels() == this)
        calc::SetChartWindowLabels(nullptr);
    if (SkyMapFrm == this)
        SkyMapFrm = nullptr;
}

void TSkyMapFrm::ArrangeRightPart()
{
    // It follows the window's size, not the moment shown: the date label is taken at the width
    // of a date and a time, so that a longer label of a stepping tab does not move the list.
    const QSize date = QFontMetrics(Label85->font()).size(Qt::TextSingleLine, QStringLiteral("00.00.0000 00:00:00"));
    const SkyMapLayout::Arrangement a =
        SkyMapLayout::ArrangeRightPart(size(), m_rightPart, Label1->sizeHint(), Label11->sizeHint(), date);
    m_rightLayout->setDirection(a.beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    if (a.beside) {
        PageControl1->setFixedWidth(m_rightPart.tabs.width());
    } else {
        PageControl1->setMinimumWidth(0);
        PageControl1->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    Panel5->setFixedWidth(a.width);
}

void TSkyMapFrm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ArrangeRightPart();
}

void TSkyMapFrm::SetZodiacCaption(const QString& text)
{
    // The caption's lines end in LF CR; the label shows them as plain line breaks.
    m_zodiacCaption = text;
    QString shown = text;
    shown.replace(QStringLiteral("\n\r"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Label1->setText(shown);
    Label1->adjustSize();
    ArrangeRightPart();
    PlaceLabels();
}

void TSkyMapFrm::SetDateLabel(const QString& text)
{
    Label85->setText(text);
    Label85->adjustSize();
    PlaceLabels();
}

SkyMapLayout::Placement TSkyMapFrm::Placement() const
{
    return SkyMapLayout::PlaceChart(Panel4->size(), Label1->sizeHint(), Label11->sizeHint(), Label85->sizeHint());
}

void TSkyMapFrm::PlaceLabels()
{
    const SkyMapLayout::Placement p = Placement();
    Label1->adjustSize();
    Label1->move(p.caption);
    Label11->adjustSize();
    Label11->move(p.gmt);
    Label85->move(p.date);
    // A label of another size may want the wheel elsewhere: it moves once the drawing that
    // wrote the label is done.
    if (p.image != Image1View->geometry() && !m_relayoutPending) {
        m_relayoutPending = true;
        QTimer::singleShot(0, this, [this] {
            m_relayoutPending = false;
            Panel4Resize();
        });
    }
}

void TSkyMapFrm::CalcRadixIni()
{
    // Told, and shown with the chart the command draws from the files.
    Notices::tell(ChartDataFile::ensureDefaultFiles(SystemClock::today()).join(QLatin1Char('\n')));
}

double TSkyMapFrm::WriteHoraryFile(TStrList& lines)
{
    CalcRadixIni();
    return ChartDataFile::writeHoraryFile(lines, presentMinuteUtc());
}

void TSkyMapFrm::SetChartMode(int mode)
{
    if (mode < 0 || mode > 4)
        return;
    IsNatalMode = mode == 0;
    IsStepMode = mode == 1;
    IsProfectionMode = mode == 2;
    IsPrimaryDirMode = mode == 3;
    IsSecondaryDirMode = mode == 4;
}

void TSkyMapFrm::ReplayChartMode()
{
    // Mode 0 is the chart of the main window's last chart command, modes 1..4 the chart of the
    // last stepping button, each at the moment it shows.
    if (IsNatalMode && MainFrm)
        MainFrm->RedrawLastChart();
    else if (IsStepMode || IsProfectionMode || IsPrimaryDirMode || IsSecondaryDirMode)
        Stepping->Replay();
}

void TSkyMapFrm::DrawPlanetSidePanel()
{
    calc5zyq::ClearImage(Image3);
    calc5zyq::ClearImage(Image2);
    Image3.Transparent = true;
    Image2.Transparent = true;
    Image2.Opaque = true;
    const int w = Image2.ClientWidth();
    const int h = Image2.ClientHeight();
    PanelLineCopyList.Assign(PanelLineList.Lines());
    calc5zyq::PrepareImageCanvas(Image2, QStringLiteral("Astro"));
    calc5zyq::PrepareImageCanvas(Image3, QStringLiteral("DejaVu Sans"));
    Image2.Canvas().font.size = 16;
    Image3.Canvas().font.size = 13;
    for (int i = 0; i < PanelLineCopyList.Count(); ++i) {
        const QString line = RemoveBlanks(PanelLineCopyList.GetItem(i));
        const QString name = CopyBetween(QStringLiteral("-"), QStringLiteral("="), line);
        const QString position = CopyBetween(QStringLiteral("="), QStringLiteral("|"), line);
        const int x = w / 2 - 110;
        const int y = h / 2 + 20 * i - 270;
        Image2.Canvas().TextOut(x, y, position);
        Image3.Canvas().TextOut(x, y, name);
    }
    RefreshImages();
}

void TSkyMapFrm::RefreshImages()
{
    Image1View->update();
    Image2View->update();
    Image3View->update();
}

void TSkyMapFrm::SetDirectionValues()
{
    ChartDataFile::loadDataFile(RadixFileList, ChartDataFile::userFilePath(ChartDataFile::NatalFileName));
    const SkyMapStep::DirectionValues v =
        SkyMapStep::DirectionValuesFor(momentOf(RadixFileList), DateValue::fromQDateTime(SystemClock::nowUtc()));
    myDate = v.myDate;
    Now_Direct = v.nowDirect;
    SumGradusDirect = v.sumGradusDirect;
    Count_Year = v.countYear;
    Date1TwoDirect = v.date1TwoDirect;
}

void TSkyMapFrm::FormShow()
{
    // The empty wheel stands until the natal chart is drawn: a natal file that cannot be read
    // leaves it behind the message, and the natal command draws once the file is mended.
    RunCommand([this] { DrawEmptyWheel(); });
    RunCommand([this] {
        calc::ShowZodiacCaption();
        CalcRadixIni();
        ChartDataFile::loadDataFile(RadixFileList, ChartDataFile::userFilePath(ChartDataFile::NatalFileName));
        NatalStepDate = momentOf(RadixFileList);
        const QStringList zone = calc::GetSysTimeZoneText().split(QLatin1Char(':'));
        ZoneHours = Convert::toInt(zone.value(0));
        ZoneMinutes = Convert::toInt(zone.value(1));
        // The stepping moments start at the present moment in universal time, taken from the
        // clock directly, so summer time and half-hour zones come out right.
        HoraryStepDate = presentMinuteUtc();
        TransitStepDate = std::floor(DateValue::fromQDateTime(SystemClock::nowUtc()) * 86400.0 + 1e-6) / 86400.0;
        SetDirectionValues();
        if (MainFrm)
            MainFrm->ToolButton2Click();
    });
}

void TSkyMapFrm::DrawEmptyWheel()
{
    if (ReadChartSwitch(3) == 1)
        calc5classic::DrawChartFrame(Image1, 1);
    else
        calc5zyq::DrawChartFrame(Image1, 1);
    RefreshImages();
}

void TSkyMapFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        Panel4Resize();
        // The start runs like a command: a bad file is told and the window stays. At the
        // program's start it waits until the main window's show is over, so that what it has
        // to tell comes over the main window with its chart, not over an empty screen.
        const auto start = [this] {
            RunCommand([this] { FormShow(); });
            emit Started();
        };
        QWindow* frame = window()->windowHandle();
        if (frame && frame->isVisible())
            start();
        else
            QTimer::singleShot(0, this, start);
    }
}

void TSkyMapFrm::closeEvent(QCloseEvent* event)
{
    if (SkyMapFrm == this)
        SkyMapFrm = nullptr;
    // The frame of the multiple-document area goes with the window.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->deleteLater();
    event->accept();
}

bool TSkyMapFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel4 && event->type() == QEvent::Resize)
        Panel4Resize();
    return QWidget::eventFilter(watched, event);
}

void TSkyMapFrm::Panel4Resize()
{
    const SkyMapLayout::Placement p = Placement();
    const int s = p.image.width();
    Image1View->setGeometry(p.image);
    Label1->raise();
    Label11->raise();
    Label85->raise();
    PlaceLabels();
    if (Image1.Width() == s && Image1.Height() == s)
        return;
    Image1.SetSize(s, s);
    if (!m_started)
        return;
    if (IsNatalMode || IsStepMode || IsProfectionMode || IsPrimaryDirMode || IsSecondaryDirMode)
        RunCommand([this] { ReplayChartMode(); });
    else
        RunCommand([this] { DrawEmptyWheel(); });
}
