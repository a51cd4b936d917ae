#include "AtlasTables.h"
#include "Calc_sweRu.h"
#include "DbfTable.h"
#include "ErrorGuard.h"
#include "Folders.h"
#include "Messages.h"
#include "ShellFixture.h"
#include "Sprav.h"
#include "SpravData.h"
#include "TextFile.h"
#include "kart.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <functional>
#include <numeric>
#include <utility>

using AtlasPick = StartedProgram;

namespace {
// A window on screen and active, the keyboard's.
::testing::AssertionResult shownActive(QWidget* window)
{
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return ::testing::AssertionFailure() << "the window does not become active";
    return ::testing::AssertionSuccess();
}

// The widths of the grid's columns, and their sum.
QVector<int> columnWidths(QTableView* grid)
{
    QApplication::processEvents();
    QVector<int> w;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        w << grid->columnWidth(c);
    return w;
}
int sum(const QVector<int>& widths) { return std::accumulate(widths.begin(), widths.end(), 0); }

// A key pressed where the focus is.
void press(int key, Qt::KeyboardModifiers modifiers = {})
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    QApplication::processEvents();
}
}  // namespace

TEST_F(AtlasPick, OkHandsTheChosenRowOrTheFirstShownToDataEntry)
{
    writeAtlas(home->path());
    Tkartfrm form;
    form.lon_sec->setText("17");
    form.lat_sec->setText("9");
    // Searches, clicks row `row` when it is not negative, presses OK; returns what the atlas
    // said and whether it was still open after OK.
    auto pick = [&](const QString& city, const QString& country, int row) {
        QString said;
        bool stayed = false;
        QTimer::singleShot(0, [&] {
            ASSERT_NE(SpravFrm, nullptr);
            SpravFrm->ComboBox1->setCurrentText(country);
            SpravFrm->Edit1->setText(city);
            SpravFrm->Button1Click();
            if (row >= 0)
                SpravFrm->DBGrid1->selectRow(row);
            Messages::clearLastMessage();
            SpravFrm->BitBtn1->click();
            said = Messages::lastMessage();
            stayed = SpravFrm->isVisible();
            if (stayed)
                SpravFrm->BitBtn2->click();
        });
        form.SpeedButton1Click();
        EXPECT_EQ(SpravFrm, nullptr) << "freed after it closes";
        return std::pair{said, stayed};
    };
    // Two rows shown and none clicked: the first row shown is the city picked.
    EXPECT_EQ(pick("", QStringLiteral("Россия"), -1), std::pair(QString(), false));
    EXPECT_EQ(form.lon_deg->text(), "37");
    EXPECT_EQ(form.lon_min->text(), "37");
    EXPECT_EQ(form.lat_deg->text(), "55");
    EXPECT_EQ(form.lat_sec->text(), "0");
    form.lat_sec->setText("9");

    // No row shown: the atlas says so and stays open; data entry is unchanged.
    const auto [said, stayed] = pick(QStringLiteral("Париж"), "", -1);
    EXPECT_TRUE(said.contains(QStringLiteral("Ни один город не показан"))) << said.toStdString();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(form.lon_deg->text(), "37");
    EXPECT_EQ(form.lat_sec->text(), "9");

    pick(QStringLiteral("Нью-Йорк"), "", 0);
    EXPECT_EQ(form.lon_deg->text(), "74");
    EXPECT_EQ(form.lon_min->text(), "00");
    EXPECT_EQ(TKartBase::ItemIndex(form.RGEW), 1);
    EXPECT_EQ(form.lon_sec->text(), "17");
    EXPECT_EQ(form.lat_deg->text(), "40");
    EXPECT_EQ(TKartBase::ItemIndex(form.RGNS), 0);
    EXPECT_EQ(form.lat_sec->text(), "0");

    // A clicked row that is not the first is the one picked.
    pick("", QStringLiteral("Россия"), 1);
    EXPECT_EQ(form.lon_deg->text(), "33");

    // A city picked in the south and west is stored there: signs and flags together.
    pick(QStringLiteral("Рио-де-Жанейро"), "", 0);
    EXPECT_EQ(TKartBase::ItemIndex(form.RGNS), 1);
    form.Button1Click();
    const QStringList natal = TextFile::readLines(home->file("zyq_radix_db.ini"));
    EXPECT_EQ(QStringList({natal[6], natal[7], natal[9], natal[10], natal[14], natal[15]}),
              QStringList({"-30", "19", "-22", "54", "1", "1"}));
    EXPECT_EQ(ChartLonDeg, -30);
    EXPECT_EQ(ChartLatDeg, -22);

    // A missing table: the message, no window, data entry unchanged.
    QFile::remove(home->file("Master.dbf"));
    Folders::setDataDirOverride(home->path());
    EXPECT_FALSE(RunCommand([&] { form.SpeedButton1Click(); }));
    EXPECT_EQ(SpravFrm, nullptr);
    EXPECT_EQ(form.lon_deg->text(), "30");
}

