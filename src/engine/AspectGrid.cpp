#include "AspectGrid.h"

#include "ChartList.h"
#include "ChartWheel.h"
#include "Convert.h"
#include "CryptUtils.h"
#include "DbfTable.h"
#include "Errors.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace AspectGrid {

namespace {

struct Body {
    int item = -1;
    QString header;
    double longitude = 0;  // degrees
};

// The first `size` body lines of a chart list, with their true longitudes in degrees.
std::vector<Body> bodiesOf(const QStringList& lines, int size)
{
    std::vector<Body> bodies;
    for (const QString& line : lines) {
        if (int(bodies.size()) >= size)
            break;
        const int item = ChartEngine::LineItemNumberOr(line, -1);
        double pos = 0;
        if (item < 0 || item >= 15 || !ChartEngine::LinePosition(line, 2, pos))
            continue;
        bodies.push_back({item, line.left(11), ChartEngine::DegMinToDeg(pos)});
    }
    return bodies;
}

struct Aspect {
    double angle = 0;
    std::array<double, 15> orbs{};
    bool hasColor = false;
    Colors::TColor color = Colors::clWhite;
};

double relativeLuminance(Colors::TColor color)
{
    const QColor c = Colors::toQColor(color);
    auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

}  // namespace

double ContrastRatio(Colors::TColor a, Colors::TColor b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Colors::TColor TextColorOn(Colors::TColor background)
{
    return ContrastRatio(Colors::clBlack, background) >= ContrastRatio(Colors::clWhite, background) ? Colors::clBlack
                                                                                                    : Colors::clWhite;
}

Colors::TColor Cell::textColor() const { return TextColorOn(color); }

QString Cell::text() const
{
    if (!filled)
        return QString();
    QString t = QString::number(distance, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

Table Compute(const QStringList& innerLines, const QStringList& outerLines, DbfTable& aspectTable, int size)
{
    const std::vector<Body> columns = bodiesOf(innerLines, size);
    const std::vector<Body> rows = bodiesOf(outerLines, size);

    Table t;
    if (!aspectTable.isOpen())
        aspectTable.open();
    std::vector<Aspect> aspects;
    const auto& fields = ChartEngine::OrbFieldNames();
    for (aspectTable.first(); !aspectTable.eof(); aspectTable.next()) {
        int chk = 0;
        if (!Convert::tryToInt(aspectTable.asString(QStringLiteral("CHK")).trimmed(), chk) || chk != 1)
            continue;
        Aspect a;
        a.angle = aspectTable.asDouble(QStringLiteral("ID"));
        for (std::size_t k = 0; k < fields.size(); ++k)
            a.orbs[k] = aspectTable.asDouble(QString::fromLatin1(fields[k]));
        const QString colour = aspectTable.asString(QStringLiteral("COLORSTR")).trimmed();
        a.hasColor = Colors::tryStringToColor(colour, a.color);
        if (!a.hasColor)
            t.errors << QStringLiteral("Таблица «aspclr.dbf», аспект %1: «%2» не цвет").arg(a.angle).arg(colour.left(40));
        aspects.push_back(a);
    }

    for (const Body& b : rows)
        t.rowHeaders << b.header;
    for (const Body& b : columns)
        t.columnHeaders << b.header;
    t.cells.assign(std::size_t(size), std::vector<Cell>(std::size_t(size)));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < columns.size(); ++c) {
            Cell& cell = t.cells[r][c];
            cell.filled = true;
            cell.distance =
                std::fabs(RoundTo(ChartEngine::AngleDistance(rows[r].longitude, columns[c].longitude), 2));
            for (const Aspect& a : aspects) {
                const double orb = a.orbs[std::size_t(rows[r].item)] + a.orbs[std::size_t(columns[c].item)];
                if (a.hasColor && a.angle - orb <= cell.distance && cell.distance <= a.angle + orb) {
                    cell.colored = true;
                    cell.color = a.color;
                }
            }
        }
    }
    return t;
}

}  // namespace AspectGrid
