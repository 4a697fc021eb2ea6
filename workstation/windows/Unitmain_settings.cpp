#include "Unitmain.h"

#include "Unitoptz.h"
#include "WindowOnDemand.h"
#include "WindowOrder.h"

void Tmainform::submenu_OptimizeClick()
{
    ShowInFront(WindowOnDemand(optzform));
}
