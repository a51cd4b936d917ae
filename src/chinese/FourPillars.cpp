/*
 * Computes Four Pillars charts for the moment set in the window and for the natal data file, and
 * adds pages for solar seasons, Easter dates, a Tao clock and Taoist holidays. The constructor
 * builds the top panel, the picture strip, a seven-tab page control and the bottom buttons. It
 * registers named controls in m_edits, m_pictures and m_dialLabels; the Edit, Picture and
 * DialLabel methods later look controls up by those names. Signal handlers run through RunCommand
 * and do nothing until the first FormShow sets m_shown. FormShow fills the date fields, both
 * pillar columns and the season page. The Easter, timer and holiday pages are recomputed only when
 * their tab is chosen.
 */
#include "FourPillars.h"

#include "Calc_sweRu.h"
#include "ChartData.h"
#include "Convert.h"
#include "CyclesWidgets.h"
#include "DateEdit.h"
#include "DateValue.h"
#include "EasterFeasts.h"
#include "ErrorGuard.h"
#include "Errors.h"
#include "Folders.h"
#include "FormStorage.h"
#include "Messages.h"
#include "PillarDials.h"
#include "ResourceFile.h"
#include "SolarTerms.h"
#include "StrList.h"
#include "SunTime.h"
#include "SystemClock.h"
#include "TaoClock.h"
#include "TaoistHolidays.h"
#include "TextSection.h"
#include "astro_errors.h"
#include "calc.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <cmath>

// The stem and branch pictures live in the chinese library's resources.
static void InitStemPictures() { Q_INIT_RESOURCE(pillars); }

namespace {

// Name suffixes: natal edits end in "_t" and target edits end in "_". clearColumn tells the two
// columns apart by that ending.
const QString kNatal = QStringLiteral("t");
const QString kTarget = QString();

// Edit names of a column: the pillar bases by Pillar (hour, day, month, year on screen).
const char* const kStemEdits[4] = {"ys_", "ms_", "ds_", "hs_"};
// The first letter of a stem edit name also starts the hidden-stem names, such as "ys1_" and
// "ys1_t".
const char* const kBranchEdits[4] = {"yb_", "mb_", "db_", "hb_"};
// Picture controls by Pillar: stems and branches of the target and the natal column.
const char* const kTargetStemPictures[4] = {"Image4", "Image3", "Image2", "Image1"};
// All picture tables use the same index as kStemEdits. The strip places index p in column 3 - p.
const char* const kTargetBranchPictures[4] = {"Image8", "Image7", "Image6", "Image5"};
const char* const kNatalStemPictures[4] = {"Image16", "Image15", "Image14", "Image13"};
const char* const kNatalBranchPictures[4] = {"Image12", "Image11", "Image10", "Image9"};

// Star pictures: natal and target control names.
struct StarControls {
    // Each field holds a control object name. Both sets are used by the stars page, by showPillars
    // and by clearColumn.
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

// The Tao clock's date labels by position (TaoClock::Position): day, year, lunation; its sector
// numbers by position.
const int kDialLabels[6][3] = {{26, 27, 28}, {23, 24, 25}, {36, 37, 38}, {39, 40, 41}, {32, 33, 34}, {29, 30, 31}};
const int kSectorLabels[6] = {47, 42, 43, 44, 45, 46};

// A page that lays out its children itself whenever its size changes.
class ResizeAwarePage : public QWidget {
public:
    // Called after every size change; buildTimerPage sets it to place the clock's labels.
    std::function<void()> onResize;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (onResize)
            onResize();
    }
};

const QColor kMaroon(0x80, 0, 0);

// A value of zero means no date and gives an empty text. The value is rounded to the nearest
// minute (1440 per day). A result that is a whole day shows the date only; otherwise the first
// five characters of the time text are appended. For example, 45000.0003 rounds to 45000 and shows
// just the date.
QString dateTimeText(double value)
{
    if (value == 0)
        return QString();
    const double rounded = std::round(value * 1440.0) / 1440.0;
    if (rounded == std::floor(rounded))
        return DateValue::formatDate(rounded);
    return DateValue::formatDate(rounded) + QLatin1Char(' ') + DateValue::formatTime(rounded).left(5);
}

// The value is set after the range, so QSpinBox clamps it into [low, high].
QSpinBox* spin(QWidget* parent, const char* name, int low, int high, int value, int step = 1)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(QLatin1String(name));
    s->setRange(low, high);
    s->setSingleStep(step);
    s->setValue(value);
    return s;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return l;
}

// Read-only output text with a permanent vertical scroll bar and a fixed 13-pixel font.
QPlainTextEdit* memo(const char* name, QWidget* parent)
{
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setReadOnly(true);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    m->setFont(f);
    return m;
}

}  // namespace

