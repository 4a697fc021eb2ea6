#include "Unitmain.h"
#include "Unittime.h"

// Utilities|Set System Time and Date...
void Tmainform::SetSystemTimeandDate1Click()
{
    if (timeform)
        timeform->exec();
}
