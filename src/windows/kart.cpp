/*
 * Builds the data-entry dialog of natal and transit charts in code and saves its field values
 * between openings. TKartBase holds the widgets, refuses empty or non-numeric fields on leaving,
 * and fills the place from the city atlas. On Ok it gathers the fields, has KartEntry build the
 * lines and passes them to Commit, the step its subclass supplies. Tkartfrm's Commit writes the
 * natal file, the chart-state globals, the sky map window's direction values, the step date and
 * two settings, then refreshes the main window.
 */
#include "kart.h"

#include "Calc_sweRu.h"
#include "ChartData.h"
#include "DateEdit.h"
#include "NumberEdit.h"
#include "DateValue.h"
#include "ErrorGuard.h"
#include "Errors.h"
#include "Folders.h"
#include "FormStorage.h"
#include "Messages.h"
#include "SkyMap.h"
#include "SkyMapStepCalc.h"
#include "Sprav.h"
#include "StrFunct.h"
#include "SystemClock.h"
#include "TextFile.h"
#include "Zyqini.h"
#include "calc.h"
#include "main.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

// Null until it is assigned.
Tkartfrm* kartfrm = nullptr;

namespace {

// The two radio buttons come in the order a, b, so the first item is index 0; it starts checked,
// so a fresh group reads 0 and not -1.
QGroupBox* radioGroup(QWidget* parent, const QString& name, const QString& a, const QString& b)
{
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(4, 0, 4, 0);
    l->setSpacing(4);
    for (const QString& caption : {a, b})
        l->addWidget(new QRadioButton(caption, box));
    box->findChildren<QRadioButton*>().first()->setChecked(true);
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return box;
}

QLineEdit* field(QWidget* parent, const QString& name, const QString& text, int width)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setFixedWidth(width);
    return e;
}

}  // namespace

