#pragma once
#include <QString>
#include <QStringList>

// An ini file as the Windows platform's routines keep it: sections in square brackets,
// key=value lines, section and key names compared without regard to case and written as they
// stand (Cyrillic names need no escaping). Other lines and the order of everything are kept.
// Each call opens the file, does its one operation and, for writes, saves it whole (AtomicSave).
class IniFile {
public:
    // How a file without a byte-order mark is decoded: Windows-1251 (the files of the Windows
    // system), or UTF-8 (files this program alone has written, such as the form values).
    enum class PlainText { Windows1251, Utf8 };
    explicit IniFile(QString path, PlainText plain = PlainText::Windows1251);

    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSection(const QString& section) const;  // the keys of a section
    QStringList readSections() const;
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    // Every key=value of a section in one read: the keys as written, each with its value as
    // it stands (the first of a key written twice). wellFormed, when given, tells whether every
    // line of the file is a section, a key=value, a comment or blank, without a zero character.
    QList<QPair<QString, QString>> readSectionValues(const QString& section, bool* wellFormed = nullptr) const;
    // Writes several keys of a section in one save, as writeString writes each. Lines that are
    // none of a section, a key=value, a comment or blank are dropped.
    void writeValues(const QString& section, const QList<QPair<QString, QString>>& values);

private:
    QStringList load() const;
    void save(const QStringList& lines);

    QString m_path;
    PlainText m_plain;
};
