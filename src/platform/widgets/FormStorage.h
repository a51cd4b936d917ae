#pragma once
#include <QString>
#include <QStringList>

class QWidget;

// The form storage: keeps the values of a window's named controls between runs (line edits
// and date edits by their text, combo boxes and radio groups by their item index, spin boxes
// by their value, check boxes by their check). The values live in the file "formstorage.conf"
// of the user folder, one section per window, in the ini form of Qt's settings files (so the
// files of earlier versions read). The file is read by the program's own ini reader and saved
// whole through the checked save of every user file; no copy of it is made anywhere else.
class FormStorage {
public:
    static inline const QString FileName = QStringLiteral("formstorage.conf");
    FormStorage(QWidget* form, QString section, QStringList controls);
    // Sets the stored values on the controls; a control without a stored value keeps its own.
    // A file that cannot be read (no regular file, too large, damaged) is told once, with its
    // name, and the controls keep their values.
    void Restore() const;
    // Stores the values of the controls. Throws EFileError (Russian, naming the file) when
    // they cannot be saved; the old file then stays as it was.
    void Save() const;

private:
    QWidget* m_form;
    QString m_section;
    QStringList m_controls;
};
