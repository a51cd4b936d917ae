/*
 * Builds the main window and runs its commands. The tool buttons come from a table and each
 * becomes a named action; menu items from the other tables mirror those actions, and every command
 * runs through RunCommand. The natal, horary and compass charts are drawn into one chart window in
 * the MDI area, made on the first show. Each of these records which chart was drawn last, so
 * RedrawLastChart can draw it again with m_replaying set, which keeps its reports from being told
 * twice. Messages told during start are held until the chart window reports Started. After a
 * restore from full size, a check keeps the frame inside the screen.
 */
#include "main.h"

#include "Calc_sweRu.h"
#include "ChartData.h"
#include "Convert.h"
#include "DateValue.h"
#include "FourPillars.h"
#include "ProductInfo.h"
#include "SkyMap.h"
#include "SkyMapStepping.h"
#include "StrList.h"
#include "ErrorGuard.h"
#include "ChinaZodiak.h"
#include "FengStars.h"
#include "Jewish.h"
#include "Messages.h"
#include "Notices.h"
#include "ModalWindow.h"
#include "ToolIcons.h"
#include "Zyqini.h"
#include "ArabicPoints.h"
#include "VarArrayDB.h"
#include "AspectGrid.h"
#include "ChartList.h"
#include "ChartWheel.h"
#include "Dm.h"
#include "MGrid.h"
#include "MGridPoint.h"
#include "TestUnit.h"
#include "about.h"
#include "setup.h"
#include "kart.h"
#include "karttransit.h"
#include "Bior.h"
#include "MoonDay.h"
#include "PlanetHour.h"
#include "SunDay.h"
#include "about_full.h"
#include "calc.h"
#include "calc5classic.h"
#include "calc5zyq.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

// Set by the constructor and cleared by the destructor only while it still points at that window.
TMainFrm* MainFrm = nullptr;

