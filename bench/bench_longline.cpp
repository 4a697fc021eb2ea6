// The code viewer and the frequency window with one 1 MB line without blanks in their files
// (data/2code.dat, data/freq1.dat), on a copy of the built program folder. Goal: each opens
// in under a second; the time grows with the length of the file.
#include "AppPaths.h"
#include "KestroApplication.h"
#include "LocaleSettings.h"
#include "Memo.h"
#include "MessageBox.h"
#include "TabbedNotebook.h"
#include "Unitfreq.h"
#include "Unitvari.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

bool WriteLongLine(const QString& path, qsizetype length)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write("AB  Alpha Bravo\r\n" + QByteArray(length, 'X') + "\r\nCD  Charlie Delta\r\n") > 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KestroApplication app(argc, argv);
    LocaleSettings::current().loadFromSystem();
    QTemporaryDir folder;
    const QDir shipped(QStringLiteral(KESTRO_PROGRAM_DIR "/data"));
    QDir(folder.path()).mkdir(QStringLiteral("data"));
    for (const QString& name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name), folder.filePath(QStringLiteral("data/") + name));
    SetProgramFolder(folder.path());
    ScriptedAnswerer answerer;

    for (const qsizetype length : {qsizetype(256) << 10, qsizetype(1) << 20}) {
        if (!WriteLongLine(folder.filePath(QStringLiteral("data/2code.dat")), length) ||
            !WriteLongLine(folder.filePath(QStringLiteral("data/freq1.dat")), length))
            return 1;
        QElapsedTimer timer;
        timer.start();
        variform = new Tvariform;
        InfoTextFileName = QStringLiteral("2code.dat");
        variform->ShowWindow();
        variform->FormActivate();
        QApplication::processEvents();
        variform->repaint();
        const double viewer = double(timer.nsecsElapsed()) / 1e6;
        DestroyWindow(variform);

        timer.restart();
        freqform = new Tfreqform;
        freqform->show();
        QApplication::processEvents();
        freqform->TabbedNotebook1->setCurrentWidget(freqform->Memo1->parentWidget());
        QApplication::processEvents();
        freqform->repaint();
        const double frequencies = double(timer.nsecsElapsed()) / 1e6;
        DestroyWindow(freqform);
        std::printf("a line of %lld KB: code viewer %.0f ms, frequency window %.0f ms (goal under 1000 ms)\n",
                    static_cast<long long>(length >> 10), viewer, frequencies);
    }
    for (const MessageRecord& record : answerer.records())
        std::printf("message: %s\n", qPrintable(record.text));
    return 0;
}
