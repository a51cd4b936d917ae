#include "ErrorGuard.h"

#include "Errors.h"
#include "Messages.h"
#include "Notices.h"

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

bool OrbiscaApplication::notify(QObject* receiver, QEvent* event)
{
    // What was told below the windows is shown once the outermost event is handled, from the
    // event loop: a message box never opens in the middle of a paint or a layout, nor while a
    // window is being shown (at the program's start, before the main window is on screen).
    static int depth = 0;
    struct Depth {
        Depth() { ++depth; }
        ~Depth() { --depth; }
    };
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
    if (depth == 0 && Notices::pending() && !showQueued) {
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
