// Builds the maps the installation ships: "world.map" and "world.bmp", the whole world as
// New World Map draws it, and three tabular maps with their pictures: "map1" the North
// Atlantic, "sample1" the oceanic area of the westbound sample session, "sample2" the
// eastbound session's way into Europe; all with the coastline database drawn in the colours
// of the shipped settings.
#include "AppPaths.h"
#include "Coastline.h"
#include "Colors.h"
#include "Errors.h"
#include "MapState.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <cstdio>

namespace {
// A whole-world picture of two pixels across for each one down holds the earth exactly.
constexpr int PictureWidth = 1280;
constexpr int PictureHeight = 640;

QImage BlankPicture()
{
    QImage picture(PictureWidth, PictureHeight, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), ToQColor(BackColor));
    return picture;
}

// A tabular map over the given edges, as the Tabular Map dialog makes it.
void BuildMap(const QString& programFolder, const QString& name, Real48 top, Real48 bottom, Real48 left,
              Real48 right, bool fixLongitudes)
{
    QImage picture = BlankPicture();
    const TabularMapView view =
        TabularMapFromEdges(top, bottom, left, right, fixLongitudes, PictureWidth, PictureHeight);
    MapCenterLat = view.centerLat;
    MapCenterLong = view.centerLong;
    MapScale = view.scale;
    DrawWdbFile(picture, QStringLiteral("WORLD.wdb"), {});
    const QString mapFile = programFolder + QStringLiteral("/map/") + name;
    WriteMapFile(mapFile);
    SaveMapPicture(picture, MapPictureFileName(mapFile));
    std::printf("%s: %d x %d pixels, %.4Lf pixels per degree\n", qPrintable(mapFile), picture.width(),
                picture.height(), MapScale.toLongDouble());
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER SETTINGS_FILE\n", argv[0]);
        return 2;
    }
    const QString programFolder = QFileInfo(arguments.at(1)).absoluteFilePath();
    const QFileInfo settings(arguments.at(2));
    try {
        if (settings.fileName().compare(QLatin1String("kestro.ini"), Qt::CaseInsensitive) != 0 ||
            !settings.exists())
            throw KestroError(QStringLiteral("not a kestro.ini: %1").arg(arguments.at(2)));
        // The settings are read as the workstation reads them, from the shipped file's folder.
        qputenv("XDG_CONFIG_HOME", settings.absolutePath().toLocal8Bit());
        LoadSettings();
        FreeIniFile();
        SetProgramFolder(programFolder);
        if (!QDir(programFolder).mkpath(QStringLiteral("map")))
            throw KestroError(QStringLiteral("cannot make %1/map").arg(programFolder));
        BuildMap(programFolder, QStringLiteral("world.map"), 90, -90, -180, 180, true);
        BuildMap(programFolder, QStringLiteral("map1.map"), 70, 30, -80, 10, false);
        BuildMap(programFolder, QStringLiteral("sample1.map"), 65, 40, -65, -5, false);
        BuildMap(programFolder, QStringLiteral("sample2.map"), 62, 42, -35, 15, false);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "worldmap: %s\n", error.what());
        return 1;
    }
    return 0;
}
