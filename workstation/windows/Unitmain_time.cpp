#include "Unitmain.h"
#include "Unittime.h"
#include "WindowOnDemand.h"

// Utilities|Set System Time and Date...
void Tmainform::SetSystemTimeandDate1Click()
{
    WindowOnDemand(timeform)->exec();
}
