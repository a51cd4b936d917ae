#pragma once
#include <QString>

// What the program says about itself. The contact and the web address are empty until the
// product has them; an empty address disables the web links.
namespace ProductInfo {

inline QString Name() { return QStringLiteral("Zyq Orbisca"); }
QString Version();
inline QString Contact() { return QString(); }
inline QString WebSite() { return QString(); }
// The credit line of the data the program ships from open sources.
inline QString DataCredits() { return QStringLiteral("Атлас городов: данные GeoNames (geonames.org), CC BY 4.0"); }

// Opens the product's web site, only an https address, through the desktop's handler.
// Returns whether anything was opened.
bool OpenWebSite();

}  // namespace ProductInfo
