#pragma once
#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QTimer;

// The progress dialog of the long reports. Callers drive it with Execute: the first step
// creates and shows it, the last closes and frees it. While it is open it is modal, so no
// other command can change the lists a report reads.
class TProgressFrm : public QDialog {
    Q_OBJECT
public:
    // Step recno (from 1) of reccount. Lets the message loop run once; does nothing while
    // ProgressCancelled is set. Returns whether the dialog showed the step.
    static bool Execute(int recno, int reccount, const QString& caption, const QString& descr);
    // Closes and frees the dialog (a run that ended early, with an error); sets ProgressCancelled.
    static void Finish();

    QLabel* Descr = nullptr;
    QProgressBar* Gauge1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;

    // Refreshes the two time labels (the timer's tick).
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    explicit TProgressFrm(QWidget* parent = nullptr);
    ~TProgressFrm() override;
    QTimer* Timer1 = nullptr;
};

extern TProgressFrm* ProgressFrm;
extern bool ProgressCancelled;
extern double ProgressRatio;  // reccount / recno of the last step

// Closes the dialog when a report run ends, also through an error.
struct ProgressRunGuard {
    ProgressRunGuard() { ProgressCancelled = false; }
    ~ProgressRunGuard() { TProgressFrm::Finish(); }
    ProgressRunGuard(const ProgressRunGuard&) = delete;
    ProgressRunGuard& operator=(const ProgressRunGuard&) = delete;
};
