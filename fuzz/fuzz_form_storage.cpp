// The form storage "formstorage.conf": any bytes restored onto a window with one control of
// each kind the storage keeps, then the window's values saved into it.
#include "Errors.h"
#include "FormStorage.h"
#include "FuzzHome.h"
#include "Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
struct Form {
    QWidget widget;
    Form()
    {
        auto named = [](QWidget* w, const char* name) { w->setObjectName(QString::fromLatin1(name)); };
        named(new QLineEdit(&widget), "Edit");
        auto* date = new QDateEdit(&widget);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        named(date, "Date");
        auto* combo = new QComboBox(&widget);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        named(combo, "Combo");
        named(new QSpinBox(&widget), "Spin");
        named(new QDoubleSpinBox(&widget), "Real");
        named(new QCheckBox(&widget), "Check");
        auto* group = new QGroupBox(&widget);
        auto* layout = new QVBoxLayout(group);
        for (int i = 0; i < 3; ++i)
            layout->addWidget(new QRadioButton(group));
        named(group, "Group");
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ensureApplication<QApplication>();
    static const FuzzHome home;
    Messages::setSilent(true);
    home.put(QStringLiteral("formstorage.conf"), data, size);
    Form form;
    const FormStorage storage(&form.widget, QStringLiteral("first"),
                              {QStringLiteral("Edit"), QStringLiteral("Date"), QStringLiteral("Combo"), QStringLiteral("Spin"),
                               QStringLiteral("Real"), QStringLiteral("Check"), QStringLiteral("Group")});
    storage.Restore();
    try {
        storage.Save();
    } catch (const EOrbiscaError&) {
    }
    return 0;
}