TFourPillarsFrm::TFourPillarsFrm(QWidget* parent) : QDialog(parent)
{
    // Registers the picture resources before any page loads a stem or branch image.
    InitStemPictures();
    setObjectName(QStringLiteral("FourPillarsFrm"));
    setWindowTitle(QStringLiteral("Four Pillars Calculator"));
    setFixedSize(566, 694);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->setSpacing(4);

    auto* top = new QWidget(this);
    buildTopPanel(top);
    root->addWidget(top);

    // Picture strip: natal pillars on the left, target pillars on the right; hour .. year.
    auto* strip = new QWidget(this);
    auto* grid = new QGridLayout(strip);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    // Natal pictures fill grid columns 0-3, the bevel takes column 4 and target pictures fill
    // columns 5-8. Within each side, pillar 3 comes first.
    for (int col = 0; col < 4; ++col) {
        const int pillar = 3 - col;
        grid->addWidget(addPicture(QLatin1String(kNatalStemPictures[pillar]), strip), 0, col, Qt::AlignCenter);
        grid->addWidget(addPicture(QLatin1String(kNatalBranchPictures[pillar]), strip), 1, col, Qt::AlignCenter);
        grid->addWidget(addPicture(QLatin1String(kTargetStemPictures[pillar]), strip), 0, col + 5, Qt::AlignCenter);
        grid->addWidget(addPicture(QLatin1String(kTargetBranchPictures[pillar]), strip), 1, col + 5, Qt::AlignCenter);
    }
    auto* bevel = new QFrame(strip);
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    grid->addWidget(bevel, 0, 4, 2, 1);
    root->addWidget(strip);

    // Tab order matters: PageControl1Change treats indices 4, 5 and 6 as the Easter, timer and
    // holiday pages.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->addTab(buildPillarPage(kNatal), QStringLiteral("Исходные"));
    PageControl1->addTab(buildPillarPage(kTarget), QStringLiteral("Расчетные"));
    PageControl1->addTab(buildStarsPage(), QStringLiteral("Звезды"));
    PageControl1->addTab(buildSeasonPage(), QStringLiteral("Сезоны"));
    PageControl1->addTab(buildEasterPage(), QStringLiteral("Пасха"));
    PageControl1->addTab(buildTimerPage(), QStringLiteral("Таймер"));
    PageControl1->addTab(buildHolidayPage(), QStringLiteral("Даосизм"));
    root->addWidget(PageControl1, 1);

    auto* bottom = new QHBoxLayout;
    Gauge1 = new QProgressBar(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    // With maximum 0 the bar has no range to fill. It stays hidden until Button3Click sets a
    // range.
    Gauge1->setMaximum(0);
    Gauge1->setFixedWidth(160);
    Gauge1->hide();
    bottom->addWidget(Gauge1);
    bottom->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("Вычислить"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    bottom->addWidget(Button1);
    bottom->addWidget(BitBtn1);
    root->addLayout(bottom);

    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Changes before the first FormShow are ignored. FormShow also blocks this signal while it
    // sets the date.
    connect(TargetDate, &QDateEdit::dateChanged, this, [this] {
        if (m_shown)
            RunCommand([this] { TargetDateChange(); });
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_shown)
            RunCommand([this, index] { PageControl1Change(index); });
    });
    for (QRadioButton* b : m_easter)
        connect(b, &QRadioButton::clicked, this, [this] { RunCommand([this] { Rgp1Click(); }); });

    // The storage restore is handed to the zone choice rather than called here.
    m_zone->restoreWith([this] { storage().Restore(); });
}

TFourPillarsFrm::~TFourPillarsFrm() = default;

// ---------------------------------------------------------------- building

void TFourPillarsFrm::buildTopPanel(QWidget* panel)
{
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);

    auto* dateBox = new QGroupBox(QStringLiteral("Дата"), panel);
    auto* dateGrid = new QGridLayout(dateBox);
    TargetDate = new TDateEdit(dateBox);
    TargetDate->setObjectName(QStringLiteral("TargetDate"));
    // Limits the editable date range to years 2 through 9998.
    TargetDate->setDateRange(QDate(2, 1, 1), QDate(9998, 12, 31));
    HourP = spin(dateBox, "HourP", 0, 23, 4);
    MinP = spin(dateBox, "MinP", 0, 59, 0);
    dateGrid->addWidget(TargetDate, 0, 0, 1, 2);
    dateGrid->addWidget(new QLabel(QStringLiteral("Hours:"), dateBox), 1, 0);
    dateGrid->addWidget(HourP, 1, 1);
    dateGrid->addWidget(new QLabel(QStringLiteral("Minutes:"), dateBox), 2, 0);
    dateGrid->addWidget(MinP, 2, 1);
    row->addWidget(dateBox);

    auto* zoneBox = new QGroupBox(QStringLiteral("Зона"), panel);
    auto* zoneGrid = new QGridLayout(zoneBox);
    // Hours range over -12..14; minutes step by 15 over 0..45.
    TimeZoneHours = spin(zoneBox, "TimeZoneHours", -12, 14, 4);
    TimeZoneMin = spin(zoneBox, "TimeZoneMin", 0, 45, 0, 15);
    // Ticked, the fields follow the system zone at the window's moment; a zone the user enters
    // unticks it, and the check and that zone are kept from one opening to the next.
    UseSysTimeZone = Cycles::MakeSystemZoneBox(zoneBox);
    // The zone choice gets the window's clock moment, converted from the system zone to universal
    // time, so the system zone is taken at the moment shown rather than now.
    m_zone = new Cycles::ZoneChoice(UseSysTimeZone, TimeZoneHours, TimeZoneMin,
                                    [this] { return Cycles::ToUniversal(Cycles::SystemZone(), clockMoment()); });
    // Its caption whole: the zone box takes the room the other boxes of the row leave.
    UseSysTimeZone->setMinimumWidth(UseSysTimeZone->sizeHint().width());
    zoneGrid->addWidget(UseSysTimeZone, 2, 0, 1, 2);
    zoneGrid->setContentsMargins(4, 4, 4, 4);
    zoneGrid->addWidget(new QLabel(QStringLiteral("Hours:"), zoneBox), 0, 0);
    zoneGrid->addWidget(TimeZoneHours, 0, 1);
    zoneGrid->addWidget(new QLabel(QStringLiteral("Minutes:"), zoneBox), 1, 0);
    zoneGrid->addWidget(TimeZoneMin, 1, 1);
    row->addWidget(zoneBox);

    RGMW = new QGroupBox(panel);
    RGMW->setObjectName(QStringLiteral("RGMW"));
    auto* sexLayout = new QVBoxLayout(RGMW);
    m_sex[0] = new QRadioButton(QStringLiteral("Мужчина"), RGMW);
    m_sex[1] = new QRadioButton(QStringLiteral("Женщина"), RGMW);
    m_sex[0]->setChecked(true);
    sexLayout->addWidget(m_sex[0]);
    sexLayout->addWidget(m_sex[1]);
    row->addWidget(RGMW);

    auto* lonBox = new QGroupBox(QStringLiteral("Долгота"), panel);
    auto* lonGrid = new QGridLayout(lonBox);
    LonDeg = spin(lonBox, "LonDeg", -180, 180, 37);
    LonDeg->setToolTip(QStringLiteral("Восточная долгота в градусах; западная со знаком минус"));
    // The label above its field, so that the zone box beside it has room for its check box.
    lonGrid->addWidget(new QLabel(QStringLiteral("Градусы:"), lonBox), 0, 0);
    lonGrid->addWidget(LonDeg, 1, 0);
    row->addWidget(lonBox);
    // These boxes keep their preferred width; the zone box gets the spare room through stretch
    // factor 1.
    for (QWidget* box : {static_cast<QWidget*>(dateBox), static_cast<QWidget*>(RGMW), static_cast<QWidget*>(lonBox)})
        box->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    row->setStretchFactor(zoneBox, 1);
}

