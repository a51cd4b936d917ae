#include "ErrorGuard.h"

#include "Errors.h"
#include "Messages.h"
#include "Notices.h"

#include <QWidget>

namespace {
QString g_lastError;

void report(const QString& text)
{
    Messages::showTold();  // what was told before the failure comes first
    g_lastError = text;
    Messages::error(text);
}
}  // namespace

OrbiscaApplication::OrbiscaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

namespace {
// A window of its own that stands until it is closed (a dialog or a main window), not a pop-up
// or a tool tip.
bool isStandingWindow(QObject* receiver)
{
    if (!receiver->isWidgetType())
        return false;
    const auto* w = static_cast<QWidget*>(receiver);
    const Qt::WindowType type = w->windowType();
    return w->isWindow() && (type == Qt::Window || type == Qt::Dialog);
}
}  // namespace

bool OrbiscaApplication::notify(QObject* receiver, QEvent* event)
{
    // What was told below the windows is shown once the outermost event is handled, from the
    // event loop: a message box never opens in the middle of a paint or a layout, nor while a
    // window is being shown (at the program's start, before the main window is on screen).
    // A window that fills itself as it opens runs its own loop inside a command: what it told
    // is shown from that loop once its show is over, over the window that told it.
    static int depth = 0;
    struct Depth {
        Depth() { ++depth; }
        ~Depth() { --depth; }
    };
    const bool windowShow = event->type() == QEvent::Show && isStandingWindow(receiver);
    bool handled = false;
    {
        Depth inside;
        try {
            handled = QApplication::notify(receiver, event);
        } catch (const EAbort&) {
        } catch (const EOrbiscaError& e) {
            report(e.message());
        } catch (const std::exception& e) {
            report(QStringLiteral("Ошибка: %1").arg(QString::fromLocal8Bit(e.what())));
        }
    }
    static bool showQueued = false;
    if ((depth == 0 || windowShow) && Messages::waiting() && !showQueued) {
        showQueued = true;
        QMetaObject::invokeMethod(
            this,
            [] {
                showQueued = false;
                Messages::showTold();
            },
            Qt::QueuedConnection);
    }
    return handled;
}

bool RunCommand(const std::function<void()>& command)
{
    bool done = false;
    try {
        command();
        done = true;
    } catch (const EAbort&) {
    } catch (const EOrbiscaError& e) {
        report(e.message());
    } catch (const std::exception& e) {
        report(QStringLiteral("Ошибка: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    Messages::showTold();
    return done;
}

QString OrbiscaApplication::lastError() { return g_lastError; }
