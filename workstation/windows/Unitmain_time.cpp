#include "Unitmain.h"
#include "Unittime.h"
#include "WindowOnDemand.h"
#include "WindowOrder.h"

// Utilities|Set System Time and Date...
void Tmainform::SetSystemTimeandDate1Click()
{
    ExecModal(WindowOnDemand(timeform));
}
