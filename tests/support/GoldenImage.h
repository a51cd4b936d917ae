#pragma once
// Golden images of whole charts: compared with a small tolerance, rewritten only when
// ORBISCA_REGEN_GOLDEN=1 is set (tools/regen_golden.sh).
#include <QDir>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>

inline bool regeneratingGolden()
{
    const char* v = std::getenv("ORBISCA_REGEN_GOLDEN");
    return v && QByteArray(v) == "1";
}

// Pixels whose colour differs by more than 48 in a channel count as different; up to
// `tolerance` (a fraction of all pixels) may differ, which leaves room for the font rasteriser.
inline void expectMatchesGolden(const QImage& actual, const QString& name, double tolerance = 0.004)
{
    const QString path = QStringLiteral(ENGINE_GOLDEN_DIR) + QLatin1Char('/') + name + QStringLiteral(".png");
    const QImage image = actual.convertToFormat(QImage::Format_RGB32);
    if (regeneratingGolden()) {
        QDir().mkpath(QStringLiteral(ENGINE_GOLDEN_DIR));
        ASSERT_TRUE(image.save(path)) << path.toStdString();
        return;
    }
    QImage golden(path);
    ASSERT_FALSE(golden.isNull()) << "no golden image " << path.toStdString() << " (run tools/regen_golden.sh)";
    golden = golden.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(golden.size(), image.size());
    long differing = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y), b = golden.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 ||
                std::abs(qBlue(a) - qBlue(b)) > 48)
                ++differing;
        }
    const double fraction = double(differing) / (double(image.width()) * image.height());
    EXPECT_LE(fraction, tolerance) << name.toStdString() << ": " << differing << " pixels differ";
    if (fraction > tolerance)
        image.save(QDir::tempPath() + QLatin1Char('/') + name + QStringLiteral("-actual.png"));
}
