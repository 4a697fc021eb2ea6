#include "Setup.h"

#include "KestroApplication.h"
#include "Unitback.h"
#include "Unitcopy.h"
#include "Unitdir.h"
#include "Unitfeat.h"

#include <functional>

namespace {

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

template <typename Window> void destroyWindow(Window*& window)
{
    delete window;
    window = nullptr;
}

} // namespace

void CreateInstallerWindows()
{
    createWindow([] { backform = new Tbackform; });
    createWindow([] { featuresform = new Tfeaturesform; });
    createWindow([] { dirform = new Tdirform; });
    createWindow([] { installform = new Tinstallform; });
}

void DestroyInstallerWindows()
{
    destroyWindow(installform);
    destroyWindow(dirform);
    destroyWindow(featuresform);
    destroyWindow(backform);
}
