#pragma once
#include <QApplication>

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