// The edit is registered under its object name, so Edit and clearColumn can find it later.
QLineEdit* TFourPillarsFrm::addEdit(const QString& name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumWidth(110);
    m_edits.insert(name, e);
    return e;
}

// Every picture is square and scales its pixmap to the label. It is registered by name for
// Picture.
QLabel* TFourPillarsFrm::addPicture(const QString& name, QWidget* parent, int size)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFixedSize(size, size);
    l->setScaledContents(true);
    m_pictures.insert(name, l);
    return l;
}

// Names are the base plus the suffix. For the natal column (suffix "t") this gives "hs_t" for a
// stem, "hs1_t" to "hs3_t" for hidden stems, and "lp1_t", "lps1_t" and "lpb1_t" for luck pillar 1.
QWidget* TFourPillarsFrm::buildPillarPage(const QString& suffix)
{
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(3);
    const QString heads[4] = {QStringLiteral("Час"), QStringLiteral("День"), QStringLiteral("Месяц"), QStringLiteral("Год")};
    for (int col = 0; col < 4; ++col) {
        const int pillar = 3 - col;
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
            // The luck pillars are numbered from right to left. Row 0 gives i = 4, 3, 2, 1 for
            // columns 0 to 3; row 1 gives 8 down to 5. Each pillar uses three grid rows starting
            // at 7 or 10.
            const int i = row * 4 + (4 - col);
            const int base = 7 + row * 3;
            grid->addWidget(addEdit(QStringLiteral("lp%1_").arg(i) + suffix, page), base, col);
            grid->addWidget(addEdit(QStringLiteral("lps%1_").arg(i) + suffix, page), base + 1, col);
            grid->addWidget(addEdit(QStringLiteral("lpb%1_").arg(i) + suffix, page), base + 2, col);
        }
    // Row 13, after the last luck row (12), takes the spare height so the edits stay at the top.
    grid->setRowStretch(13, 1);
    return page;
}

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
        // Row 2 maps to grid rows 4 and 5, which puts the money star beside the two loneliness
        // pictures.
        put(s->money, QStringLiteral("Хранил.\nденег"), 2, 2);
        for (int k = 0; k < 3; ++k)
            g->addWidget(addPicture(QLatin1String(s->spikes[k]), half), 6, k, Qt::AlignHCenter);
        g->addWidget(caption(QStringLiteral("|--------------------3 острия--------------------|"), half), 7, 0, 1, 3);
        halves->addWidget(half);
        // The bevel is added only after the natal half, so it separates the two halves.
        if (s == &kNatalStars) {
            auto* bevel = new QFrame(page);
            bevel->setFrameShape(QFrame::VLine);
            bevel->setFrameShadow(QFrame::Sunken);
            halves->addWidget(bevel);
        }
    }
    return page;
}