TEST_F(AtlasPick, CountryBoxFiltersAndDoubleClickIsOk)
{
    writeAtlas(home->path());
    TSpravFrm atlas;
    atlas.FormShow();
    EXPECT_EQ(atlas.windowTitle(), QStringLiteral("Справочник городов"));
    EXPECT_EQ(atlas.ComboBox1->count(), 6);
    EXPECT_EQ(atlas.DBGrid1->model()->rowCount(), 8);
    atlas.ComboBox1->setCurrentText(QStringLiteral("США"));
    EXPECT_EQ(atlas.DBGrid1->model()->rowCount(), 2);
    atlas.ComboBox1->setCurrentText("");
    EXPECT_EQ(atlas.DBGrid1->model()->rowCount(), 8) << "clearing the country shows all cities";
    ASSERT_TRUE(atlas.CurrentRecord().has_value()) << "the first row shown is current";
    EXPECT_EQ(atlas.CurrentRecord()->city, QStringLiteral("Москва"));
    atlas.DBGrid1->selectRow(5);
    ASSERT_TRUE(atlas.CurrentRecord().has_value());
    EXPECT_EQ(atlas.CurrentRecord()->city, QStringLiteral("Лондон"));
    atlas.DBGrid1DblClick();
    EXPECT_EQ(atlas.result(), QDialog::Accepted);
}

