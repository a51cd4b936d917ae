#pragma once
#include "Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>

#include <memory>
#include <vector>

// The drawing surface of the chart engine: a QImage with the semantics the chart drawing
// was designed for. Lines are one pixel wide, aliased, and leave out their last pixel; a
// pen position is kept between MoveTo and LineTo; ellipses are filled with the brush and
// outlined with the pen; the border flood fill paints the 4-connected area around a point
// up to a border colour; text is written in a cell whose top-left corner is given, over an
// opaque box of the brush colour when the brush is solid. Colours are TColor values
// ($BBGGRR).
class TCanvas {
public:
    enum class PenStyle { Solid, Dash, DashDot };
    enum class BrushStyle { Solid, Clear };

    struct Pen {
        Colors::TColor color = Colors::clBlack;
        PenStyle style = PenStyle::Solid;
    };
    struct Brush {
        Colors::TColor color = Colors::clWhite;
        BrushStyle style = BrushStyle::Solid;
    };
    struct Font {
        QString name = QStringLiteral("Astro");
        int size = 8;  // points; drawn at size * 96 / 72 pixels, whatever the screen
        Colors::TColor color = Colors::clBlack;
    };

    TCanvas(int width, int height);
    ~TCanvas();
    // White again, with the default pen, brush and font.
    void Reset();

    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

    Pen pen;
    Brush brush;
    Font font;

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void MoveTo(const QPoint& p) { MoveTo(p.x(), p.y()); }
    void LineTo(const QPoint& p) { LineTo(p.x(), p.y()); }
    QPoint PenPos() const { return m_penPos; }
    // The ellipse inscribed in the box of pixels x1..x2-1, y1..y2-1.
    void Ellipse(int x1, int y1, int x2, int y2);
    // Paints, with the brush colour, the 4-connected area around (x, y) whose pixels are not
    // the border colour. Nothing happens when (x, y) is outside or is the border colour.
    void FloodFill(int x, int y, Colors::TColor border);
    void FillRect(const QRect& rect);
    // Writes text with its cell's top-left corner at (x, y).
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;

    // The pixel at (x, y); clWhite outside the image (as the drawing code expects nothing
    // there).
    Colors::TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, Colors::TColor color);

    const QImage& image() const { return m_image; }

    // The pixels and the pen, brush, font and pen position, to be put back later as they are.
    struct Snapshot {
        QImage image;
        Pen pen;
        Brush brush;
        Font font;
        QPoint penPos;
        bool uniform = true;
        QRgb uniformColor = 0;
    };
    Snapshot TakeSnapshot() const;
    // The canvas as it was when the snapshot was taken (a snapshot of the same size).
    void Restore(const Snapshot& s);

    // Pixel size of a point size (points * 96 / 72, rounded).
    static int PixelSizeOf(int points);
    QFont qfont() const;

private:
    class Pixels;
    struct FontCache {
        QString name;
        int size;
        QFont font;
        QFontMetrics metrics;
    };
    const FontCache& fontCache() const;

    QImage m_image;
    QPoint m_penPos{0, 0};
    mutable std::vector<std::unique_ptr<FontCache>> m_fonts;
    // While nothing has been drawn, every pixel is m_uniformColor.
    bool m_uniform = true;
    QRgb m_uniformColor = qRgb(255, 255, 255);
};

// The chart image: the picture control the drawing routines are handed. It keeps the image
// size and the display flags; its canvas is created on first use after a clear, white and
// with the default pen, brush and font.
class TChartImage {
public:
    TChartImage(int width, int height);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int ClientWidth() const { return m_width; }
    int ClientHeight() const { return m_height; }
    // A new size clears the picture.
    void SetSize(int width, int height);

    // The canvas, created white when the picture is empty.
    TCanvas& Canvas();
    bool HasPicture() const { return m_canvas != nullptr; }
    // Frees the picture; the next Canvas() gives a fresh white one.
    void Clear();
    // A new picture that is the snapshot (taken from a canvas of this image's size).
    TCanvas& RestoreCanvas(const TCanvas::Snapshot& s);

    // Display flags, read by the window that shows the image: a transparent image shows its
    // white pixels as transparent.
    bool Transparent = false;
    bool Opaque = false;
    bool AutoSize = false;

    // The picture as drawn (white when empty).
    QImage image() const;
    // The picture as a window shows it: with Transparent set, white becomes transparent (in
    // a premultiplied copy), else the picture itself.
    QImage displayImage() const;

private:
    int m_width;
    int m_height;
    std::unique_ptr<TCanvas> m_canvas;
    std::unique_ptr<TCanvas> m_spare;  // the memory of the picture last freed
    // Makes the spare canvas the current one when it has this size (true), else a new one.
    bool takeSpareOrNew();
    // The last picture as shown, with the cache key of the picture it was made from.
    struct Shown {
        qint64 key = 0;
        QImage image;
    };
    mutable Shown m_display;
};

// Registers the glyph font "Astro.ttf" of the data folder for this process (once). Returns
// the family name it registered, empty when the file is missing or no font.
QString EnsureAstroFont();
// Whether EnsureAstroFont has registered the glyph font in this process.
bool AstroFontRegistered();
// Why the last EnsureAstroFont failed (Russian, naming the file); empty after a success.
QString AstroFontError();