QWidget* TFourPillarsFrm::buildSeasonPage()
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    Image99 = new QLabel(page);
    Image99->setObjectName(QStringLiteral("Image99"));
    Image99->setFrameShape(QFrame::Panel);
    Image99->setFrameShadow(QFrame::Sunken);
    Image99->setAlignment(Qt::AlignCenter);
    // The dial face is drawn once, when the page is built.
    Image99->setPixmap(QPixmap::fromImage(PillarDials::SeasonDialFace(340, 330)));
    row->addWidget(Image99, 1);
    Memo1 = memo("Memo1", page);
    Memo1->setFixedWidth(165);
    row->addWidget(Memo1);
    return page;
}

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
    // The radio index is cast to EasterFeasts::Kind in Button4Click, so these texts must follow
    // that enum's order.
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

QWidget* TFourPillarsFrm::buildTimerPage()
{
    constexpr int kDial = 316;
    auto* page = new ResizeAwarePage;
    RxGIFAnimator2 = new QLabel(page);
    RxGIFAnimator2->setObjectName(QStringLiteral("RxGIFAnimator2"));
    RxGIFAnimator2->setPixmap(QPixmap::fromImage(PillarDials::TaoDialFace(kDial)));
    // m_hands is a transparent 53x51 overlay. Button5Click draws the clock hands on it and Image66
    // shows it over the dial.
    m_hands = QImage(53, 51, QImage::Format_ARGB32_Premultiplied);
    m_hands.fill(Qt::transparent);
    Image66 = new QLabel(page);
    Image66->setObjectName(QStringLiteral("Image66"));
    Image66->setAttribute(Qt::WA_TranslucentBackground);

    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(10);
    const QColor colours[3] = {kMaroon, QColor(150, 120, 0), QColor(0, 0, 200)};
    for (int pos = 0; pos < 6; ++pos)
        for (int k = 0; k < 3; ++k) {
            auto* l = new QLabel(page);
            const int number = kDialLabels[pos][k];
            l->setObjectName(QStringLiteral("Label%1").arg(number));
            l->setFont(small);
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(QStringLiteral("color: %1;").arg(colours[k].name()));
            m_dialLabels.insert(number, l);
        }
    // Sector numbers in red on white and the compass letters.
    for (int pos = 0; pos < 6; ++pos) {
        auto* l = new QLabel(page);
        l->setObjectName(QStringLiteral("Label%1").arg(kSectorLabels[pos]));
        l->setStyleSheet(QStringLiteral("color: red; background: white;"));
        l->setAlignment(Qt::AlignCenter);
        m_dialLabels.insert(kSectorLabels[pos], l);
    }
    QFont compass(QStringLiteral("DejaVu Serif"));
    compass.setPixelSize(19);
    compass.setBold(true);
    // The S and N labels are created hidden. The E label (50) goes to the layout's east rectangle
    // and the W label (51) to the west one.
    const struct { int number; const char* text; const char16_t* hint; bool shown; } letters[] = {
        {50, "E", u"ЗАПАД", true}, {51, "W", u"ВОСТОК", true}, {48, "S", u"ЮГ", false}, {49, "N", u"СЕВЕР", false}};
    for (const auto& c : letters) {
        auto* l = new QLabel(QLatin1String(c.text), page);
        l->setObjectName(QStringLiteral("Label%1").arg(c.number));
        l->setFont(compass);
        l->setAlignment(Qt::AlignCenter);
        l->setToolTip(QString::fromUtf16(c.hint));
        l->setVisible(c.shown);
        m_dialLabels.insert(c.number, l);
    }
    Image66->raise();
    DayNote = new QLabel(page);
    DayNote->setObjectName(QStringLiteral("DayNote"));
    DayNote->setFont(small);
    DayNote->setWordWrap(true);
    DayNote->setStyleSheet(QStringLiteral("color: %1;").arg(kMaroon.name()));

    // A date label holds the longest date and time text. The page is at least as large as
    // everything laid out round its centre.
    const QFontMetrics fm(small);
    // The size of one date label comes from the widest text dateTimeText produces, a date plus
    // HH:MM, with 6 pixels to spare.
    const QSize dateLabel(fm.horizontalAdvance(QStringLiteral("00.00.0000 00:00")) + 6, fm.lineSpacing() + 1);
    const QSize sectorLabel(14, 16);
    const QSize letter(24, 24);
    {
        // Laying out for a zero size gives rectangles around the origin. The minimum size is twice
        // the farthest extent on each axis. For example, a union from x = -200 to x = 189 needs a
        // width of 2 * max(200, 190) = 400.
        const TaoClock::PageLayout l = TaoClock::LayOutPage(QSize(0, 0), kDial, dateLabel, sectorLabel, letter);
        QRect all = l.dial | l.west | l.east;
        for (const auto& stack : l.dates)
            for (const QRect& r : stack)
                all |= r;
        page->setMinimumSize(2 * std::max(-all.left(), all.right() + 1), 2 * std::max(-all.top(), all.bottom() + 1));
    }
    page->onResize = [this, page, dateLabel, sectorLabel, letter] {
        const TaoClock::PageLayout l = TaoClock::LayOutPage(page->size(), kDial, dateLabel, sectorLabel, letter);
        RxGIFAnimator2->setGeometry(l.dial);
        // The hands overlay is centred on the dial, offset by half its size (26, 25).
        Image66->setGeometry(QRect(QPoint(0, 0), m_hands.size()).translated(l.dial.center() - QPoint(53 / 2, 51 / 2)));
        for (int pos = 0; pos < 6; ++pos) {
            for (int k = 0; k < 3; ++k)
                DialLabel(kDialLabels[pos][k])->setGeometry(l.dates[pos][k]);
            DialLabel(kSectorLabels[pos])->setGeometry(l.sectors[pos]);
        }
        DialLabel(50)->setGeometry(l.east);
        DialLabel(51)->setGeometry(l.west);
        DialLabel(48)->setGeometry(l.south);
        DialLabel(49)->setGeometry(l.north);
        // The top left corner, clear of the stack of dates at the top.
        DayNote->setGeometry(4, 4, std::max(0, l.dates[TaoClock::Top][0].left() - 8), 3 * dateLabel.height());
    };
    // Sizing the page and running the layout once gives every label its geometry before the first
    // show.
    page->resize(page->minimumSize());
    page->onResize();
    return page;
}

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
    // The hidden list only holds the raw holiday lines loaded by Button3Click.
    HdayLb = new QListWidget(page);
    HdayLb->setObjectName(QStringLiteral("HdayLb"));
    HdayLb->hide();
    return page;
}

