#include "Unitmain.h"

#include "Unitoptz.h"
#include "WindowOnDemand.h"

void Tmainform::submenu_OptimizeClick()
{
    WindowOnDemand(optzform);
    optzform->show();
    optzform->raise();
    optzform->activateWindow();
}
