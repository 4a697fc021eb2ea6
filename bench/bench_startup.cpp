// Time from the application's construction to the main window on screen with its map and
// session log loaded, against the built program folder. Goal: under 300 ms.
#include "AppPaths.h"
#include "KestroApplication.h"
#include "LocaleSettings.h"
#include "MapImage.h"
#include "MessageBox.h"
#include "Startup.h"
#include "Unitmain.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A settings folder of its own, so the user's settings file is neither read nor touched.
    QTemporaryDir configFolder;
    qputenv("XDG_CONFIG_HOME", configFolder.path().toLocal8Bit());

    QElapsedTimer clock;
    clock.start();
    KestroApplication app(argc, argv);
    LocaleSettings::current().loadFromSystem();
    SetProgramFolder(QStringLiteral(KESTRO_PROGRAM_DIR));
    const qint64 applicationReady = clock.elapsed();

    // A start-up error would wait for a click; answer it and report it instead.
    ScriptedAnswerer answerer;
    StartProgram();
    if (!mainform) {
        std::fprintf(stderr, "the main window was not created\n");
        return 1;
    }
    QElapsedTimer waiting;
    waiting.start();
    while (!(mainform->windowHandle() && mainform->windowHandle()->isExposed()) && waiting.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!mainform->windowHandle() || !mainform->windowHandle()->isExposed()) {
        std::fprintf(stderr, "the main window was not shown\n");
        return 1;
    }
    QApplication::processEvents();
    const qint64 shown = clock.elapsed();

    std::printf("application ready:    %lld ms\n", static_cast<long long>(applicationReady));
    std::printf("main window shown:    %lld ms (goal under 300 ms)\n", static_cast<long long>(shown));
    std::printf("map picture:          %d x %d\n", mainform->Image1->picture().width(),
                mainform->Image1->picture().height());
    for (const MessageRecord& record : answerer.records())
        std::printf("start-up message:     %s\n", qPrintable(record.text));
    DestroyWindows();
    return 0;
}
