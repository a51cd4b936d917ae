#pragma once
#include <QApplication>
#include <functional>

// The application object. An exception of ours (or any std::exception) that escapes an event
// handler is caught here, its text shown in a Russian message box, and the program goes on.
class OrbiscaApplication : public QApplication {
    Q_OBJECT
public:
    OrbiscaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The last error text shown (for tests).
    static QString lastError();
};

// Runs one command of a window (a menu item, a button, a key). An error of ours or any
// std::exception is caught here, before it reaches Qt's frames, and shown like the
// application object shows it; the program goes on (EAbort ends it without a word). Returns
// false when the command failed.
bool RunCommand(const std::function<void()>& command);