namespace {

// One tool button: its action's object name, its hint (the tooltip is the hint without '&'), the
// short text drawn on its icon and the icon's tile colour.
struct ButtonDef {
    const char* name;
    const char16_t* hint;
    const char16_t* picture;
    QRgb tile;
};

// ToolBar3 in its order.
const ButtonDef kButtons[] = {
    {"ToolButton5", u"Хорар", u"Хр", 0x2E5E8C},
    {"ToolButton8", u"Ввод данные", u"Дн", 0x4A7A3A},
    {"ToolButton2", u"Натал", u"Нт", 0x2E5E8C},
    {"ToolButton10", u"Транзит", u"Тр", 0x2E5E8C},
    {"ToolButton23", u"Компас", u"Кп", 0x2E5E8C},
    {"ToolButton11", u"Арабские точки", u"АТ", 0x7A5A2A},
    {"ToolButton12", u"Таблица аспектов", u"Ас", 0x7A5A2A},
    {"ToolButton6", u"Управители домов", u"Уп", 0x7A5A2A},
    {"ToolButton13", u"Планетные часы", u"ПЧ", 0x6A3A7A},
    {"ToolButton14", u"Солнечные дни", u"СД", 0x6A3A7A},
    {"ToolButton15", u"Лунные дни", u"ЛД", 0x6A3A7A},
    {"ToolButton1", u"Jewish Holidays", u"ЕП", 0x6A3A7A},
    {"ToolButton17", u"Биоритмы", u"Бр", 0x6A3A7A},
    {"ToolButton9", u"F&our Pillars", u"4С", 0x8C2E2E},
    {"ToolButton3", u"Летящие звезды", u"ЛЗ", 0x8C2E2E},
    {"ToolButton7", u"Настройки", u"Нс", 0x555555},
    {"ToolButton16", u"Китайский зодиак", u"КЗ", 0x8C2E2E},
    {"ToolButton18", u"Планеты в знаках", u"ПЗ", 0x2E7A7A},
    {"ToolButton19", u"Планеты в домах", u"ПД", 0x2E7A7A},
    {"ToolButton21", u"Дома в знаках", u"ДЗ", 0x2E7A7A},
    {"ToolButton22", u"Аспекты планет", u"АП", 0x2E7A7A},
    {"ToolButton20", u"О программе", u"?", 0x555555},
};

// One menu item; an item whose name is null becomes a separator.
struct ItemDef {
    const char* name;
    const char16_t* caption;
    const char* button;  // the tool button it shares its command with; nullptr: a separator
};

// One top-level menu; a null hint leaves its menu action without a tooltip.
struct MenuDef {
    const char16_t* caption;
    const char16_t* hint;
    std::initializer_list<ItemDef> items;
};

// Items that name a button follow that button's enabled state and trigger its action; Exit1 names
// none and is wired on its own in buildCommands.
const MenuDef kMainMenu[] = {
    {u"&Ввод", u"Документы", {{"N3", u"&Данные", "ToolButton8"}, {nullptr, nullptr, nullptr}, {"Exit1", u"Вых&од", nullptr}}},
    {u"&Графика", nullptr,
     {{"N15", u"Хорар", "ToolButton5"}, {"N6", u"Н&атал", "ToolButton2"}, {"N26", u"Т&ранзит", "ToolButton10"},
      {"N28", u"Компас", "ToolButton23"}}},
    {u"Т&аблицы", nullptr,
     {{"N27", u"Т&очки", "ToolButton11"}, {"N2", u"А&спекты", "ToolButton12"}, {"N17", u"Управители", "ToolButton6"}}},
    {u"&Динамика", nullptr,
     {{"N10", u"Планет. часы", "ToolButton13"}, {"N11", u"Солнечные дни", "ToolButton14"},
      {"N13", u"Лунные дни", "ToolButton15"}, {"JewishHolidays1", u"J&ewish Holidays", "ToolButton1"},
      {"FourPillars1", u"F&our Pillars", "ToolButton9"}, {"N7", u"Летящие звезды", "ToolButton3"},
      {"N19", u"К&итайский зодиак", "ToolButton16"}, {nullptr, nullptr, nullptr}, {"N8", u"Б&иоритмы", "ToolButton17"}}},
    {u"Пр&огноз", nullptr,
     {{"N20", u"Планеты в знаках", "ToolButton18"}, {"N21", u"Планеты в домах", "ToolButton19"},
      {"N22", u"Дома в знаках", "ToolButton21"}, {"N25", u"Аспекты планет", "ToolButton22"}}},
    {u"&Сервис", nullptr,
     {{"N1", u"Н&астройки", "ToolButton7"}, {nullptr, nullptr, nullptr}, {"N36", u"О пр&ограмме", "ToolButton20"}}},
};

// N85 and N86 name no button, so they get no command; buildCommands hides them.
const ItemDef kBarMenu[] = {
    {"N80", u"Д&анные", "ToolButton8"},   {"N81", u"&Натал ", "ToolButton2"},  {"N82", u"Т&ранзит", "ToolButton10"},
    {"N83", u"&Точки", "ToolButton11"},   {"N84", u"&Аспекты", "ToolButton12"}, {"N16", u"Управители", "ToolButton6"},
    {"N85", u"Планет. часы", nullptr},    {"N86", u"С&олнечные дни", nullptr}, {nullptr, nullptr, nullptr},
    {"N87", u"Б&иоритмы", "ToolButton17"},
};

// Reads the literal up to its terminating null.
QString text(const char16_t* s) { return QString::fromUtf16(s); }

// The chart moment globals of a moment shown to the minute.
void setChartMoment(const ChartDataFile::Moment& m)
{
    // The seconds are set to 0 so the chart state agrees with a moment shown to the minute.
    ChartDataFile::storeMomentInChartState({m.year, m.month, m.day, m.hour, m.minute, 0});
}

// The product panel's text: a click opens the web site.
class ProductLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // Only a left-button release acts; any error from opening the site is shown by RunCommand.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            RunCommand([] { ProductInfo::OpenWebSite(); });
    }
};

}  // namespace

// m_startMessages is a Messages::Hold made before anything else, so what is told during start
// waits until the chart window's Started handler releases it.
TMainFrm::TMainFrm(QWidget* parent) : QMainWindow(parent), m_startMessages(std::make_unique<Messages::Hold>())
{
    // Set before the commands are built, so the hooks installed there can reach this window
    // through the global.
    MainFrm = this;
    setObjectName(QStringLiteral("MainFrm"));
    setWindowTitle(ProductInfo::Name());
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    setFont(f);

    MdiArea = new QMdiArea(this);
    MdiArea->setObjectName(QStringLiteral("MdiArea"));
    // The chart window fits the area (its side panel scrolls by itself); an area smaller than
    // the chart window's least size scrolls to it.
    MdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(MdiArea);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    setStatusBar(status);

    buildCommands();
    // Switch 3 picks the wheel: 0 and 1 are the two drawings in DrawChartStep, and any other value
    // draws no wheel.
    WheelDirection = ReadChartSwitch(3);
    // The glyph font is registered for this process only; a font that cannot be registered
    // is told once, shown when the main window is on screen.
    if (EnsureAstroFont().isEmpty())
        Notices::tell(AstroFontError() + QStringLiteral("\nВместо знаков планет и зодиака будут буквы."));
}

