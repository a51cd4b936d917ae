#pragma once
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

// The window of an interpretation report: a read-only memo with OK, Help and Save.
class TReportFrm : public QDialog {
    Q_OBJECT
public:
    TReportFrm(const QString& memoName, const QString& caption, const QString& help, int width,
               QWidget* parent = nullptr);

    QPlainTextEdit* Memo = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Help
    QPushButton* BitBtn3 = nullptr;  // Save

    void SetLines(const QStringList& lines);
    QStringList Lines() const;

    void BitBtn2Click();  // help
    void BitBtn3Click();  // save: asks for a name, then SaveTo
    // Saves the memo as plain text; asks before replacing an existing file and reports a
    // failed write. Returns whether the file was written.
    bool SaveTo(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_help;
};

class TPlanetZodiacFrm : public TReportFrm {
    Q_OBJECT
public:
    explicit TPlanetZodiacFrm(QWidget* parent = nullptr);
    ~TPlanetZodiacFrm() override;
};

class TPlanetHousesFrm : public TReportFrm {
    Q_OBJECT
public:
    explicit TPlanetHousesFrm(QWidget* parent = nullptr);
    ~TPlanetHousesFrm() override;
};

class THouseinHouseFrm : public TReportFrm {
    Q_OBJECT
public:
    explicit THouseinHouseFrm(QWidget* parent = nullptr);
    ~THouseinHouseFrm() override;
};

class TPlanetAspectFrm : public TReportFrm {
    Q_OBJECT
public:
    explicit TPlanetAspectFrm(QWidget* parent = nullptr);
    ~TPlanetAspectFrm() override;
};

extern TPlanetZodiacFrm* PlanetZodiacFrm;
extern TPlanetHousesFrm* PlanetHousesFrm;
extern THouseinHouseFrm* HouseinHouseFrm;
extern TPlanetAspectFrm* PlanetAspectFrm;
