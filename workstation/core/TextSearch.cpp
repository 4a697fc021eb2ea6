#include "TextSearch.h"

#include "Latin1Text.h"

#include <array>

namespace {

// The walk of one search: where it stands, which way it goes and how many places are left.
struct SearchState {
    const QString& buffer;
    int direction;
    int count;
    int position;

    // Past the text stands the terminating null, itself a delimiter.
    QChar at(int index) const { return index >= 0 && index < buffer.size() ? buffer[index] : QChar(); }

    bool SkipToWordStart()
    {
        if (direction > 0) {
            while (count > 0 && !IsWordDelimiter(at(position))) {
                ++position;
                --count;
            }
            while (count > 0 && IsWordDelimiter(at(position))) {
                ++position;
                --count;
            }
        } else {
            // At the start of the text with a delimiter there: the word after it has been
            // tried already, and no word is left.
            if (count == 0 && IsWordDelimiter(at(position)))
                return false;
            while (count > 0 && IsWordDelimiter(at(position))) {
                --position;
                --count;
            }
            while (count > 0 && !IsWordDelimiter(at(position))) {
                --position;
                --count;
            }
        }
        const bool result = count >= 0;
        if (direction < 0 && IsWordDelimiter(at(position))) {
            ++position;
            ++count;
        }
        return result;
    }
};

} // namespace

bool IsWordDelimiter(QChar c)
{
    const char16_t code = c.unicode();
    return !((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'));
}

int FindInBuffer(const QString& buffer, int bufferLength, int selectionStart, int selectionLength,
                 const QString& searchText, const TextSearchOptions& options)
{
    if (bufferLength <= 0)
        return -1;
    const QString text = buffer.left(bufferLength);
    const int length = int(searchText.size());
    SearchState state{text, 1, 0, 0};
    int start = 0;
    if (options.down) {
        start = selectionStart + selectionLength;
        state.count = bufferLength - start - length;
        if (state.count < 0)
            return -1;
    } else {
        state.direction = -1;
        start = selectionStart - length;
        state.count = start;
    }
    if (start < 0 || start > bufferLength)
        return -1;
    state.position = start;

    std::array<QChar, 256> map;
    for (int code = 0; code < 256; ++code)
        map[size_t(code)] = QChar(char16_t(code));
    QString wanted = searchText;
    if (!options.matchCase) {
        for (QChar& c : map)
            c = Latin1UpperCase(c);
        wanted = Latin1UpperCase(wanted);
    }
    const auto mapped = [&map](QChar c) { return c.unicode() < 256 ? map[c.unicode()] : c; };

    while (state.count >= 0) {
        if (options.wholeWord && !state.SkipToWordStart())
            return -1;
        bool matches = true;
        for (int k = 0; k < length && matches; ++k)
            matches = mapped(state.at(state.position + k)) == wanted[k];
        if (matches &&
            (!options.wholeWord || state.count == 0 || IsWordDelimiter(state.at(state.position + length))))
            return state.position;
        state.position += state.direction;
        --state.count;
    }
    return -1;
}