TKartBase::TKartBase(QWidget* parent, bool natal) : QDialog(parent), m_natal(natal)
{
    setWindowTitle(QStringLiteral("Исходные данные"));
    setFixedSize(490, 304);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    setFont(f);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);

    // The transit window starts with its own name; its name is not among the stored values, so it
    // is never restored.
    Fio = field(this, QStringLiteral("Fio"), natal ? QStringLiteral("Новый пользователь") : QStringLiteral("Транзит"), 220);
    grid->addWidget(new QLabel(QStringLiteral("Имя"), this), 0, 0);
    grid->addWidget(Fio, 0, 1, Qt::AlignLeft);

    DateEdit11 = new TDateEdit(QDate(1980, 1, 1), this);
    DateEdit11->setObjectName(QStringLiteral("DateEdit11"));
    DateEdit11->setYears(1, 9999);  // a chart tells where the ephemeris files end
    grid->addWidget(new QLabel(QStringLiteral("Дата"), this), 1, 0);
    grid->addWidget(DateEdit11, 1, 1, Qt::AlignLeft);

    auto* time = new QHBoxLayout;
    hour = field(this, QStringLiteral("hour"), QStringLiteral("12"), 34);
    minute = field(this, QStringLiteral("minute"), QStringLiteral("00"), 34);
    second = field(this, QStringLiteral("second"), QStringLiteral("0"), 34);
    for (QLineEdit* e : {hour, minute, second})
        time->addWidget(e);
    time->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Время (час мин сек )"), this), 2, 0);
    grid->addLayout(time, 2, 1);

    // A row of three number fields (degrees or hours, minutes, seconds) and what follows them.
    auto tripleRow = [this](const char* prefix, const QStringList& designed) {
        auto* row = new QHBoxLayout;
        QLineEdit* out[3];
        const char* parts[3] = {"deg", "min", "sec"};
        for (int i = 0; i < 3; ++i) {
            // Object names such as "lat_deg" are built from the prefix; the stored list below
            // names the fields by these names, so the two must agree.
            out[i] = field(this, QStringLiteral("%1_%2").arg(QLatin1String(prefix), QLatin1String(parts[i])), designed[i], 34);
            row->addWidget(out[i]);
        }
        return std::tuple{row, out[0], out[1], out[2]};
    };
    QHBoxLayout* lat = nullptr;
    std::tie(lat, lat_deg, lat_min, lat_sec) = tripleRow("lat", {"55", "45", "0"});
    // Item 0 is north and item 1 south, as Fields reads them for northSouth; east and west below
    // follow the same pattern.
    RGNS = radioGroup(this, QStringLiteral("RGNS"), QStringLiteral("С.Ш."), QStringLiteral("Ю.Ш."));
    lat->addWidget(RGNS);
    lat->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Широта"), this), 3, 0);
    grid->addLayout(lat, 3, 1);

    QHBoxLayout* lon = nullptr;
    std::tie(lon, lon_deg, lon_min, lon_sec) = tripleRow("lon", {"37", "35", "0"});
    RGEW = radioGroup(this, QStringLiteral("RGEW"), QStringLiteral("В.Д."), QStringLiteral("З.Д."));
    lon->addWidget(RGEW);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("…"));
    SpeedButton1->setToolTip(QStringLiteral("Справочник городов"));
    lon->addWidget(SpeedButton1);
    lon->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Долгота"), this), 4, 0);
    grid->addLayout(lon, 4, 1);

    combo_hsys = new QComboBox(this);
    combo_hsys->setObjectName(QStringLiteral("combo_hsys"));
    for (const QString& name : HouseSystemNames)
        combo_hsys->addItem(name);
    combo_hsys->setCurrentIndex(0);
    grid->addWidget(new QLabel(QStringLiteral("Метод расчета"), this), 5, 0);
    grid->addWidget(combo_hsys, 5, 1);

    auto* zone = new QHBoxLayout;
    // The bounds -23..23 and 0..60 match the zone checks of BuildLines; the hour defaults to 3.
    hour_val = new TWholeNumberEdit(-23, 23, 3, this);
    hour_val->setObjectName(QStringLiteral("hour_val"));
    hour_val->setFixedWidth(60);
    min_val = new TWholeNumberEdit(0, 60, 0, this);
    min_val->setObjectName(QStringLiteral("min_val"));
    min_val->setFixedWidth(60);
    zone->addWidget(hour_val);
    zone->addWidget(min_val);
    zone->addStretch(1);
    auto* zoneLabel = new QLabel(QStringLiteral("Разница с Гринвичем час:мин"), this);
    grid->addWidget(zoneLabel, 6, 0);
    grid->setColumnMinimumWidth(0, zoneLabel->sizeHint().width());
    grid->addLayout(zone, 6, 1);

    RGMW = radioGroup(this, QStringLiteral("RGMW"), QStringLiteral("Мужчина"), QStringLiteral("Женщина"));
    // The group is shown only for natal entry; a transit's sex is written as 0.
    RGMW->setVisible(natal);
    RGUTET = radioGroup(this, QStringLiteral("RGUTET"), QStringLiteral("UT"), QStringLiteral("ET"));
    // The time scale group and the output box are never shown; the scale still goes into the
    // lines, and the box receives them on Ok.
    RGUTET->hide();
    outfld = new QPlainTextEdit(this);
    outfld->setObjectName(QStringLiteral("outfld"));
    outfld->hide();

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    DateEdit11->setEnterButton(Button1);
    auto* last = new QHBoxLayout;
    last->addWidget(RGMW);
    last->addStretch(1);
    last->addWidget(Button1);
    grid->addLayout(last, 7, 1);
    grid->setColumnStretch(1, 1);

    // Only these ten line edits get the leaving check; the date and zone fields are checked on Ok.
    for (QLineEdit* e : {Fio, hour, minute, second, lat_deg, lat_min, lat_sec, lon_deg, lon_min, lon_sec})
        e->installEventFilter(this);
    // Both handlers run through RunCommand, as the save in done does, so a thrown error is told.
    connect(Button1, &QPushButton::clicked, this, [this] { RunCommand([this] { Button1Click(); }); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { RunCommand([this] { SpeedButton1Click(); }); });

    QStringList stored{QStringLiteral("lat_deg"), QStringLiteral("lat_min"), QStringLiteral("lat_sec"),
                       QStringLiteral("lon_deg"), QStringLiteral("lon_min"), QStringLiteral("lon_sec"),
                       QStringLiteral("hour"),    QStringLiteral("minute"),  QStringLiteral("second"),
                       QStringLiteral("DateEdit11"), QStringLiteral("RGEW"), QStringLiteral("RGNS"),
                       QStringLiteral("RGUTET"),  QStringLiteral("RGMW"),    QStringLiteral("combo_hsys"),
                       QStringLiteral("hour_val"), QStringLiteral("min_val")};
    if (natal)
        stored << QStringLiteral("Fio");
    // Natal and transit keep their values under separate names.
    m_storage = std::make_unique<FormStorage>(this, natal ? QStringLiteral("kartfrm") : QStringLiteral("karttransitfrm"),
                                              stored);
    // Values are restored only after every named widget exists.
    m_storage->Restore();
}

