#include "NumericLocale.h"

namespace {
// Made once and never freed: it is in use on any thread at any moment.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
    return c;
}
}  // namespace

// Without a C locale object (no memory at the first use) the thread keeps its own.
CNumericLocale::CNumericLocale() : m_previous(cLocale() ? uselocale(cLocale()) : locale_t(nullptr)) {}

CNumericLocale::~CNumericLocale()
{
    if (m_previous)
        uselocale(m_previous);
}
