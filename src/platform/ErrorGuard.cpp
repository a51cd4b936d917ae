#include "ErrorGuard.h"

#include "Errors.h"
#include "Messages.h"

namespace {
QString g_lastError;

void report(const QString& text)
{
    g_lastError = text;
    Messages::error(text);
}
}  // namespace

OrbiscaApplication::OrbiscaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool OrbiscaApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const EOrbiscaError& e) {
        report(e.message());
    } catch (const std::exception& e) {
        report(QStringLiteral("Ошибка: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    return false;
}

bool RunCommand(const std::function<void()>& command)
{
    try {
        command();
        return true;
    } catch (const EOrbiscaError& e) {
        report(e.message());
    } catch (const std::exception& e) {
        report(QStringLiteral("Ошибка: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    return false;
}

QString OrbiscaApplication::lastError() { return g_lastError; }
