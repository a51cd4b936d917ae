#include "ProductInfo.h"

#include <QDesktopServices>
#include <QUrl>

namespace ProductInfo {

QString Version() { return QStringLiteral(ORBISCA_VERSION); }

bool OpenWebSite()
{
    const QUrl url(WebSite(), QUrl::StrictMode);
    if (WebSite().isEmpty() || !url.isValid() || url.scheme() != QLatin1String("https"))
        return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace ProductInfo
