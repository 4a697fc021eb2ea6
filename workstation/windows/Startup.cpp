#include "Startup.h"

#include "Help.h"
#include "KestroApplication.h"
#include "Unitabt.h"
#include "Unitairp.h"
#include "Unitcord.h"
#include "Unitdelt.h"
#include "Unitdibe.h"
#include "Unitfreq.h"
#include "Unitlogf.h"
#include "Unitmain.h"
#include "Unitoptz.h"
#include "Unitover.h"
#include "Unitposi.h"
#include "Unitrota.h"
#include "Unitselc.h"
#include "Unitspc2.h"
#include "Unitspec.h"
#include "Unitspla.h"
#include "Unittab2.h"
#include "Unittabm.h"
#include "Unittime.h"
#include "Unitvari.h"

#include <QApplication>
#include <QScreen>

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
    createWindow([] { logfform = new Tlogfform; });
    createWindow([] { optzform = new Toptzform; });
    createWindow([] { deltform = new Tdeltform; });
    createWindow([] { overForm = new ToverForm; });
    createWindow([] { specform = new Tspecform; });
    createWindow([] { cordForm = new TcordForm; });
    createWindow([] { posiform = new Tposiform; });
    createWindow([] { freqform = new Tfreqform; });
    createWindow([] { variform = new Tvariform; });
    createWindow([] { selcform = new Tselcform; });
    createWindow([] { tab2form = new Ttab2form; });
    createWindow([] { spc2form = new Tspc2form; });
    createWindow([] { tabmForm = new TtabmForm; });
    createWindow([] { dibeForm = new TdibeForm; });
    createWindow([] { rotaform = new Trotaform; });
    createWindow([] { timeform = new Ttimeform; });
    createWindow([] { airpform = new Tairpform; });
}

namespace {

template <typename Window> void destroyWindow(Window*& window)
{
    delete window;
    window = nullptr;
}

} // namespace

void DestroyWindows()
{
    destroyWindow(airpform);
    destroyWindow(timeform);
    destroyWindow(rotaform);
    destroyWindow(dibeForm);
    destroyWindow(tabmForm);
    destroyWindow(spc2form);
    destroyWindow(tab2form);
    destroyWindow(selcform);
    destroyWindow(variform);
    destroyWindow(freqform);
    destroyWindow(posiform);
    destroyWindow(cordForm);
    destroyWindow(specform);
    destroyWindow(overForm);
    destroyWindow(deltform);
    destroyWindow(optzform);
    destroyWindow(logfform);
    destroyWindow(abtform);
    delete mainform; // clears mainform itself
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
    if (mainform) {
        // Without a window manager a maximise request does nothing: fill the screen ourselves.
        if (QScreen* screen = mainform->screen())
            mainform->setGeometry(screen->availableGeometry());
        mainform->showMaximized();
        mainform->activateWindow();
    }
}
