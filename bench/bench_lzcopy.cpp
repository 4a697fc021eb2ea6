// Expands a 30 MB SZDD file as the installer does and times it beside a plain copy of the
// expanded file, in alternating rounds so both see the same state of the disk cache.
// The compressed input is made at run time by mscompress (Debian package mscompress).

#include "LZCopy.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr qint64 InputBytes = 30 * 1000 * 1000;
constexpr int Rounds = 5;

// Like a program file: stretches of text (coastline-like lines) between stretches of
// bytes that hardly repeat, so the expander meets both literals and matches.
QByteArray programLikeData()
{
    QByteArray data;
    data.reserve(InputBytes);
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    while (data.size() < InputBytes) {
        for (int i = 0; i < 60 && data.size() < InputBytes; ++i) {
            // Qt writes a point whatever the C library's locale, as a coastline file has it.
            data.append(QString::asprintf("%u %.4f %.4f\n", next() % 8 + 1,
                                          double(next() % 18000) / 100.0 - 90.0,
                                          double(next() % 36000) / 100.0 - 180.0)
                            .toLatin1());
        }
        for (int i = 0; i < 2048 && data.size() < InputBytes; ++i)
            data.append(char(next() & 0xFF));
    }
    data.truncate(InputBytes);
    return data;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// One LZCopy from source to destination; its result and the seconds it took.
std::pair<qint64, double> timedCopy(const QString& source, const QString& destination)
{
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY);
    const int out = ::open(QFile::encodeName(destination).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QElapsedTimer timer;
    timer.start();
    const qint64 result = LZCopy(in, out);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (in >= 0)
        ::close(in);
    if (out >= 0)
        ::close(out);
    return {result, seconds};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("mscompress"));
    if (tool.isEmpty()) {
        std::fprintf(stderr, "bench_lzcopy: the mscompress tool is missing; install the Debian package "
                             "mscompress (scripts/setup does) and run again.\n");
        return 2;
    }
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "bench_lzcopy: no temporary folder\n");
        return 1;
    }
    const QString original = folder.filePath(QStringLiteral("program.bin"));
    const QString compressed = original + QLatin1Char('_');
    const QByteArray data = programLikeData();
    if (!writeFile(original, data)) {
        std::fprintf(stderr, "bench_lzcopy: cannot write %s\n", qPrintable(original));
        return 1;
    }
    QProcess compress;
    compress.start(tool, {original});
    if (!compress.waitForFinished(-1) || compress.exitCode() != 0 || !QFile::exists(compressed)) {
        std::fprintf(stderr, "bench_lzcopy: mscompress failed: %s\n",
                     compress.readAllStandardError().constData());
        return 1;
    }

    const QString expanded = folder.filePath(QStringLiteral("expanded.bin"));
    const QString copied = folder.filePath(QStringLiteral("copied.bin"));
    std::vector<double> expandTimes;
    std::vector<double> copyTimes;
    for (int round = 0; round < Rounds; ++round) {
        const auto [expandResult, expandSeconds] = timedCopy(compressed, expanded);
        const auto [copyResult, copySeconds] = timedCopy(original, copied);
        if (expandResult != InputBytes || copyResult != InputBytes) {
            std::fprintf(stderr, "bench_lzcopy: LZCopy gave %lld (expanding) and %lld (copying), not %lld\n",
                         static_cast<long long>(expandResult), static_cast<long long>(copyResult),
                         static_cast<long long>(InputBytes));
            return 1;
        }
        expandTimes.push_back(expandSeconds);
        copyTimes.push_back(copySeconds);
    }
    QFile check(expanded);
    if (!check.open(QIODevice::ReadOnly) || check.readAll() != data) {
        std::fprintf(stderr, "bench_lzcopy: the expanded file differs from the original\n");
        return 1;
    }

    const double expandSeconds = median(expandTimes);
    const double copySeconds = median(copyTimes);
    std::printf("SZDD file: %lld bytes, expanding to %lld bytes; median of %d rounds\n",
                static_cast<long long>(QFile(compressed).size()), static_cast<long long>(InputBytes), Rounds);
    std::printf("%-28s %10.1f ms\n", "LZCopy, expanding", expandSeconds * 1000.0);
    std::printf("%-28s %10.1f ms\n", "LZCopy, plain copy", copySeconds * 1000.0);
    std::printf("ratio to the plain copy: %.1f (goal: at most 10)\n", expandSeconds / copySeconds);
    return 0;
}
