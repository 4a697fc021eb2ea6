#include "Unitmain.h"

#include "Unitoptz.h"

void Tmainform::submenu_OptimizeClick()
{
    if (!optzform)
        optzform = new Toptzform;
    optzform->show();
    optzform->raise();
    optzform->activateWindow();
}