TEST_F(AtlasPick, ASearchThatFindsNoCitySaysSoAndKeepsTheTexts)
{
    writeAtlas(home->path());
    TSpravFrm atlas;
    atlas.FormShow();
    struct Case {
        const char16_t* city;
        const char16_t* country;
        const char16_t* said;  // empty: the search finds a city, or is no search
    };
    const Case cases[] = {
        {u"Лонгйир", u"", u"В справочнике нет города «Лонгйир»"},
        {u" Нью-Йорк ", u"Россия", u"В справочнике нет города «Нью-Йорк» в стране «Россия»"},
        {u"", u"Норвегия", u"В справочнике нет городов страны «Норвегия»"},
        {u"мурм", u"", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        const QString city = QString::fromUtf16(c.city), country = QString::fromUtf16(c.country);
        SCOPED_TRACE(city.toStdString() + " / " + country.toStdString());
        atlas.ComboBox1->setCurrentText(country);
        atlas.Edit1->setText(city);
        Messages::clearLastMessage();
        const int before = Messages::messageCount();
        atlas.Button1Click();
        const QString said = QString::fromUtf16(c.said);
        EXPECT_EQ(Messages::messageCount() - before, said.isEmpty() ? 0 : 1);
        EXPECT_EQ(Messages::lastMessage(), said);
        EXPECT_EQ(atlas.Edit1->text(), city);
        EXPECT_EQ(atlas.ComboBox1->currentText(), country);
    }
}

TEST_F(AtlasPick, ColumnsFitTheirLongestText)
{
    // The shipped atlas: every city of it fits its column, also after a search.
    TSpravFrm atlas;
    atlas.FormShow();
    atlas.show();
    const int rowsShown = atlas.DBGrid1->model()->rowCount();
    for (const QString& city : {QStringLiteral("Санкт-Петербург"), QStringLiteral("Петропавловск-Камчатский")}) {
        atlas.Edit1->setText(city);
        atlas.Button1Click();
        ASSERT_GT(atlas.DBGrid1->model()->rowCount(), 0) << city.toStdString();
        ASSERT_LT(atlas.DBGrid1->model()->rowCount(), rowsShown);
        for (int c = 0; c < atlas.DBGrid1->model()->columnCount(); ++c)
            EXPECT_LE(static_cast<QAbstractItemView*>(atlas.DBGrid1)->sizeHintForColumn(c), atlas.DBGrid1->columnWidth(c))
                << city.toStdString() << ", column " << c;
        EXPECT_GT(atlas.DBGrid1->columnWidth(1), atlas.DBGrid1->fontMetrics().horizontalAdvance(city));
    }
    for (int c = 0; c < atlas.DBGrid1->model()->columnCount(); ++c) {
        const QString title = atlas.DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LT(atlas.DBGrid1->horizontalHeader()->fontMetrics().horizontalAdvance(title), atlas.DBGrid1->columnWidth(c))
            << title.toStdString();
    }
}

TEST_F(AtlasPick, AfterEverySearchTheFirstRowShownIsCurrentAndSelected)
{
    writeAtlas(home->path());
    TSpravFrm atlas;
    atlas.FormShow();
    const std::function<void()> searches[] = {
        [&] { atlas.ComboBox1->setCurrentText(QStringLiteral("Россия")); },
        [&] {
            atlas.ComboBox1->setCurrentText("");
            atlas.Edit1->setText(QStringLiteral("Москва"));
            atlas.Button1Click();
        },
        [&] { atlas.ComboBox1->setCurrentText(QStringLiteral("США")); },
    };
    const QString want[] = {QStringLiteral("Москва"), QStringLiteral("Москва"), QStringLiteral("Москва")};
    const QString wantCountry[] = {QStringLiteral("Россия"), QStringLiteral("Россия"), QStringLiteral("США")};
    for (std::size_t i = 0; i < std::size(searches); ++i) {
        atlas.DBGrid1->selectRow(1);  // a row chosen before the search does not stay
        searches[i]();
        ASSERT_GT(atlas.DBGrid1->model()->rowCount(), 1) << i;
        EXPECT_EQ(atlas.DBGrid1->currentIndex().row(), 0) << i;
        EXPECT_TRUE(atlas.DBGrid1->selectionModel()->isRowSelected(0, QModelIndex())) << "drawn selected, " << i;
        ASSERT_TRUE(atlas.CurrentRecord().has_value()) << i;
        EXPECT_EQ(atlas.CurrentRecord()->city, want[i]) << i;
        EXPECT_EQ(atlas.CurrentRecord()->country, wantCountry[i]) << i;
    }
}

TEST_F(AtlasPick, EveryColumnFitsEveryTextOfTheRowsShown)
{
    // The grid's own measure of each cell against the room the cell has, over every row
    // shown: a southern latitude and western longitudes among them.
    writeAtlas(home->path());
    TSpravFrm atlas;
    atlas.FormShow();
    atlas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&atlas));
    auto checkShown = [&](const char* what) {
        QAbstractItemView* view = atlas.DBGrid1;
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.font = view->font();
        option.fontMetrics = QFontMetrics(view->font());
        for (int r = 0; r < view->model()->rowCount(); ++r)
            for (int c = 0; c < view->model()->columnCount(); ++c) {
                const QModelIndex index = view->model()->index(r, c);
                // The room a cell has: its column less the grid line.
                const int room = atlas.DBGrid1->columnWidth(c) - 1;
                EXPECT_LE(view->itemDelegateForIndex(index)->sizeHint(option, index).width(), room)
                    << what << ": " << index.data().toString().toStdString();
            }
    };
    checkShown("every row");
    atlas.ComboBox1->setCurrentText(QStringLiteral("Бразилия"));
    ASSERT_EQ(atlas.DBGrid1->model()->rowCount(), 1);
    EXPECT_EQ(atlas.DBGrid1->model()->index(0, 3).data().toString(), QStringLiteral("22°54'S"));
    checkShown("one country");
    atlas.ComboBox1->setCurrentText(QStringLiteral("США"));
    checkShown("western longitudes");
}

