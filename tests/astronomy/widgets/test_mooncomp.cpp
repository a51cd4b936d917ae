#include "astro_datevalue.h"
#include "mooncomp.h"
#include "moon.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

void EnsureApp()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "test_astronomy";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

double At(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return AstroDate::EncodeDateTime(y, m, d, h, mi, s);
}

bool IsBlack(QRgb c) { return qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 0; }

}  // namespace

TEST(MoonPicture, FreshControl)
{
    EnsureApp();
    TMoon moon(At(2000, 1, 1));
    EXPECT_EQ(moon.width(), 64);
    EXPECT_EQ(moon.height(), 64);
    EXPECT_EQ(moon.MoonStyle(), msClassic);
    EXPECT_EQ(moon.Rotation(), rot_none);
    EXPECT_FALSE(moon.DateChanged());
    moon.SetDate(At(2001, 1, 1));
    EXPECT_TRUE(moon.DateChanged());
    moon.SetMoonSize(ms16);
    EXPECT_EQ(moon.width(), 16);
    EXPECT_EQ(moon.Picture().size(), QSize(16, 16));
}

TEST(MoonPicture, ShadingFollowsThePhase)
{
    EnsureApp();
    const double nm = NextMoonPhase(At(2000, 1, 1), mpNewMoon);
    const double fq = NextMoonPhase(nm, mpFirstQuarter);
    const double fm = NextMoonPhase(nm, mpFullMoon);
    const double lq = NextMoonPhase(fm, mpLastQuarter);
    TMoon moon(nm);
    // New moon: the whole disc is dark; full moon: the centre row is lit but at the limb.
    EXPECT_TRUE(IsBlack(moon.Picture().pixel(31 - 14, 28)));
    EXPECT_TRUE(IsBlack(moon.Picture().pixel(31 + 14, 28)));
    moon.SetDate(fm);
    EXPECT_FALSE(IsBlack(moon.Picture().pixel(31 - 14, 28 + 3)));
    EXPECT_FALSE(IsBlack(moon.Picture().pixel(31 + 14, 28 + 3)));
    // Waxing: the left half dark; waning: the right half.
    moon.SetDate(fq);
    EXPECT_TRUE(IsBlack(moon.Picture().pixel(31 - 14, 28 + 3)));
    EXPECT_FALSE(IsBlack(moon.Picture().pixel(31 + 14, 28 + 3)));
    moon.SetDate(lq);
    EXPECT_FALSE(IsBlack(moon.Picture().pixel(31 - 14, 28 + 3)));
    EXPECT_TRUE(IsBlack(moon.Picture().pixel(31 + 14, 28 + 3)));
}

TEST(MoonPicture, ShadeMoonRowsFromLimbToTerminator)
{
    // Full moon, k = 1: only the limb pixel of each row goes dark (row cy: x = cx - r).
    QImage img(64, 64, QImage::Format_RGB32);
    img.fill(Qt::white);
    ShadeMoon(img, ms64, 0.0, false);
    EXPECT_TRUE(IsBlack(img.pixel(31 - 28, 28)));
    EXPECT_FALSE(IsBlack(img.pixel(31 - 28 - 1, 28)));
    EXPECT_FALSE(IsBlack(img.pixel(31 - 27, 28)));
    // Quarter (90 degrees, k = 0): the left half to the centre column inclusive.
    img.fill(Qt::white);
    ShadeMoon(img, ms64, 90.0, false);
    EXPECT_TRUE(IsBlack(img.pixel(31, 28)));
    EXPECT_TRUE(IsBlack(img.pixel(31 - 28, 28)));
    EXPECT_FALSE(IsBlack(img.pixel(32, 28)));
    EXPECT_TRUE(IsBlack(img.pixel(31 - 10, 28 - 20)));
    EXPECT_TRUE(IsBlack(img.pixel(31 - 10, 28 + 20)));
}

TEST(MoonPicture, ApolloMarkOnlyAfterTheLanding)
{
    EnsureApp();
    const double landing = At(1969, 7, 20, 20, 17, 43);
    // A waning Moon leaves the mark's side (east of centre... right of the picture) lit
    // only when waxing: choose a full moon near each date.
    const double before = PrevMoonPhase(landing - 1, mpFullMoon);
    const double after = NextMoonPhase(landing, mpFullMoon);
    TMoon moon(before);
    EXPECT_NE(moon.Picture().pixel(41, 29), qRgb(255, 0, 0));
    moon.SetDate(after);
    EXPECT_EQ(moon.Picture().pixel(41, 29), qRgb(255, 0, 0));
    moon.SetShowApollo11(false);  // no redraw
    EXPECT_EQ(moon.Picture().pixel(41, 29), qRgb(255, 0, 0));
    moon.SetDate(after);
    EXPECT_NE(moon.Picture().pixel(41, 29), qRgb(255, 0, 0));
}

TEST(MoonPicture, RotationByQuarterTurns)
{
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::black);
    img.setPixel(1, 0, qRgb(255, 0, 0));  // x = 1, y = 0
    // Counter-clockwise: (x = j, y = i) goes to (x = i, y = H - 1 - j).
    EXPECT_EQ(RotateMoon(img, rot_90).pixel(0, 2), qRgb(255, 0, 0));
    EXPECT_EQ(RotateMoon(img, rot_180).pixel(2, 3), qRgb(255, 0, 0));
    EXPECT_EQ(RotateMoon(img, rot_270).pixel(3, 1), qRgb(255, 0, 0));
    EXPECT_EQ(RotateMoon(img, rot_none), img);

    EnsureApp();
    TMoon moon(At(2000, 1, 10));
    const QImage plain = moon.Picture();
    moon.SetRotation(rot_180);
    EXPECT_EQ(moon.Picture(), RotateMoon(plain, rot_180));
}

TEST(MoonPicture, IconIsTransparentOutsideTheDisc)
{
    EnsureApp();
    TMoon moon(At(2000, 1, 21));
    const QImage icon = moon.IconImage(32);
    EXPECT_EQ(icon.size(), QSize(32, 32));
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(15, 14)), 255);
    EXPECT_EQ(moon.IconImage(48).size(), QSize(48, 48));
    EXPECT_FALSE(moon.Icon().isNull());
}
