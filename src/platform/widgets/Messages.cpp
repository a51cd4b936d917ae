#include "Messages.h"

#include "Notices.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Messages {
namespace {
bool g_silent = false;
QString g_last;
int g_count = 0;
std::function<void(const QString&)> g_observer;

QString caption() { return QStringLiteral("Zyq Orbisca"); }

bool canShow() { return !g_silent && qobject_cast<QApplication*>(QCoreApplication::instance()); }

void show(QMessageBox::Icon icon, const QString& text, QWidget* parent)
{
    g_last = text;
    ++g_count;
    if (g_observer)
        g_observer(text);
    if (!canShow())
        return;
    QMessageBox box(icon, caption(), text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box.exec();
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

void showTold(QWidget* parent)
{
    for (const QString& text : Notices::take())
        warning(text, parent);
}

void setSilent(bool silent) { g_silent = silent; }

QString lastMessage()
{
    countTold();
    return g_last;
}

void clearLastMessage()
{
    Notices::take();
    g_last.clear();
}

int messageCount()
{
    countTold();
    return g_count;
}

void setShownObserver(std::function<void(const QString&)> observer) { g_observer = std::move(observer); }

}  // namespace Messages
