/*
 * Builds a throwaway installation under one temporary root and points the program at it through
 * XDG_CONFIG_HOME and SetProgramFolder. The writers then fill it, resolving their names against
 * the program folder. Since the environment, the program folder and the map state belong to the
 * whole process, whatever is changed here is put back.
 */
#include "TestProgramFolder.h"

#include "AppPaths.h"
#include "MapState.h"
#include "SessionLog.h"
#include "Settings.h"
#include "TestTables.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtTest>

// hadConfig is kept apart from the value, because a variable set to nothing and one not set at all
// need different handling on the way out.
TestProgramFolder::TestProgramFolder()
    : hadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")), previousCurrent(QDir::currentPath())
{
    previousConfig = qgetenv("XDG_CONFIG_HOME");
    const QDir folder(root.path());
    // The chain stops at the first folder that cannot be made. The redirection below happens even
    // then, so a test checks isValid() before it goes on.
    valid = root.isValid() && folder.mkpath(QStringLiteral("program/data")) &&
            folder.mkpath(QStringLiteral("program/log")) && folder.mkpath(QStringLiteral("program/map")) &&
            folder.mkpath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configPath()));
    SetProgramFolder(path());
}

TestProgramFolder::~TestProgramFolder()
{
    // The settings object writes into the configuration folder, which goes with this one.
    FreeIniFile();
    SetProgramFolder(QString());
    if (hadConfig)
        qputenv("XDG_CONFIG_HOME", previousConfig);
    else
        qunsetenv("XDG_CONFIG_HOME");
    // The root is a member and is removed only after this body, so the process has left the folder
    // by then.
    QDir::setCurrent(previousCurrent);
}

QString TestProgramFolder::path() const
{
    return root.filePath(QStringLiteral("program"));
}

QString TestProgramFolder::filePath(const QString& relative) const
{
    return path() + QLatin1Char('/') + relative;
}

QString TestProgramFolder::configPath(const QString& relative) const
{
    const QString folder = root.filePath(QStringLiteral("config"));
    return relative.isEmpty() ? folder : folder + QLatin1Char('/') + relative;
}

void TestProgramFolder::writeFile(const QString& relative, const QByteArray& bytes) const
{
    QFile file(filePath(relative));
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.fileName()));
    // These macros return from this function only: a failed write marks the test as failed, but
    // the caller carries on with its next statement.
    QCOMPARE(file.write(bytes), bytes.size());
}

void TestProgramFolder::writeEmptyLog() const
{
    writeFile(QStringLiteral("log/log1.log"), QByteArray(LogFileSize, '\0'));
}

void TestProgramFolder::writeMap(const QString& name, long double latitude, long double longitude,
                                 long double scale, QSize size, QColor fill) const
{
    // The map file is written from the map state, which the test may have set up already.
    const Real48 previous[] = {MapCenterLat, MapCenterLong, MapScale};
    MapCenterLat = latitude;
    MapCenterLong = longitude;
    MapScale = scale;
    const QString mapFile = filePath(QStringLiteral("map/") + name);
    // WriteMapFile is given only a file name; centre and scale reach it through the three globals
    // set above.
    WriteMapFile(mapFile);
    MapCenterLat = previous[0];
    MapCenterLong = previous[1];
    MapScale = previous[2];
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(fill);
    SaveMapPicture(picture, MapPictureFileName(mapFile));
}

void TestProgramFolder::writeWorldMap(QSize size, QColor fill) const
{
    writeMap(QStringLiteral("world.map"), 0, 0, 1, size, fill);
}

void TestProgramFolder::writeDataTexts() const
{
    QStringList names{QStringLiteral("2code.dat"), QStringLiteral("3code.dat")};
    for (int region = 1; region <= 8; ++region)
        names << QStringLiteral("freq%1.dat").arg(region);
    // Each file holds its own name, so "data/freq3.dat" reads "freq3.dat" and a CR LF. A test can
    // tell from the text which file was opened.
    for (const QString& name : names)
        writeFile(QStringLiteral("data/") + name, name.toLatin1() + "\r\n");
}

void TestProgramFolder::writeReferenceTables() const
{
    WriteTable(path(), QStringLiteral("AIRDATA.DBF"), PositionFields(), {});
    WriteTable(path(), QStringLiteral("SELCAL.DBF"), AircraftFields(), {});
    WriteTable(path(), QStringLiteral("ROUTES.DBF"), RouteFields(), {});
    WriteTable(path(), QStringLiteral("AIRPORT.DBF"), AirportFields(), {});
}
