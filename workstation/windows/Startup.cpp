#include "Startup.h"

#include "Help.h"
#include "KestroApplication.h"
#include "Unitabt.h"
#include "Unitmain.h"
#include "Unitoptz.h"
#include "Unitspla.h"

#include <QApplication>

#include <functional>

namespace {

// A window whose creation fails is reported and left out; the start goes on.
void createWindow(const std::function<void()>& create)
{
    try {
        create();
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowUnknownException();
    }
}

} // namespace

void CreateWindows()
{
    createWindow([] { new Tmainform; });
    createWindow([] { abtform = new Tabtform; });
    createWindow([] { optzform = new Toptzform; });
}

void StartProgram()
{
    splashform = new Tsplashform;
    QCoreApplication::setApplicationName(QStringLiteral("Kestro 1.10"));
    SetHelpFile(QStringLiteral("kestro.hlp"));
    InstallHelpKey();
    splashform->show();
    splashform->repaint();
    QApplication::processEvents();

    CreateWindows();

    splashform->hide();
    delete splashform;
    splashform = nullptr;
    if (mainform)
        mainform->showMaximized();
}
