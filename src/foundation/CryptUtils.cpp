/*
 * Provides two decimal rounding helpers, a reversible scrambler that turns windows-1251 bytes into
 * chained upper-case hex pairs, and a fixed table of version items. The scrambler's first pair is
 * the seed, and each following pair depends on the one before it, so decoding walks the pairs in
 * order.
 */
#include "CryptUtils.h"

#include "Convert.h"
#include "Errors.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <cmath>

// The sign of x is dropped, so Power(-2, 3) gives 8.
double Power(double x, double y) { return std::exp(y * std::log(std::fabs(x))); }

double RoundTo(double x, int n)
{
    const double f = Power(10, n);
    // Adding ±0.5 before the int64 truncation rounds half away from zero: 1.5 gives 2, and -1.5
    // gives -2.
    const double scaled = x >= 0 ? x * f + 0.5 : x * f - 0.5;
    // Beyond the range of a 64-bit integer a double has no decimals left to round.
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 9.2e18)
        return x;
    return static_cast<double>(static_cast<std::int64_t>(scaled)) / f;
}

double RoundN(double x, int n)
{
    static const int kPowersOfTen[6] = {1, 10, 100, 1000, 10000, 100000};
    if (n < 0 || n > 5)
        throw ERangeError(QStringLiteral("Число знаков округления %1 вне пределов 0..5").arg(n));
    // Ties go to the even integer: 0.125 with n = 2 scales to 12.5, which becomes 12, giving 0.12.
    return Convert::roundHalfEven(x * kPowersOfTen[n]) / kPowersOfTen[n];
}

namespace {

QByteArray toAnsi(const QString& s)
{
    QStringEncoder enc("windows-1251");
    return enc(s);
}

QString fromAnsi(const QByteArray& b)
{
    QStringDecoder dec("windows-1251");
    return dec(b);
}

int hexPair(const QString& text, qsizetype pos)
{
    const QString pair = text.mid(pos, 2);
    bool ok = false;
    const int v = pair.toInt(&ok, 16);
    // A sign is refused because toInt would accept "+1" or "-1" as a hex pair.
    if (pair.isEmpty() || !ok || pair.contains(QLatin1Char('-')) || pair.contains(QLatin1Char('+')))
        throw EConvertError(QStringLiteral("«%1» не является шестнадцатеричным числом").arg(pair));
    return v;
}

}  // namespace

QString ScrambleText(const QString& text, const QString& key, int seed, bool encode)
{
    QByteArray k = toAnsi(key);
    if (k.isEmpty())
        k = "pelko";
    const int klen = static_cast<int>(k.size());
    if (encode) {
        const QByteArray plain = toAnsi(text);
        int v = seed;
        QString result = QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
        for (int i = 0; i < plain.size(); ++i) {
            const int c = static_cast<unsigned char>(plain[i]);
            const int kc = static_cast<unsigned char>(k[i % klen]);
            // The running value chains the bytes: with seed 16 and byte 65, the sum is 81 before
            // the XOR with the key byte.
            v = ((v + c) % 255) ^ kc;
            result += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
        }
        return result;
    }
    int p = hexPair(text, 0);
    qsizetype pos = 2;  // 0-based start of the next pair
    QByteArray plain;
    int i = 0;
    do {
        const int e = hexPair(text, pos);
        const int g = e ^ static_cast<unsigned char>(k[i % klen]);
        // Undoing the XOR gives g = (p + c) mod 255, so c = g - p, with 255 added back when the
        // sum wrapped: p = 16 and g = 81 give 65.
        const int c = p < g ? g - p : g - p + 255;
        plain.append(static_cast<char>(c));
        p = e;
        pos += 2;
        ++i;
    } while (pos + 1 <= text.size() - 1);
    return fromAnsi(plain);
}

QString GetExeVersionInfo(int index)
{
    const QStringList items = {
        QStringLiteral("FEEF04BD"),
        QString::number(ORBISCA_VERSION_MAJOR),
        QString::number(ORBISCA_VERSION_MINOR),
        QString::number(ORBISCA_VERSION_PATCH),
        QStringLiteral("0"),
        QStringLiteral("041904E3"),
        QStringLiteral("Zyq Orbisca"),
        QStringLiteral("%1.%2.%3.0").arg(ORBISCA_VERSION_MAJOR).arg(ORBISCA_VERSION_MINOR).arg(ORBISCA_VERSION_PATCH),
        QStringLiteral("zyq3astro"),
        QString(),
        QStringLiteral("Zyq Orbisca"),
        QStringLiteral("%1.%2.%3").arg(ORBISCA_VERSION_MAJOR).arg(ORBISCA_VERSION_MINOR).arg(ORBISCA_VERSION_PATCH),
    };
    if (index < 0 || index >= items.size())
        throw EListError(QStringLiteral("Индекс списка вне границ (%1)").arg(index));
    return items[index];
}
