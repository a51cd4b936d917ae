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

// The city atlas "Справочник городов": the cities of "Master.dbf" with their regions, filtered
// by country and city, each by its Russian or English name. After every search the first row
// shown is the current row, drawn selected; after it closes with OK, CurrentRecord() is the
// city picked. OK with no row shown says so and keeps the atlas open. Tab goes round the
// search fields, the table and the buttons; the table shows the focus as a field does, and in
// it the arrows move the row and Enter is OK. The columns keep the widths of the opening.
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
    void SelectFirstRow();
    // The width of each column from the longest text of the rows shown in it (and its title).
    QVector<int> MeasureColumns();
    // The widths of the opening, the name columns narrowed where the columns do not fit the grid.
    void FitColumns();
    // The width the columns share: the grid's, less the scroll bar that the rows shown need.
    int GridRoom() const;
    // The kept widths, the last column filling the rest, a name column widened where a name
    // shown would be cut.
    void SetColumnWidths();
    Sprav::CityAtlas m_atlas;
    QVector<int> m_shownWidths;  // measured from the rows shown, at each search
    QVector<int> m_openingWidths;
    QVector<int> m_keptWidths;  // of the opening, or as the user set them
    bool m_settingWidths = false;
    QVector<int> m_titleWidths;
    CityTableModel* m_model = nullptr;
    bool m_filling = false;
};

extern TSpravFrm* SpravFrm;
