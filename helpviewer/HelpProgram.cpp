#include "HelpProgram.h"

#include "Help.h"

bool ShowHelpContents()
{
    // The name the workstation gives its help file, found beside the program as there.
    SetHelpFile(QStringLiteral("kestro.hlp"));
    return HelpCommand(HELP_CONTENTS);
}
