#pragma once
#include <QString>

inline const QString SettingsFileName = QStringLiteral("zyq3astro.ini");

// "zyq3astro.ini" in the user folder (read from the user folder, else the data folder).
QString SettingsFilePath();
// The value of key in section; empty when the file, the section or the key is missing.
QString ReadIniValue(const QString& section, const QString& key);
// Writes key=value, creating the file, the section or the key as needed; the read, the change
// and the write are one step for every copy of the program on the user folder (a lock file
// beside it, "zyq3astro.ini.lock", held as the scratch files hold theirs, with the same wait).
void WriteIniValue(const QString& section, const QString& key, const QString& value);
// Creates the settings file with its defaults when it is missing.
void EnsureSettingsFile();

// Copies src byte for byte to dst and gives dst the file date of src. Throws EFileError.
void CopyFileKeepDate(const QString& src, const QString& dst);
