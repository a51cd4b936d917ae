/*
 * Locates the n-th occurrence of a substring: it scans forward with overlapping matches for n > 0,
 * and backward from the end for n < 0.
 */
#include "ah_tool.h"

#include <cstdlib>

int PosOfNth(const std::string& sub, const std::string& s, int n)
{
    if (n == 0 || sub.empty())
        return 0;
    const int len = static_cast<int>(s.size());
    if (n > 0) {
        int found = 0;
        std::size_t from = 0;
        int last = 0;
        while (found < n) {
            const std::size_t p = s.find(sub, from);
            if (p == std::string::npos)
                return len + (n - found);
            ++found;
            last = static_cast<int>(p) + 1;
            from = p + 1;
        }
        return last;
    }
    const int want = std::abs(n);
    int found = 0;
    int lastCounted = 0;
    // Each start re-finds the nearest occurrence at or after it, so several starts yield one
    // position, which lastCounted counts once; for "aa" in "aaa" with n = -2 this returns 1.
    for (int start = len - 1; start >= 0; --start) {
        const std::size_t p = s.find(sub, static_cast<std::size_t>(start));
        if (p == std::string::npos)
            continue;
        const int pos = static_cast<int>(p) + 1;
        if (pos != lastCounted) {
            ++found;
            lastCounted = pos;
            if (found == want)
                return pos;
        }
    }
    return 0;
}
