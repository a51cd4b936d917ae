#pragma once
// How a failing check prints the Qt values it compares: a text as its UTF-8 in quotes, a list
// of texts as the list of those, a date as dd.MM.yyyy, a moment with its time and zone. Every
// test program is built with this header included first (OrbiscaTests.cmake), so GoogleTest
// finds these printers wherever a QString is compared; without them it prints the bytes of the
// object ("2-byte object <30-00>").
#include <QtCore/qcontainerfwd.h>
#include <iosfwd>

QT_BEGIN_NAMESPACE
class QString;
class QDate;
class QDateTime;

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QStringList& list, std::ostream* os);
void PrintTo(const QDate& date, std::ostream* os);
void PrintTo(const QDateTime& moment, std::ostream* os);
QT_END_NAMESPACE
