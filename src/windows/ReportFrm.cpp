#include "ReportFrm.h"

#include "ErrorGuard.h"
#include "Errors.h"
#include "InterpretationReports.h"
#include "Messages.h"
#include "TextFile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

TPlanetZodiacFrm* PlanetZodiacFrm = nullptr;
TPlanetHousesFrm* PlanetHousesFrm = nullptr;
THouseinHouseFrm* HouseinHouseFrm = nullptr;
TPlanetAspectFrm* PlanetAspectFrm = nullptr;

namespace {
QString zodiacHelp() { return Reports::TextsCredit + QStringLiteral(" - Планеты в Знаках зодиака."); }
}  // namespace

TReportFrm::TReportFrm(const QString& memoName, const QString& caption, const QString& help, int width,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_help(help)
{
    setWindowTitle(caption);
    resize(width, 570);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(memoName);
    Memo->setReadOnly(true);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->installEventFilter(this);
    QPalette pal = Memo->palette();
    pal.setColor(QPalette::Base, QColor(233, 232, 209));
    pal.setColor(QPalette::Text, QColor(28, 0, 0));
    Memo->setPalette(pal);
    QFont f = Memo->font();
    f.setPixelSize(15);
    Memo->setFont(f);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Справка"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Save"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { RunCommand([this] { BitBtn2Click(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { RunCommand([this] { BitBtn3Click(); }); });
}

bool TReportFrm::eventFilter(QObject* watched, QEvent* event)
{
    // A read-only memo scrolls with Home, End and the page keys; Ctrl+Home and Ctrl+End go to
    // the start and the end as well.
    if (watched == Memo && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier &&
            (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
            Memo->verticalScrollBar()->triggerAction(key->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                                                                : QAbstractSlider::SliderToMaximum);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TReportFrm::SetLines(const QStringList& lines) { Memo->setPlainText(lines.join(QLatin1Char('\n'))); }

QStringList TReportFrm::Lines() const
{
    const QString text = Memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TReportFrm::BitBtn2Click() { Messages::info(m_help, this); }

void TReportFrm::BitBtn3Click()
{
    QFileDialog dialog(this, QStringLiteral("Сохранить"), QDir::homePath());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // SaveTo asks
    dialog.setNameFilters({QStringLiteral("Text file (*.txt)"), QStringLiteral("Word file (*.doc)")});
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QStringLiteral("*.doc")) ? QStringLiteral("doc") : QStringLiteral("txt"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    SaveTo(dialog.selectedFiles().constFirst());
}

bool TReportFrm::SaveTo(const QString& path)
{
    try {
        // A file that cannot be replaced is told before the question whether to replace it.
        TextFile::checkSaveTarget(path);
        if (QFileInfo::exists(path) &&
            !Messages::confirm(QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(QDir::toNativeSeparators(path)), this))
            return false;
        Reports::SaveReport(path, Lines());
    } catch (const EFileError& e) {
        Messages::error(e.message(), this);
        return false;
    }
    return true;
}

TPlanetZodiacFrm::TPlanetZodiacFrm(QWidget* parent)
    : TReportFrm(QStringLiteral("PlanetZodicMemo"), QStringLiteral("Планеты в знаках зодиака"), zodiacHelp(), 738, parent)
{
}

TPlanetHousesFrm::TPlanetHousesFrm(QWidget* parent)
    : TReportFrm(QStringLiteral("PlanetHousesMemo"), QStringLiteral("Планеты в домах гороскопа"),
                 QStringLiteral("Планеты в домах гороскопа "), 738, parent)
{
}

THouseinHouseFrm::THouseinHouseFrm(QWidget* parent)
    : TReportFrm(QStringLiteral("HouseZodicMemo"), QStringLiteral("Дома в знаках зодиака"), zodiacHelp(), 738, parent)
{
}

TPlanetAspectFrm::TPlanetAspectFrm(QWidget* parent)
    : TReportFrm(QStringLiteral("AspectPlanetMemo"), QStringLiteral("Общее описание аспектов планет"),
                 QStringLiteral("Аспекты планет"), 752, parent)
{
}

// Each window clears its instance variable when it goes (also with the main window).
TPlanetZodiacFrm::~TPlanetZodiacFrm()
{
    if (PlanetZodiacFrm == this)
        PlanetZodiacFrm = nullptr;
}

TPlanetHousesFrm::~TPlanetHousesFrm()
{
    if (PlanetHousesFrm == this)
        PlanetHousesFrm = nullptr;
}

THouseinHouseFrm::~THouseinHouseFrm()
{
    if (HouseinHouseFrm == this)
        HouseinHouseFrm = nullptr;
}

TPlanetAspectFrm::~TPlanetAspectFrm()
{
    if (PlanetAspectFrm == this)
        PlanetAspectFrm = nullptr;
}
