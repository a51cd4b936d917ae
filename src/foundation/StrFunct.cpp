#include "StrFunct.h"

QString GetField(const QString& s, const QString& delim, int n)
{
    if (s.isEmpty() || n <= 0)
        return {};
    QString rest = s;
    QString field;
    int i = 1;
    while (i <= n) {
        const qsizetype p = delim.isEmpty() ? -1 : rest.indexOf(delim);
        if (p < 0) {
            field = rest;
            break;
        }
        field = rest.left(p);
        rest = rest.mid(p + 1);
        ++i;
    }
    return i < n ? QString() : field;
}

int CountFields(const QString& s, const QString& delim)
{
    if (s.isEmpty())
        return 0;
    if (delim.isEmpty())
        return 1;
    QString work = s;
    const QChar mark = delim.at(0) == QLatin1Char('#') ? QLatin1Char('*') : QLatin1Char('#');
    int count = 0;
    qsizetype p = 0;
    do {
        ++count;
        p = work.indexOf(delim);
        if (p >= 0)
            work[p] = mark;
    } while (p >= 0);
    return count;
}

QString CopyBefore(const QString& delim, const QString& s)
{
    const qsizetype p = delim.isEmpty() ? -1 : s.indexOf(delim);
    return p < 0 ? QString() : s.left(p);
}

QString CopyAfter(const QString& delim, const QString& s)
{
    const qsizetype p = delim.isEmpty() ? -1 : s.indexOf(delim);
    return p < 0 ? QString() : s.mid(p + 1);
}

QString CopyBetween(const QString& d1, const QString& d2, const QString& s)
{
    return CopyBefore(d2, CopyAfter(d1, s));
}

bool IsNumeric(const QString& s)
{
    if (s.isEmpty() || s == QLatin1String("-"))
        return false;
    for (QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',') || c == QLatin1Char('-')))
            return false;
    return true;
}
