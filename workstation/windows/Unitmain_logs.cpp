// The main window's File menu commands for session logs and the text report.
#include "Unitmain.h"

#include "AppPaths.h"
#include "Errors.h"
#include "FileDialog.h"
#include "FlightSlots.h"
#include "LogCommands.h"
#include "LogReport.h"
#include "MessageBox.h"
#include "SessionLog.h"
#include "WorkstationHooks.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {
// Holds the one starter that SetTextEditorStarter fills and StartTextEditor reads. As a local
// static it is built on the first call, so it exists whichever of the two runs first.
TextEditorStarter& EditorStarter()
{
    static TextEditorStarter starter;
    return starter;
}

QString LogFolder()
{
    return ProgramFile(QStringLiteral("log"));
}

// The dialogs open in the current folder, which stays the log folder afterwards.
void MakeLogFolderCurrent()
{
    const QString folder = LogFolder();
    if (!QFileInfo(folder).isDir() || !QDir::setCurrent(folder))
        throw EInOutError(3, QStringLiteral("Path not found: %1").arg(QDir::toNativeSeparators(folder)));
}

void StartTextEditor(const QString& path)
{
    const bool started =
        EditorStarter() ? EditorStarter()(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // The report is written either way; the user opens it another way.
    if (!started)
        MessageDlg(QStringLiteral("The text file %1 was written, but no program could be started to open it.")
                       .arg(QDir::toNativeSeparators(path)),
                   MsgKind::Warning, mbOK);
}

// Any answer but Yes counts as No. There is no cancel, so the calling command goes on either way.
bool WantsToSave(const QString& question)
{
    return MessageDlg(question, MsgKind::Confirmation, mbYes | mbNo) == mrYes;
}
} // namespace

void SetTextEditorStarter(TextEditorStarter starter)
{
    EditorStarter() = std::move(starter);
}

void Tmainform::NewLogFile1Click()
{
    // The save has to come first: below, the log's name is replaced and the slots are emptied.
    if (WantsToSave(QStringLiteral("Do you wish to save changes in the currently \rused Log File (") +
                    NamePart(LogFileName) + QStringLiteral(") ?")))
        Savelogfile1Click();
    LogFileName = DefaultLogFileName();
    // Slots are numbered from 1, so SlotCount itself is included.
    for (int slot = 1; slot <= SlotCount; ++slot)
        ClearSlot(slot);
    RefreshOverviewList();
    UpdateMainCaption();
}

void Tmainform::OpenLogFile1Click()
{
    MakeLogFolderCurrent();
    const QString chosen = RunFileDialog(OpenDialog1);
    if (chosen.isEmpty())
        return;
    if (WantsToSave(QStringLiteral("Do you wish to save changes in the currently\rused Log file (") +
                    NamePart(LogFileName) + QStringLiteral(") ?")))
        Savelogfile1Click();
    // A log that fails to open changes nothing: the slots and the name stay those of the
    // old log, so a later Save goes where the caption says and writes what it held.
    const QString previous = LogFileName;
    std::vector<TFlightSlot> held(std::begin(Slots), std::end(Slots));
    LogFileName = QFileInfo(chosen).absoluteFilePath();
    try {
        LoadLogFile();
    } catch (...) {
        LogFileName = previous;
        std::copy(held.begin(), held.end(), std::begin(Slots));
        throw;
    }
    RefreshOverviewList();
    UpdateMainCaption();
}

void Tmainform::Savelogfile1Click()
{
    SaveLogFile();
    UpdateMainCaption();
}

void Tmainform::SaveLogFileas1Click()
{
    MakeLogFolderCurrent();
    const QString chosen = RunFileDialog(SaveDialog1);
    if (chosen.isEmpty())
        return;
    // A save that fails keeps the old name, which the caption still shows.
    const QString previous = LogFileName;
    LogFileName = QFileInfo(chosen).absoluteFilePath();
    try {
        SaveLogFile();
    } catch (...) {
        LogFileName = previous;
        throw;
    }
    UpdateMainCaption();
}

// The report goes to a file of its own: LogFileName and the caption stay as they are, so exporting
// does not change where the log is saved.
void Tmainform::ExportLogtoTXT1Click()
{
    MakeLogFolderCurrent();
    const QString chosen = RunFileDialog(SaveDialog3);
    if (chosen.isEmpty())
        return;
    const QString path = QFileInfo(chosen).absoluteFilePath();
    WriteLogReport(path);
    if (MessageDlg(QStringLiteral("Want to edit Text file now?"), MsgKind::Confirmation, mbYes | mbNo) ==
        mrYes)
        StartTextEditor(path);
}
