// Draw Digitalized Map over the shipped coastline database on a 1280 x 640 whole-world
// picture, beside the floor of the same drawing from memory and the time to read the file;
// then over a database of some 200 MB (the shipped one repeated), with the peak memory of
// the process while it draws.
#include "AppPaths.h"
#include "Coastline.h"
#include "MapState.h"
#include "TestPictures.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/resource.h>

namespace {
constexpr int Runs = 7;

QImage WorldPicture()
{
    QImage picture(1280, 640, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 48));
    return picture;
}

template <typename Work> double BestOf(Work work)
{
    double best = 1e300;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

QString FindDatabase()
{
    for (const QString& folder :
         {QStringLiteral(KESTRO_PROGRAM_DIR), QStringLiteral(KESTRO_SOURCE_DIR "/data")}) {
        const QString path = FindFileCaseInsensitive(folder, QStringLiteral("WORLD.wdb"));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

// A line of /proc/self/status in MB ("VmHWM:", "VmRSS:"); -1 when it is not there.
double StatusMegabytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(std::strlen(key))).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

// Starts the peak resident size afresh from the present one; false where the system does
// not allow it, and the peak is then the process's since its start.
bool ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

double PeakMegabytes()
{
    const double peak = StatusMegabytes("VmHWM:");
    if (peak >= 0)
        return peak;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The shipped database repeated up to some 200 MB in a temporary folder.
QString LargeDatabase(const QTemporaryDir& folder, const QString& shipped)
{
    QFile source(shipped);
    if (!source.open(QIODevice::ReadOnly))
        return {};
    const QByteArray once = source.readAll();
    const QString path = folder.filePath(QStringLiteral("WORLD.wdb"));
    QFile large(path);
    if (once.isEmpty() || !large.open(QIODevice::WriteOnly))
        return {};
    constexpr qint64 wanted = 200LL * 1024 * 1024;
    for (qint64 written = 0; written < wanted; written += once.size())
        if (large.write(once) != once.size())
            return {};
    return path;
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString path = FindDatabase();
    if (path.isEmpty()) {
        std::fprintf(stderr, "WORLD.wdb not found in %s or %s/data\n", KESTRO_PROGRAM_DIR, KESTRO_SOURCE_DIR);
        return 1;
    }
    MapScale = 1280.0L / 360.0L;
    MapCenterLat = 0.0L;
    MapCenterLong = 0.0L;

    long lines = 0;
    std::vector<std::pair<QColor, std::vector<QLineF>>> batches;
    const double command = BestOf([&] {
        QImage picture = WorldPicture();
        TWdbDrawing drawing(picture, Layers());
        drawing.gaugeChanged = [](int) {};
        if (batches.empty())
            drawing.batchDrawn = [&](const QColor& pen, const QLineF* batch, int count) {
                batches.emplace_back(pen, std::vector<QLineF>(batch, batch + count));
            };
        drawing.DrawWdbFile(path);
        lines = drawing.linesRead();
    });

    size_t segments = 0;
    for (const auto& batch : batches)
        segments += batch.second.size();
    const double floor = BestOf([&] {
        QImage picture = WorldPicture();
        QPainter painter(&picture);
        for (const auto& [pen, batch] : batches) {
            painter.setPen(QPen(pen, 0));
            painter.drawLines(batch.data(), int(batch.size()));
        }
    });

    const double read = BestOf([&] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            (void)file.readAll();
    });

    std::printf("database            %s (%ld lines, %zu segments drawn)\n", qPrintable(path), lines,
                segments);
    std::printf("read the file       %8.2f ms\n", read);
    std::printf("draw from memory    %8.2f ms  (floor)\n", floor);
    std::printf("Draw Digitalized Map%8.2f ms  (%.2f x the floor; goal 1.50 x)\n", command, command / floor);

    QTemporaryDir folder;
    const QString large = folder.isValid() ? LargeDatabase(folder, path) : QString();
    if (large.isEmpty()) {
        std::fprintf(stderr, "cannot write the large database in a temporary folder\n");
        return 1;
    }
    const double fileMegabytes = QFileInfo(large).size() / 1048576.0;
    const double pictureMegabytes = WorldPicture().sizeInBytes() / 1048576.0;
    const double before = StatusMegabytes("VmRSS:");
    bool fromNow = true;
    long largeLines = 0;
    double largeTime = 1e300;
    double peak = 0;
    for (int run = 0; run < 3; ++run) {
        fromNow = ResetPeakMemory() && fromNow;
        QElapsedTimer timer;
        timer.start();
        {
            QImage picture = WorldPicture();
            TWdbDrawing drawing(picture, Layers());
            drawing.gaugeChanged = [](int) {};
            drawing.DrawWdbFile(large);
            largeLines = drawing.linesRead();
        }
        largeTime = std::min(largeTime, timer.nsecsElapsed() / 1e6);
        peak = std::max(peak, PeakMegabytes());
    }
    std::printf("large database      %.0f MB (%ld lines)\n", fileMegabytes, largeLines);
    std::printf("Draw Digitalized Map%8.2f ms  (%.2f ms per MB; the shipped one %.2f ms per MB)\n", largeTime,
                largeTime / fileMegabytes, command / (QFileInfo(path).size() / 1048576.0));
    std::printf("peak memory         %8.1f MB  (%.1f MB before the drawing, the picture %.1f MB;"
                " %.2f x the file)%s\n",
                peak, before, pictureMegabytes, peak / fileMegabytes,
                fromNow ? "" : "  [peak since the start of the process]");
    return 0;
}