TKartBase::~TKartBase() = default;

void TKartBase::done(int result)
{
    // A failed save is told; the window closes all the same.
    RunCommand([this] { m_storage->Save(); });
    QDialog::done(result);
}

int TKartBase::ItemIndex(QGroupBox* group)
{
    // Only direct children are searched; the result is -1 when no item is checked.
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->isChecked())
            return i;
    return -1;
}

void TKartBase::SetItemIndex(QGroupBox* group, int index)
{
    const QList<QRadioButton*> items = group->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // An index outside the items is ignored, and the checked item stays as it was.
    if (index >= 0 && index < items.size())
        items[index]->setChecked(true);
}

KartEntry::Fields TKartBase::Fields() const
{
    KartEntry::Fields f;
    using KartEntry::TakenText;
    // Every text passes through TakenText, so each value stays on one line as the data file needs.
    f.name = TakenText(Fio->text());
    f.date = TakenText(DateEdit11->text());
    f.hour = TakenText(hour->text());
    f.minute = TakenText(minute->text());
    f.second = TakenText(second->text());
    f.latDeg = TakenText(lat_deg->text());
    f.latMin = TakenText(lat_min->text());
    f.latSec = TakenText(lat_sec->text());
    f.lonDeg = TakenText(lon_deg->text());
    f.lonMin = TakenText(lon_min->text());
    f.lonSec = TakenText(lon_sec->text());
    f.northSouth = ItemIndex(RGNS);
    f.eastWest = ItemIndex(RGEW);
    // Negative indices are raised to 0; the house system index may stay -1, which BuildLines
    // writes as 0.
    f.timeScale = std::max(0, ItemIndex(RGUTET));
    f.houseSystem = combo_hsys->currentIndex();
    f.sex = m_natal ? std::max(0, ItemIndex(RGMW)) : 0;
    f.zoneHours = hour_val->value();
    f.zoneMinutes = min_val->value();
    return f;
}

QWidget* TKartBase::FieldWidget(KartEntry::Field f) const
{
    using KartEntry::Field;
    switch (f) {
    case Field::Name: return Fio;
    case Field::Date: return DateEdit11;
    case Field::Hour: return hour;
    case Field::Minute: return minute;
    case Field::Second: return second;
    case Field::LatDeg: return lat_deg;
    case Field::LatMin: return lat_min;
    case Field::LatSec: return lat_sec;
    case Field::LonDeg: return lon_deg;
    case Field::LonMin: return lon_min;
    case Field::LonSec: return lon_sec;
    case Field::ZoneHours: return hour_val;
    case Field::ZoneMinutes: return min_val;
    }
    return Fio;
}

