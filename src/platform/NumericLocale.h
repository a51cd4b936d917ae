#pragma once

#include <locale.h>

// The C library converts numbers by the locale of the session (a comma on a Russian desktop),
// and so do the C libraries we call (the ephemeris reading its orbital elements, the dBase
// library writing numeric fields). While a CNumericLocale lives, the calling thread converts
// by the C locale; the thread's own locale comes back when it ends. Nothing outside the
// thread is touched, and no program's main() need set anything.
class CNumericLocale {
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    locale_t m_previous;
};
