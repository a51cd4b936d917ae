#include "Colors.h"

#include "Convert.h"
#include "Errors.h"

#include <QGuiApplication>
#include <QPalette>
#include <iterator>

namespace Colors {
namespace {

struct Named { TColor color; const char* name; };

const Named kNames[] = {
    {clBlack, "clBlack"}, {clMaroon, "clMaroon"}, {clGreen, "clGreen"}, {clOlive, "clOlive"},
    {clNavy, "clNavy"}, {clPurple, "clPurple"}, {clTeal, "clTeal"}, {clGray, "clGray"},
    {clSilver, "clSilver"}, {clRed, "clRed"}, {clLime, "clLime"}, {clYellow, "clYellow"},
    {clBlue, "clBlue"}, {clFuchsia, "clFuchsia"}, {clAqua, "clAqua"}, {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"}, {clSkyBlue, "clSkyBlue"}, {clCream, "clCream"}, {clMedGray, "clMedGray"},
    {clNone, "clNone"}, {clDefault, "clDefault"},
    {clScrollBar, "clScrollBar"}, {clBackground, "clBackground"}, {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"}, {clMenu, "clMenu"}, {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"}, {clMenuText, "clMenuText"}, {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"}, {clActiveBorder, "clActiveBorder"}, {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"}, {clHighlight, "clHighlight"}, {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"}, {clBtnShadow, "clBtnShadow"}, {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"}, {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"}, {cl3DDkShadow, "cl3DDkShadow"}, {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"}, {clInfoBk, "clInfoBk"},
};
// Names that read in but are not written out.
const Named kAliases[] = {{clSilver, "clLtGray"}, {clGray, "clDkGray"}};

// A fixed light theme for the system colours, by index.
const QRgb kSystemDefaults[] = {
    0xC8C8C8, 0x000000, 0x99B4D1, 0xBFCDDB, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
    0x000000, 0xB4B4B4, 0xF4F7FC, 0xABABAB, 0x3399FF, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
    0x000000, 0x434E54, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xFFFFE1,
};

QColor systemColor(int index)
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QPalette pal = app->palette();
        switch (index) {
        case 5: return pal.color(QPalette::Base);
        case 8: return pal.color(QPalette::Text);
        case 13: return pal.color(QPalette::Highlight);
        case 14: return pal.color(QPalette::HighlightedText);
        case 15: return pal.color(QPalette::Button);
        case 18: return pal.color(QPalette::ButtonText);
        case 23: return pal.color(QPalette::ToolTipText);
        case 24: return pal.color(QPalette::ToolTipBase);
        default: break;
        }
    }
    if (index >= 0 && index < int(std::size(kSystemDefaults)))
        return QColor(kSystemDefaults[index]);
    return QColor(Qt::black);
}

}  // namespace

bool tryStringToColor(const QString& text, TColor& color)
{
    const QString t = text.trimmed();
    for (const Named& n : kNames)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            color = n.color;
            return true;
        }
    for (const Named& n : kAliases)
        if (t.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0) {
            color = n.color;
            return true;
        }
    int v = 0;
    if (!Convert::tryToInt(t, v))
        return false;
    color = v;
    return true;
}

TColor stringToColor(const QString& text)
{
    TColor c = 0;
    if (!tryStringToColor(text, c))
        throw EConvertError(QStringLiteral("%1 не является цветом").arg(QuoteValue(text)));
    return c;
}

QString colorToString(TColor color)
{
    for (const Named& n : kNames)
        if (n.color == color)
            return QLatin1String(n.name);
    return QStringLiteral("$%1").arg(static_cast<quint32>(color), 8, 16, QLatin1Char('0')).toUpper();
}

QColor toQColor(TColor color)
{
    const quint32 c = static_cast<quint32>(color);
    if ((c >> 24) == 0xFF)
        return systemColor(static_cast<int>(c & 0xFF));
    if (color == clNone || color == clDefault)
        return QColor(Qt::transparent);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

TColor fromQColor(const QColor& color)
{
    return static_cast<TColor>(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

}  // namespace Colors
