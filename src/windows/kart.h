#pragma once
#include "kartEntry.h"

#include <QDialog>
#include <memory>

class FormStorage;
class QComboBox;
class TDateEdit;
class TWholeNumberEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

// The data entry window "Исходные данные" both natal and transit data entry are made of:
// name, local date and time, place, house system and zone, with the city atlas button.
class TKartBase : public QDialog {
    Q_OBJECT
public:
    QLineEdit* Fio = nullptr;
    TDateEdit* DateEdit11 = nullptr;
    QLineEdit *hour = nullptr, *minute = nullptr, *second = nullptr;
    QLineEdit *lat_deg = nullptr, *lat_min = nullptr, *lat_sec = nullptr;
    QLineEdit *lon_deg = nullptr, *lon_min = nullptr, *lon_sec = nullptr;
    QGroupBox *RGNS = nullptr, *RGEW = nullptr, *RGMW = nullptr, *RGUTET = nullptr;
    QComboBox* combo_hsys = nullptr;
    TWholeNumberEdit *hour_val = nullptr, *min_val = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPlainTextEdit* outfld = nullptr;

    // The item index of a radio group; sets it.
    static int ItemIndex(QGroupBox* group);
    static void SetItemIndex(QGroupBox* group, int index);

    // The typed fields as the entry computation takes them.
    KartEntry::Fields Fields() const;

    // The atlas pick: opens the city atlas and fills the place from the city chosen.
    void SpeedButton1Click();
    // Fills the place from the atlas record's longitude and latitude texts.
    void FillPlace(const QString& lonText, const QString& latText);

    // OK: writes the data (a bad field: its message, the focus back on it, nothing written).
    void Button1Click();

    // The field of an entry error.
    QWidget* FieldWidget(KartEntry::Field field) const;

protected:
    TKartBase(QWidget* parent, bool natal);
    ~TKartBase() override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Writes the lines of a checked entry; throws EFileError when the file cannot be written.
    virtual void Commit(const QStringList& lines) = 0;

private:
    bool m_natal;
    bool m_inExit = false;
    std::unique_ptr<FormStorage> m_storage;
};

// Natal data entry: writes "zyq_radix_db.ini", the birthday and the house system, and draws
// the natal chart of the new data.
class Tkartfrm : public TKartBase {
    Q_OBJECT
public:
    explicit Tkartfrm(QWidget* parent = nullptr);

protected:
    void Commit(const QStringList& lines) override;
};

extern Tkartfrm* kartfrm;