// ---------------------------------------------------------------- values of the window

int TFourPillarsFrm::RGMWItemIndex() const { return m_sex[1]->isChecked() ? 1 : 0; }
// Any index other than 1 selects the first button.
void TFourPillarsFrm::SetRGMWItemIndex(int index) { m_sex[index == 1 ? 1 : 0]->setChecked(true); }

// Returns 0 when no Easter button is checked.
int TFourPillarsFrm::Rgp1ItemIndex() const
{
    for (int i = 0; i < 3; ++i)
        if (m_easter[i]->isChecked())
            return i;
    return 0;
}

// Indices outside 0..2 are clamped to the nearest button.
void TFourPillarsFrm::SetRgp1ItemIndex(int index) { m_easter[std::clamp(index, 0, 2)]->setChecked(true); }

double TFourPillarsFrm::targetDateValue() const { return DateValue::fromQDate(TargetDate->date()); }

// Adds the hours and minutes as fractions of a day. At 4:30 this is the date value plus 4/24 +
// 30/1440, that is plus 0.1875.
double TFourPillarsFrm::clockMoment() const
{
    return targetDateValue() + HourP->value() / 24.0 + MinP->value() / 1440.0;
}

FourPillars::PillarInput TFourPillarsFrm::windowInput() const
{
    FourPillars::PillarInput in;
    const QDate d = TargetDate->date();
    in.year = d.year();
    in.month = d.month();
    in.day = d.day();
    in.hour = HourP->value();
    in.minute = MinP->value();
    in.longitudeEast = LonDeg->value();
    // The minutes are added as a fraction of an hour: 5 hours and 45 minutes give 5.75.
    in.zoneHours = TimeZoneHours->value() + TimeZoneMin->value() / 60.0;
    // The second sex button gives sign -1, the first gives +1.
    in.sexSign = RGMWItemIndex() == 1 ? -1 : 1;
    return in;
}

