#pragma once

#include <QString>

// How the code viewer searches: the find dialog's direction, case and whole-word choices.
struct TextSearchOptions {
    bool down = true;
    bool matchCase = false;
    bool wholeWord = false;
};

// Every character but the digits and the letters A-Z and a-z ends a word, accented letters too.
bool IsWordDelimiter(QChar c);

// Searches the first bufferLength characters of buffer for searchText, forwards from the end
// of the selection or backwards from its start. Returns the offset of the match, or -1.
int FindInBuffer(const QString& buffer, int bufferLength, int selectionStart, int selectionLength,
                 const QString& searchText, const TextSearchOptions& options);
