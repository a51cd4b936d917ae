#pragma once
#include "SpravData.h"

#include <QDialog>
#include <QVector>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class CityTableModel;

// The city atlas "Справочник городов": the cities of "Master.dbf", filtered by country and
// city. After every search the first row shown is the current row, drawn selected; after it
// closes with OK, CurrentRecord() is the city picked. OK with no row shown says so and keeps
// the atlas open. Tab goes round the search fields, the table and the buttons; in the table the
// arrows move the row and Enter is OK.
class TSpravFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSpravFrm(QWidget* parent = nullptr);
    ~TSpravFrm() override;

    // Opens the table and fills the country list (throws EDatabaseError or EFileError when a
    // file is missing; the window is then not shown).
    void FormShow();
    void ComboBox1Change();
    void Button1Click();
    void DBGrid1DblClick();
    void BitBtn1Click();

    // The city of the grid's current row; none when no row is chosen.
    std::optional<Sprav::CityRecord> CurrentRecord() const;

    Sprav::CityAtlas& Atlas() { return m_atlas; }

    QTableView* DBGrid1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Refresh();
    // The width of each column from the longest text of the rows shown in it (and its title).
    void MeasureColumns();
    // The measured widths, the name columns narrowed where the four do not fit the grid.
    void FitColumns();
    Sprav::CityAtlas m_atlas;
    QVector<int> m_columnWidths;
    QVector<int> m_titleWidths;
    CityTableModel* m_model = nullptr;
    bool m_filling = false;
};

extern TSpravFrm* SpravFrm;
