#pragma once

// A program folder for the map-tool tests: an empty session log, a position table, and a
// world map of one pixel per degree (360 x 180, centred on 0, 0), so picture pixel (x, y)
// lies at latitude 90 - y and longitude x - 180. The main window is created on it, shown at
// a fixed client size.

#include "AppPaths.h"
#include "ClickModes.h"
#include "DbfTable.h"
#include "LocaleSettings.h"
#include "MapState.h"
#include "SessionLog.h"
#include "Settings.h"
#include "TestTables.h"
#include "Unitmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class MapToolsFolder final {
  public:
    explicit MapToolsFolder(const QList<PositionRow>& positions = {}) {
        QVERIFY(dir.isValid());
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
        QDir(dir.path()).mkpath(QStringLiteral("config"));
        QDir(dir.path()).mkpath(QStringLiteral("log"));
        QDir(dir.path()).mkpath(QStringLiteral("map"));
        SetProgramFolder(dir.path());
        QFile log(dir.filePath(QStringLiteral("log/log1.log")));
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write(QByteArray(LogFileSize, '\0'));
        log.close();
        WritePositionTable(dir.path(), positions);
        ResetMapState();
        MapScale = 1.0L;
        WriteMapFile(dir.filePath(QStringLiteral("map/world.map")));
        QImage picture(360, 180, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        SaveMapPicture(picture, dir.filePath(QStringLiteral("map/world.bmp")));
        ResetMapState();
        ResetClickModes();
        LocaleSettings::current().resetToDefaults();
        ResetSettingsToDefaults();
        QDir::setCurrent(dir.path());
    }

    ~MapToolsFolder() {
        FreeIniFile();
        SetProgramFolder(QString());
    }

    // The main window at a client size of 640 x 480, shown.
    static void ShowMainWindow() {
        new Tmainform;
        QVERIFY(mainform);
        mainform->setWindowState(Qt::WindowNoState);
        mainform->resize(640, 480);
        mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainform));
    }

    QString path(const QString& relative) const { return dir.filePath(relative); }

  private:
    QTemporaryDir dir;
};
