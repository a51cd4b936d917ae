/*
 * Splits a text into words by a set of delimiter characters. CountWords counts where
 * delimiter-free runs begin, and NthWord checks that count before it walks the runs.
 */
#include "Stringlu.h"

namespace {
bool IsDelim(QChar c, const QString& delims) { return delims.contains(c); }
}  // namespace

int CountWords(const QString& s, const QString& delims)
{
    int count = 0;
    // Starts true so that a first character that is no delimiter opens word 1.
    bool afterDelim = true;
    for (const QChar c : s) {
        if (IsDelim(c, delims)) {
            afterDelim = true;
        } else if (afterDelim) {
            ++count;
            afterDelim = false;
        }
    }
    return count;
}

QString NthWord(const QString& s, const QString& delims, int n)
{
    if (n < 1 || CountWords(s, delims) < n)
        return QString();
    int i = 0;
    const int size = int(s.size());
    // The loop has no exit test because the count check above ensures word n is reached before the
    // text ends.
    for (int word = 1;; ++word) {
        while (i < size && IsDelim(s.at(i), delims))
            ++i;
        const int start = i;
        while (i < size && !IsDelim(s.at(i), delims))
            ++i;
        if (word == n)
            return s.mid(start, i - start);
    }
}
