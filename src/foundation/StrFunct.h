#pragma once
#include <QString>

// Delimited fields and the number test. Positions and field numbers count from 1.
// Note the argument orders: GetField and CountFields take the text first, the Copy* routines
// the delimiter(s) first. An empty delimiter is never found.

QString GetField(const QString& s, const QString& delim, int n);
int CountFields(const QString& s, const QString& delim);
QString CopyBefore(const QString& delim, const QString& s);
QString CopyAfter(const QString& delim, const QString& s);
QString CopyBetween(const QString& d1, const QString& d2, const QString& s);
// True when s is not empty, holds only digits, commas and minus signs, and is not a lone "-".
bool IsNumeric(const QString& s);
