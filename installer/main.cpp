#include "KestroApplication.h"
#include "Setup.h"
#include "Unitback.h"

#include <QScreen>

int main(int argc, char** argv)
{
    KestroApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestro 1.00 - Setup"));
    CreateInstallerWindows();
    if (!backform)
        return 1;
    // Without a window manager a maximise request does nothing: fill the screen ourselves.
    if (QScreen* screen = backform->screen())
        backform->setGeometry(screen->availableGeometry());
    backform->showMaximized();
    backform->activateWindow();
    const int result = app.exec();
    DestroyInstallerWindows();
    return result;
}