// The shipped atlas as opened, before any search: every column in view at the dialog's size
// without the scroll bar, the coordinates whole (a name may end in an ellipsis), and the city
// field wide enough for «Санкт-Петербург».
TEST_F(AtlasPick, AsOpenedEveryColumnIsInViewAndTheCityFieldHoldsALongName)
{
    TSpravFrm atlas;
    atlas.FormShow();
    atlas.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&atlas));
    QTableView* grid = atlas.DBGrid1;
    EXPECT_LE(sum(columnWidths(grid)), grid->viewport()->width());
    EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        const QString title = grid->model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_LT(grid->horizontalHeader()->fontMetrics().horizontalAdvance(title), grid->columnWidth(c)) << c;
    }
    for (int c : {2, 3})
        EXPECT_LE(static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c), grid->columnWidth(c)) << "column " << c;
    EXPECT_EQ(grid->textElideMode(), Qt::ElideRight);

    // The text runs from its first letter to its last without scrolling inside the field.
    const QString city = QStringLiteral("Санкт-Петербург");
    QLineEdit* edit = atlas.Edit1;
    edit->setText(city);
    auto cursorAt = [edit](int position) {
        edit->setCursorPosition(position);
        edit->grab();  // the field scrolls to its cursor as it paints
        return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    };
    const QRect first = cursorAt(0), last = cursorAt(int(city.size()));
    EXPECT_EQ(last.x() - first.x(), edit->fontMetrics().horizontalAdvance(city));
    EXPECT_LE(last.center().x(), edit->contentsRect().right());
}

TEST_F(AtlasPick, UsedByTheKeyboardAlone)
{
    writeAtlas(home->path());
    TSpravFrm atlas;
    atlas.FormShow();
    ASSERT_TRUE(shownActive(&atlas));
    atlas.ComboBox1->setFocus();
    QApplication::processEvents();
    auto focused = [] {
        QWidget* w = QApplication::focusWidget();
        while (w && w->objectName().isEmpty())
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    };
    // Tab goes round the controls, not through the cells.
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        press(Qt::Key_Tab);
        order << focused();
    }
    EXPECT_EQ(order, QStringList({"Edit1", "Button1", "DBGrid1", "BitBtn1", "BitBtn2", "ComboBox1"}));
    // Typing a country and Tab on to the table.
    for (const QChar ch : QStringLiteral("США")) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(QApplication::focusWidget(), &key);
    }
    QApplication::processEvents();
    ASSERT_EQ(atlas.DBGrid1->model()->rowCount(), 2);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(focused(), "DBGrid1");
    // The arrows move the row; Shift+Tab leaves the table and keeps the row.
    press(Qt::Key_Down);
    EXPECT_EQ(atlas.CurrentRecord()->city, QStringLiteral("Нью-Йорк"));
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), "Button1");
    EXPECT_EQ(atlas.CurrentRecord()->city, QStringLiteral("Нью-Йорк"));
    press(Qt::Key_Tab);
    press(Qt::Key_Up);
    press(Qt::Key_Down);
    ASSERT_EQ(atlas.CurrentRecord()->city, QStringLiteral("Нью-Йорк"));
    // Enter takes the row, as OK does.
    press(Qt::Key_Return);
    EXPECT_EQ(atlas.result(), QDialog::Accepted);
    EXPECT_FALSE(atlas.isVisible());
    EXPECT_EQ(atlas.CurrentRecord()->lon, QStringLiteral("74°00'W"));
}

// The shipped atlas: cities of one name in one country told apart by their region, in the grid
// and in the city's hint, the larger one first and so preselected.
TEST_F(AtlasPick, TheRegionTellsNamesakesApartAndTheLargerComesFirst)
{
    TSpravFrm atlas;
    atlas.FormShow();
    QAbstractItemModel* grid = atlas.DBGrid1->model();
    ASSERT_EQ(grid->columnCount(), 5);
    const QStringList titles = {QStringLiteral("Страна"), QStringLiteral("Город"), QStringLiteral("Долгота"),
                                QStringLiteral("Широта"), QStringLiteral("Регион")};
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(grid->headerData(c, Qt::Horizontal).toString(), titles[c]);
    atlas.Edit1->setText(QStringLiteral("Благовещенск"));
    atlas.Button1Click();
    ASSERT_EQ(grid->rowCount(), 2);
    const QString regions[] = {QStringLiteral("Амурская область"), QStringLiteral("Башкортостан")};
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(grid->index(r, 1).data().toString(), QStringLiteral("Благовещенск"));
        EXPECT_EQ(grid->index(r, 4).data().toString(), regions[r]);
        EXPECT_EQ(grid->index(r, 1).data(Qt::ToolTipRole).toString(),
                  QStringLiteral("Благовещенск, %1, Россия").arg(regions[r]));
    }
    ASSERT_TRUE(atlas.CurrentRecord().has_value());
    EXPECT_EQ(atlas.CurrentRecord()->lon, QStringLiteral("127°32'")) << "the city in the Amur region is preselected";
}

