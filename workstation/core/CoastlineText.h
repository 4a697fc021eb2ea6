#pragma once

#include <QChar>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class QFile;

// The coastline database's text: lines of three words, a code, a latitude and a longitude,
// separated by blanks or tabs; a character 26 ends the text.

// Positions from 1 of the first and last character of the next word of S at or after
// Start; words are separated by blanks or tabs. Past the end: WordStart = Start and
// WordEnd = Start - 1.
void NextWord(std::string_view S, int16_t Start, int16_t& WordStart, int16_t& WordEnd);

// Reads the line of text at readPos and moves past it; false at the end of the text or at
// a character 26. The first "." of a number counts as the locale's decimal separator; the
// two reals come rounded to 6-byte reals. Raises EConvertError, naming the word, for a line
// that does not hold three numbers.
bool ReadWdbTextLine(std::string_view text, size_t& readPos, QChar separator, long double& Latitude,
                     long double& Longitude, int16_t& Code);

// Where the stretches of the text come from: text in memory, or a file read a block at a
// time so that a database of any size is never held whole.
struct WdbSource {
    virtual ~WdbSource() = default;
    // The next stretch of whole lines, of some size bytes or more, into stretch; a source
    // that reads it keeps it in storage, which stretch then views. False at the end. A line
    // feed always ends a line, so a stretch ends after one.
    virtual bool next(size_t size, std::string& storage, std::string_view& stretch) = 0;
    virtual bool exhausted() const = 0;
};

class WdbMemorySource final : public WdbSource {
public:
    explicit WdbMemorySource(std::string_view source) : text(source) {}

    bool next(size_t size, std::string& storage, std::string_view& stretch) override;
    bool exhausted() const override { return position >= text.size(); }

private:
    std::string_view text;
    size_t position = 0;
};

class WdbFileSource final : public WdbSource {
public:
    WdbFileSource(QFile& source, const QString& sourcePath) : file(source), path(sourcePath) {}

    // Raises EInOutError when the file cannot be read.
    bool next(size_t size, std::string& storage, std::string_view& stretch) override;
    bool exhausted() const override { return atEnd && carry.empty(); }

    static constexpr size_t ChunkStep = 64 * 1024;

private:
    void read(std::string& buffer, size_t bytes);

    QFile& file;
    QString path;
    std::string carry; // the start of the line that the last stretch cut
    bool atEnd = false;
};
