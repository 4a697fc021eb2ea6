#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

// A text of fixed capacity N held in N + 1 bytes: a length byte, then single-byte (Latin-1)
// characters. Assigning a longer text keeps its first N characters; bytes past the length
// keep whatever they held, since stored records carry them as they stand.
template <int N> struct ShortString {
    static_assert(N > 0 && N < 256);
    uint8_t length = 0;
    char chars[N] = {};

    static constexpr int capacity = N;

    void assign(std::string_view text)
    {
        const size_t n = std::min<size_t>(text.size(), N);
        std::memcpy(chars, text.data(), n);
        length = static_cast<uint8_t>(n);
    }
    void assign(const QByteArray& text) { assign(std::string_view(text.constData(), size_t(text.size()))); }
    void assign(const QString& text) { assign(text.toLatin1()); }
    ShortString& operator=(const QString& text)
    {
        assign(text);
        return *this;
    }
    ShortString& operator=(const char* text)
    {
        assign(std::string_view(text));
        return *this;
    }

    int size() const { return std::min<int>(length, N); }
    std::string_view view() const { return std::string_view(chars, size_t(size())); }
    QByteArray bytes() const { return QByteArray(chars, size()); }
    QString text() const { return QString::fromLatin1(chars, size()); }
    operator QString() const { return text(); }
    char& operator[](int i) { return chars[i]; }
    char operator[](int i) const { return chars[i]; }
    void clear() { length = 0; }
};
static_assert(sizeof(ShortString<9>) == 10 && alignof(ShortString<9>) == 1);