TEST_F(AtlasPick, ColumnsKeepTheWidthsOfTheOpeningAndFillTheGrid)
{
    TSpravFrm atlas;
    atlas.FormShow();
    ASSERT_TRUE(shownActive(&atlas));
    QTableView* grid = atlas.DBGrid1;
    auto widths = [grid] { return columnWidths(grid); };
    const QVector<int> opening = widths();
    EXPECT_EQ(sum(opening), grid->viewport()->width());
    auto search = [&](const QString& city, const QString& country) {
        atlas.ComboBox1->setCurrentText(country);
        atlas.Edit1->setText(city);
        atlas.Button1Click();
        return widths();
    };
    // One short row: the columns stay as they were, the last one takes the scroll bar's room.
    QVector<int> w = search(QStringLiteral("Казань"), "");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(w.mid(0, 4), opening.mid(0, 4));
    EXPECT_EQ(sum(w), grid->viewport()->width()) << "the columns fill the grid";
    // A name the column would cut takes room from the other names; the sum stays.
    w = search(QStringLiteral("Петропавловск-Камчатский"), "");
    EXPECT_EQ(w[2], opening[2]);
    EXPECT_EQ(w[3], opening[3]);
    EXPECT_EQ(sum(w), grid->viewport()->width());
    for (int c = 0; c < 5; ++c)
        EXPECT_LE(static_cast<QAbstractItemView*>(grid)->sizeHintForColumn(c), w[c]) << c;
    // Back to every city: the widths of the opening.
    EXPECT_EQ(search("", QStringLiteral("Россия")).mid(2, 2), opening.mid(2, 2));
    atlas.ComboBox1->setCurrentText("");
    EXPECT_EQ(widths(), opening);
    // A column the user widened keeps its width through a search.
    grid->horizontalHeader()->resizeSection(0, opening[0] + 20);
    w = search(QStringLiteral("Казань"), "");
    EXPECT_EQ(w[0], opening[0] + 20);
    EXPECT_EQ(sum(w), grid->viewport()->width());
}

TEST_F(AtlasPick, TheGridShowsTheFocusAsAFieldDoes)
{
    writeAtlas(home->path());
    TSpravFrm atlas;
    atlas.FormShow();
    ASSERT_TRUE(shownActive(&atlas));
    // The colour of the left edge of a widget, halfway down.
    auto edge = [](QWidget* w) {
        QApplication::processEvents();
        const QImage image = w->grab().toImage();
        return image.pixelColor(0, image.height() / 2);
    };
    atlas.Edit1->setFocus();
    const QColor fieldWithFocus = edge(atlas.Edit1);
    const QColor gridWithout = edge(atlas.DBGrid1);
    atlas.DBGrid1->setFocus();
    ASSERT_TRUE(atlas.DBGrid1->hasFocus());
    const QColor gridWith = edge(atlas.DBGrid1);
    EXPECT_NE(gridWith, gridWithout);
    EXPECT_EQ(gridWith, fieldWithFocus);
    atlas.BitBtn1->setFocus();
    EXPECT_EQ(edge(atlas.DBGrid1), gridWithout) << "the frame goes with the focus";
}

TEST_F(AtlasPick, ARowPickedByTabAndTheArrowsReachesDataEntry)
{
    writeAtlas(home->path(), atlasNamesakes);
    Tkartfrm form;
    QString focusedAfterTabs;
    QTimer::singleShot(0, [&] {
        ASSERT_NE(SpravFrm, nullptr);
        ASSERT_TRUE(shownActive(SpravFrm));
        SpravFrm->Edit1->setFocus();
        SpravFrm->Edit1->setText(QStringLiteral("благовещенск"));
        press(Qt::Key_Return);
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        focusedAfterTabs = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        press(Qt::Key_Down);
        press(Qt::Key_Return);
    });
    form.SpeedButton1Click();
    EXPECT_EQ(focusedAfterTabs, "DBGrid1");
    EXPECT_EQ(SpravFrm, nullptr);
    EXPECT_EQ(QStringList({form.lon_deg->text(), form.lon_min->text(), form.lat_deg->text(), form.lat_min->text()}),
              QStringList({"55", "59", "55", "02"}))
        << "the second Благовещенск, in Bashkortostan";
}
