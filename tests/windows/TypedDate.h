#pragma once
// Typing into a date field as a user does: a click on one part of it (0 day, 1 month,
// 2 year of "dd.MM.yyyy", 3 the empty room right of the text), then the keys. Returns the
// field's text afterwards.
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

inline QString TypeIntoDate(QDateEdit* field, int part, const QString& keys)
{
    QLineEdit* line = field->findChild<QLineEdit*>();
    if (!line)
        return QStringLiteral("(no line edit)");
    // A point over the part's second character (its first for the year): "dd.MM.yyyy".
    const int y = line->height() / 2;
    int x = line->width() - 3;
    if (part < 3) {
        const int character = part == 0 ? 1 : part == 1 ? 4 : 8;
        x = 0;
        while (x < line->width() && line->cursorPositionAt(QPoint(x, y)) < character)
            ++x;
    }
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(x, y));
    QTest::keyClicks(field, keys);
    QApplication::processEvents();
    return field->text();
}
