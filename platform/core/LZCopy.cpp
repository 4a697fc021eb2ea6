#include "LZCopy.h"

#include <mspack.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// libmspack treats file names as opaque and hands them to its system's open(), so an open
// descriptor travels through it as a pointer to this.
struct DescriptorFile {
    int fd;
    qint64 written = 0;
    bool failed = false;
};

mspack_file* openFile(mspack_system*, const char* name, int mode)
{
    auto* file = reinterpret_cast<DescriptorFile*>(const_cast<char*>(name));
    if (mode == MSPACK_SYS_OPEN_READ && ::lseek(file->fd, 0, SEEK_SET) < 0)
        return nullptr;
    return reinterpret_cast<mspack_file*>(file);
}

void closeFile(mspack_file*) {}

int readFile(mspack_file* handle, void* buffer, int bytes)
{
    auto* file = reinterpret_cast<DescriptorFile*>(handle);
    for (;;) {
        const ssize_t n = ::read(file->fd, buffer, static_cast<size_t>(bytes));
        if (n >= 0)
            return static_cast<int>(n);
        if (errno != EINTR) {
            file->failed = true;
            return -1;
        }
    }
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

int writeFile(mspack_file* handle, void* buffer, int bytes)
{
    auto* file = reinterpret_cast<DescriptorFile*>(handle);
    if (!writeAll(file->fd, static_cast<const char*>(buffer), bytes)) {
        file->failed = true;
        return -1;
    }
    file->written += bytes;
    return bytes;
}

int seekFile(mspack_file* handle, off_t offset, int mode)
{
    auto* file = reinterpret_cast<DescriptorFile*>(handle);
    const int whence = mode == MSPACK_SYS_SEEK_START ? SEEK_SET : mode == MSPACK_SYS_SEEK_CUR ? SEEK_CUR : SEEK_END;
    return ::lseek(file->fd, offset, whence) < 0 ? -1 : 0;
}

off_t tellFile(mspack_file* handle)
{
    return ::lseek(reinterpret_cast<DescriptorFile*>(handle)->fd, 0, SEEK_CUR);
}

void message(mspack_file*, const char*, ...) {}
void* allocate(mspack_system*, size_t bytes) { return std::malloc(bytes); }
void release(void* p) { std::free(p); }
void copyBytes(void* source, void* destination, size_t bytes) { std::memmove(destination, source, bytes); }

mspack_system descriptorSystem{openFile, closeFile, readFile, writeFile, seekFile, tellFile, message,
                               allocate,  release,   copyBytes, nullptr};

bool isOpen(int fd) { return fd >= 0 && ::fcntl(fd, F_GETFD) != -1; }

qint64 plainCopy(int sourceFd, int destinationFd)
{
    char buffer[65536];
    qint64 written = 0;
    for (;;) {
        const ssize_t n = ::read(sourceFd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return LZERROR_READ;
        }
        if (n == 0)
            return written;
        if (!writeAll(destinationFd, buffer, n))
            return LZERROR_WRITE;
        written += n;
    }
}

qint64 expand(int sourceFd, int destinationFd)
{
    msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(&descriptorSystem);
    if (!decompressor)
        return LZERROR_GLOBALLOC;
    DescriptorFile source{sourceFd};
    DescriptorFile destination{destinationFd};
    const int error = decompressor->decompress(decompressor, reinterpret_cast<const char*>(&source),
                                               reinterpret_cast<const char*>(&destination));
    mspack_destroy_szdd_decompressor(decompressor);
    if (error == MSPACK_ERR_OK)
        return destination.written;
    if (destination.failed)
        return LZERROR_WRITE;
    switch (error) {
    case MSPACK_ERR_OPEN:
    case MSPACK_ERR_SEEK:
    case MSPACK_ERR_READ: return LZERROR_READ;
    case MSPACK_ERR_WRITE: return LZERROR_WRITE;
    case MSPACK_ERR_NOMEMORY: return LZERROR_GLOBALLOC;
    default: return LZERROR_BADVALUE; // a damaged compressed file
    }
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
    static const char magic[8] = {'S', 'Z', 'D', 'D', '\x88', '\xF0', '\x27', '\x33'};
    char head[8];
    qint64 got = 0;
    while (got < 8) {
        const ssize_t n = ::read(sourceFd, head + got, static_cast<size_t>(8 - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return LZERROR_READ;
        if (n == 0)
            break;
        got += n;
    }
    if (got == 8 && std::memcmp(head, magic, 8) == 0)
        return expand(sourceFd, destinationFd);
    if (::lseek(sourceFd, 0, SEEK_SET) < 0)
        return LZERROR_READ;
    return plainCopy(sourceFd, destinationFd);
}
