#include "Messages.h"

#include "Notices.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace Messages {
namespace {
bool g_silent = false;
QString g_last;
int g_count = 0;
std::function<void(const QString&)> g_observer;

// What waits for its box, oldest first: a box never opens over another, nor while a hold lives.
struct Waiting {
    QMessageBox::Icon icon;
    QString text;
    QPointer<QWidget> parent;
};
QList<Waiting> g_waiting;
bool g_boxOpen = false;
int g_holds = 0;

QString caption() { return QStringLiteral("Zyq Orbisca"); }

bool canShow() { return !g_silent && qobject_cast<QApplication*>(QCoreApplication::instance()); }

void present(const Waiting& w)
{
    g_last = w.text;
    ++g_count;
    if (g_observer)
        g_observer(w.text);
    if (!canShow())
        return;
    QMessageBox box(w.icon, caption(), w.text, QMessageBox::Ok, w.parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box.exec();
}

// What was told below the windows joins the queue, as warnings.
void queueTold()
{
    for (const QString& text : Notices::take())
        g_waiting.append({QMessageBox::Warning, text, nullptr});
}

// Shows what waits, one box after another; what comes while a box stands (from the box's own
// event loop) waits for the boxes before it.
void showWaiting()
{
    if (g_boxOpen || g_holds > 0)
        return;
    g_boxOpen = true;
    for (;;) {
        queueTold();
        if (g_waiting.isEmpty())
            break;
        present(g_waiting.takeFirst());
    }
    g_boxOpen = false;
}

void show(QMessageBox::Icon icon, const QString& text, QWidget* parent)
{
    if (g_boxOpen || g_holds > 0)
        queueTold();  // told before this text, and so shown before it
    g_waiting.append({icon, text, parent});
    showWaiting();
}

// Under tests, what was told below the windows and not yet shown counts as shown.
void countTold()
{
    const QStringList told = Notices::take();
    if (!told.isEmpty()) {
        g_last = told.last();
        g_count += int(told.size());
    }
}
}  // namespace

void info(const QString& text, QWidget* parent) { show(QMessageBox::Information, text, parent); }
void warning(const QString& text, QWidget* parent) { show(QMessageBox::Warning, text, parent); }
void error(const QString& text, QWidget* parent) { show(QMessageBox::Critical, text, parent); }

bool confirm(const QString& text, QWidget* parent)
{
    g_last = text;
    ++g_count;
    if (g_observer)
        g_observer(text);
    if (!canShow())
        return true;
    QMessageBox box(QMessageBox::Question, caption(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    return box.exec() == QMessageBox::Yes;
}

void showTold()
{
    queueTold();
    showWaiting();
}

bool waiting() { return !g_boxOpen && g_holds == 0 && (Notices::pending() || !g_waiting.isEmpty()); }

Hold::Hold() { ++g_holds; }
Hold::~Hold() { --g_holds; }

void setSilent(bool silent) { g_silent = silent; }

QString lastMessage()
{
    countTold();
    return g_last;
}

void clearLastMessage()
{
    Notices::take();
    g_waiting.clear();
    g_last.clear();
}

int messageCount()
{
    countTold();
    return g_count;
}

void setShownObserver(std::function<void(const QString&)> observer) { g_observer = std::move(observer); }

}  // namespace Messages
