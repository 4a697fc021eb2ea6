#pragma once

#include <QString>
#include <QStringList>

// A settings file in the Windows profile format: "[section]" lines and "key=value" lines.
// Sections and keys match without regard to letter case; the first of duplicates counts.
// Lines read end in CR LF, LF or CR, after an optional UTF-8 byte-order mark; lines written
// end in CR LF.
// Reads come from the file's text as loaded; writes change that text in place (keeping
// the other sections, keys, comments and their order) and reach the disk, whole or not
// at all, only through UpdateFile.
class ProfileFile final {
public:
    explicit ProfileFile(const QString& fileName); // loads the file; a missing one is empty
    QString FileName() const { return fileName; }
    void Reload();

    // The value with its surrounding blanks (and one pair of enclosing quotes) removed;
    // the default when the section or key is missing.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal, or hexadecimal after "$" or "0x"; anything else reads as the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // An integer other than 0 is true; anything that is no integer reads as the default.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // A value with surrounding blanks, or in a pair of quotes, is written in quotes, so that
    // ReadString gives it back as written.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value); // "1" or "0"

    // Writes the text through a temporary file renamed over the old one, or in place when the
    // folder cannot take that temporary file; raises EInOutError naming the file when it cannot.
    void UpdateFile();

private:
    struct Location {
        int sectionLine = -1; // the "[section]" line, -1 when the section is missing
        int keyLine = -1;     // the key's line, -1 when the key is missing
        int insertLine = -1;  // where a new key of the section goes
    };
    Location Find(const QString& section, const QString& key) const;
    bool FindValue(const QString& section, const QString& key, QString& value) const;

    QString fileName;
    QStringList lines;
};

// A whole number as the platform's integer conversion reads it: optional leading blanks
// and sign, then decimal digits or "$" and up to eight hexadecimal digits (which wrap to
// a negative value as 32-bit numbers do). False for anything else or out of range.
bool TryStrToInt(const QString& text, qint32& value);
// A whole number of any length: optional blanks around an optional sign and decimal digits,
// so also one too large for TryStrToInt.
bool IsWholeNumber(const QString& text);
