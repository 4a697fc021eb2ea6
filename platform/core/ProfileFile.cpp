#include "ProfileFile.h"

#include "Errors.h"
#include "SaveFile.h"

#include <QFile>

namespace {

// The section name of a "[section]" line; false for other lines.
bool SectionHeader(const QString& line, QString& name)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return false;
    const int close = trimmed.indexOf(QLatin1Char(']'));
    // A header without its closing bracket still counts: a length of -1 takes the rest of the
    // line. Text after the bracket is ignored.
    name = trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed();
    return true;
}

bool InQuotes(const QString& value)
{
    // The size test keeps a lone quote character from passing as a pair.
    return value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
           value.back() == value.front();
}

// Key and value of a "key=value" line; false for comments and other lines.
bool KeyLine(const QString& line, QString& key, QString& value)
{
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')))
        return false;
    // The first equals sign divides the line, so "a=b=c" has the key "a" and the value "b=c".
    const int equals = trimmed.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    key = trimmed.left(equals).trimmed();
    value = trimmed.mid(equals + 1).trimmed();
    if (InQuotes(value))
        value = value.mid(1, value.size() - 2);
    return true;
}

// Reading trims a value and takes off one pair of enclosing quotes: a value that either
// would change is written in quotes, so it reads back as written.
QString StoredValue(const QString& value)
{
    if (value.trimmed() != value || InQuotes(value))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

bool IsDecimalDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsHexDigit(QChar c)
{
    return IsDecimalDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

// Accepts leading spaces, one sign, then decimal digits or "$" with hexadecimal ones; anything
// after the digits, even a blank, fails. The value is set only on success.
bool TryStrToInt(const QString& text, qint32& value)
{
    int pos = 0;
    while (pos < text.size() && text[pos] == QLatin1Char(' '))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == QLatin1Char('-') || text[pos] == QLatin1Char('+'))) {
        negative = text[pos] == QLatin1Char('-');
        ++pos;
    }
    if (pos < text.size() && text[pos] == QLatin1Char('$')) {
        QString digits = text.mid(pos + 1);
        if (digits.isEmpty())
            return false;
        // Leading zeros carry no value: only the significant digits must fit 32 bits.
        while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
            digits.remove(0, 1);
        if (digits.size() > 8)
            return false;
        for (QChar c : digits)
            if (!IsHexDigit(c))
                return false;
        const quint32 raw = digits.toUInt(nullptr, 16);
        // Hexadecimal digits give the bit pattern, so "$FFFFFFFF" reads as -1. Negating while
        // still unsigned wraps instead of overflowing.
        value = static_cast<qint32>(negative ? 0u - raw : raw);
        return true;
    }
    const QString digits = text.mid(pos);
    if (digits.isEmpty())
        return false;
    for (QChar c : digits)
        if (!IsDecimalDigit(c))
            return false;
    bool ok = false;
    const qint64 magnitude = digits.toLongLong(&ok, 10);
    // The negative range reaches one further: "-2147483648" is accepted, "2147483648" is not.
    if (!ok || magnitude > (negative ? 0x80000000LL : 0x7FFFFFFFLL))
        return false;
    value = static_cast<qint32>(negative ? -magnitude : magnitude);
    return true;
}

// Checks the form only, not the range: a number too long for TryStrToInt still passes, while a
// sign alone does not.
bool IsWholeNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype start =
        trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(QLatin1Char('+')) ? 1 : 0;
    if (trimmed.size() <= start)
        return false;
    for (qsizetype i = start; i < trimmed.size(); ++i)
        if (!IsDecimalDigit(trimmed.at(i)))
            return false;
    return true;
}

ProfileFile::ProfileFile(const QString& name) : fileName(name)
{
    Reload();
}

void ProfileFile::Reload()
{
    lines.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QByteArray bytes = file.readAll();
    // An editor's UTF-8 byte-order mark would hide the first section.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Single-byte text, so every byte of a hand-edited file comes back unchanged. A line ends
    // in CR LF, LF or a lone CR, whatever editor wrote it.
    QString text = QString::fromLatin1(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (!text.isEmpty())
        lines = text.split(QLatin1Char('\n'));
}

// Names match without regard to case, and only the first section of a name is searched. For the
// lines "[A]", "x=1", "; note", "[B]", looking for y in A gives sectionLine 0 and insertLine 2, so
// the new key goes before the comment.
ProfileFile::Location ProfileFile::Find(const QString& section, const QString& key) const
{
    Location where;
    QString name;
    QString lineKey;
    QString value;
    for (int i = 0; i < lines.size(); ++i) {
        if (SectionHeader(lines[i], name)) {
            if (where.sectionLine >= 0)
                break; // end of the section found first
            if (name.compare(section, Qt::CaseInsensitive) == 0) {
                where.sectionLine = i;
                where.insertLine = i + 1;
            }
            continue;
        }
        if (where.sectionLine < 0)
            continue;
        // New keys follow the last key, so a comment that leads into the next section
        // stays with it.
        if (KeyLine(lines[i], lineKey, value)) {
            where.insertLine = i + 1;
            if (lineKey.compare(key, Qt::CaseInsensitive) == 0) {
                where.keyLine = i;
                return where;
            }
        }
    }
    return where;
}

bool ProfileFile::FindValue(const QString& section, const QString& key, QString& value) const
{
    const Location where = Find(section, key);
    if (where.keyLine < 0)
        return false;
    QString lineKey;
    return KeyLine(lines[where.keyLine], lineKey, value);
}

QString ProfileFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    QString value;
    return FindValue(section, key, value) ? value : defaultValue;
}

int ProfileFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    QString text = ReadString(section, key, QString());
    // TryStrToInt knows only the "$" prefix. A missing key gives empty text, which fails to
    // convert and so yields the default.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        text = QLatin1Char('$') + text.mid(2);
    qint32 value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}

bool ProfileFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any number but 0 is true; text that is not a number, such as "yes", gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void ProfileFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString line = key + QLatin1Char('=') + StoredValue(value);
    const Location where = Find(section, key);
    if (where.keyLine >= 0) {
        if (lines[where.keyLine] == line)
            return;
        lines[where.keyLine] = line;
    } else if (where.sectionLine >= 0) {
        lines.insert(where.insertLine, line);
    } else {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines.append(QString());
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(line);
    }
}

void ProfileFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void ProfileFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void ProfileFile::UpdateFile()
{
    SaveFile file(fileName);
    // A writable file in a folder that takes no new files (a temporary one beside it) is
    // written in place: the file is then not written whole or not at all, but it is saved.
    file.setDirectWriteFallback(true);
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EInOutError(5,
                          QStringLiteral("Cannot write the file %1: %2").arg(fileName, file.errorString()));
}