FormStorage TFourPillarsFrm::storage()
{
    // The controls whose values are saved in done and restored through the zone choice.
    return FormStorage(this, QStringLiteral("FourPillarsFrm"),
                       {QStringLiteral("TargetDate"), QStringLiteral("TimeZoneHours"), QStringLiteral("TimeZoneMin"),
                        QStringLiteral("RGMW"), QStringLiteral("LonDeg"), QStringLiteral("MinP"), QStringLiteral("HourP"),
                        QStringLiteral("UseSysTimeZone")});
}

void TFourPillarsFrm::done(int result)
{
    // A failed save is told; the window closes all the same.
    RunCommand([this] { storage().Save(); });
    // The dialog closes even when the save fails.
    QDialog::done(result);
}

// ---------------------------------------------------------------- show and the pillars

void TFourPillarsFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // FormShow runs only until it sets m_shown. If it throws before that, the next show tries
    // again.
    if (!m_shown)
        RunCommand([this] { FormShow(); });
}

// Starts with the default chart lines. If the natal file exists and loads, its lines replace the
// defaults and are also stored into the chart state. A read failure is silent here;
// CalcNatalPillars reports it.
void TFourPillarsFrm::loadNatalPlace()
{
    // The place of the natal data; the default chart place while there is none.
    TStrList lines;
    lines.Assign(ChartDataFile::defaultLines());
    const QString path = Folders::findFile(ChartDataFile::NatalFileName);
    try {
        if (QFileInfo::exists(path)) {
            ChartDataFile::loadDataFile(TransitResultList, path);
            lines = TransitResultList;
            Cycles::StoreNatalInChartState(lines);
        }
    } catch (const EOrbiscaError&) {
        // The natal column says why (CalcNatalPillars).
    }
    try {
        m_natalPlace = Cycles::PlaceOfLines(lines);
    } catch (const EOrbiscaError&) {
        TStrList fallback;
        fallback.Assign(ChartDataFile::defaultLines());
        // Lines that give no place fall back to the default lines.
        m_natalPlace = Cycles::PlaceOfLines(fallback);
    }
}

void TFourPillarsFrm::FormShow()
{
    // The current time is read once and then converted to the system zone, so the date, hour and
    // minute all agree.
    const QDateTime nowUtc = SystemClock::nowUtc();
    loadNatalPlace();
    const QDateTime now = nowUtc.toTimeZone(SystemClock::systemZone());
    {
        const QSignalBlocker block(TargetDate);
        TargetDate->setDate(now.date());
    }
    HourP->setValue(now.time().hour());
    MinP->setValue(now.time().minute());
    PageControl1->setCurrentIndex(0);
    // Set before the zone refresh and the computations, so from here on changes to the date and
    // tab run their handlers.
    m_shown = true;
    m_zone->refresh();
    CalcTargetPillars();
    QString why;
    // A natal failure only produces a message with its reason. The target column and the season
    // page are still filled.
    if (!CalcNatalPillars(&why))
        Messages::info(QStringLiteral("Натальные данные не прочитаны (%1): колонка «Исходные» пуста. "
                                      "Введите натальные данные командой натальной карты.")
                           .arg(why),
                       this);
    Button2Click();
}

// A date change recomputes both columns and the season page. Other pages wait for their tab.
void TFourPillarsFrm::TargetDateChange()
{
    Button1Click();
    Button2Click();
}

void TFourPillarsFrm::Button1Click()
{
    m_zone->refresh();
    CalcTargetPillars();
    CalcNatalPillars();
}

// Tab 4 is Easter, tab 5 is the timer and tab 6 is the holidays. The other tabs are not recomputed
// when chosen.
void TFourPillarsFrm::PageControl1Change(int index)
{
    if (index == 4)
        Button4Click();
    else if (index == 5)
        Button5Click();
    else if (index == 6)
        Button3Click();
}

void TFourPillarsFrm::Rgp1Click() { Button4Click(); }

void TFourPillarsFrm::setPicture(const QString& control, const QString& resource)
{
    QImage image;
    LoadJpegResource(resource, image);
    // A name with no registered picture is skipped.
    if (QLabel* l = Picture(control))
        l->setPixmap(QPixmap::fromImage(image));
}

void TFourPillarsFrm::CalcTargetPillars() { showPillars(FourPillars::CalcFourPillars(windowInput()), false); }

