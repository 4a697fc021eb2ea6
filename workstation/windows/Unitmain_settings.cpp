#include "Unitmain.h"

#include "Unitoptz.h"
#include "WindowOrder.h"

void Tmainform::submenu_OptimizeClick()
{
    if (!optzform)
        optzform = new Toptzform;
    ShowInFront(optzform);
}
