#include "Convert.h"

#include "Errors.h"

#include <QLocale>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <limits>

namespace Convert {
namespace {
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
}  // namespace

bool tryToDouble(const QString& text, double& value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Only plain decimal forms: no "inf", "nan" or hexadecimal.
    for (QChar c : t) {
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+') ||
              c == QLatin1Char('e') || c == QLatin1Char('E')))
            return false;
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

double toDouble(const QString& text)
{
    double v = 0;
    if (!tryToDouble(text, v))
        throw EConvertError(QStringLiteral("%1 не является числом").arg(QuoteValue(text)));
    return v;
}

bool tryToInt(const QString& text, int& value)
{
    int i = 0;
    const int n = static_cast<int>(text.size());
    while (i < n && isBlank(text.at(i)))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0') &&
               (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return false;
    long long acc = 0;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        int d = -1;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        if (d < 0)
            return false;
        acc = acc * base + d;
        if (acc > 0xFFFFFFFFLL)
            return false;
    }
    if (base == 10) {
        const long long signedValue = negative ? -acc : acc;
        if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
            return false;
        value = static_cast<int>(signedValue);
    } else {
        value = static_cast<int>(static_cast<unsigned int>(acc));
        if (negative) {
            if (value == std::numeric_limits<int>::min())
                return false;  // "-$80000000": its negation is no int
            value = -value;
        }
    }
    return true;
}

int toInt(const QString& text)
{
    int v = 0;
    if (!tryToInt(text, v))
        throw EConvertError(QStringLiteral("%1 не является целым числом").arg(QuoteValue(text)));
    return v;
}

QString fromDouble(double value, bool comma)
{
    // The form of printf's "%.15g" in the C locale, whatever the session's locale.
    char buf[64];
    const std::to_chars_result end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    QString s = QString::fromLatin1(buf, end.ptr - buf);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    if (comma)
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

double roundHalfEven(double x)
{
    const int old = std::fegetround();
    if (old != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x);
    if (old != FE_TONEAREST)
        std::fesetround(old);
    return r;
}

std::int64_t truncToInt64(double x)
{
    if (!std::isfinite(x) || x >= 9.2233720368547758e18 || x < -9.2233720368547758e18)
        throw ERangeError(QStringLiteral("Число %1 вне допустимого диапазона").arg(fromDouble(x)));
    return static_cast<std::int64_t>(x);
}

double floorModReal(double a, double b) { return a - b * std::floor(a / b); }

}  // namespace Convert