// The natal file is read again on every call. The sex sign comes from the window, so switching it
// changes the natal column on the next Button1Click.
bool TFourPillarsFrm::CalcNatalPillars(QString* why)
{
    const QString path = Folders::findFile(ChartDataFile::NatalFileName);
    try {
        ChartDataFile::loadDataFile(RadixFileList, path);
        const FourPillars::PillarInput in = FourPillars::NatalPillarInput(RadixFileList, windowInput().sexSign);
        showPillars(FourPillars::CalcFourPillars(in), true);
        return true;
    } catch (const EOrbiscaError& e) {
        // Clears the whole natal column so that no values from an earlier chart remain. The reason
        // goes to why when the caller asks for it.
        clearColumn(true);
        if (why)
            *why = e.message();
        return false;
    }
}

void TFourPillarsFrm::clearColumn(bool natal)
{
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        if (natal == it.key().endsWith(QLatin1String("_t")))
            it.value()->clear();
    for (int p = 0; p < 4; ++p) {
        Picture(QLatin1String(natal ? kNatalStemPictures[p] : kTargetStemPictures[p]))->clear();
        Picture(QLatin1String(natal ? kNatalBranchPictures[p] : kTargetBranchPictures[p]))->clear();
    }
    const StarControls& s = natal ? kNatalStars : kTargetStars;
    for (const char* name : {s.general, s.arts, s.travel, s.robbery, s.death, s.love, s.lonely[0], s.lonely[1],
                             s.money, s.spikes[0], s.spikes[1], s.spikes[2]})
        Picture(QLatin1String(name))->clear();
}

void TFourPillarsFrm::showPillars(const FourPillars::PillarResult& r, bool natal)
{
    using namespace FourPillars;
    const QString suffix = natal ? kNatal : kTarget;
    // The same index p selects the picture tables, the edit bases and the result arrays.
    for (int p = 0; p < 4; ++p) {
        setPicture(QLatin1String(natal ? kNatalStemPictures[p] : kTargetStemPictures[p]), r.stemPicture[p]);
        setPicture(QLatin1String(natal ? kNatalBranchPictures[p] : kTargetBranchPictures[p]), r.branchPicture[p]);
        Edit(QLatin1String(kStemEdits[p]) + suffix)->setText(r.stemText[p]);
        Edit(QLatin1String(kBranchEdits[p]) + suffix)->setText(r.branchText[p]);
        const QString base = QString::fromLatin1(kStemEdits[p]).left(1);
        for (int k = 0; k < 3; ++k)
            Edit(base + QStringLiteral("s%1_").arg(k + 1) + suffix)->setText(r.hidden[p][k]);
    }
    const StarControls& s = natal ? kNatalStars : kTargetStars;
    setPicture(QLatin1String(s.general), r.stars.general);
    setPicture(QLatin1String(s.arts), r.stars.arts);
    setPicture(QLatin1String(s.travel), r.stars.travelHorse);
    setPicture(QLatin1String(s.robbery), r.stars.robbery);
    setPicture(QLatin1String(s.death), r.stars.death);
    setPicture(QLatin1String(s.love), r.stars.loveFlower);
    for (int k = 0; k < 2; ++k)
        setPicture(QLatin1String(s.lonely[k]), r.stars.loneliness[k]);
    setPicture(QLatin1String(s.money), r.stars.moneyKeeper);
    for (int k = 0; k < 3; ++k)
        setPicture(QLatin1String(s.spikes[k]), r.stars.threeSpikes[k]);
    // Result entry i goes to luck pillar i + 1, matching the 1-to-8 numbering of buildPillarPage.
    for (int i = 0; i < 8; ++i) {
        Edit(QStringLiteral("lp%1_").arg(i + 1) + suffix)->setText(r.luckAge[i]);
        Edit(QStringLiteral("lps%1_").arg(i + 1) + suffix)->setText(r.luckStemText[i]);
        Edit(QStringLiteral("lpb%1_").arg(i + 1) + suffix)->setText(r.luckBranchText[i]);
    }
}

// ---------------------------------------------------------------- seasons, Easter, clock, holidays

double TFourPillarsFrm::CalcSeasonTerm()
{
    Memo1->clear();
    const SolarTerms::Term term = SolarTerms::CalcSeasonTerm(targetDateValue());
    Memo1->setPlainText(SolarTerms::SeasonPage(term.number).join(QLatin1Char('\n')));
    // Returns the term's angle for the season hand; the page text is chosen by the term number.
    return term.angle;
}

void TFourPillarsFrm::Button2Click()
{
    const double angle = CalcSeasonTerm();
    m_seasonHand = QImage(381, 385, QImage::Format_RGB32);
    m_seasonHand.fill(QColor(0xFB, 0xFB, 0xFB));
    // The angle is rounded to the nearest integer before the hand is drawn.
    TaoClock::DrawClockHand(m_seasonHand, kMaroon, 200, 167, static_cast<int>(std::nearbyint(angle)));
}

