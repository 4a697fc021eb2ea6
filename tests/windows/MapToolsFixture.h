#pragma once

// A program folder for the map-tool tests: an empty session log, a position table, and a
// world map of one pixel per degree (360 x 180, centred on 0, 0), so picture pixel (x, y)
// lies at latitude 90 - y and longitude x - 180. The main window is created on it, shown at
// a fixed client size.

#include "ClickModes.h"
#include "LocaleSettings.h"
#include "MapState.h"
#include "Settings.h"
#include "TestProgramFolder.h"
#include "TestTables.h"
#include "Unitmain.h"

#include <QDir>
#include <QtTest>

class MapToolsFolder final {
public:
    explicit MapToolsFolder(const QList<PositionRow>& positions = {})
    {
        QVERIFY(folder.isValid());
        folder.writeEmptyLog();
        WritePositionTable(folder.path(), positions);
        folder.writeWorldMap();
        ResetMapState();
        ResetClickModes();
        LocaleSettings::current().resetToDefaults();
        ResetSettingsToDefaults();
        QDir::setCurrent(folder.path());
    }

    // The main window at a client size of 640 x 480, shown.
    static void ShowMainWindow()
    {
        new Tmainform;
        QVERIFY(mainform);
        mainform->setWindowState(Qt::WindowNoState);
        mainform->resize(640, 480);
        mainform->show();
        QVERIFY(QTest::qWaitForWindowExposed(mainform));
    }

    QString path(const QString& relative) const { return folder.filePath(relative); }

private:
    TestProgramFolder folder;
};
