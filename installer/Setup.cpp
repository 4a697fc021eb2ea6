#include "Setup.h"

#include "KestroApplication.h"
#include "Unitback.h"
#include "Unitcopy.h"
#include "Unitdir.h"
#include "Unitfeat.h"

void CreateInstallerWindows()
{
    RunStep([] { backform = new Tbackform; });
    RunStep([] { featuresform = new Tfeaturesform; });
    RunStep([] { dirform = new Tdirform; });
    RunStep([] { installform = new Tinstallform; });
}

void DestroyInstallerWindows()
{
    DestroyWindow(installform);
    DestroyWindow(dirform);
    DestroyWindow(featuresform);
    DestroyWindow(backform);
}
