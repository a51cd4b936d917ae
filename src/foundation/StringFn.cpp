#include "StringFn.h"

QString TrimLeftChar(const QString& s, QChar ch)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == ch)
        ++i;
    return s.mid(i);
}

QString TrimRightChar(const QString& s, QChar ch)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == ch)
        --n;
    return s.left(n);
}

QString TrimLeftSpaces(const QString& s) { return TrimLeftChar(s, QLatin1Char(' ')); }
QString TrimRightSpaces(const QString& s) { return TrimRightChar(s, QLatin1Char(' ')); }
QString TrimSpaces(const QString& s) { return TrimRightSpaces(TrimLeftSpaces(s)); }

QString CopyChars(const QString& s, int p, int n)
{
    if (n <= 0 || s.isEmpty() || p <= 0 || p > s.size())
        return {};
    return s.mid(p - 1, n);
}

QString ReplaceText(const QString& s, const QString& find, const QString& repl, int occurrence, bool caseSensitive)
{
    if (find.isEmpty())
        return s;
    QString r = s;
    qsizetype start = 0;
    int count = 0;
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (;;) {
        const qsizetype p = r.indexOf(find, start, cs);
        if (p < 0)
            break;
        ++count;
        if (occurrence == 0 || occurrence == count) {
            r = r.left(p) + repl + r.mid(p + find.size());
            start = p + repl.size();
        } else {
            start = p + find.size();
        }
    }
    return r;
}

QString RemoveBlanks(const QString& s)
{
    QString r = s;
    r.remove(QLatin1Char(' '));
    return r;
}
