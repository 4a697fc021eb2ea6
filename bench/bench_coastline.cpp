// Draw Digitalized Map over the shipped coastline database on a 1280 x 640 whole-world
// picture, beside the floor of the same drawing from memory and the time to read the file.
#include "AppPaths.h"
#include "Coastline.h"
#include "MapState.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
constexpr int Runs = 7;

std::array<QColor, 9> Layers() {
    std::array<QColor, 9> colors;
    for (int layer = 1; layer <= 8; ++layer)
        colors[size_t(layer)] = QColor::fromHsv(layer * 40, 255, 255).toRgb();
    return colors;
}

QImage WorldPicture() {
    QImage picture(1280, 640, QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 48));
    return picture;
}

template <typename Work> double BestOf(Work work) {
    double best = 1e300;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

QString FindDatabase() {
    for (const QString& folder :
         {QStringLiteral(KESTRO_PROGRAM_DIR), QStringLiteral(KESTRO_SOURCE_DIR "/data")}) {
        const QString path = FindFileCaseInsensitive(folder, QStringLiteral("WORLD.wdb"));
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}
} // namespace

int main(int argc, char** argv) {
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
    return 0;
}
