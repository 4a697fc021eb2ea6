#include "LZCopy.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 SzddHeaderSize = 14; // magic, method, missing character, expanded length
constexpr qint64 BufferSize = 1 << 16;

// The compressed data: a 4096-byte window that starts out blank, written from 16 bytes
// before its end; each control byte's bits, lowest first, tell a literal byte (1) from a
// two-byte match (0) of 3 to 18 bytes at a window position.
constexpr int WindowSize = 4096;
constexpr int WindowStart = WindowSize - 16;

bool isOpen(int fd)
{
    return fd >= 0 && ::fcntl(fd, F_GETFD) != -1;
}

bool writeAll(int fd, const char* data, qint64 bytes)
{
    while (bytes > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(bytes));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        bytes -= n;
    }
    return true;
}

// The bytes read, 0 at the end, -1 on an error.
ssize_t readSome(int fd, char* buffer, qint64 bytes)
{
    for (;;) {
        const ssize_t n = ::read(fd, buffer, static_cast<size_t>(bytes));
        if (n >= 0 || errno != EINTR)
            return n;
    }
}

// Reads up to the header's size from where the file stands; the bytes read, or -1.
qint64 readHead(int fd, char* head)
{
    qint64 got = 0;
    while (got < SzddHeaderSize) {
        const ssize_t n = readSome(fd, head + got, SzddHeaderSize - got);
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

bool isSzdd(const char* head, qint64 got)
{
    static const char magic[8] = {'S', 'Z', 'D', 'D', '\x88', '\xF0', '\x27', '\x33'};
    return got >= 8 && std::memcmp(head, magic, 8) == 0;
}

qint64 headerLength(const char* head)
{
    qint64 length = 0;
    for (int i = 0; i < 4; ++i)
        length |= qint64(static_cast<unsigned char>(head[10 + i])) << (8 * i);
    return length;
}

qint64 plainCopy(int sourceFd, int destinationFd)
{
    char buffer[BufferSize];
    qint64 written = 0;
    for (;;) {
        const ssize_t n = readSome(sourceFd, buffer, sizeof buffer);
        if (n < 0)
            return LZERROR_READ;
        if (n == 0)
            return written;
        if (!writeAll(destinationFd, buffer, n))
            return LZERROR_WRITE;
        written += n;
    }
}

// Expands the data after the header, reading and writing in large blocks. The output
// buffer keeps the last window's worth of bytes before the bytes not yet written, so a match
// is a copy from further back in the same buffer. The data ends where the file ends: a file
// cut short expands without complaint to less than its header gives, and the caller compares.
class Expander final {
public:
    Expander(int sourceFd, int destinationFd) : source(sourceFd), destination(destinationFd)
    {
        std::memset(out, ' ', WindowSize);
    }

    qint64 run()
    {
        // Kept in locals: the byte stores into the buffers could alias members, which
        // would be read again after every byte.
        const unsigned char* input = nullptr;
        const unsigned char* inputEnd = nullptr;
        char* const outputLimit = out + sizeof out - MaxMatch;
        char* output = out + WindowSize;
        int position = WindowStart; // the window position of *output
        auto next = [&](int& c) {
            if (input == inputEnd && !refill(input, inputEnd))
                return false;
            c = *input++;
            return true;
        };
        int control;
        while (next(control)) {
            for (int bit = 0; bit < 8; ++bit, control >>= 1) {
                if (output > outputLimit && !flush(output))
                    return failure;
                if (control & 1) {
                    int c;
                    if (!next(c))
                        return finish(output);
                    *output++ = static_cast<char>(c);
                    position = (position + 1) & (WindowSize - 1);
                    continue;
                }
                int low, high;
                if (!next(low) || !next(high))
                    return finish(output);
                const int from = low | ((high & 0xF0) << 4);
                const int length = (high & 0x0F) + 3;
                // How far back the match starts: 1 to a whole window.
                const int distance = ((position - from - 1) & (WindowSize - 1)) + 1;
                const char* match = output - distance;
                if (distance >= length) {
                    std::memcpy(output, match, static_cast<size_t>(length));
                } else {
                    for (int i = 0; i < length; ++i) // overlaps what it writes
                        output[i] = match[i];
                }
                output += length;
                position = (position + length) & (WindowSize - 1);
            }
        }
        return finish(output);
    }

private:
    static constexpr int MaxMatch = 18;

    bool refill(const unsigned char*& input, const unsigned char*& inputEnd)
    {
        const ssize_t n = readSome(source, in, sizeof in);
        if (n < 0)
            failure = LZERROR_READ;
        if (n <= 0)
            return false;
        input = reinterpret_cast<const unsigned char*>(in);
        inputEnd = input + n;
        return true;
    }

    // Writes what is pending and moves the last window's bytes to the front.
    bool flush(char*& output)
    {
        const qint64 pending = output - (out + WindowSize);
        if (failure == 0 && !writeAll(destination, out + WindowSize, pending))
            failure = LZERROR_WRITE;
        written += pending;
        std::memmove(out, output - WindowSize, WindowSize);
        output = out + WindowSize;
        return failure == 0;
    }

    qint64 finish(char*& output)
    {
        flush(output);
        return failure != 0 ? failure : written;
    }

    int source;
    int destination;
    char in[BufferSize];
    char out[WindowSize + BufferSize];
    qint64 written = 0;
    qint64 failure = 0;
};

qint64 expand(int sourceFd, int destinationFd, qint64 expectedLength)
{
    auto expander = std::make_unique<Expander>(sourceFd, destinationFd);
    const qint64 result = expander->run();
    if (result < 0)
        return result;
    return result == expectedLength ? result : qint64(LZERROR_BADVALUE);
}

} // namespace

qint64 LZCopy(int sourceFd, int destinationFd)
{
    if (!isOpen(sourceFd))
        return LZERROR_BADINHANDLE;
    if (!isOpen(destinationFd))
        return LZERROR_BADOUTHANDLE;
    if (::lseek(sourceFd, 0, SEEK_SET) < 0)
        return LZERROR_READ;
    char head[SzddHeaderSize];
    const qint64 got = readHead(sourceFd, head);
    if (got < 0)
        return LZERROR_READ;
    if (isSzdd(head, got)) {
        // A header cut short is a damaged file, not one to copy as it stands.
        if (got < SzddHeaderSize || head[8] != 'A')
            return LZERROR_BADVALUE;
        return expand(sourceFd, destinationFd, headerLength(head));
    }
    if (::lseek(sourceFd, 0, SEEK_SET) < 0)
        return LZERROR_READ;
    return plainCopy(sourceFd, destinationFd);
}

qint64 LZExpandedSize(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char head[SzddHeaderSize];
    const qint64 got = readHead(fd, head);
    struct stat status {};
    const bool readable = got >= 0 && ::fstat(fd, &status) == 0;
    ::close(fd);
    if (!readable)
        return -1;
    return isSzdd(head, got) && got == SzddHeaderSize ? headerLength(head) : qint64(status.st_size);
}
