#pragma once
#include <QIcon>
#include <QString>

// The program's own command pictures: a coloured tile with a glyph of the "Astro" font or a
// short text, drawn at run time.
QIcon MakeCommandIcon(const QString& text, const QColor& tile, bool astroGlyph);