bool TKartBase::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a field: an empty name gets its message, a time or place text that is no number
    // keeps the focus. Focus lost to another window (a message box) is no leaving.
    if (event->type() == QEvent::FocusOut && !m_inExit) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The name refuses only blank text; the other edits refuse whatever IsNumeric rejects
            // after trimming, empty text included.
            const bool refused = edit == Fio ? edit->text().trimmed().isEmpty() : !IsNumeric(edit->text().trimmed());
            if (refused) {
                // The flag keeps the warning and the refocusing, which move the focus themselves,
                // from setting off this check again.
                m_inExit = true;
                if (edit == Fio)
                    Messages::warning(QStringLiteral("Заполните поле Имя"), this);
                edit->setFocus();
                // The focus change is still under way when this event arrives; the deferred call
                // sets the focus again once that change is done.
                QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
                m_inExit = false;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TKartBase::Button1Click()
{
    // A date or a zone the fields refuse is told, with the focus back in the field.
    DateEdit11->setDate(DateEdit11->TakenDate());  // written as it is taken: "dd.MM.yyyy"
    hour_val->TakenValue(QStringLiteral("Разница с Гринвичем, часы"));
    min_val->TakenValue(QStringLiteral("Разница с Гринвичем, минуты"));
    // The fields are read only after the date and zone edits have taken their values.
    const KartEntry::Fields fields = Fields();
    // The name as taken is the one kept for the next opening too.
    if (Fio->text() != fields.name)
        Fio->setText(fields.name);
    QStringList lines;
    try {
        lines = KartEntry::BuildLines(fields, m_natal);
    } catch (const KartEntry::EEntryError& e) {
        // Nothing is written and the chart state stays as it was.
        Messages::warning(e.message(), this);
        if (QWidget* w = FieldWidget(e.field()))
            w->setFocus();
        return;
    }
    // The lines are put into the hidden output box before Commit runs.
    outfld->setPlainText(lines.join(QLatin1Char('\n')));
    // Commit may throw; accept is then never reached, and the dialog stays open with its fields.
    Commit(lines);
    accept();
}

// Atlas coordinates carry degrees and minutes only; latitude seconds are set to 0, and the side
// items follow the coordinate's mark.
void TKartBase::FillPlace(const QString& lonText, const QString& latText)
{
    const Sprav::Coordinate lon = Sprav::ParseCoordinate(lonText);
    const Sprav::Coordinate lat = Sprav::ParseCoordinate(latText);
    lon_deg->setText(lon.degrees);
    lon_min->setText(lon.minutes);
    SetItemIndex(RGEW, lon.negative ? 1 : 0);
    lat_deg->setText(lat.degrees);
    lat_min->setText(lat.minutes);
    SetItemIndex(RGNS, lat.negative ? 1 : 0);
    lat_sec->setText(QStringLiteral("0"));
}

void TKartBase::SpeedButton1Click()
{
    // SpravFrm is shared; it is made here when absent and freed by freeAtlas whenever this method
    // leaves.
    if (!SpravFrm)
        SpravFrm = new TSpravFrm(this);
    // The atlas is freed after any close, and also when its table cannot be opened.
    struct Free {
        ~Free()
        {
            delete SpravFrm;
            SpravFrm = nullptr;
        }
    } freeAtlas;
    SpravFrm->FormShow();
    if (SpravFrm->exec() != QDialog::Accepted)
        return;
    // Nothing is filled when no record is current.
    if (const auto city = SpravFrm->CurrentRecord())
        FillPlace(city->lon, city->lat);
}

Tkartfrm::Tkartfrm(QWidget* parent) : TKartBase(parent, true) { setObjectName(QStringLiteral("kartfrm")); }

void Tkartfrm::Commit(const QStringList& lines)
{
    // A file that would refuse the new birth is told before either file is written.
    const QString natalPath = ChartDataFile::userFilePath(ChartDataFile::NatalFileName);
    // The settings file is checked as well, because WriteIniValue writes to it below.
    TextFile::checkSaveTarget(natalPath);
    TextFile::checkSaveTarget(Folders::userPath(SettingsFileName));
    TextFile::writeLines(natalPath, lines);
    // The globals are set only after the natal file has been written.
    KartEntry::StoreEntryGlobals(lines);
    const double natal = KartEntry::MomentOfLines(lines);
    // Direction values are set only while the sky map window exists, computed from the new birth
    // and the present moment in UTC.
    if (SkyMapFrm) {
        const SkyMapStep::DirectionValues v =
            SkyMapStep::DirectionValuesFor(natal, DateValue::fromQDateTime(SystemClock::nowUtc()));
        SkyMapFrm->myDate = v.myDate;
        SkyMapFrm->Now_Direct = v.nowDirect;
        SkyMapFrm->SumGradusDirect = v.sumGradusDirect;
        SkyMapFrm->Count_Year = v.countYear;
        SkyMapFrm->Date1TwoDirect = v.date1TwoDirect;
    }
    // The natal tab steps from the new birth.
    NatalStepDate = natal;
    // The date is kept as the field shows it (local, dd.MM.yyyy), not the universal one, and the
    // house system is kept by its name.
    WriteIniValue(QStringLiteral("DATA"), QStringLiteral("BIRTHDAY"), DateEdit11->text());
    WriteIniValue(QStringLiteral("SYSTEMA"), QStringLiteral("HOUSE"), combo_hsys->currentText());
    // The main window is refreshed and the zodiac caption rewritten only after everything else is
    // stored.
    if (MainFrm)
        MainFrm->ToolButton2Click();
    calc::ShowZodiacCaption();
}
