/*
 * Builds a command icon as a rounded tile with centred white text, at 16 and 32 pixels, so the
 * icon has a pixmap for each size.
 */
#include "ToolIcons.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

QIcon MakeCommandIcon(const QString& text, const QColor& tile, bool astroGlyph)
{
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(tile.darker(160));
        p.setBrush(tile);
        // The half-pixel inset keeps the one-pixel outline inside the pixmap.
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
        QFont f(astroGlyph ? QStringLiteral("Astro") : QStringLiteral("DejaVu Sans"));
        // At 32 pixels, an astro glyph is 24 pixels, text longer than two characters is 12, and
        // shorter text is 16.
        f.setPixelSize(astroGlyph ? size * 3 / 4 : (text.size() > 2 ? size * 3 / 8 : size / 2));
        f.setBold(!astroGlyph);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}