TMainFrm::~TMainFrm()
{
    if (MainFrm == this)
        MainFrm = nullptr;
}

namespace {
// A calendar window: filled before it shows (a bad file stops it there), modal, freed after.
template <class Window>
void OpenCalendarWindow(QWidget* parent)
{
    // The window lives on the stack and is freed when exec returns; if FormShow throws, exec never
    // runs and RunCommand shows the error.
    Window w(parent);
    w.FormShow();
    w.exec();
}
}  // namespace

// The order matters: the tool-button actions must be in m_actions before Command and makeItem look
// them up through Action.
void TMainFrm::buildCommands()
{
    ToolBar3 = new QToolBar(QStringLiteral("Панель инструментов"), this);
    ToolBar3->setObjectName(QStringLiteral("ToolBar3"));
    ToolBar3->setIconSize(QSize(32, 32));
    ToolBarMenu = new QToolBar(QStringLiteral("ToolBarMenu"), this);
    ToolBarMenu->setObjectName(QStringLiteral("ToolBarMenu"));
    Panel1 = new QToolBar(QStringLiteral("Panel1"), this);
    Panel1->setObjectName(QStringLiteral("Panel1"));

    // Tool buttons and their commands.
    for (const ButtonDef& b : kButtons) {
        // The icon is drawn from the button's short text on its tile colour.
        auto* a = new QAction(MakeCommandIcon(text(b.picture), QColor(b.tile), false), text(b.hint), this);
        a->setObjectName(QLatin1String(b.name));
        // For example "F&our Pillars" gives the tooltip "Four Pillars", while the action text
        // keeps the '&'.
        a->setToolTip(text(b.hint).remove(QLatin1Char('&')));
        a->setEnabled(false);  // until Command() connects it
        ToolBar3->addAction(a);
        // widgetForAction can return null; the fixed 39×38 size leaves a margin around the 32×32
        // icon.
        if (QWidget* w = ToolBar3->widgetForAction(a))
            w->setFixedSize(39, 38);
        // Keyed by object name; the menu tables refer to the buttons by these names.
        m_actions.insert(a->objectName(), a);
    }
    // Every command runs through RunCommand: its errors are shown and the program goes on.
    Command(QStringLiteral("ToolButton2"), [this] { ToolButton2Click(); });
    Command(QStringLiteral("ToolButton5"), [this] { ToolButton5Click(); });
    Command(QStringLiteral("ToolButton8"), [this] { ToolButton8Click(); });
    Command(QStringLiteral("ToolButton10"), [this] { ToolButton10Click(); });
    Command(QStringLiteral("ToolButton20"), [this] { ToolButton20Click(); });
    Command(QStringLiteral("ToolButton11"), [this] { ToolButton11Click(); });
    Command(QStringLiteral("ToolButton12"), [this] { ToolButton12Click(); });
    Command(QStringLiteral("ToolButton23"), [this] { ToolButton23Click(); });
    // The settings button and the N1 handler run the same settings dialog.
    Command(QStringLiteral("ToolButton7"), [this] { N1Click(); });
    // The dialog is built on the stack, shown modally and freed when the command ends.
    Command(QStringLiteral("ToolButton9"), [this] {
        TFourPillarsFrm pillars(this);
        pillars.exec();
    });
    Command(QStringLiteral("ToolButton6"), [this] { ToolButton6Click(); });
    // The three forecast buttons reuse the N20, N21 and N22 handlers.
    Command(QStringLiteral("ToolButton18"), [this] { N20Click(); });
    Command(QStringLiteral("ToolButton19"), [this] { N21Click(); });
    Command(QStringLiteral("ToolButton21"), [this] { N22Click(); });
    Command(QStringLiteral("ToolButton22"), [this] { ToolButton22Click(); });
    Command(QStringLiteral("ToolButton1"), [this] { TJewishFrm::Execute(this); });
    Command(QStringLiteral("ToolButton3"), [this] { TFengStarsFrm::Execute(this); });
    Command(QStringLiteral("ToolButton16"), [this] { TChinaZodiakFrm::Execute(this); });
    Command(QStringLiteral("ToolButton13"), [this] { OpenCalendarWindow<TPlanetHourFrm>(this); });
    Command(QStringLiteral("ToolButton14"), [this] { OpenCalendarWindow<TSunDayFrm>(this); });
    Command(QStringLiteral("ToolButton15"), [this] { OpenCalendarWindow<TMoonDayFrm>(this); });
    Command(QStringLiteral("ToolButton17"), [this] { OpenCalendarWindow<TBiorFrm>(this); });
    // The hook captures nothing, so the full about window is parented to MainFrm; with no web
    // site, the window gets an empty site function.
    TAboutFrm::OpenCircleOfTime = [] {
        RunCommand([] {
            std::function<void()> site;
            if (!ProductInfo::WebSite().isEmpty())
                site = [] { ProductInfo::OpenWebSite(); };
            TAbout_FullFrm w(ProductInfo::Version(), site, MainFrm);
            w.FormShow();
            w.exec();
        });
    };

    // A named item is registered in m_actions; if it names a button, it copies that action's
    // enabled state, keeps following it, and triggering it triggers the button's action, so the
    // command runs through the button's single RunCommand connection.
    auto makeItem = [this](const ItemDef& d, QMenu* menu) {
        if (!d.name) {
            menu->addSeparator();
            return;
        }
        auto* item = menu->addAction(text(d.caption));
        item->setObjectName(QLatin1String(d.name));
        m_actions.insert(item->objectName(), item);
        if (QAction* target = d.button ? Action(QLatin1String(d.button)) : nullptr) {
            item->setEnabled(target->isEnabled());
            connect(target, &QAction::enabledChanged, item, &QAction::setEnabled);
            connect(item, &QAction::triggered, target, &QAction::trigger);
        }
    };

    // The main menu; each top-level item becomes a drop-down button of ToolBarMenu.
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    for (const MenuDef& m : kMainMenu) {
        // The menu lives in the hidden menu bar; the tool button made below is the only way it is
        // shown.
        QMenu* menu = MainMenu->addMenu(text(m.caption));
        if (m.hint)
            menu->menuAction()->setToolTip(text(m.hint));
        for (const ItemDef& d : m.items)
            makeItem(d, menu);
        auto* button = new QToolButton(ToolBarMenu);
        button->setText(text(m.caption));
        button->setMenu(menu);
        // InstantPopup opens the menu on the first click instead of waiting for a press on an
        // arrow.
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFixedHeight(21);
        ToolBarMenu->addWidget(button);
    }
    Action(QStringLiteral("Exit1"))->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    Action(QStringLiteral("Exit1"))->setToolTip(QStringLiteral("Выход"));
    // Added to the main window so the Alt+F4 shortcut still works while the menu bar holding the
    // item is hidden.
    addAction(Action(QStringLiteral("Exit1")));
    // Exit names no button, so it gets its own RunCommand connection instead of going through
    // Command.
    connect(Action(QStringLiteral("Exit1")), &QAction::triggered, this, [this] { RunCommand([this] { Exit1Click(); }); });
    MainMenu->hide();  // detached: no menu bar of its own

    StaticText1 = new ProductLabel(ProductInfo::Name(), Panel1);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setAlignment(Qt::AlignCenter);
    QFont serif(QStringLiteral("DejaVu Serif"));
    serif.setPixelSize(16);
    serif.setBold(true);
    StaticText1->setFont(serif);
    StaticText1->setStyleSheet(QStringLiteral("color: #808000; background: rgb(224, 215, 188); padding: 2px 12px;"));
    // The pointing cursor appears only when there is a site to open.
    if (!ProductInfo::WebSite().isEmpty())
        StaticText1->setCursor(Qt::PointingHandCursor);
    Panel1->addWidget(StaticText1);

    // ToolBarMenu gets the first row of its own; after the break, ToolBar3 and Panel1 share the
    // next row.
    addToolBar(Qt::TopToolBarArea, ToolBarMenu);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(Qt::TopToolBarArea, ToolBar3);
    addToolBar(Qt::TopToolBarArea, Panel1);

    // The control bar's pop-up menu: the designed items, then one item per bar.
    BarMenu = new QMenu(this);
    BarMenu->setObjectName(QStringLiteral("BarMenu"));
    for (const ItemDef& d : kBarMenu)
        makeItem(d, BarMenu);
    // These two items carry no command, so they are kept out of sight.
    Action(QStringLiteral("N85"))->setVisible(false);
    Action(QStringLiteral("N86"))->setVisible(false);
    // Each bar gets a checkable item holding the bar as its data; BarMenuClick and BarMenuPopup
    // tell bar items from the designed ones by that data, since a designed item's empty data casts
    // to null.
    for (QToolBar* bar : {ToolBar3, ToolBarMenu, Panel1}) {
        QAction* item = BarMenu->addAction(bar->objectName());
        item->setCheckable(true);
        item->setData(QVariant::fromValue(static_cast<QObject*>(bar)));
        connect(item, &QAction::triggered, this, [this, item] { RunCommand([this, item] { BarMenuClick(item); }); });
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QWidget::customContextMenuRequested, this,
                [this, bar](const QPoint& pos) { RunCommand([&] { PopupBarMenu(bar->mapToGlobal(pos)); }); });
    }
    // Each time the menu opens, its checks are reset to the bars' actual visibility.
    connect(BarMenu, &QMenu::aboutToShow, this, [this] { RunCommand([this] { BarMenuPopup(); }); });
}

