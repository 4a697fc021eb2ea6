#pragma once

#include "FileTableNames.h"
#include "ProgramManager.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class QKeyEvent;
class QLabel;

// The installation's state, shared by the four windows for the whole run.
extern std::array<QString, FileTableSize + 1> FileTable; // slots from 1; the empty slot stays empty
extern QString TargetDir;
extern int InstallError; // 1: the installation is to stop

// The bytes the files of the table hold once installed, a compressed file at its expanded
// length: the copy gauge's whole.
qint64 PayloadBytes();
// The free space the installation demands on a file system of that block size: each file
// rounded up to whole blocks, and a block for each folder it makes.
qint64 RequiredBytes(qint64 blockSize);

// The free space of the file system that would hold a folder, its block size and its root.
// A path that is not absolute has no file system: free bytes -1.
struct DiskSpace {
    qint64 freeBytes = -1;
    QString rootPath;
    qint64 blockSize = 0;
};
using DiskSpaceQuery = std::function<DiskSpace(const QString& folder)>;
DiskSpace QueryDiskSpace(const QString& folder);
void SetDiskSpaceQuery(DiskSpaceQuery query); // empty restores the real query

// Why a target folder cannot be installed into, or empty when it can: a path or a menu
// command too long for its 255 characters, a character the menu entries cannot carry, a file
// where the folder or one above it should be.
QString TargetRefusal(const QString& target);

// Starts a program by its path, with no arguments and no shell; tests replace it.
using ProgramStarter = std::function<void(const QString& program)>;
void SetProgramStarter(ProgramStarter starter); // empty restores the real starter

void FillFileTable();
int CheckDiskSpace();
void MakeFolders();
int CreateProgmanGroup();
void InstallationAborted();
void RunInstallation();

// The start screen and main window of the installer.
class Tbackform final : public QWidget {
    Q_OBJECT
public:
    explicit Tbackform(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label1 = nullptr;
    ProgramManagerConversation DDEClient;

public slots:
    void FormActivate();
    void FormKeyDown(QKeyEvent* event);
    void Image2Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern Tbackform* backform;
