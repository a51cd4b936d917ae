/*
 * Draws the main window for a fixed clock, zone and natal file, grabs it as an image and compares
 * it with a stored golden PNG. With ORBISCA_REGEN_GOLDEN set, it writes that PNG instead and skips
 * the test. differingShare gives the share of pixels that differ clearly, and the check fails from
 * 1% on, after saving the actual picture to the temp folder.
 */
#include "ChartData.h"
#include "Dm.h"
#include "SkyMap.h"
#include "SystemClock.h"
#include "TestHome.h"
#include "TextFile.h"
#include "Zyqini.h"
#include "main.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {
// Share of pixels that differ clearly (any channel by more than 48).
double differingShare(const QImage& a, const QImage& b)
{
    // Different sizes count as every pixel differing, so the share of 1.0 fails the check.
    if (a.size() != b.size())
        return 1.0;
    // Both are read as one 32-bit word per pixel, whatever format the grab or the loaded PNG has.
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            if (std::abs(qRed(p[col]) - qRed(q[col])) > 48 || std::abs(qGreen(p[col]) - qGreen(q[col])) > 48 ||
                std::abs(qBlue(p[col]) - qBlue(q[col])) > 48)
                ++differing;
    }
    // For example, 8800 differing pixels in an 1100 by 800 image give exactly 0.01, which already
    // fails the strict limit below.
    return double(differing) / (double(x.width()) * x.height());
}
}  // namespace

// The main window with the natal chart of 5 March 1977 07:15 UT in Moscow. Set
// ORBISCA_REGEN_GOLDEN=1 to write the golden picture anew (tools/regen_golden.sh).
TEST(Screenshot, MainWindowWithNatalChart)
{
    // A fixed moment and zone, so the window's dates come out the same on every run.
    SystemClock::setNowSource([] { return QDateTime(QDate(2026, 12, 16), QTime(9, 41), Qt::UTC); });
    SystemClock::setZoneSource([] { return QTimeZone(3 * 3600); });
    TestHome home;
    QStringList natal = ChartDataFile::defaultNatalLines(QDate(1977, 3, 5));
    natal[3] = "7";
    natal[4] = "15";
    natal[16] = "0";
    TextFile::writeLines(home.file("zyq_radix_db.ini"), natal);
    EnsureSettingsFile();
    TDMFrm dm;
    DMFrm = &dm;
    QImage shot;
    {
        // Scoped so the window is gone before DMFrm and the clock sources are reset.
        TMainFrm window;
        window.resize(1100, 800);
        window.show();
        QApplication::processEvents();
        QApplication::processEvents();
        shot = window.grab().toImage();
    }
    DMFrm = nullptr;
    SystemClock::setNowSource({});
    SystemClock::setZoneSource({});

    const QString golden = QStringLiteral(ORBISCA_GOLDEN_DIR "/main_window.png");
    if (qEnvironmentVariableIsSet("ORBISCA_REGEN_GOLDEN")) {
        QDir().mkpath(QStringLiteral(ORBISCA_GOLDEN_DIR));
        ASSERT_TRUE(shot.save(golden));
        GTEST_SKIP() << "golden picture written";
    }
    const QImage want(golden);
    ASSERT_FALSE(want.isNull()) << "no golden picture; run tools/regen_golden.sh";
    const double share = differingShare(shot, want);
    if (share > 0.01)
        shot.save(QDir::tempPath() + QStringLiteral("/main_window_actual.png"));
    EXPECT_LT(share, 0.01) << "see " << QDir::tempPath().toStdString() << "/main_window_actual.png";
}