// Each action starts disabled, so a button that never passes through here stays disabled, and so
// do the menu items that follow it.
void TMainFrm::Command(const QString& name, const std::function<void()>& run)
{
    QAction* a = Action(name);
    a->setEnabled(true);
    // The function is copied into the connection, so it outlives the caller's argument.
    connect(a, &QAction::triggered, this, [run] { RunCommand(run); });
}

void TMainFrm::BarMenuClick(QAction* item)
{
    // A checkable item has already flipped its own check when triggered; the refresh below sets it
    // back to the bar's actual visibility.
    if (auto* control = qobject_cast<QWidget*>(item->data().value<QObject*>()))
        control->setVisible(!control->isVisible());
    BarMenuPopup();
}

void TMainFrm::PopupBarMenu(const QPoint& globalPos)
{
    // The checks are brought up to date before the menu is placed, because popup at a point does
    // not go through the menu button.
    BarMenuPopup();
    BarMenu->popup(globalPos);
}

void TMainFrm::BarMenuPopup()
{
    for (QAction* item : BarMenu->actions())
        if (auto* control = qobject_cast<QWidget*>(item->data().value<QObject*>()))
            item->setChecked(control->isVisible());
}

void TMainFrm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Every show calls this, but only the first one makes the chart window; later calls return the
    // existing one.
    EnsureChartWindow();
}

