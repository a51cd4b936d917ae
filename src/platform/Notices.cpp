/*
 * Keeps told texts in one static list; take swaps it out, leaving the list empty.
 */
#include "Notices.h"

namespace Notices {
namespace {
QStringList& texts()
{
    static QStringList told;
    return told;
}
}  // namespace

void tell(const QString& text)
{
    // Empty texts are dropped, never queued.
    if (!text.isEmpty())
        texts().append(text);
}

bool pending() { return !texts().isEmpty(); }

QStringList take()
{
    QStringList told;
    told.swap(texts());
    return told;
}

}  // namespace Notices
