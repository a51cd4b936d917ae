#include "Notices.h"

namespace Notices {
namespace {
QStringList& pending()
{
    static QStringList texts;
    return texts;
}
}  // namespace

void tell(const QString& text)
{
    if (!text.isEmpty())
        pending().append(text);
}

QStringList take()
{
    QStringList texts;
    texts.swap(pending());
    return texts;
}

}  // namespace Notices
