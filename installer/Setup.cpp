#include "Setup.h"

#include "BorderIcons.h"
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
    // The three windows of the sequence have no border icons at all, nor their commands.
    for (QWidget* window : {static_cast<QWidget*>(featuresform), static_cast<QWidget*>(dirform),
                            static_cast<QWidget*>(installform)})
        if (window)
            RequestNoBorderIcons(window);
}

void DestroyInstallerWindows()
{
    DestroyWindow(installform);
    DestroyWindow(dirform);
    DestroyWindow(featuresform);
    DestroyWindow(backform);
}