void TMainFrm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Restored from full size: the window comes back to the geometry it had before, which
    // may have been set without its frame. The window system may place it a moment later.
    if (event->type() == QEvent::WindowStateChange &&
        (static_cast<QWindowStateChangeEvent*>(event)->oldState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        // This starts a one-second span in which moves and resizes also trigger the check, because
        // the window system may place the window after the state change.
        m_restoredAt.start();
        // Deferred with a zero timer so the check runs after the state change has been applied to
        // the geometry.
        QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(); });
    }
}

void TMainFrm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // Only inside the span started by a restore; at other times, moves are left alone.
    if (m_restoredAt.isValid() && m_restoredAt.elapsed() < 1000)
        QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(); });
}

void TMainFrm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_restoredAt.isValid() && m_restoredAt.elapsed() < 1000)
        QTimer::singleShot(0, this, [this] { KeepFrameOnScreen(); });
}

// The check works on the frame rectangle but sets the client geometry, so the margins between the
// two are measured first and removed at the end.
void TMainFrm::KeepFrameOnScreen()
{
    QScreen* s = screen();
    // A maximized, minimized or full-screen window is already placed by the system and is left
    // alone.
    if (!s || !isVisible() || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
        return;
    const QRect area = s->availableGeometry();
    const QRect frame = frameGeometry(), client = geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    // The frame is first cut to the screen's size, so each shift below can succeed. For example,
    // with an area of 1920×1040 at 0,0, a 400-wide frame at x 1800 has its right edge at 2199;
    // moveRight(1919) puts its left edge at 1520.
    QRect wanted(frame.topLeft(), frame.size().boundedTo(area.size()));
    if (wanted.right() > area.right())
        wanted.moveRight(area.right());
    if (wanted.bottom() > area.bottom())
        wanted.moveBottom(area.bottom());
    // The left and top edges are checked last, so when both ends of an edge are outside the area,
    // the top-left corner wins.
    if (wanted.left() < area.left())
        wanted.moveLeft(area.left());
    if (wanted.top() < area.top())
        wanted.moveTop(area.top());
    // Nothing is set when the frame already fits, so the check does not trigger another move.
    if (wanted != frame)
        setGeometry(wanted.marginsRemoved(margins));
}

// The chart window is made once and kept in SkyMapFrm; later calls return it unchanged.
TSkyMapFrm* TMainFrm::EnsureChartWindow()
{
    if (SkyMapFrm)
        return SkyMapFrm;
    auto* sky = new TSkyMapFrm;
    SkyMapFrm = sky;
    // The start is over once the chart window's start has drawn its chart: what both have
    // told comes now, one message after another.
    connect(sky, &TSkyMapFrm::Started, this, [this] {
        // The handler acts only once: after the hold is reset, later Started signals return here
        // without doing anything.
        if (!m_startMessages)
            return;
        m_startMessages.reset();
        Messages::showTold();
    });
    // The sub-window is frameless and maximized, so the chart fills the MDI area; it is deleted
    // when closed, and Ctrl+F4 closes it.
    QMdiSubWindow* sub = MdiArea->addSubWindow(sky, Qt::SubWindow | Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    auto* close = new QAction(sub);
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    connect(close, &QAction::triggered, sub, &QWidget::close);
    sub->addAction(close);
    sub->showMaximized();
    return sky;
}

namespace {
// What a chart command has to tell about its chart (a redraw after a resize tells nothing
// again); a step of the chart window that has the same to tell stays silent. It is told, not
// shown: the command wrapper shows it once the command is over, with the chart's caption, date
// and side panel on screen.
void tellChartReports(TSkyMapFrm* sky, const QStringList& reports, bool replaying)
{
    // A redraw sets m_replaying, so the same reports are not told a second time.
    if (replaying)
        return;
    const QString text = reports.join(QLatin1Char('\n'));
    Notices::tell(text);
    // The stepping code is told the text, so a step with the same warning stays silent.
    if (sky->Stepping)
        sky->Stepping->NoteShownWarning(text);
}
}  // namespace

// Switch value 0 draws with calc5zyq and 1 with calc5classic. Each clears the image, draws the
// frame, computes the chart from the named data file, then draws aspects between the stored result
// and itself. Other values skip all of this, but the images are still refreshed and an empty
// report is told.
void TMainFrm::DrawChartStep(TSkyMapFrm* sky, const QString& fileName)
{
    // The caption names the zodiac and houses of the chart drawn now.
    calc::ShowZodiacCaption();
    QStringList reports;
    if (WheelDirection == 0 || WheelDirection == 1) {
        const bool clockwise = WheelDirection == 0;
        TChartImage& image = sky->Image1;
        clockwise ? calc5zyq::ClearImage(image) : calc5classic::ClearImage(image);
        clockwise ? calc5zyq::DrawChartFrame(image, 1) : calc5classic::DrawChartFrame(image, 1);
        // The list is emptied before the computation, so its old lines cannot mix with the new
        // result.
        RadixResultList.Clear();
        const TChartResult result = clockwise ? calc5zyq::CalcDrawRadix(image, fileName, 1, 1)
                                              : calc5classic::CalcDrawRadix(image, fileName, 1, 1);
        reports = result.Reports;
        // The result is written under the scratch name and read back into RadixResultList, which
        // the aspect drawing then uses.
        ChartDataFile::SaveAndReload(result.List, ChartDataFile::RadixScratchName, RadixResultList);
        clockwise ? calc5zyq::DrawAspectsBetween(image, RadixResultList, RadixResultList, 114)
                  : calc5classic::DrawAspectsBetween(image, RadixResultList, RadixResultList, 114);
    }
    sky->RefreshImages();
    tellChartReports(sky, reports, m_replaying);
}

void TMainFrm::FinishChart(TSkyMapFrm* sky, double momentUt)
{
    // The label shows the date and time of the moment given in universal time.
    sky->SetDateLabel(DateValue::formatDate(momentUt) + QLatin1Char(' ') + DateValue::formatTime(momentUt));
    sky->DrawPlanetSidePanel();
    if (sky->Stepping)
        sky->Stepping->ClearProfectionArc();
    sky->SetChartMode(0);
}

void TMainFrm::ToolButton2Click()
{
    // The switches are read again on each draw, so a settings change takes effect without a
    // restart.
    WheelDirection = ReadChartSwitch(3);
    AspectColorMode = ReadChartSwitch(4);
    TSkyMapFrm* sky = EnsureChartWindow();
    sky->CalcRadixIni();
    // The file is checked before the image is cleared: a bad file leaves the old chart and
    // its date label together.
    const QString path = ChartDataFile::userFilePath(ChartDataFile::NatalFileName);
    TStrList natal;
    ChartDataFile::loadDataFile(natal, path);
    const ChartDataFile::Moment m = ChartDataFile::readMoment(natal);
    ChartDataFile::readPlace(natal);
    ChartDataFile::readHouseSystem(natal);

    DrawChartStep(sky, ChartDataFile::NatalFileName);
    // After drawing, RadixResultList holds the natal file's lines instead of the scratch result.
    ChartDataFile::loadDataFile(RadixResultList, path);
    setChartMoment(m);
    FinishChart(sky, DateValue::encodeDateTime(m.year, m.month, m.day, m.hour, m.minute, 0));
    // This is set only after every step succeeds; if a step throws, the previous last chart stays
    // recorded.
    m_lastChart = LastChart::Natal;
}

void TMainFrm::ToolButton5Click()
{
    WheelDirection = ReadChartSwitch(3);
    TSkyMapFrm* sky = EnsureChartWindow();
    RadixResultList.Clear();
    // The present moment in universal time, to the minute, straight from the clock.
    const double t = sky->WriteHoraryFile(RadixResultList);
    // The system zone text is split at ':', so for example "03:30" gives ZoneHours 3 and
    // ZoneMinutes 30.
    const QStringList zone = calc::GetSysTimeZoneText().split(QLatin1Char(':'));
    ZoneHours = Convert::toInt(zone.value(0));
    ZoneMinutes = Convert::toInt(zone.value(1));
    setChartMoment(ChartDataFile::readMoment(RadixResultList));

    DrawChartStep(sky, ChartDataFile::HoraryFileName);
    FinishChart(sky, t);
    m_lastChart = LastChart::Horary;
    HoraryStepDate = t;  // the horary tab steps from this chart
}

// Without a chart window there is nothing to redraw. The rollback sets m_replaying back even when
// a draw throws. Every last-chart value other than Compass and Horary redraws the natal chart.
void TMainFrm::RedrawLastChart()
{
    TSkyMapFrm* sky = SkyMapFrm;
    if (!sky)
        return;
    const QScopedValueRollback<bool> replaying(m_replaying, true);
    if (m_lastChart == LastChart::Compass) {
        ShowCompassChart();
        return;
    }
    if (m_lastChart != LastChart::Horary) {
        ToolButton2Click();
        return;
    }
    // The horary chart on screen, at the moment it shows.
    WheelDirection = ReadChartSwitch(3);
    // A horary chart is redrawn from its saved file rather than from the clock, so it keeps the
    // moment it shows.
    TStrList horary;
    ChartDataFile::loadDataFile(horary, ChartDataFile::userFilePath(ChartDataFile::HoraryFileName));
    const ChartDataFile::Moment m = ChartDataFile::readMoment(horary);
    DrawChartStep(sky, ChartDataFile::HoraryFileName);
    FinishChart(sky, DateValue::encodeDateTime(m.year, m.month, m.day, m.hour, m.minute, 0));
}

void TMainFrm::ToolButton8Click()
{
    // The chart window is made first, because committing the natal entry draws its chart there.
    EnsureChartWindow();
    ExecuteModal(this, kartfrm);
}

void TMainFrm::ToolButton10Click() { ExecuteModal(this, karttransitFrm); }

// A new about window is made for each opening and deleted after it closes; the label joins the
// name and version, then the contact on the next line.
void TMainFrm::ToolButton20Click()
{
    if (!AboutFrm)
        AboutFrm = new TAboutFrm(this);
    AboutFrm->Label1->setText(ProductInfo::Name() + QStringLiteral("  ") + ProductInfo::Version() +
                              QStringLiteral("\n\r") + ProductInfo::Contact());
    AboutFrm->exec();
    delete AboutFrm;
    AboutFrm = nullptr;
}

void TMainFrm::ToolButton11Click()
{
    // The points window is kept after its first opening and refilled on every opening.
    if (!MGridPointFrm)
        MGridPointFrm = new TMGridPointFrm(this);
    MGridPointFrm->Fill();
    MGridPointFrm->exec();
}

void TMainFrm::ToolButton12Click()
{
    if (!MGridFrm)
        MGridFrm = new TMGridFrm(this);
    // The table is computed from the aspect lists of the last chart computation, using the data
    // module's aspect colours.
    const AspectGrid::Table table =
        AspectGrid::Compute(ChartEngine::LastAspectListA(), ChartEngine::LastAspectListB(), RequireDataModule().aspectclr);
    MGridFrm->Fill(table);
    // Computation errors are warned about first, and the grid is still shown with whatever was
    // filled.
    if (!table.errors.isEmpty())
        Messages::warning(table.errors.join(QLatin1Char('\n')), this);
    MGridFrm->exec();
}

// Everything is computed before anything is drawn. The natal lines are kept in natal because the
// drawing clears and refills RadixResultList, and they are put back at the end. The dial turns by
// the fourth cusp, and CompassList gets one degree value for each point, converted from degrees
// and minutes.
void TMainFrm::ShowCompassChart()
{
    WheelDirection = ReadChartSwitch(3);
    TSkyMapFrm* sky = EnsureChartWindow();
    sky->CalcRadixIni();

    // Everything is computed from the natal data before anything is drawn; the computation
    // leaves the natal lines in RadixResultList.
    ArabicPoints::Result points;
    CalcArabicPoints(&points);
    // The cusps the dial turns by, in the system they were computed in.
    const ChartEngine::HouseSystemUsed houses = ChartEngine::LastHouseSystem();
    const TStrList natal = RadixResultList;
    const ChartDataFile::Moment m = ChartDataFile::readMoment(natal);
    const double turn = Compass::Turn(points.fourthCusp);
    CompassList.Clear();
    for (int k = 1; k <= ArabicPoints::PointCount; ++k)
        CompassList.Add(Convert::fromDouble(ChartEngine::DegMinToDeg(points.value(k))));

    // The caption names the house system of those cusps, as the natal chart's caption names
    // that of its wheel, before anything the drawing tells is shown.
    calc::SetShownHouseSystem(houses.asked, houses.used);
    TChartImage& image = sky->Image1;
    calc5zyq::ClearImage(image);
    calc5zyq::DrawCompassDial(image);
    RadixResultList.Clear();
    const TChartResult result = calc5zyq::CalcDrawCompass(image, ChartDataFile::NatalFileName, turn, 1);
    // The numbered points where no glyph of the bodies stands.
    calc5classic::DrawNumberedMarkers(image, 7, CompassList, turn, result.Glyphs);
    ChartDataFile::SaveAndReload(result.List, ChartDataFile::RadixScratchName, RadixResultList);
    sky->RefreshImages();
    tellChartReports(sky, result.Reports, m_replaying);

    // The natal lines are put back so later tables read the natal data rather than the compass
    // scratch result.
    RadixResultList.Assign(natal);
    setChartMoment(m);
    FinishChart(sky, DateValue::encodeDateTime(m.year, m.month, m.day, m.hour, m.minute, 0));
}

void TMainFrm::ToolButton23Click()
{
    // The points and the turn come from the natal data itself, so one drawing is enough.
    ShowCompassChart();
    // This is set only after the drawing succeeds, as with the other charts.
    m_lastChart = LastChart::Compass;
}

void TMainFrm::N1Click()
{
    // When the settings are accepted, triggering N81 fires ToolButton2, so the natal chart is
    // redrawn with the new settings.
    if (ExecuteModal(this, SetupFrm) == QDialog::Accepted)
        Action(QStringLiteral("N81"))->trigger();
}

void TMainFrm::ToolButton4Click()
{
    // This opens the test window modally.
    ExecuteModal(this, TestUnitFrm);
}

// Closing the main window is all that Exit does.
void TMainFrm::Exit1Click() { close(); }
