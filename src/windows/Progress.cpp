#include "Progress.h"

#include "ProgressTimes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

TProgressFrm* ProgressFrm = nullptr;
bool ProgressCancelled = false;
double ProgressRatio = 0;

namespace {
QElapsedTimer g_started;
int g_recno = 0, g_reccount = 0;  // the last step shown
}

TProgressFrm::TProgressFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("ProgressFrm"));
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(314, 92);
    auto* panel = new QFrame(this);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(209, 208, 163));
    panel->setPalette(pal);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setVerticalSpacing(2);
    Descr = new QLabel(QStringLiteral("Descr"), panel);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(13);
    Descr->setFont(f);
    Gauge1 = new QProgressBar(panel);
    Gauge1->setRange(0, 100);
    Gauge1->setValue(0);
    Label1 = new QLabel(QStringLiteral("Прошло времени: "), panel);
    Label3 = new QLabel(QStringLiteral("00:00:00"), panel);
    Label2 = new QLabel(QStringLiteral("Оценка времени: "), panel);
    Label4 = new QLabel(QStringLiteral("00:00:00"), panel);
    grid->addWidget(Descr, 0, 0, 1, 2);
    grid->addWidget(Gauge1, 1, 0, 1, 2);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Label2, 3, 0);
    grid->addWidget(Label4, 3, 1);

    g_started.start();
    ProgressRatio = 0;
    g_recno = g_reccount = 0;
    Timer1 = new QTimer(this);
    Timer1->setInterval(44);
    connect(Timer1, &QTimer::timeout, this, &TProgressFrm::Timer1Timer);
    Timer1->start();
}

TProgressFrm::~TProgressFrm()
{
    if (ProgressFrm == this)
        ProgressFrm = nullptr;
}

void TProgressFrm::Timer1Timer()
{
    if (ProgressCancelled)
        return;
    const double elapsed = double(g_started.elapsed());
    const double estimate = ProgressTimes::EstimateMs(elapsed, g_recno, g_reccount);
    Label2->setText(QStringLiteral("Оценка времени: "));
    Label1->setText(QStringLiteral("Прошло времени: "));
    Label4->setText(ProgressTimes::FormatDuration(estimate));
    Label3->setText(ProgressTimes::FormatDuration(elapsed));
}

void TProgressFrm::closeEvent(QCloseEvent* event)
{
    ProgressCancelled = true;
    Timer1->stop();
    event->accept();
    if (ProgressFrm == this)
        ProgressFrm = nullptr;
    deleteLater();
}

void TProgressFrm::reject()
{
    close();  // Escape closes like the frame: the report goes on without the dialog
}

bool TProgressFrm::Execute(int recno, int reccount, const QString& caption, const QString& descr)
{
    if (ProgressFrm)
        ProgressFrm->setWindowTitle(caption);
    QCoreApplication::processEvents();
    if (ProgressCancelled)
        return false;
    if (!ProgressFrm) {
        ProgressFrm = new TProgressFrm(QApplication::activeWindow());
        ProgressFrm->show();
    }
    if (ProgressCancelled)
        return false;
    ProgressFrm->Descr->setText(descr);
    ProgressRatio = recno > 0 ? double(reccount) / recno : 0;
    g_recno = recno;
    g_reccount = reccount;
    ProgressFrm->Gauge1->setValue(ProgressTimes::BarPosition(recno, reccount));
    ProgressFrm->Timer1Timer();
    if (recno >= reccount)
        Finish();
    return true;
}

void TProgressFrm::Finish()
{
    ProgressCancelled = true;
    if (ProgressFrm) {
        TProgressFrm* frm = ProgressFrm;
        ProgressFrm = nullptr;
        frm->Timer1->stop();
        frm->hide();
        delete frm;
    }
}
