/*
 * Tests and changes letter case one UTF-16 unit at a time, keeping a case change only if its
 * result is still at most 0xFF, so a text never changes its length.
 */
#include "Latin1Text.h"

#include <algorithm>

bool IsLatin1(QChar c)
{
    return c.unicode() <= 0xFF;
}

bool IsLatin1(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return IsLatin1(c); });
}

QChar Latin1UpperCase(QChar c)
{
    if (!IsLatin1(c))
        return c;
    const QChar upper = c.toUpper();
    return IsLatin1(upper) ? upper : c;
}

QChar Latin1LowerCase(QChar c)
{
    if (!IsLatin1(c))
        return c;
    const QChar lower = c.toLower();
    return IsLatin1(lower) ? lower : c;
}

QString Latin1UpperCase(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        c = Latin1UpperCase(c);
    return result;
}
