#include "Errors.h"
#include "NumberEdit.h"

#include <QTest>
#include <gtest/gtest.h>

// A whole-number field holds the number its text reads, or none, marked: never another number.
TEST(WholeNumberField, HoldsTheNumberTypedOrNoneMarked)
{
    QWidget window;
    auto* field = new TWholeNumberEdit(-23, 23, 3, &window);
    window.show();
    struct Case {
        const char* typed;
        bool whole;
        int value;
    };
    const Case cases[] = {
        {"5", true, 5},      {" -5 ", true, -5},   {"+7", true, 7},    {"\u22124", true, -4},
        {"23", true, 23},    {"-23", true, -23},   {"3,5", false, 0},  {"25", false, 0},
        {"1.5", false, 0},   {"", false, 0},       {"-", false, 0},    {"2a", false, 0},
        {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.typed);
        field->setFocus();
        field->selectAll();
        field->insert(text);  // as typed or pasted over the whole text
        EXPECT_EQ(field->text(), text) << "kept as typed: " << c.typed;
        EXPECT_EQ(field->IsWrong(), !c.whole) << c.typed;
        EXPECT_EQ(field->property("wrong").toBool(), !c.whole) << c.typed;
        if (c.whole) {
            EXPECT_EQ(field->TakenValue(QStringLiteral("Часы")), c.value) << c.typed;
            EXPECT_TRUE(field->toolTip().isEmpty());
            continue;
        }
        EXPECT_EQ(field->toolTip(), QStringLiteral("Введите целое число от\u00A0\u221223 до\u00A023"));
        // Told every time a command takes it, the field given the focus with its text selected.
        for (int press = 0; press < 2; ++press) {
            field->clearFocus();
            try {
                field->TakenValue(QStringLiteral("Часы"));
                ADD_FAILURE() << "taken: " << c.typed;
            } catch (const EConvertError& e) {
                EXPECT_EQ(e.message(), QStringLiteral("Часы: «%1» не является целым числом от\u00A0\u221223 до\u00A023").arg(text.trimmed()));
            }
            EXPECT_TRUE(field->hasFocus() || !window.isActiveWindow());
            EXPECT_EQ(field->selectedText(), text);
        }
    }
    field->setValue(-7);
    EXPECT_FALSE(field->IsWrong());
    EXPECT_EQ(field->text().toStdString(), "-7");
}
