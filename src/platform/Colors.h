#pragma once
#include <QColor>
#include <QString>
#include <cstdint>

// Colours as the window definitions and tables hold them: 32-bit values $BBGGRR (red in the
// lowest byte); a high byte of FF marks a system colour (its low byte the system colour index).
namespace Colors {

using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080,
                 clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080,
                 clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF,
                 clMoneyGreen = 0xC0DCC0, clSkyBlue = 0xF0CAA6, clCream = 0xF0FBFF, clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;
// System colours (index in the low byte).
constexpr TColor clScrollBar = TColor(0xFF000000), clBackground = TColor(0xFF000001),
                 clActiveCaption = TColor(0xFF000002), clInactiveCaption = TColor(0xFF000003),
                 clMenu = TColor(0xFF000004), clWindow = TColor(0xFF000005), clWindowFrame = TColor(0xFF000006),
                 clMenuText = TColor(0xFF000007), clWindowText = TColor(0xFF000008), clCaptionText = TColor(0xFF000009),
                 clActiveBorder = TColor(0xFF00000A), clInactiveBorder = TColor(0xFF00000B),
                 clAppWorkSpace = TColor(0xFF00000C), clHighlight = TColor(0xFF00000D),
                 clHighlightText = TColor(0xFF00000E), clBtnFace = TColor(0xFF00000F), clBtnShadow = TColor(0xFF000010),
                 clGrayText = TColor(0xFF000011), clBtnText = TColor(0xFF000012),
                 clInactiveCaptionText = TColor(0xFF000013), clBtnHighlight = TColor(0xFF000014),
                 cl3DDkShadow = TColor(0xFF000015), cl3DLight = TColor(0xFF000016), clInfoText = TColor(0xFF000017),
                 clInfoBk = TColor(0xFF000018);

// A colour name ("clRed", case ignored) or a number (decimal, or $hex / 0x hex) to a colour.
// Throws EConvertError for anything else.
TColor stringToColor(const QString& text);
bool tryStringToColor(const QString& text, TColor& color);
// The name when the colour has one, else "$00BBGGRR".
QString colorToString(TColor color);

// To a Qt colour (system colours through the application palette, or a fixed light theme
// when there is no application).
QColor toQColor(TColor color);
TColor fromQColor(const QColor& color);

}  // namespace Colors
