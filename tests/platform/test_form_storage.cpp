/*
 * Checks that FormStorage saves the values of named controls of a widget into formstorage.conf
 * under a section, and restores them into a fresh form. It also checks that a section never saved
 * leaves every control at its design value. Form builds one control of each kept kind as children
 * of a single QWidget, and storage() lists their object names. Save and Restore each run on a
 * temporary FormStorage, so only the file carries values from one form to the next.
 */
#include "FormStorage.h"
#include "TestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A form with one control of each kind the storage keeps, all at their design values.
struct Form {
    // Declared before the control pointers, so it already exists when their initialisers pass it
    // as parent; Qt deletes the children with it, so the raw pointers own nothing.
    QWidget widget;
    QLineEdit* edit = new QLineEdit(QStringLiteral("design"), &widget);
    QDateEdit* date = new QDateEdit(QDate(2000, 1, 1), &widget);
    QComboBox* combo = new QComboBox(&widget);
    QSpinBox* spin = new QSpinBox(&widget);
    QDoubleSpinBox* real = new QDoubleSpinBox(&widget);
    QCheckBox* check = new QCheckBox(&widget);
    QGroupBox* group = new QGroupBox(&widget);
    // Filled in the constructor; the buttons get no object names and are reached only through
    // "Group".
    QRadioButton* radio[3];

    Form()
    {
        edit->setObjectName(QStringLiteral("Edit"));
        date->setObjectName(QStringLiteral("Date"));
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        combo->setObjectName(QStringLiteral("Combo"));
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        spin->setObjectName(QStringLiteral("Spin"));
        spin->setRange(-50, 50);
        spin->setValue(4);
        real->setObjectName(QStringLiteral("Real"));
        real->setValue(1.5);
        check->setObjectName(QStringLiteral("Check"));
        check->setChecked(true);
        group->setObjectName(QStringLiteral("Group"));
        auto* layout = new QVBoxLayout(group);
        for (QRadioButton*& r : radio) {
            r = new QRadioButton(group);
            layout->addWidget(r);
        }
        // Radio buttons sharing a parent are exclusive by default, so checking the first leaves
        // exactly one on at design.
        radio[0]->setChecked(true);
    }
    FormStorage storage(const QString& section)
    {
        return FormStorage(&widget, section,
                           {QStringLiteral("Edit"), QStringLiteral("Date"), QStringLiteral("Combo"), QStringLiteral("Spin"),
                            QStringLiteral("Real"), QStringLiteral("Check"), QStringLiteral("Group")});
    }
};

}  // namespace

TEST(FormStorage, EveryKindOfControlSurvivesReopeningInItsOwnSection)
{
    TestHome home;
    {
        // This form and its storage are gone when the block ends, so the values reach the next
        // form only through the file.
        Form f;
        f.edit->setText(QStringLiteral("Иванов"));
        f.date->setDate(QDate(1987, 3, 9));
        f.combo->setCurrentIndex(2);
        f.spin->setValue(-7);
        f.real->setValue(2.25);
        f.check->setChecked(false);  // an unchecked box must not read back as "no value"
        f.radio[1]->setChecked(true);
        f.storage(QStringLiteral("first")).Save();
    }
    EXPECT_TRUE(QFileInfo::exists(home.file("formstorage.conf")));

    Form again;
    again.storage(QStringLiteral("first")).Restore();
    EXPECT_EQ(again.edit->text(), "Иванов");
    EXPECT_EQ(again.date->date(), QDate(1987, 3, 9));
    EXPECT_EQ(again.combo->currentIndex(), 2);
    EXPECT_EQ(again.spin->value(), -7);
    EXPECT_DOUBLE_EQ(again.real->value(), 2.25);
    EXPECT_FALSE(again.check->isChecked());
    EXPECT_TRUE(again.radio[1]->isChecked());

    // Another window's section holds nothing yet: every control keeps its design value.
    Form other;
    other.storage(QStringLiteral("second")).Restore();
    EXPECT_EQ(other.edit->text(), "design");
    EXPECT_EQ(other.date->date(), QDate(2000, 1, 1));
    EXPECT_EQ(other.combo->currentIndex(), 0);
    EXPECT_EQ(other.spin->value(), 4);
    EXPECT_DOUBLE_EQ(other.real->value(), 1.5);
    EXPECT_TRUE(other.check->isChecked());
    EXPECT_TRUE(other.radio[0]->isChecked());
}
