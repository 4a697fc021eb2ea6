#pragma once

#include <QString>

// Error results of LZCopy, negative as the callers test them.
enum LZError : int {
    LZERROR_BADINHANDLE = -1,
    LZERROR_BADOUTHANDLE = -2,
    LZERROR_READ = -3,
    LZERROR_WRITE = -4,
    LZERROR_GLOBALLOC = -5,
    LZERROR_BADVALUE = -7,
};

// Copies the open file sourceFd into the open file destinationFd: a file compressed by the
// Windows compression utility (SZDD) is written expanded, any other file unchanged. Returns
// the number of bytes written, or one of the negative LZError codes. The source is read from
// its start; neither file is closed.
qint64 LZCopy(int sourceFd, int destinationFd);

// The number of bytes LZCopy writes for the file: the expanded length an SZDD header gives,
// or the file's own size; -1 when the file cannot be read.
qint64 LZExpandedSize(const QString& path);
