#pragma once

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

// A program folder of the test's own, laid out as an installation lays it out: the folders
// "data", "log" and "map" in it, and the configuration folder (where the settings file goes)
// beside it. The program uses both while it lives. When it goes it frees the settings object,
// gives the program back the executable's folder, and puts back the configuration folder and
// the current folder it found. The files go in as the test asks; each writer fails the running
// test when it cannot write.
class TestProgramFolder final {
public:
    TestProgramFolder();
    ~TestProgramFolder();
    TestProgramFolder(const TestProgramFolder&) = delete;
    TestProgramFolder& operator=(const TestProgramFolder&) = delete;

    bool isValid() const { return valid; }
    // The program folder, without a trailing separator, and a path under it.
    QString path() const;
    QString filePath(const QString& relative) const;
    QString configPath(const QString& relative = QString()) const;

    void writeFile(const QString& relative, const QByteArray& bytes) const;
    // "log/log1.log" with every slot free.
    void writeEmptyLog() const;
    // "map/" + name and its picture in one colour; the map state stays as it was.
    void writeMap(const QString& name, long double latitude, long double longitude, long double scale,
                  QSize size, QColor fill) const;
    // "map/world.map": one pixel per degree centred on 0, 0, so picture pixel (x, y) lies at
    // longitude x - 180 and latitude height / 2 - y.
    void writeWorldMap(QSize size = QSize(360, 180), QColor fill = Qt::blue) const;
    // "freq1.dat" to "freq8.dat", "2code.dat" and "3code.dat" in "data", each one line
    // naming its file.
    void writeDataTexts() const;
    // The four reference tables, empty, in the layouts of TestTables.
    void writeReferenceTables() const;

private:
    QTemporaryDir root;
    bool valid = false;
    QByteArray previousConfig;
    bool hadConfig = false;
    QString previousCurrent;
};
