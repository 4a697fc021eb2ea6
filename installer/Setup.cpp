#include "Setup.h"

#include "KestroApplication.h"
#include "Unitback.h"
#include "Unitcopy.h"
#include "Unitdir.h"
#include "Unitfeat.h"

namespace {

template <typename Window> void destroyWindow(Window*& window)
{
    delete window;
    window = nullptr;
}

} // namespace

void CreateInstallerWindows()
{
    RunStep([] { backform = new Tbackform; });
    RunStep([] { featuresform = new Tfeaturesform; });
    RunStep([] { dirform = new Tdirform; });
    RunStep([] { installform = new Tinstallform; });
}

void DestroyInstallerWindows()
{
    destroyWindow(installform);
    destroyWindow(dirform);
    destroyWindow(featuresform);
    destroyWindow(backform);
}
