#pragma once
#include <QChar>
#include <QString>

#include "CryptUtils.h"  // ScrambleText: one routine serves both units

QString TrimLeftChar(const QString& s, QChar ch);
QString TrimLeftSpaces(const QString& s);
QString TrimRightChar(const QString& s, QChar ch);
QString TrimRightSpaces(const QString& s);
QString TrimSpaces(const QString& s);  // blanks (code 32) only
// N characters of s from position p (1-based); empty when n <= 0, p <= 0 or p > length.
QString CopyChars(const QString& s, int p, int n);
// Occurrences of find replaced by repl: all when occurrence is 0, else only that one.
QString ReplaceText(const QString& s, const QString& find, const QString& repl, int occurrence, bool caseSensitive);
// Removes every blank (the chart data readers' rule).
QString RemoveBlanks(const QString& s);
