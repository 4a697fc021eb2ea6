#include "Unitmain.h"
#include "Unittime.h"
#include "WindowOrder.h"

// Utilities|Set System Time and Date...
void Tmainform::SetSystemTimeandDate1Click()
{
    if (timeform)
        ExecModal(timeform);
}
