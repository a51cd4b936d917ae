// The canvas: lines without their last pixel, dash patterns, ellipses in their box, the
// border flood fill and opaque text cells.
#include "Canvas.h"
#include "Colors.h"
#include "TestHome.h"

#include <gtest/gtest.h>

namespace {

using namespace Colors;

TEST(Canvas, LinesLeaveOutTheirLastPixelAndKeepThePenPosition)
{
    TCanvas c(40, 40);
    c.pen.color = clRed;
    c.MoveTo(2, 5);
    c.LineTo(7, 5);
    for (int x = 2; x <= 6; ++x)
        EXPECT_EQ(c.Pixel(x, 5), clRed) << x;
    EXPECT_EQ(c.Pixel(7, 5), clWhite);
    EXPECT_EQ(c.PenPos(), QPoint(7, 5));
    c.LineTo(7, 5);  // a line of length zero draws nothing
    EXPECT_EQ(c.Pixel(7, 5), clWhite);
}

TEST(Canvas, DashPatterns)
{
    TCanvas c(80, 4);
    c.pen.color = clBlack;
    c.pen.style = TCanvas::PenStyle::Dash;
    c.MoveTo(0, 1);
    c.LineTo(60, 1);
    EXPECT_EQ(c.Pixel(17, 1), clBlack);
    EXPECT_EQ(c.Pixel(18, 1), clWhite);
    EXPECT_EQ(c.Pixel(23, 1), clWhite);
    EXPECT_EQ(c.Pixel(24, 1), clBlack);
    c.pen.style = TCanvas::PenStyle::DashDot;
    c.MoveTo(0, 2);
    c.LineTo(60, 2);
    EXPECT_EQ(c.Pixel(8, 2), clBlack);
    EXPECT_EQ(c.Pixel(9, 2), clWhite);
    EXPECT_EQ(c.Pixel(15, 2), clBlack);
    EXPECT_EQ(c.Pixel(18, 2), clWhite);
}

TEST(Canvas, EllipseFillsItsBoxAndOutlinesWithThePen)
{
    TCanvas c(40, 40);
    c.pen.color = clRed;
    c.brush.color = clBlue;
    c.Ellipse(10, 10, 30, 30);  // pixels 10..29
    EXPECT_EQ(c.Pixel(10, 19), clRed);
    EXPECT_EQ(c.Pixel(29, 20), clRed);
    EXPECT_EQ(c.Pixel(19, 10), clRed);
    EXPECT_EQ(c.Pixel(20, 29), clRed);
    EXPECT_EQ(c.Pixel(9, 19), clWhite);
    EXPECT_EQ(c.Pixel(30, 20), clWhite);
    EXPECT_EQ(c.Pixel(20, 20), clBlue);
    EXPECT_EQ(c.Pixel(10, 10), clWhite);  // the box corner lies outside
}

TEST(Canvas, FloodFillStopsAtTheBorderColourOnly)
{
    TCanvas c(30, 30);
    c.pen.color = clRed;
    // A closed diagonal (8-connected) barrier holds a 4-connected fill.
    c.MoveTo(0, 10);
    c.LineTo(10, 0);
    c.SetPixel(10, 0, clRed);
    c.pen.color = clGreen;  // another colour is no border
    c.MoveTo(0, 20);
    c.LineTo(29, 20);
    c.brush.color = clYellow;
    c.FloodFill(20, 25, clRed);
    EXPECT_EQ(c.Pixel(29, 29), clYellow);
    EXPECT_EQ(c.Pixel(5, 20), clYellow);  // the green line was painted over
    EXPECT_EQ(c.Pixel(2, 2), clWhite);    // behind the red diagonal
    EXPECT_EQ(c.Pixel(5, 5), clRed);
    c.brush.color = clBlue;
    c.FloodFill(5, 5, clRed);  // a seed on the border colour fills nothing
    EXPECT_EQ(c.Pixel(2, 2), clWhite);
}

TEST(Canvas, TextCellIsOpaqueWithASolidBrushOnly)
{
    TestHome home;  // the chart font is looked up in the user folder first
    ASSERT_FALSE(EnsureAstroFont().isEmpty());
    TCanvas c(100, 60);
    c.font.size = 12;
    c.font.color = 0xFBFBFB;
    c.brush.color = clBlack;
    c.TextOut(10, 10, QStringLiteral("12"));
    const int w = c.TextWidth(QStringLiteral("12")), h = c.TextHeight(QStringLiteral("12"));
    EXPECT_EQ(c.Pixel(10, 10), clBlack);
    EXPECT_EQ(c.Pixel(10 + w - 1, 10 + h - 1), clBlack);
    EXPECT_EQ(c.Pixel(10 + w, 10), clWhite);
    EXPECT_EQ(c.Pixel(9, 10), clWhite);
    c.brush.style = TCanvas::BrushStyle::Clear;
    c.TextOut(10, 35, QStringLiteral("12"));
    EXPECT_EQ(c.Pixel(10, 35), clWhite);
    EXPECT_EQ(TCanvas::PixelSizeOf(23), 31);
    EXPECT_EQ(TCanvas::PixelSizeOf(12), 16);
}

TEST(ChartImage, ClearGivesAFreshWhiteCanvasWithDefaults)
{
    TChartImage image(20, 20);
    image.Canvas().pen.color = clRed;
    image.Canvas().SetPixel(3, 3, clRed);
    image.Clear();
    EXPECT_EQ(image.Canvas().Pixel(3, 3), clWhite);
    EXPECT_EQ(image.Canvas().pen.color, clBlack);
    EXPECT_EQ(image.Canvas().brush.color, clWhite);
    image.Transparent = true;
    image.Canvas().SetPixel(1, 1, 0xFBFBFB);
    const QImage shown = image.displayImage();
    EXPECT_EQ(qAlpha(shown.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(shown.pixel(1, 1)), 255);
}

}  // namespace

namespace {

// Every pixel of a transparent picture as shown: white is transparent, any other colour is
// itself and opaque, in every column (a width that is not a multiple of four); a picture
// drawn anew is shown anew, and a shown picture still held keeps what it showed.
TEST(ChartImage, TransparentPictureShowsEveryPixelAndEachRedrawing)
{
    TChartImage image(11, 3);
    image.Transparent = true;
    auto expectShown = [&image](const QImage& shown) {
        ASSERT_EQ(shown.size(), QSize(11, 3));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 11; ++x) {
                const TColor c = image.Canvas().Pixel(x, y);
                const QRgb p = shown.pixel(x, y);
                if (c == clWhite) {
                    EXPECT_EQ(p, 0u) << x << "," << y;
                } else {
                    EXPECT_EQ(qAlpha(p), 255) << x << "," << y;
                    EXPECT_EQ(Colors::TColor(qRed(p) | qGreen(p) << 8 | qBlue(p) << 16), c) << x << "," << y;
                }
            }
    };
    for (int x = 0; x < 11; x += 2)
        image.Canvas().SetPixel(x, x % 3, x % 4 ? clRed : 0xFEFFFF);
    const QImage first = image.displayImage();
    const QImage firstCopy = first.copy();
    expectShown(first);
    image.Canvas().SetPixel(10, 2, clBlue);
    image.Canvas().SetPixel(0, 0, clWhite);
    expectShown(image.displayImage());
    EXPECT_EQ(first, firstCopy);
    EXPECT_NE(image.displayImage(), first);
    expectShown(image.displayImage());
}

}  // namespace
