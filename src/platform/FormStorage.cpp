#include "FormStorage.h"

#include "Folders.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QWidget>

namespace {
QString storagePath() { return Folders::userPath(QStringLiteral("formstorage.conf")); }

// The radio buttons of a group box, in their order.
QList<QRadioButton*> radios(QGroupBox* box) { return box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly); }
}  // namespace

FormStorage::FormStorage(QWidget* form, QString section, QStringList controls)
    : m_form(form), m_section(std::move(section)), m_controls(std::move(controls))
{
}

void FormStorage::Restore() const
{
    QSettings s(storagePath(), QSettings::NativeFormat);
    s.beginGroup(m_section);
    for (const QString& name : m_controls) {
        if (!s.contains(name))
            continue;
        const QVariant v = s.value(name);
        QWidget* w = m_form->findChild<QWidget*>(name);
        if (auto* date = qobject_cast<QDateEdit*>(w)) {
            const QDate d = QDate::fromString(v.toString(), date->displayFormat());
            if (d.isValid())
                date->setDate(d);
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            edit->setText(v.toString());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            const int i = v.toInt();
            if (i >= -1 && i < combo->count())
                combo->setCurrentIndex(i);
        } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            spin->setValue(v.toInt());
        } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w)) {
            dspin->setValue(v.toDouble());
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            check->setChecked(v.toBool());
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            const QList<QRadioButton*> items = radios(box);
            const int i = v.toInt();
            if (i >= 0 && i < items.size())
                items[i]->setChecked(true);
        }
    }
}

void FormStorage::Save() const
{
    QSettings s(storagePath(), QSettings::NativeFormat);
    s.beginGroup(m_section);
    for (const QString& name : m_controls) {
        QWidget* w = m_form->findChild<QWidget*>(name);
        if (auto* date = qobject_cast<QDateEdit*>(w)) {
            s.setValue(name, date->date().toString(date->displayFormat()));
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            s.setValue(name, edit->text());
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            s.setValue(name, combo->currentIndex());
        } else if (auto* spin = qobject_cast<QSpinBox*>(w)) {
            s.setValue(name, spin->value());
        } else if (auto* dspin = qobject_cast<QDoubleSpinBox*>(w)) {
            s.setValue(name, dspin->value());
        } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
            s.setValue(name, check->isChecked());
        } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
            const QList<QRadioButton*> items = radios(box);
            for (int i = 0; i < items.size(); ++i)
                if (items[i]->isChecked())
                    s.setValue(name, i);
        }
    }
    s.sync();
}