void TFourPillarsFrm::Button4Click()
{
    // Uses only the year of the target date. The chosen button's index becomes the Easter kind.
    Memo2->setPlainText(EasterFeasts::EasterLines(TargetDate->date().year(),
                                                  static_cast<EasterFeasts::Kind>(Rgp1ItemIndex()))
                            .join(QLatin1Char('\n')));
}

void TFourPillarsFrm::Button5Click()
{
    // Clears the overlay first so hands from an earlier moment disappear.
    m_hands.fill(Qt::transparent);
    const int inset = TaoClock::HandInset(m_hands.width());
    const double t = clockMoment();
    const double date = targetDateValue();

    // Labels 42 .. 47: the numbers of the six sectors.
    const char* const sectorNumbers[6] = {"3", "4", "2", "6", "1", "5"};
    for (int pos = 0; pos < 6; ++pos)
        DialLabel(kSectorLabels[pos])->setText(QLatin1String(sectorNumbers[pos]));

    // Sun events are computed at the natal place in the system zone. The check below takes 0 to
    // mean that the day has no such event.
    auto sunEvent = [this](double day, bool sunset) {
        TSunTime sun(day);
        Cycles::SetSunTimePlace(sun, m_natalPlace);
        sun.SetUseSysTimeZone(true);
        return sunset ? sun.Sunset() : sun.Sunrise();
    };
    // Uses this day's sunrise and sunset, the previous day's sunset and the next day's sunrise.
    const TaoClock::SunEvents sun{sunEvent(date, false), sunEvent(date, true), sunEvent(date - 1, true),
                                  sunEvent(date + 1, false)};
    const TaoClock::Dial day = TaoClock::DayCycle(t, sun);
    // Without a sunrise or a sunset the day ring is empty and the note says why.
    DayNote->setText(sun.rise == 0 || sun.set == 0 ? Cycles::PolarText(Cycles::SunDayKindOf(date, m_natalPlace))
                                                   : QString());
    // The year cycle takes whole zone hours. The moon cycle below parses the "H:MM" zone text, so
    // "5:30" gives 5.5.
    const TaoClock::Dial year = TaoClock::YearCycle(t, calc::GetSysTimeZoneHours().toInt());
    const QStringList zone = calc::GetSysTimeZoneText().split(QLatin1Char(':'));
    const double zoneHours = zone.value(0).toInt() + zone.value(1).toInt() / 60.0;
    const TaoClock::Dial moon = TaoClock::MoonCycle(t, zoneHours);

    // Index k selects the day, year or lunation dial, the same order as the columns of
    // kDialLabels.
    const TaoClock::Dial* dials[3] = {&day, &year, &moon};
    for (int pos = 0; pos < 6; ++pos)
        for (int k = 0; k < 3; ++k)
            DialLabel(kDialLabels[pos][k])->setText(dateTimeText(dials[k]->dates[pos]));
    DayAngle = day.angle;
    YearAngle = year.angle;
    MoonAngle = moon.angle;
    // A dial without an angle gets no hand. The three hands differ in colour and length.
    if (day.angle)
        TaoClock::DrawClockHand(m_hands, kMaroon, 130, inset, *day.angle);
    if (year.angle)
        TaoClock::DrawClockHand(m_hands, QColor(0xFF, 0xFF, 0), 95, inset, *year.angle);
    if (moon.angle)
        TaoClock::DrawClockHand(m_hands, QColor(0, 0, 0xFF), 115, inset, *moon.angle);
    // The overlay is set again because the pixmap is a copy of m_hands taken at that moment.
    Image66->setPixmap(QPixmap::fromImage(m_hands));
}

void TFourPillarsFrm::Button3Click()
{
    MemoHoliday->clear();
    const QStringList lines = TaoistHolidays::LoadHolidayLines();
    HdayLb->clear();
    HdayLb->addItems(lines);
    // The maximum is the last line index, so the bar is full when the last line is reached; an
    // empty list gives 0.
    Gauge1->setMaximum(std::max(0, static_cast<int>(lines.size()) - 1));
    Gauge1->show();
    struct HideGauge {
        QProgressBar* g;
        // Hides the bar and resets its range when the method returns or throws.
        ~HideGauge() { g->hide(); g->setMaximum(0); }
    } hide{Gauge1};
    const TaoistHolidays::HolidayList list =
        TaoistHolidays::CalcTaoistHolidays(lines, targetDateValue(), [this](int index, int) {
            // setValue paints the bar itself where the change shows.
            Gauge1->setValue(index);
        });
    MemoHoliday->setPlainText(list.lines.join(QLatin1Char('\n')));
    // Lines that could not be used are reported with the holiday file's path; the list is shown in
    // any case.
    if (list.skipped > 0)
        Messages::warning(TaoistHolidays::SkippedLinesText(list, Folders::findFile(TaoistHolidays::FileName)), this);
}
