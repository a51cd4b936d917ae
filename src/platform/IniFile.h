#pragma once
#include <QString>
#include <QStringList>

// An ini file as the Windows platform's routines keep it: sections in square brackets,
// key=value lines, section and key names compared without regard to case and written as they
// stand (Cyrillic names need no escaping). Other lines and the order of everything are kept.
// Each call opens the file, does its one operation and, for writes, saves it whole (QSaveFile).
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList readSection(const QString& section) const;  // the keys of a section
    QStringList readSections() const;
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

private:
    QStringList load() const;
    void save(const QStringList& lines);

    QString m_path;
};
