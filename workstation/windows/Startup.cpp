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

void CreateWindows()
{
    // A window whose creation fails is reported and left out; the start goes on.
    RunStep([] { new Tmainform; });
    RunStep([] { abtform = new Tabtform; });
    RunStep([] { logfform = new Tlogfform; });
    RunStep([] { optzform = new Toptzform; });
    RunStep([] { deltform = new Tdeltform; });
    RunStep([] { overForm = new ToverForm; });
    RunStep([] { specform = new Tspecform; });
    RunStep([] { cordForm = new TcordForm; });
    RunStep([] { posiform = new Tposiform; });
    RunStep([] { freqform = new Tfreqform; });
    RunStep([] { variform = new Tvariform; });
    RunStep([] { selcform = new Tselcform; });
    RunStep([] { tab2form = new Ttab2form; });
    RunStep([] { spc2form = new Tspc2form; });
    RunStep([] { tabmForm = new TtabmForm; });
    RunStep([] { dibeForm = new TdibeForm; });
    RunStep([] { rotaform = new Trotaform; });
    RunStep([] { timeform = new Ttimeform; });
    RunStep([] { airpform = new Tairpform; });
}

void DestroyWindows()
{
    DestroyWindow(airpform);
    DestroyWindow(timeform);
    DestroyWindow(rotaform);
    DestroyWindow(dibeForm);
    DestroyWindow(tabmForm);
    DestroyWindow(spc2form);
    DestroyWindow(tab2form);
    DestroyWindow(selcform);
    DestroyWindow(variform);
    DestroyWindow(freqform);
    DestroyWindow(posiform);
    DestroyWindow(cordForm);
    DestroyWindow(specform);
    DestroyWindow(overForm);
    DestroyWindow(deltform);
    DestroyWindow(optzform);
    DestroyWindow(logfform);
    DestroyWindow(abtform);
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
